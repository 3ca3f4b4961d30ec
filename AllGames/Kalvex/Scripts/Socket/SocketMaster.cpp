/*
 * Keeps one connection to the game server alive and carries text both ways. A repeating
 * reachability check drives it: it connects whenever the state is NONE, DISCONNECT or ERROR, so
 * recovery after a drop needs no separate path. Once connected, a sign-up loop runs until it is
 * answered and heartbeats watch for a silent server. Outgoing text arrives through
 * AllAction::DataSendToServer, and incoming text leaves through AllAction::SocketResponseGetter.
 * Going to the background during a match disconnects and freezes the scene; coming back restarts
 * the check.
 */
#include "Socket/SocketMaster.h"

#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include "Events/EventsName.h"
#include "Gameplay/Bomb.h"
#include "Gameplay/FruitController.h"
#include "Gameplay/GameMaster.h"
#include "Gameplay/GamePanels.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/ThrownBodies.h"
#include "Gameplay/UIManager.h"
#include "Scripts/SerializeClass/GameServerUrl.h"
#include "Socket/SocketEventSender.h"
#include "Utility/AllAction.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/DeviceServices.h"
#include "net/SocketIoClient.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "SocketMaster";
constexpr std::string_view kCheckCall = "CheckInternetConnection";
constexpr std::string_view kHeartBeatCall = "HeartBeat";
constexpr std::string_view kHeartBeatCountCall = "HeartBeatCount";

void Log(std::string_view step) { engine::Log::Info(kLogName, step); }

}  // namespace

std::string_view SocketConnectionStateName(SocketConnectionState state) {
    switch (state) {
        case SocketConnectionState::NONE:
            return "NONE";
        case SocketConnectionState::CONNECTING:
            return "CONNECTING";
        case SocketConnectionState::RUNNING:
            return "RUNNING";
        case SocketConnectionState::CONNECTED:
            return "CONNECTED";
        case SocketConnectionState::DISCONNECT:
            return "DISCONNECT";
        case SocketConnectionState::ERROR:
            return "ERROR";
    }
    // Reached only by a value outside the enumeration, since each named state returns above.
    return "";
}

SocketMaster::SocketMaster(Links links) : links_(links) {}

SocketMaster::~SocketMaster() = default;

void SocketMaster::OnWake() { Instance = this; }

void SocketMaster::OnEnabled() {
    sendRegistration_.Attach(AllAction::DataSendToServer, [this](const std::string& data) { SendDataToSocket(data); });
}

// The address is chosen once, and addressChosen_ remembers the outcome, so a later return to the
// foreground cannot start connecting without one.
void SocketMaster::OnStart() {
    socketURL = ChooseAddress();
    addressChosen_ = !socketURL.empty();
    if (!addressChosen_) {
        engine::Log::Error(kLogName, "No server address; the connection does not start");
        return;
    }
    Log("Server address " + socketURL);
    SocketInitialize();
}

// The check is cancelled before disconnecting, because it would take the DISCONNECT state as a
// reason to connect again. The sign-up loop is stopped separately, since the disconnect may return
// early without reaching the client.
void SocketMaster::OnDisabled() {
    sendRegistration_.Detach();
    CancelCall(kCheckCall);
    ForcefullySocketDisconnect("deactivated");
    StopSignUp();
}

void SocketMaster::OnDestroyed() {
    // The client goes first, so that none of its callbacks outlives this component.
    socketManager.reset();
    if (Instance == this)
        Instance = nullptr;
}

// An empty result stands for failure, and each failing path here logs its own reason. An empty
// entry in allSocketURL is returned as it is, and OnStart treats it as no address too.
std::string SocketMaster::ChooseAddress() const {
    if (isGameRunOnSDK) {
        if (links_.config == nullptr) {
            engine::Log::Error(kLogName, "Launched by the host without a launch configuration");
            return {};
        }
        auto url = MGPSDK::GameServerUrl(links_.config->data.socketDetails);
        if (!url) {
            engine::Log::Error(kLogName, "Launch configuration: " + url.error().Message());
            return {};
        }
        return *std::move(url);
    }
    const auto index = static_cast<std::size_t>(serverType);
    if (index >= allSocketURL.size()) {
        engine::Log::Error(kLogName, "allSocketURL has no entry for server type " + std::to_string(index));
        return {};
    }
    return allSocketURL[index];
}

