/*
 * Mints and verifies signed tokens of three parts joined by dots: the user id in base64url, the
 * expiry in Unix seconds, and a base64url HMAC-SHA256 over the first two parts as written. Both
 * directions share Signature and one alphabet. Verifying needs just the secret and the current
 * time, as nothing is stored about a token.
 */
#include "servers/TokenAuth.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace servers {
namespace {

constexpr std::string_view kBase64UrlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Unpadded base64url (RFC 4648 section 5).
std::string Base64UrlEncode(std::string_view bytes) {
    std::string out;
    // Rounds up to the unpadded length: 1 byte takes 2 characters, 2 take 3, and 3 take 4.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kBase64UrlAlphabet[(buffer >> bits) & 0x3F]);
        }
    }
    if (bits > 0) {
        // The last group is filled up with zero bits. The byte "A" (01000001) gives 010000 and a
        // leftover 01, which becomes 010000, so the text is "QQ".
        out.push_back(kBase64UrlAlphabet[(buffer << (6 - bits)) & 0x3F]);
    }
    return out;
}

// Refuses characters outside the alphabet, "=" included, and a lone last character, whose six bits
// cannot make a byte. "QQ" decodes to "A", but "QR" is refused because its last four bits are
// 0001.
std::optional<std::string> Base64UrlDecode(std::string_view text) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const auto index = kBase64UrlAlphabet.find(c);
        if (index == std::string_view::npos) {
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(index);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Leftover bits must be padding zeros, or the text was not produced by the encoder.
    if (bits >= 6 || (buffer & ((1u << bits) - 1)) != 0) {
        return std::nullopt;
    }
    return out;
}

std::string Signature(std::string_view secret, std::string_view signedPart) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), digest.data(),
             &length) == nullptr) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    // The raw digest bytes, 32 for SHA-256, not hex text.
    return std::string(reinterpret_cast<const char*>(digest.data()), length);
}

}  // namespace

std::string MintToken(std::string_view secret, std::string_view userId, std::int64_t expiresAtUnixSeconds) {
    std::string signedPart = Base64UrlEncode(userId) + "." + std::to_string(expiresAtUnixSeconds);
    return signedPart + "." + Base64UrlEncode(Signature(secret, signedPart));
}

base::Result<TokenClaims> VerifyToken(std::string_view secret, std::string_view token, std::int64_t nowUnixSeconds) {
    if (token.empty()) {
        return base::Error("missing token");
    }
    const auto firstDot = token.find('.');
    const auto lastDot = token.rfind('.');
    // At least two dots are needed. Further dots end up in the expiry part, where the number parse
    // stops short and the token is refused.
    if (firstDot == std::string_view::npos || firstDot == lastDot) {
        return base::Error("malformed token");
    }
    const std::string_view userPart = token.substr(0, firstDot);
    const std::string_view expiryPart = token.substr(firstDot + 1, lastDot - firstDot - 1);
    const std::string_view signedPart = token.substr(0, lastDot);

    const auto userId = Base64UrlDecode(userPart);
    const auto givenSignature = Base64UrlDecode(token.substr(lastDot + 1));
    std::int64_t expiry = 0;
    const auto [end, error] = std::from_chars(expiryPart.data(), expiryPart.data() + expiryPart.size(), expiry);
    // The parse must use up the whole part, or "12x" would count as 12. An empty user id is
    // refused as well.
    if (!userId || userId->empty() || !givenSignature || error != std::errc() ||
        end != expiryPart.data() + expiryPart.size()) {
        return base::Error("malformed token");
    }

    const std::string expected = Signature(secret, signedPart);
    // The sizes must match first, since CRYPTO_memcmp reads the same length from both sides. Its
    // running time does not depend on where the bytes differ, so it does not tell how much of a
    // guessed signature is right.
    if (givenSignature->size() != expected.size() ||
        CRYPTO_memcmp(givenSignature->data(), expected.data(), expected.size()) != 0) {
        return base::Error("bad signature");
    }
    // Checked after the signature, so "token expired" is said only of tokens signed with this
    // secret. The expiry second is already too late: with expiry 1000, 999 passes and 1000 does
    // not.
    if (nowUnixSeconds >= expiry) {
        return base::Error("token expired");
    }
    return TokenClaims{*userId, expiry};
}

}  // namespace servers
