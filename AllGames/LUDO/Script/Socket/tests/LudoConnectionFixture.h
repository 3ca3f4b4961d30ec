/*
 * Assembles the connection's components without a real game scene and drives them, together with a
 * server, on the test's own thread. LudoConnectionScene creates the objects, links their pointers
 * and fills the settings, and RunUntil then steps the runtime until a condition holds. Peer
 * records each request with its acknowledgement, so a test can answer at once, late or not at all.
 * Build the scene before the peer, which keeps references to its io context and runtime, and put
 * the peer's port into the launcher's configuration before the runtime first runs.
 */
#pragma once
// The Ludo connection's components on bare scene objects, linked as the scene
// links them, on the virtual clock, with the client on a loopback io_context
// that each frame polls. A scripted Socket.IO peer (our own server, speaking
// the real protocol) stands for the game server where timing matters.

#include <array>
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/HeartBeatManager.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/MGPGameManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/SocketIoServer.h"

namespace LudoClassic::testing {

// A launch configuration of a host for a server on loopback.
inline MGPSDK::SDKConfig HostConfig(std::uint16_t port, const std::string& mode = "DICE") {
    // The request tests compare whole texts, so a changed value here changes what they expect: the
    // fee 10 goes out as "10" and the winning amount 18.5 as "18.5".
    MGPSDK::SDKConfig config;
    auto& d = config.data;
    d.accessToken = "tok.secret-of-the-player";
    d.projectType = "HOSVEL";
    d.lobbyData._id = "lobby-7";
    d.lobbyData.minPlayer = 2;
    d.lobbyData.noOfPlayer = 4;
    d.lobbyData.gameModeId = "mode-7";
    d.lobbyData.gameModeName = mode;
    d.lobbyData.isUseBot = true;
    d.lobbyData.entryFee = 10;
    d.lobbyData.winningAmount = 18.5;
    d.gameData.gameId = "game-3";
    d.selfUserDetails.userID = "u-local";
    d.selfUserDetails.displayName = "Local";
    d.selfUserDetails.avatar = "https://pictures.invalid/local.png";
    d.socketDetails.hostURL = "http://127.0.0.1";
    d.socketDetails.portNumber = std::to_string(port);
    return config;
}

// A log listener for the length of a test, removed however the test ends.
class LogWatch {
public:
    explicit LogWatch(engine::Log::Listener listener) : id_(engine::Log::AddMainThreadListener(std::move(listener))) {}
    ~LogWatch() { engine::Log::RemoveListener(id_); }
    // Copying is barred because two watches with the same id would both remove the one listener.
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

private:
    engine::Log::ListenerId id_;
};

// The request a scripted peer received, with the virtual time it arrived.
struct Received {
    // Keeping the acknowledgement beside the text lets a test answer long after the handler has
    // returned, even after later requests have arrived.
    std::string event;
    std::string text;
    net::Ack ack;
    double at = 0.0;
};

class LudoConnectionScene {
public:
    // underHost picks the sign-up path: true builds the request from the launch configuration,
    // false builds the guest request.
    explicit LudoConnectionScene(const MGPSDK::SDKConfig& config, bool underHost = true) {
        runtime.SetSettingsFile(settingsFile);
        // Each poll gives the network up to 300 microseconds of real time, so packets move while
        // game time stays virtual. The hook captures this scene, which must stay at its address
        // while the runtime runs.
        runtime.SetPollHook([this] { io.run_for(std::chrono::microseconds(300)); });

        auto& launcherObject = runtime.CreateObject("Launcher");
        launcher = &launcherObject.AddComponent<MGPSDK::MGPGameManager>(MGPSDK::MGPGameManager::Platform{});
        launcher->sdkConfig = config;

        auto& managers = runtime.CreateObject("Managers");
        game = &managers.AddComponent<GameManager>();
        game->gameRunOnSdk = underHost;
        socket = &managers.AddComponent<SocketConnection>();
        beat = &managers.AddComponent<HeartBeatManager>();
        receiver = &managers.AddComponent<SocketNumberEvnetReceiver>();
        ack = &managers.AddComponent<LudoNumbersAcknowledgementHandler>();
        requests = &managers.AddComponent<LudoNumberEventManager>();
        gs = &managers.AddComponent<LudoNumberGsNew>();

        // The client shares the io context that the peer also uses, so the poll hook alone moves
        // both ends of the connection.
        socket->network = &io;
        socket->gameManager = game;
        socket->heartBeatManager = beat;
        socket->socketNumberEvnetReceiver = receiver;
        socket->ludoNumbersAcknowledgementHandler = ack;
        game->socketConnection = socket;
        game->ludoNumberEventManager = requests;
        game->ludoNumbersAcknowledgementHandler = ack;
        beat->socketConnection = socket;
        // Beats are timed by the runtime's clock in whole milliseconds, 1.25 s reading as 1250, so
        // a latency made by running the runtime is the latency the manager measures.
        beat->unixMillis = [this] { return static_cast<std::int64_t>(runtime.GetTime().RealNow() * 1000.0); };
        receiver->socketConnection = socket;
        receiver->ludoNumberGsNew = gs;
        receiver->ludoNumbersAcknowledgementHandler = ack;
        receiver->heartBeatManager = beat;
        ack->socketNumberEvnetReceiver = receiver;
        ack->socketConnection = socket;
        ack->heartBeatManager = beat;
        requests->socketNumberEvnetReceiver = receiver;
        // Fixed identifiers and times stand in the settings so that the request texts can be
        // compared character by character.
        requests->settings.defaultAvatarUrl = "https://pictures.invalid/default.png";
        requests->settings.guestLobbyId = "0123456789abcdef01234567";
        requests->settings.reconnectUuid = "7d1f0c3e-2a4b-4c5d-8e9f-0a1b2c3d4e5f";
        requests->settings.reconnectCtst = "1700000000000";
        requests->settings.leaveTableUuid = "1e2d3c4b-5a69-4788-9a0b-1c2d3e4f5a6b";
        requests->settings.leaveTableCtst = "1700000000001";

        auto& panel = runtime.CreateObject("NoInternet");
        socket->noInternetPopUp = &panel;
        socket->noInternetMsgText = &panel.AddComponent<engine::ui::Text>();
        beat->CloseBtn = &panel.AddComponent<engine::ui::Button>();
        // The panel starts hidden, so finding it active later proves that the connection code
        // showed it.
        panel.SetActive(false);
        auto& indicator = runtime.CreateObject("NetworkIndicator");
        beat->networkIndicatorImage = &indicator.AddComponent<engine::ui::Image>();
        beat->networkLatency = &runtime.CreateObject("Latency").AddComponent<engine::ui::Text>();
        beat->popup = &runtime.CreateObject("SlowNetwork");
        beat->popup->SetActive(false);
        // The default settings go in here, so a test that wants other thresholds or colours
        // assigns them after the scene is built.
        beat->ApplySettings(LudoConnectionSettings{});
        socket->reconnectionPanel = &runtime.CreateObject("Reconnection");

        // Four seats with four tokens each are made in index order, so position n in playerCoockie
        // is token n. The acknowledgement handler and the game state get the same seat controls,
        // and a change made through one is seen by the other.
        for (int slot = 0; slot < 4; ++slot) {
            auto& seat = runtime.CreateObject("Seat" + std::to_string(slot));
            slots[slot] = &seat.AddComponent<LudoNumberPlayerControl>();
            names[slot] = &seat.CreateChild("Name").AddComponent<engine::ui::Text>();
            slots[slot]->ludoNumbersUserData.userNameText = names[slot];
            for (int token = 0; token < 4; ++token)
                slots[slot]->ludoNumbersUserData.playerCoockie.push_back(
                    &seat.CreateChild("Token" + std::to_string(token)));
            ack->ludoNumberPlayerControl[slot] = slots[slot];
            gs->ludoNumberPlayerControl[slot] = slots[slot];
        }
    }

