// `mgp-games serve <game> --port P [--host H] [--time-scale X] [--secret S] [--lobbies FILE]`
//
// Runs one reference server until SIGINT or SIGTERM. It binds 127.0.0.1
// unless told otherwise. The secret that signs access tokens comes from
// --secret or MGP_SERVER_SECRET; without one the server does not start.
// --lobbies names the lobby catalogue (JSON); without it the built-in one serves.
// Exit status: 0 after a signal, 2 for bad options, 3 when the server cannot start.
#include "ServeCommand.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "OptionValues.h"
#include "ReferenceServers.h"
#include "servers/ServerRunner.h"
#include "servers/ServerSecret.h"

namespace app {
namespace {

constexpr const char* kUsage =
    "usage: mgp-games serve <game> --port P [--host H] [--time-scale X] [--secret S] [--lobbies FILE]";

struct ServeOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;
    std::string lobbiesFile;  // empty: the built-in catalogue
    ReferenceServerSettings server;
};

int CannotStart(const std::string& game, const std::string& why) {
    std::fprintf(stderr, "mgp-games serve: cannot start the %s server: %s\n", game.c_str(), why.c_str());
    return 3;
}

int BadOptions(const std::string& why) {
    std::fprintf(stderr, "mgp-games serve: %s\n%s\n", why.c_str(), kUsage);
    return 2;
}

}  // namespace

int RunServe(Args args) {
    if (args.empty()) {
        return BadOptions("which game?");
    }
    const std::string game(args[0]);
    if (!IsReferenceServer(game)) {
        return BadOptions("no server for '" + std::string(args[0]) + "'");
    }
    ServeOptions options;
    std::optional<std::string_view> secretFlag;
    bool portGiven = false;
    const auto flags = FlagPairs(args.subspan(1));
    if (!flags) {
        return BadOptions(flags.error().Message());
    }
    for (const auto& [flag, value] : *flags) {
        if (flag == "--port") {
            const auto port = ParseInteger(value, 0, 65535);
            if (!port)
                return BadOptions("--port takes 0 to 65535");
            options.port = static_cast<std::uint16_t>(*port);
            portGiven = true;
        } else if (flag == "--host") {
            options.host = std::string(value);
        } else if (flag == "--time-scale") {
            const auto scale = ParseTimeScale(value);
            if (!scale)
                return BadOptions("--time-scale takes a positive number");
            options.server.timeScale = *scale;
        } else if (flag == "--secret") {
            secretFlag = value;
        } else if (flag == "--lobbies") {
            options.lobbiesFile = std::string(value);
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
    options.server.secret = *secret;
    if (!options.lobbiesFile.empty()) {
        auto lobbies = LoadLobbies(game, options.lobbiesFile);
        if (!lobbies) {
            return CannotStart(game, lobbies.error().Message());
        }
        options.server.lobbies = *std::move(lobbies);
    }

    // Signals are taken by sigwait below, so no thread may catch them first.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    servers::ServerRunner runner(
        game, [&](boost::asio::io_context& io) { return MakeReferenceServer(game, io, options.server); });
    if (const auto started = runner.Start(options.host, options.port); !started) {
        return CannotStart(game, started.error().Message());
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "mgp-games serve: stopping on signal %d\n", received);
    runner.Stop();
    return 0;
}

}  // namespace app