void SocketMaster::SocketInitialize() {
    if (!addressChosen_) {
        Log("No server address; not connecting");
        return;
    }
    // Cancelled first so that repeated calls, as when both focus and pause report a return, leave
    // one check running. The zero delay makes the first check due without waiting a full period.
    CancelCall(kCheckCall);
    CallRepeating(std::string(kCheckCall), 0.0, kReachabilityPeriodSeconds, [this] { CheckInternetConnection(); });
}

// Runs for as long as the component is in use, not just until connected. While connecting or
// connected it only watches reachability; after a drop or an error the next run makes a new
// connection.
void SocketMaster::CheckInternetConnection() {
    if (!engine::platform::DeviceServices::Current().IsNetworkReachable()) {
        NoInternetConnection();
        return;
    }
    if (socketState != SocketConnectionState::NONE && socketState != SocketConnectionState::DISCONNECT &&
        socketState != SocketConnectionState::ERROR) {
        return;
    }
    // Set before the work starts, so that the next check does not begin a second attempt while
    // this one is pending.
    socketState = SocketConnectionState::CONNECTING;
    if (links_.uiManager != nullptr)
        links_.uiManager->ResetData();
    ConnectToSocket();
}

// Serves both an unreachable network and too many unanswered heartbeats. The state becomes
// DISCONNECT while the repeating check goes on, so the game connects again once the network is
// reachable.
void SocketMaster::NoInternetConnection() {
    if (links_.uiManager != nullptr)
        links_.uiManager->OnePanelOn(GamePanels::IntenetConnection);
    ForcefullySocketDisconnect("no internet connection");
}

void SocketMaster::ForcefullySocketDisconnect(std::string_view logPurpose) {
    if (socketState == SocketConnectionState::DISCONNECT) {
        // A manager whose connection dropped by itself may be trying again on
        // its own; stopped too, so that nothing comes back after a result.
        if (socketManager && socketManager->State() == net::ClientState::Connecting)
            socketManager->Disconnect();
        return;
    }
    Log("Disconnect (" + std::string(logPurpose) + ")");
    // Set first: the client tells of its own disconnect from inside Disconnect().
    socketState = SocketConnectionState::DISCONNECT;
    if (socketManager)
        socketManager->Disconnect();
}

void SocketMaster::ConnectToSocket() {
    // ERROR rather than CONNECTING, so the next check tries again and does not wait for an attempt
    // that was never made.
    if (links_.io == nullptr) {
        engine::Log::Error(kLogName, "No network context; cannot connect");
        socketState = SocketConnectionState::ERROR;
        return;
    }
    if (socketManager && socketManager->IsConnected())
        ForcefullySocketDisconnect("connecting again");
    // A connection is made once, so the path is added once.
    if (socketURL.find("socket.io") == std::string::npos)
        socketURL += kSocketPath;
    // The previous connection goes with its manager, so that it cannot come
    // back by itself beside the new one.
    socketManager.reset();
    // Set again although the check already did so, because the forced disconnect above may have
    // left DISCONNECT.
    socketState = SocketConnectionState::CONNECTING;

    net::ClientOptions options;
    options.reconnection = true;
    options.reconnectionDelay = std::chrono::milliseconds(1000);
    options.reconnectionDelayMax = std::chrono::milliseconds(5000);
    options.randomizationFactor = 0.5;
    options.autoConnect = true;
    // The callback below holds this pointer and not a copy of the configuration, so the
    // configuration must outlive the client. In return, each handshake sees the token's current
    // value.
    const MGPSDK::SDKConfiguration::SDKConfig* config = links_.config;
    // Read at every handshake, and never logged.
    options.auth = [config] {
        return nlohmann::json{{"token", config != nullptr ? config->data.accessToken : std::string()}};
    };
    options.log = [](std::string_view line) { engine::Log::Info("SocketIoClient", line); };
    Log("Connecting to " + socketURL);
    socketManager = std::make_unique<net::SocketIoClient>(*links_.io, socketURL, std::move(options));
    socketManager->OnConnect([this] { OnConnected(); });
    socketManager->OnDisconnect([this](const std::string& reason) { OnDisconnected(reason); });
    socketManager->OnError([this](const std::string& message) { OnSocketError(message); });
    socketManager->On(std::string(EventsName::Response), [this](const net::Args& args) {
        // The reference taken below is valid only for a string, so the count and the type are
        // tested first.
        if (args.size() != 1 || !args[0].is_string()) {
            engine::Log::Warning(kLogName, "Dropped a \"res\" event without one text argument");
            return;
        }
        SocketResponse(args[0].get_ref<const std::string&>());
    });
}

