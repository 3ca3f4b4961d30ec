// `mgp-games serve <game> --port P [--host H] [--time-scale X] [--secret S]`
//
// Runs one reference server until SIGINT or SIGTERM. It binds 127.0.0.1
// unless told otherwise. The secret that signs access tokens comes from
// --secret or MGP_SERVER_SECRET; without one the server does not start.
// Exit status: 0 after a signal, 2 for bad options, 3 when the server cannot start.
#include "ServeCommand.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/io_context.hpp>

#include "KalvexServer.h"
#include "ludo_server/LudoServer.h"
#include "servers/ServerRunner.h"
#include "servers/ServerSecret.h"

namespace app {
namespace {

constexpr const char* kUsage = "usage: mgp-games serve <game> --port P [--host H] [--time-scale X] [--secret S]";

struct ServeOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;
    double timeScale = 1.0;
    std::string secret;
};

using ServerFactory = std::function<std::unique_ptr<servers::HostedServer>(boost::asio::io_context&, const ServeOptions&)>;

struct ServedGame {
    std::string_view name;
    ServerFactory make;
};

// One row per reference server.
const std::vector<ServedGame>& ServedGames() {
    static const std::vector<ServedGame> games = {
        {"ludo",
         [](boost::asio::io_context& io, const ServeOptions& options) -> std::unique_ptr<servers::HostedServer> {
             ludo_server::LudoServerConfig config;
             config.secret = options.secret;
             config.timeScale = options.timeScale;
             return std::make_unique<ludo_server::LudoServer>(io, std::move(config));
         }},
        {"kalvex",
         [](boost::asio::io_context& io, const ServeOptions& options) -> std::unique_ptr<servers::HostedServer> {
             servers::kalvex::KalvexServerConfig config;
             config.secret = options.secret;
             config.timeScale = options.timeScale;
             return std::make_unique<servers::kalvex::KalvexServer>(io, std::move(config));
         }},
    };
    return games;
}

int BadOptions(const std::string& why) {
    std::fprintf(stderr, "mgp-games serve: %s\n%s\n", why.c_str(), kUsage);
    return 2;
}

std::optional<double> ParsePositive(std::string_view text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(std::string(text), &used);
        if (used != text.size() || !(value > 0) || value > 1e6) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(std::string(text), &used);
        if (used != text.size() || value < 0 || value > 65535) return std::nullopt;
        return static_cast<std::uint16_t>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

int RunServe(Args args) {
    if (args.empty()) {
        return BadOptions("which game?");
    }
    const auto game = std::find_if(ServedGames().begin(), ServedGames().end(),
                                   [&](const ServedGame& g) { return g.name == args[0]; });
    if (game == ServedGames().end()) {
        return BadOptions("no server for '" + std::string(args[0]) + "'");
    }
    ServeOptions options;
    std::optional<std::string_view> secretFlag;
    bool portGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto flag = args[i];
        if (i + 1 >= args.size()) {
            return BadOptions(std::string(flag) + " needs a value");
        }
        const auto value = args[++i];
        if (flag == "--port") {
            const auto port = ParsePort(value);
            if (!port) return BadOptions("--port takes 0 to 65535");
            options.port = *port;
            portGiven = true;
        } else if (flag == "--host") {
            options.host = std::string(value);
        } else if (flag == "--time-scale") {
            const auto scale = ParsePositive(value);
            if (!scale) return BadOptions("--time-scale takes a positive number");
            options.timeScale = *scale;
        } else if (flag == "--secret") {
            secretFlag = value;
        } else {
            return BadOptions("unknown option " + std::string(flag));
        }
    }
    if (!portGiven) {
        return BadOptions("--port is required");
    }
    const auto secret = servers::FindServerSecret(secretFlag);
    if (!secret) {
        std::fprintf(stderr, "mgp-games serve: %s\n", std::string(servers::kNoSecretMessage).c_str());
        return 3;
    }
    options.secret = *secret;

    // Signals are taken by sigwait below, so no thread may catch them first.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    servers::ServerRunner runner(std::string(game->name), [&](boost::asio::io_context& io) {
        return game->make(io, options);
    });
    try {
        runner.Start(options.host, options.port);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mgp-games serve: cannot start the %s server: %s\n", std::string(game->name).c_str(),
                     error.what());
        return 3;
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "mgp-games serve: stopping on signal %d\n", received);
    runner.Stop();
    return 0;
}

}  // namespace app
