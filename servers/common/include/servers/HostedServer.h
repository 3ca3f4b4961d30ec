#pragma once
// What a ServerRunner hosts: a server that lives on one io_context.

#include <cstdint>
#include <string>

#include "base/Result.h"

namespace servers {

class HostedServer {
public:
    virtual ~HostedServer() = default;

    // Binds and starts accepting; returns the bound port (the asked one, or
    // the one the system picked for port 0), or why the server cannot serve
    // there (a port taken, a missing secret...).
    virtual base::Result<std::uint16_t> Start(const std::string& host, std::uint16_t port) = 0;

    // Closes every connection and stops every timer, so that the io_context runs dry.
    virtual void Stop() = 0;
};

}  // namespace servers
