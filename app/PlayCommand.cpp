// `mgp-games play`: a match on this machine, with nothing to set up.
//
// The server gets a secret made for this run only, so the token minted for
// the local player is good for this server and nothing else; neither is ever
// printed or logged. The server listens on 127.0.0.1 at a port the system
// picks, and stops when the module ends; --time-scale speeds up its timers and
// bots, and the module's game clock with them, so that both count the same
// seconds. The fruit server seats no bots, so Kalvex plays its solo match.
// Exit status: that of LaunchModule, 2 for bad options, 3 when the server
// cannot start.
#include "PlayCommand.h"

#include <openssl/rand.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "LUDO/Script/Managers/DashBoardManager.h"
#include "ModuleLaunch.h"
#include "OptionValues.h"
#include "ReferenceServers.h"
#include "Scripts/GameScenes.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "base/UnixTime.h"
#include "engine/Log.h"
#include "servers/LobbyCatalogue.h"
#include "servers/ServerRunner.h"
#include "servers/ServerSecret.h"
#include "servers/TokenAuth.h"
#include "wire/Writer.h"

namespace app {
namespace {

constexpr int kBadOptions = 2;
constexpr int kServerFailed = 3;
constexpr const char* kUsage =
    "usage: mgp-games play [--game number|dice|classic|kalvex] [--language en|fr] [--players N]"
    " [--port P --secret S] [--user ID] [--time-scale X] [--headless] [--screenshot FILE --after SECONDS]"
    " [--screenshots DIR --every SECONDS] [--exit-after SECONDS] [--autoplay [--rematches N]] [--first-time]"
    " [--private host|CODE] [--dashboard]"
    " [--result-file FILE]";
constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kPlayerId = "local-player";
constexpr const char* kPlayerName = "Player One";
constexpr std::string_view kPrivateHost = "host";
constexpr std::int64_t kTokenLifetimeSeconds = 24 * 3600;
constexpr std::size_t kSecretBytes = 32;
constexpr int kFewestLudoPlayers = 2;
constexpr int kMostLudoPlayers = 4;
constexpr int kKalvexSoloPlayers = 1;
constexpr int kKalvexMostPlayers = 2;
constexpr double kEntryFee = 10;
constexpr double kPlatformCommission = 0.1;
constexpr std::int32_t kSocketTimeOutSeconds = 20;
constexpr int kMostRematches = 100;

// One row per game the demo can play.
// The scene's bundle and variant come from the module's one table of game scenes.
struct PlayableGame {
    std::string_view option;  // the --game value
    std::string_view server;  // the reference server's name
    std::string_view scene;   // a scene of MGPSDK::kGameScenes