    ~LudoConnectionScene() {
        // The error code overload keeps a missing file from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove(settingsFile, ec);
    }

    // A scripted peer on loopback that the client reaches with the host's configuration.
    struct Peer {
        // The handlers capture this peer, so it must stay at its address for as long as the server
        // can call them.
        explicit Peer(boost::asio::io_context& io, engine::Runtime& runtime) : server(io), runtime_(runtime) {
            server.OnConnection([this](const net::SocketId& id, const nlohmann::json& auth) {
                auths.push_back(auth);
                sockets.push_back(id);
                // The confirmation is pushed from inside the connection handler, before it returns
                // its acceptance. With confirmOnConnect false a test calls Confirm itself, using
                // an id from sockets.
                if (confirmOnConnect)
                    Confirm(id);
                return net::Handshake::Accept();
            });
            server.OnAny([this](const net::SocketId&, const std::string& event, const net::Args& args, net::Ack ack) {
                // A request whose first argument is missing or not a string is still recorded,
                // with an empty text.
                const std::string text = !args.empty() && args[0].is_string() ? args[0].get<std::string>() : "";
                // The automatic answer echoes the beat's own Nid, so it counts as an answer to
                // that very beat. The beat is recorded afterwards in either case, and tests can
                // count beats whether or not they were answered.
                if (event == "HEART_BEAT" && answerBeats) {
                    const auto beat = nlohmann::json::parse(text);
                    ack({nlohmann::json{{"data", {{"Nid", beat["data"]["Nid"]}}}}.dump()});
                }
                received.push_back({event, text, ack, runtime_.GetTime().Now()});
            });
            // Port 0 asks the system for a free port, so test processes running side by side do
            // not collide.
            port = server.Listen("127.0.0.1", 0).value();
        }

