#pragma once
// The reference game servers by name, as `serve` and `play` build them.

#include <memory>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>

#include "servers/HostedServer.h"

namespace app {

struct ReferenceServerSettings {
    std::string secret;       // signs and checks the access tokens
    double timeScale = 1.0;   // every server timer runs this many times faster
    std::string lobbiesFile;  // the lobby catalogue; empty: the built-in one
};

// "ludo" or "kalvex"; nothing for any other name. Throws when the lobby
// catalogue file cannot be read.
std::unique_ptr<servers::HostedServer> MakeReferenceServer(std::string_view name, boost::asio::io_context& io,
                                                           const ReferenceServerSettings& settings);

bool IsReferenceServer(std::string_view name);

}  // namespace app