    const MGPSDK::GameScene& Scene() const { return *MGPSDK::FindGameScene(scene); }
};

constexpr std::array<PlayableGame, 4> kGames = {{
    {"number", "ludo", "LudoNumberMode"},
    {"dice", "ludo", "LudoDiceMode"},
    {"classic", "ludo", "LudoClassicMode"},
    {"kalvex", "kalvex", "Kalvex"},
}};
static_assert(std::ranges::all_of(kGames, [](const PlayableGame& game) { return MGPSDK::IsGameScene(game.scene); }),
              "every playable game is a scene of the module");

const PlayableGame* FindGame(std::string_view option) {
    for (const auto& game : kGames) {
        if (game.option == option)
            return &game;
    }
    return nullptr;
}

struct PlayOptions {
    const PlayableGame* game = &kGames[0];
    std::string language = "en";
    std::optional<int> players;
    // A server on this port that another `play` started is joined, not started again.
    std::optional<int> port;
    std::optional<std::string> secret;
    std::optional<std::string> user;
    // The player is new: the host asks for the first-time tutorial (NUMBER and DICE).
    bool firstTime = false;
    // A private Ludo table: "host" opens one (the server gives it a code),
    // a code joins the table that has it.
    std::optional<std::string> privateTable;
    ModuleLaunch launch;
};

// The test lobby of the configured variant that the dashboard plays, as the
// reference server's catalogue has it; null when the catalogue lacks it.
const servers::CataloguedLobby* DashboardLobby(const PlayOptions& options) {
    static const servers::LobbyCatalogue kCatalogue = servers::LobbyCatalogue::Default("ludo");
    const auto& variant = options.game->Scene().variant;
    return kCatalogue.Find(
        LudoClassic::DashBoardManager::LobbyIdOf(variant ? LudoClassic::VariantName(*variant) : std::string_view()));
}

// The match the options make, or why they make none.
base::Result<PlayOptions> ParseOptions(Args args) {
    std::vector<std::string_view> rest(args.begin(), args.end());
    PlayOptions options;
    options.launch.command = "play";
    auto screen = engine::sdl::RunOptions::Take(rest);
    if (!screen)
        return screen.error();
    options.launch.screen = *std::move(screen);
    options.launch.autoplay = TakeSwitch(rest, "--autoplay");
    options.firstTime = TakeSwitch(rest, "--first-time");
    options.launch.dashboard = TakeSwitch(rest, "--dashboard");
    const auto flags = FlagPairs(rest);
    if (!flags)
        return flags.error();
    for (const auto& [flag, value] : *flags) {
        if (flag == "--game") {
            options.game = FindGame(value);
            if (options.game == nullptr) {
                return base::Error("--game takes number, dice, classic or kalvex");
            }
        } else if (flag == "--language") {
            if (value != "en" && value != "fr") {
                return base::Error("--language takes en or fr");
            }
            options.language = std::string(value);
        } else if (flag == "--players") {
            // Checked against the game once every option is read.
            options.players = ParseInteger(value, kKalvexSoloPlayers, kMostLudoPlayers);
            if (!options.players) {
                return base::Error("--players takes 1 or 2 for kalvex, 2 to 4 for Ludo");
            }
        } else if (flag == "--port") {
            options.port = ParseInteger(value, 1, 65535);
            if (!options.port) {
                return base::Error("--port takes a port number");
            }
        } else if (flag == "--secret") {
            options.secret = std::string(value);
        } else if (flag == "--user") {
            if (value.empty()) {
                return base::Error("--user takes a user id");
            }
            options.user = std::string(value);
        } else if (flag == "--time-scale") {
            const auto scale = ParseTimeScale(value);
            if (!scale) {
                return base::Error("--time-scale takes a positive number");
            }
            // One pace for the server and the module.
            options.launch.timeScale = *scale;
        } else if (flag == "--private") {
            if (value.empty()) {
                return base::Error("--private takes host or the table's code");
            }
            options.privateTable = std::string(value);
        } else if (flag == "--rematches") {
            // Checked against --autoplay and the game once every option is read.
            const auto rematches = ParseInteger(value, 0, kMostRematches);
            if (!rematches) {
                return base::Error("--rematches takes 0 to " + std::to_string(kMostRematches));
            }
            options.launch.autoplayRematches = *rematches;
        } else if (flag == "--result-file") {
            options.launch.resultFile = std::string(value);
        } else {
            return base::Error("unknown option " + std::string(flag));
        }
    }
    const bool ludo = options.game->server == "ludo";
    if (options.players && (ludo ? *options.players < kFewestLudoPlayers : *options.players > kKalvexMostPlayers)) {
        return base::Error(ludo ? "--players takes 2 to 4 for Ludo" : "--players takes 1 or 2 for kalvex");
    }
    if (options.privateTable && !ludo) {
        return base::Error("--private is for Ludo");
    }
    if (options.launch.autoplayRematches > 0 && (!options.launch.autoplay || !ludo)) {
        return base::Error("--rematches is for the autoplay of Ludo (--autoplay)");
    }
    if (options.launch.dashboard) {
        if (!ludo)
            return base::Error("--dashboard is for Ludo");
        if (options.privateTable || options.firstTime)
            return base::Error("--dashboard plays a test lobby, without a private table or the tutorial");
        const auto* lobby = DashboardLobby(options);
        if (lobby == nullptr)
            return base::Error("the server's catalogue has no test lobby for the dashboard");
        if (options.players && *options.players != lobby->seats)
            return base::Error("--dashboard plays the test lobbies, which seat " + std::to_string(lobby->seats));
    }
    if (options.port && !servers::FindServerSecret(options.secret)) {
        return base::Error("--port shares its server with other players: " + std::string(servers::kNoSecretMessage));
    }
    return options;
}

// A fresh secret for this run, from the system's random source; nothing if it fails.
std::optional<std::string> RandomSecret() {
    std::array<unsigned char, kSecretBytes> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

int SeatCount(const PlayOptions& options) {
    if (options.launch.dashboard)
        return DashboardLobby(options)->seats;
    if (options.game->server != "ludo")
        return options.players.value_or(kKalvexSoloPlayers);
    return options.players.value_or(kMostLudoPlayers);
}

// Two players on one machine need two accounts: without --user, each process
// plays under an id of its own.
std::string PlayerId(const PlayOptions& options) {
    if (options.user)
        return *options.user;
    return options.port ? std::string(kPlayerId) + "-" + std::to_string(getpid()) : std::string(kPlayerId);
}

// The launch configuration a host would hand over for this server and player.
MGPSDK::SDKConfig LaunchConfiguration(const PlayOptions& options, std::uint16_t port, std::string token,
                                      const std::string& playerId) {
    const int seats = SeatCount(options);
    MGPSDK::SDKConfig config;
    auto& data = config.data;
    data.accessToken = std::move(token);
    data.projectType = "HOSVEL";

    auto& lobby = data.lobbyData;
    lobby.minPlayer = std::min(seats, kFewestLudoPlayers);
    lobby.noOfPlayer = seats;
    lobby.noOfRounds = 1;
    // A lobby of the servers' built-in catalogue, one per game and size, that
    // plays for the amounts below.
    lobby._id = "play-" + std::string(options.game->option) + "-" + std::to_string(seats);
    lobby.moneyMode = "RealMoney";
    lobby.gameModeId = lobby._id;
    const auto& variant = options.game->Scene().variant;
    lobby.gameModeName = variant ? std::string(LudoClassic::VariantName(*variant)) : std::string();
    lobby.isUseBot = true;
    lobby.IsFTUE = options.firstTime;
    lobby.entryFee = kEntryFee;
    lobby.winningAmount = kEntryFee * seats * (1 - kPlatformCommission);
    if (options.launch.dashboard) {
        // The test lobby of the variant the dashboard shows first; its play
        // writes the chosen one's, whose terms are the same.
        const servers::CataloguedLobby& test = *DashboardLobby(options);
        lobby._id = test.lobbyId;
        lobby.gameModeId = test.lobbyId;
        lobby.isUseBot = test.useBots.value_or(false);
        lobby.entryFee = test.entryFee;
        lobby.winningAmount = test.winningAmount;
    }
    lobby.minEntryFee = static_cast<float>(kEntryFee);
    lobby.maxEntryFee = static_cast<float>(kEntryFee);
    lobby.platformCommission = static_cast<float>(kPlatformCommission);
    if (options.privateTable) {
        lobby.isPrivateTable = true;
        lobby.isHost = *options.privateTable == kPrivateHost;
        lobby.lobbyCode = lobby.isHost ? std::string() : *options.privateTable;
    }

    auto& game = data.gameData;
    game.assetsPath = std::string(options.game->Scene().sceneBundle);
    game.game = std::string(options.game->Scene().name);
    game.gameId = lobby._id;
    game.isPlay = true;
    game.language = options.language;

    data.selfUserDetails.userID = playerId;
    data.selfUserDetails.displayName = options.user || options.port ? playerId : std::string(kPlayerName);
    data.socketDetails.hostURL = std::string("http://") + kLoopback;
    data.socketDetails.portNumber = std::to_string(port);
    data.socketDetails.socketTimeOut = kSocketTimeOutSeconds;
    return config;
}

}  // namespace

int RunPlay(Args args) {
    auto options = ParseOptions(args);
    if (!options) {
        std::fprintf(stderr, "play: %s\n%s\n", options.error().Message().c_str(), kUsage);
        return kBadOptions;
    }
    const auto secret = options->port ? servers::FindServerSecret(options->secret) : RandomSecret();
    if (!secret) {
        std::fprintf(stderr, "play: the system's random source failed; no server started\n");
        return kServerFailed;
    }

    const std::string serverName(options->game->server);
    const ReferenceServerSettings settings{*secret, options->launch.timeScale, {}};
    servers::ServerRunner runner(
        serverName, [&](boost::asio::io_context& io) { return MakeReferenceServer(serverName, io, settings); });
    const auto started = runner.Start(kLoopback, static_cast<std::uint16_t>(options->port.value_or(0)));
    std::uint16_t port = started.value_or(0);
    if (!started) {
        if (!options->port) {
            std::fprintf(stderr, "play: cannot start the %s server: %s\n", serverName.c_str(),
                         started.error().Message().c_str());
            return kServerFailed;
        }
        // Another player's `play` holds the port: its server is the one to join.
        port = static_cast<std::uint16_t>(*options->port);
        engine::Log::Info("PlayCommand",
                          "Joining the server already on " + std::string(kLoopback) + ":" + std::to_string(port));
    }

    const std::string playerId = PlayerId(*options);
    const auto token = servers::MintToken(*secret, playerId, base::UnixSecondsNow() + kTokenLifetimeSeconds);
    const auto config = LaunchConfiguration(*options, port, token, playerId);
    // Told from the configuration itself, so the line shows where the module will connect.
    const auto& socket = config.data.socketDetails;
    engine::Log::Info("PlayCommand", "Playing " + config.data.gameData.game + " as " + playerId + " with " +
                                         std::to_string(config.data.lobbyData.noOfPlayer) + " seat(s) against " +
                                         socket.hostURL + ":" + socket.portNumber);
    options->launch.data = wire::Write(config);
    const int status = LaunchModule(options->launch);
    runner.Stop();
    return status;
}

}  // namespace app
