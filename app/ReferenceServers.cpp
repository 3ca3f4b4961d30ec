/*
 * Builds a reference server from its name through one table that pairs each name with a factory.
 * Creation and the name check share the same lookup, so a name that passes the check also has a
 * factory. Each factory copies the secret, time scale and lobbies from the settings into its own
 * server's config type. A catalogue read from a file reaches a server only through those settings.
 */
#include "ReferenceServers.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "kalvex_server/KalvexServer.h"
#include "ludo_server/LudoServer.h"

namespace app {
namespace {

using ServerFactory =
    std::function<std::unique_ptr<servers::HostedServer>(boost::asio::io_context&, const ReferenceServerSettings&)>;

struct ReferenceServer {
    std::string_view name;
    ServerFactory make;
};

// Each server's section of a catalogue is named after the server.
servers::LobbyCatalogue Lobbies(const ReferenceServerSettings& settings, std::string_view game) {
    // The settings are const, so a given catalogue is copied and the caller keeps its own.
    return settings.lobbies ? *settings.lobbies : servers::LobbyCatalogue::Default(game);
}

// One row per reference server.
const std::vector<ReferenceServer>& ReferenceServers() {
    // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
    static const std::vector<ReferenceServer> games = {
        {"ludo",
         [](boost::asio::io_context& io,
            const ReferenceServerSettings& settings) -> std::unique_ptr<servers::HostedServer> {
             ludo_server::LudoServerConfig config;
             config.secret = settings.secret;
             config.timeScale = settings.timeScale;
             config.lobbies = Lobbies(settings, "ludo");
             return std::make_unique<ludo_server::LudoServer>(io, std::move(config));
         }},
        {"kalvex",
         [](boost::asio::io_context& io,
            const ReferenceServerSettings& settings) -> std::unique_ptr<servers::HostedServer> {
             servers::kalvex::KalvexServerConfig config;
             config.secret = settings.secret;
             config.timeScale = settings.timeScale;
             config.lobbies = Lobbies(settings, "kalvex");
             return std::make_unique<servers::kalvex::KalvexServer>(io, std::move(config));
         }},
    };
    return games;
}

// Returns a pointer into the static table, which the caller must not free, or null when no row has
// exactly this name.
const ReferenceServer* Find(std::string_view name) {
    const auto& all = ReferenceServers();
    const auto found = std::find_if(all.begin(), all.end(), [&](const ReferenceServer& s) { return s.name == name; });
    return found == all.end() ? nullptr : &*found;
}

}  // namespace

std::unique_ptr<servers::HostedServer> MakeReferenceServer(std::string_view name, boost::asio::io_context& io,
                                                           const ReferenceServerSettings& settings) {
    const auto* server = Find(name);
    return server == nullptr ? nullptr : server->make(io, settings);
}

bool IsReferenceServer(std::string_view name) { return Find(name) != nullptr; }

// The name picks the catalogue section and is not checked against the table here; RunServe checks
// it beforehand.
base::Result<servers::LobbyCatalogue> LoadLobbies(std::string_view name, const std::string& file) {
    return servers::LobbyCatalogue::Load(file, name);
}

}  // namespace app
