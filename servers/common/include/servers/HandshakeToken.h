#pragma once

// The check both servers make when a client connects: the Socket.IO auth
// object must carry, under "token", a token this server signed and that has
// not expired. The refusal names the fault ("missing token", "bad
// signature", ...) and never the token itself, so it may be logged.

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Result.h"
#include "servers/TokenAuth.h"

namespace servers {

base::Result<TokenClaims> VerifyHandshake(const nlohmann::json& auth, std::string_view secret,
                                          std::int64_t nowUnixSeconds);

}  // namespace servers