// Also runs when the client reconnects by itself, so each new connection signs up afresh and
// restarts its heartbeat. A report that comes without a live connection or a session id is
// ignored.
void SocketMaster::OnConnected() {
    if (!socketManager || !socketManager->IsConnected() || socketManager->Id().empty())
        return;
    Log("Connected");
    socketState = SocketConnectionState::CONNECTED;
    // Cleared before the routine starts: its loop tests this flag first and would end at once if
    // an earlier connection had left it true.
    isSignupReceived = false;
    StopSignUp();
    IE_SendSignUp = StartRoutine(SendSignUp());
    CancelCall(kHeartBeatCall);
    CallRepeating(std::string(kHeartBeatCall), 0.0, heartBeatPeriod, [this] { HeartBeat(); });
}

// Also called from inside a forced disconnect, when the state is already DISCONNECT. Both
// heartbeat calls must go, or a pending count would report a missed beat for a connection that is
// closed. The reachability check is left running and brings the connection back.
void SocketMaster::OnDisconnected(const std::string& reason) {
    Log("Disconnected: " + reason);
    socketState = SocketConnectionState::DISCONNECT;
    CancelCall(kHeartBeatCall);
    CancelCall(kHeartBeatCountCall);
    StopSignUp();
}

// Changing the state is enough: SendDataToSocket drops text during ERROR, and the next check
// replaces the client.
void SocketMaster::OnSocketError(const std::string& message) {
    engine::Log::Warning(kLogName, "Connection error: " + message);
    socketState = SocketConnectionState::ERROR;
}

// Sends first and waits afterwards, so the first request goes out without delay. The text returns
// to SendDataToSocket through the hook, and SocketEventGetter sets the flag when the answer
// arrives. Without a sender the loop just waits.
engine::Routine SocketMaster::SendSignUp() {
    while (!isSignupReceived) {
        if (links_.sender != nullptr)
            AllAction::DataSendToServer.Invoke(links_.sender->SendSignupData());
        co_await engine::WaitSeconds{kSignUpPeriodSeconds};
    }
}

void SocketMaster::StopSignUp() {
    if (IsRoutineRunning(IE_SendSignUp))
        StopRoutine(IE_SendSignUp);
}

// The flag is cleared before sending, so that only an answer received after this point counts for
// this beat. HeartBeatCount judges it kHeartBeatAnswerSeconds later.
void SocketMaster::HeartBeat() {
    isHeartBeatReceived = false;
    if (links_.sender != nullptr)
        AllAction::DataSendToServer.Invoke(links_.sender->SendHeartBeatEvent());
    CallAfter(std::string(kHeartBeatCountCall), kHeartBeatAnswerSeconds, [this] { HeartBeatCount(); });
}

// Misses count only in a row, as one answered beat sets the count back to 0. The comparison is
// strict: with a missedBeatLimit of 3, the third miss is tolerated and the fourth closes the
// connection.
void SocketMaster::HeartBeatCount() {
    if (isHeartBeatReceived) {
        missCount = 0;
        return;
    }
    ++missCount;
    CancelCall(kHeartBeatCountCall);
    Log("Heartbeat unanswered (" + std::to_string(missCount) + " in a row)");
    if (missCount > missedBeatLimit)
        NoInternetConnection();
}

void SocketMaster::SendDataToSocket(const std::string& data) {
    // CONNECTED must be allowed as well as RUNNING, because the state becomes RUNNING only with
    // the first server text, and the sign-up has to go out before that.
    if (socketState != SocketConnectionState::RUNNING && socketState != SocketConnectionState::CONNECTED)
        return;
    if (!socketManager)
        return;
    // Volatile: a text built while the connection is going is lost rather
    // than delivered late; the sign-up and heartbeat loops resend what matters.
    socketManager->EmitVolatile(std::string(EventsName::Request), {data});
}

