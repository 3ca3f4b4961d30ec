#pragma once
// The game server's base URL from the launch configuration, the rule both
// games' socket layers share: `hostURL`, then ":" and `portNumber` unless the
// port reads as 0 (the port is then part of `hostURL`, or the scheme's default).

#include <optional>
#include <string>

#include "SDKConfiguration.h"

namespace MGPSDK {

// Nothing when `portNumber` is not a port number in decimal digits (0 to
// 65535); `error` then says so.
std::optional<std::string> GameServerUrl(const SDKConfiguration::SocketDetails& socket, std::string& error);

}  // namespace MGPSDK
