#pragma once
// Small vocabulary shared by the Socket.IO client and server.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace net {

// The arguments of an event or an acknowledgement, in order. The games send
// one JSON text argument: `{nlohmann::json(text)}`.
using Args = std::vector<nlohmann::json>;

// One line of diagnostics (why a connection ended, a dropped packet...).
// `net` cannot use the engine's log, so its owner passes this in. May be empty.
using Logger = std::function<void(std::string_view line)>;

// The Socket.IO session id of a connected socket, as the server assigned it.
using SocketId = std::string;

}  // namespace net
