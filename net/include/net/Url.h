#pragma once
// The parts of a server URL the client and the HTTP GET need.

#include <string>
#include <string_view>

#include "base/Result.h"

namespace net {

struct Url {
    bool secure = false;  // https / wss
    std::string host;     // without brackets for IPv6 literals
    std::string port;     // always filled: the scheme's default when absent
    std::string target;   // path and query, at least "/"

    // Accepts http, https, ws and wss; the error says what is wrong with anything else.
    static base::Result<Url> Parse(std::string_view text);
    // host, or host:port when the port is not the scheme's default (Host header).
    std::string HostHeader() const;
};

}  // namespace net