        void Confirm(const net::SocketId& id) { Push(id, "CONNECTION_SUCCESS", {{"en", "CONNECTION_SUCCESS"}}); }
        void Push(const net::SocketId& id, const std::string& event, const nlohmann::json& message) {
            // The message is wrapped under data and sent as one string argument. A confirmation
            // travels as {"data":{"en":"CONNECTION_SUCCESS"}}, and the receiver routes by the
            // inner en.
            server.Emit(id, event, {nlohmann::json{{"data", message}}.dump()});
        }
        // Returns copies taken at the time of the call, so requests that arrive later do not
        // appear in the result.
        std::vector<Received> Named(const std::string& event) const {
            std::vector<Received> found;
            for (const auto& r : received)
                if (r.event == event)
                    found.push_back(r);
            return found;
        }

        net::SocketIoServer server;
        std::uint16_t port = 0;
        std::vector<nlohmann::json> auths;
        std::vector<net::SocketId> sockets;
        std::deque<Received> received;  // a deque: references stay good as requests arrive
        // Both flags are read as each event arrives, so a change applies from the next connection
        // or beat onward.
        bool confirmOnConnect = true;
        bool answerBeats = true;

    private:
        engine::Runtime& runtime_;
    };

    // The limit is in the runtime's virtual seconds. A false result means the condition did not
    // come true in that time, so callers should assert on it.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 30.0) {
        return runtime.RunUntil(condition, seconds);
    }

    // The object's address makes the name, so two scenes alive in one process never share a
    // settings file.
    std::filesystem::path settingsFile =
        std::filesystem::temp_directory_path() /
        ("ludo-connection-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".settings");
    boost::asio::io_context io;
    // Without this guard an idle io context would run out of work and stop, and later polls would
    // do nothing.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work = boost::asio::make_work_guard(io);
    // Declared after the io context and so destroyed before it, because the socket component holds
    // a pointer to that context.
    engine::Runtime runtime{engine::ClockMode::Virtual};
    // These pointers refer to components on objects the runtime created, so they are good only
    // while it lives.
    MGPSDK::MGPGameManager* launcher = nullptr;
    GameManager* game = nullptr;
    SocketConnection* socket = nullptr;
    HeartBeatManager* beat = nullptr;
    SocketNumberEvnetReceiver* receiver = nullptr;
    LudoNumbersAcknowledgementHandler* ack = nullptr;
    LudoNumberEventManager* requests = nullptr;
    LudoNumberGsNew* gs = nullptr;
    std::array<LudoNumberPlayerControl*, 4> slots{};
    std::array<engine::ui::Text*, 4> names{};
};

}  // namespace LudoClassic::testing
