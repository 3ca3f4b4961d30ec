/*
 * Hands VerifyHandshake one auth value after another at a fixed time and compares the user it
 * finds, or the message of its refusal, with a single expected text.
 */
#include "servers/HandshakeToken.h"

#include <gtest/gtest.h>

namespace servers {
namespace {

constexpr std::string_view kSecret = "handshake-secret";
constexpr std::int64_t kNow = 1'800'000'000;

TEST(HandshakeToken, ReadsTheTokenOfTheAuthObject) {
    const std::string token = MintToken(kSecret, "alice", kNow + 60);
    // Braced pairs that start with a string turn into a JSON object, so the bare list is spelled
    // json::array to stay an array. The forged row is well formed and fails on its signature
    // alone.
    const struct {
        const char* name;
        nlohmann::json auth;
        const char* outcome;  // the user, or the refusal
    } cases[] = {
        {"token", {{"token", token}}, "alice"},
        {"token among other keys", {{"v", 4}, {"token", token}}, "alice"},
        {"no auth", nullptr, "missing token"},
        {"not an object", nlohmann::json::array({token}), "missing token"},
        {"token not text", {{"token", 5}}, "missing token"},
        {"other key", {{"Token", token}}, "missing token"},
        {"forged", {{"token", MintToken("other", "alice", kNow + 60)}}, "bad signature"},
    };
    for (const auto& c : cases) {
        const auto verdict = VerifyHandshake(c.auth, kSecret, kNow);
        EXPECT_EQ(verdict ? verdict->userId : verdict.error().Message(), c.outcome) << c.name;
    }
}

}  // namespace
}  // namespace servers
