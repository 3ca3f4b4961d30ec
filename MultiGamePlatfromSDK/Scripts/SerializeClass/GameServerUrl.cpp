#include "GameServerUrl.h"

#include <charconv>
#include <cstdint>

namespace MGPSDK {

namespace {

constexpr std::int32_t kHighestPort = 65535;

// A port in decimal digits. A sign or a value past the highest port would only
// make a URL that no socket can reach, so those count as unreadable too.
std::optional<std::int32_t> ParsePort(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first == last || *first == '-')
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || value > kHighestPort)
        return std::nullopt;
    return value;
}

}  // namespace

base::Result<std::string> GameServerUrl(const SDKConfiguration::SocketDetails& socket) {
    const auto port = ParsePort(socket.portNumber);
    if (!port) {
        return base::Error("portNumber \"" + socket.portNumber + "\" is not a port number");
    }
    if (*port == 0)
        return socket.hostURL;
    return socket.hostURL + ":" + socket.portNumber;
}

}  // namespace MGPSDK
