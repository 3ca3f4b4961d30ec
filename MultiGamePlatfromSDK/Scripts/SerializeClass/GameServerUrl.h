#pragma once
// The game server's base URL from the launch configuration, the rule both
// games' socket layers share: `hostURL`, then ":" and `portNumber` unless the
// port reads as 0 (the port is then part of `hostURL`, or the scheme's default).

#include <optional>
#include <string>

#include "SDKConfiguration.h"
#include "base/Result.h"

namespace MGPSDK {

// The URL, or why there is none: `portNumber` is not a port number in decimal
// digits (0 to 65535).
base::Result<std::string> GameServerUrl(const SDKConfiguration::SocketDetails& socket);

// The same in the older nothing-and-`error` form, kept only until the two
// games' socket layers (which are being rewritten) call the form above.
inline std::optional<std::string> GameServerUrl(const SDKConfiguration::SocketDetails& socket, std::string& error) {
    auto url = GameServerUrl(socket);
    if (!url) {
        error = url.error().Message();
        return std::nullopt;
    }
    return *std::move(url);
}

}  // namespace MGPSDK
