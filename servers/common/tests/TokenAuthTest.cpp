/*
 * Mints tokens and verifies them at chosen times, both untouched and altered. A token has three
 * parts split by dots: the encoded user, the expiry in Unix seconds and a signature over the first
 * two.
 */
#include "servers/TokenAuth.h"

#include <gtest/gtest.h>

namespace servers {
namespace {

constexpr std::string_view kSecret = "table-secret";
constexpr std::int64_t kNow = 1'800'000'000;

// Turns both outcomes into one text, so that accepted and refused tokens fit in the same table.
std::string Refusal(const base::Result<TokenClaims>& result) {
    return result ? std::string("accepted") : result.error().Message();
}

TEST(TokenAuth, MintedTokenCarriesItsClaims) {
    // Dots in a user id must not disturb the splitting at dots, and bytes outside ASCII must come
    // back unchanged.
    for (const std::string userId : {"u1", "user.with.dots", "ünïcødé id", "6512bd43d9caa6e02c990b0a"}) {
        const auto result = VerifyToken(kSecret, MintToken(kSecret, userId, kNow + 60), kNow);
        ASSERT_TRUE(result.has_value()) << userId << ": " << Refusal(result);
        EXPECT_EQ(result->userId, userId);
        EXPECT_EQ(result->expiresAtUnixSeconds, kNow + 60);
    }
}

TEST(TokenAuth, RefusalsNameTheirReason) {
    const std::string good = MintToken(kSecret, "alice", kNow + 60);
    const std::string otherUser = MintToken(kSecret, "mallory", kNow + 60);
    std::string flipped = good;
    // The last character is swapped for a different one, whatever it was, so the text is sure to
    // change.
    flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
    // Swap alice's signed part for mallory's while keeping alice's signature.
    const std::string spliced = otherUser.substr(0, otherUser.rfind('.')) + good.substr(good.rfind('.'));
    std::string longerExpiry = good;
    // Both expiries have ten digits, 1800000060 and 1800006000, so only the number changes and the
    // shape stays valid.
    longerExpiry.replace(longerExpiry.find('.') + 1, std::to_string(kNow + 60).size(), std::to_string(kNow + 6000));

    // Shape is judged before the signature: the malformed rows carry a made-up signature as well,
    // yet are reported as malformed. A token is good while now is less than its expiry, so it
    // passes at kNow + 59 and is expired at kNow + 60 exactly.
    const struct {
        std::string name;
        std::string secret;
        std::string token;
        std::int64_t now;
        std::string reason;
    } cases[] = {
        {"empty", std::string(kSecret), "", kNow, "missing token"},
        {"no dots", std::string(kSecret), "abcdef", kNow, "malformed token"},
        {"one dot", std::string(kSecret), "abc.def", kNow, "malformed token"},
        {"expiry not a number", std::string(kSecret), "YWxpY2U.soon.c2ln", kNow, "malformed token"},
        {"user not base64url", std::string(kSecret), "a+b.100.c2ln", kNow, "malformed token"},
        {"empty user", std::string(kSecret), ".100.c2ln", kNow, "malformed token"},
        {"other secret", "another-secret", good, kNow, "bad signature"},
        {"flipped signature", std::string(kSecret), flipped, kNow, "bad signature"},
        {"spliced user", std::string(kSecret), spliced, kNow, "bad signature"},
        {"stretched expiry", std::string(kSecret), longerExpiry, kNow, "bad signature"},
        {"at expiry", std::string(kSecret), good, kNow + 60, "token expired"},
        {"after expiry", std::string(kSecret), good, kNow + 61, "token expired"},
        {"just before expiry", std::string(kSecret), good, kNow + 59, "accepted"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Refusal(VerifyToken(c.secret, c.token, c.now)), c.reason) << c.name;
    }
}

}  // namespace
}  // namespace servers
