#pragma once
// The game server's base URL from the launch configuration, the rule both
// games' socket layers share: `hostURL`, then ":" and `portNumber` unless the
// port reads as 0 (the port is then part of `hostURL`, or the scheme's default).

#include <string>

#include "SDKConfiguration.h"
#include "base/Result.h"

namespace MGPSDK {

// The URL, or why there is none: `portNumber` is not a port number in decimal
// digits (0 to 65535).
base::Result<std::string> GameServerUrl(const SDKConfiguration::SocketDetails& socket);

}  // namespace MGPSDK
