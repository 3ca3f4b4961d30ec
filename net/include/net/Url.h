#pragma once
// The parts of a server URL the client and the HTTP GET need.

#include <optional>
#include <string>
#include <string_view>

namespace net {

struct Url {
    bool secure = false;  // https / wss
    std::string host;     // without brackets for IPv6 literals
    std::string port;     // always filled: the scheme's default when absent
    std::string target;   // path and query, at least "/"

    // Accepts http, https, ws and wss. Empty on anything else.
    static std::optional<Url> Parse(std::string_view text, std::string* error = nullptr);
    // host, or host:port when the port is not the scheme's default (Host header).
    std::string HostHeader() const;
};

}  // namespace net
