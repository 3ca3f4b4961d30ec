#pragma once
// The reference game servers by name, as `serve` and `play` build them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>

#include "base/Result.h"
#include "servers/HostedServer.h"
#include "servers/LobbyCatalogue.h"

namespace app {

struct ReferenceServerSettings {
    std::string secret;                              // signs and checks the access tokens
    double timeScale = 1.0;                          // every server timer runs this many times faster
    std::optional<servers::LobbyCatalogue> lobbies;  // nothing: the built-in one
};

// "ludo" or "kalvex"; nothing for any other name.
std::unique_ptr<servers::HostedServer> MakeReferenceServer(std::string_view name, boost::asio::io_context& io,
                                                           const ReferenceServerSettings& settings);

// The lobbies of server `name` in the catalogue file, or why it cannot be used.
base::Result<servers::LobbyCatalogue> LoadLobbies(std::string_view name, const std::string& file);

bool IsReferenceServer(std::string_view name);

}  // namespace app
