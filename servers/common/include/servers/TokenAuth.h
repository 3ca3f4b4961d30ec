#pragma once
// Access tokens that a server mints and checks with its own secret.
//
// A token is three dot-separated parts: the user id in base64url, the expiry
// in decimal Unix seconds, and the base64url HMAC-SHA256 of the first two
// parts (as text, dot included) under the secret. The user id is encoded so
// that any text, dots included, survives the split.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace servers {

struct TokenClaims {
    std::string userId;
    std::int64_t expiresAtUnixSeconds = 0;
};

std::string MintToken(std::string_view secret, std::string_view userId, std::int64_t expiresAtUnixSeconds);

// Returns the claims, or the refusal whose message says why: "missing token", "malformed token",
// "bad signature" or "token expired". The signature is compared in constant time and
// checked before the expiry, so a forged token never learns whether it would have expired.
base::Result<TokenClaims> VerifyToken(std::string_view secret, std::string_view token, std::int64_t nowUnixSeconds);

}  // namespace servers