void SocketMaster::SocketResponse(const std::string& data) {
    // Set before the text is handed on. A handler may end the connection, and setting RUNNING
    // afterwards would overwrite the DISCONNECT it left.
    socketState = SocketConnectionState::RUNNING;
    AllAction::SocketResponseGetter.Invoke(data);
}

void SocketMaster::FreezeAllFruit() {
    UIManager* ui = UIManager::instance;
    Spawner* spawner = Spawner::instance;
    if (ui == nullptr || spawner == nullptr)
        return;
    ui->oldFruitList = spawner->spawnedFruitsList;
    ui->oldBombList = spawner->spawnedBombList;
    for (engine::SceneObject* fruit : ui->oldFruitList) {
        if (fruit == nullptr || fruit->IsDestroyed())
            continue;
        auto* body = fruit->GetComponent<engine::physics::PhysicsBody>();
        auto* controller = fruit->GetComponent<FruitController>();
        // A fruit frozen by an earlier pause keeps the speed it had then.
        if (body != nullptr && !body->IsFrozen() && controller != nullptr)
            controller->velocityY = body->Velocity().y;
        // The halves of a cut fruit too: everything of it stops as it is.
        ThrownBodies::Freeze(*fruit);
        if (controller != nullptr)
            controller->SetEnabled(false);
    }
    for (engine::SceneObject* bomb : ui->oldBombList) {
        if (bomb == nullptr || bomb->IsDestroyed())
            continue;
        auto* body = bomb->GetComponent<engine::physics::PhysicsBody>();
        auto* controller = bomb->GetComponent<Bomb>();
        // Stopped even for a bomb that is already frozen, so the fuse does not run on while the
        // game is in the background.
        if (controller != nullptr)
            controller->StopFuse();
        if (body != nullptr && !body->IsFrozen() && controller != nullptr)
            controller->velocityY = body->Velocity().y;
        ThrownBodies::Freeze(*bomb);
    }
}

void SocketMaster::ResetSceneData() { AllAction::ResetAll.Invoke(); }

// A missing GameMaster counts as idle, so background changes are then ignored.
// SocketEventGetter::JoinTable is what moves the state on.
bool SocketMaster::MatchFlowIdle() const {
    return links_.gameMaster == nullptr || links_.gameMaster->gameState == GameMaster::GameState::idle;
}

// Pause and focus lead to the same two methods, so one switch of apps may run either of them
// twice. The second time, leaving finds the connection closed and the bodies frozen, and returning
// merely restarts the check.
void SocketMaster::OnAppPause(bool paused) {
    if (paused) {
        LeaveForeground();
    } else {
        ReturnToForeground();
    }
}

void SocketMaster::OnAppFocus(bool focused) {
    if (focused) {
        ReturnToForeground();
    } else {
        LeaveForeground();
    }
}

// The connection is closed before the scene is frozen, so sends from then on are dropped. The
// panels are then reduced to the game itself, with the count-down hidden.
void SocketMaster::LeaveForeground() {
    if (MatchFlowIdle())
        return;
    Log("App left the foreground");
    ForcefullySocketDisconnect("app in the background");
    FreezeAllFruit();
    if (UIManager* ui = links_.uiManager) {
        ui->ResetData();
        if (ui->cowndownObj != nullptr)
            ui->cowndownObj->SetActive(false);
        ui->OnlyOnePanelOn(GamePanels::Gameplay);
    }
    // Without this the check would find DISCONNECT and connect again while the app is still in the
    // background.
    CancelCall(kCheckCall);
}

// The state is DISCONNECT from leaving, so the first check connects and a new sign-up follows. If
// the server answers it as a rejoin, SocketEventGetter keeps the thrown fruit instead of clearing
// it.
void SocketMaster::ReturnToForeground() {
    if (MatchFlowIdle())
        return;
    Log("App back in the foreground");
    SocketInitialize();
}

}  // namespace Kalvex
