/*
 * Owns the Socket.IO client and turns its callbacks into game actions. After start it settles the
 * server address, then waits for the dashboard, begins the tutorial or creates the socket. A push
 * is unwrapped and handed to the receiver, whose connection message comes back through
 * OnSocketConnected to sign up or rejoin, so an open transport alone starts no match. The socket
 * state, isDisconnected and the pending sign-ups carry what one callback learned to the next. The
 * address has to be in socketUrl before CreateSocket runs.
 */
#include "LUDO/Script/Socket/SocketConnection.h"

#include <limits>

#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include "LUDO/Script/Managers/FTUEManager.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/HeartBeatManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "ModelCLass/LudoNumberEventList.h"
#include "Scripts/MGPGameManager.h"
#include "Scripts/SerializeClass/GameServerUrl.h"
#include "Scripts/SerializeClass/LudoVariant.h"
#include "engine/Log.h"
#include "engine/Redaction.h"
#include "engine/SceneObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Button.h"
#include "net/SocketIoClient.h"

namespace LudoClassic {

namespace {

constexpr const char* kLogName = "SocketConnection";
constexpr const char* kStartingCall = "Starting";
constexpr const char* kResendSignUpCall = "ResendSignUp";

// The names stand in the order of the enum values, so Running, which is 4, picks the fifth entry.
// The unsigned cast turns a negative value into a huge index, which the same bound check answers
// with "?".
std::string StateName(SocketConnection::SocketState state) {
    static constexpr const char* kNames[] = {"None", "Close", "Connect", "Open", "Running", "Error", "Disconnect"};
    const auto index = static_cast<std::size_t>(state);
    return index < std::size(kNames) ? kNames[index] : "?";
}

// What may be logged of a request: never the access token.
std::string Loggable(const std::string& text) {
    const MGPSDK::SDKConfig* config = SocketConnection::Config();
    return config == nullptr ? text : engine::RedactSecret(text, config->data.accessToken);
}

}  // namespace

// Defined here because unique_ptr needs the complete SocketIoClient to delete it, and the header
// only forward-declares that type.
SocketConnection::SocketConnection() = default;
SocketConnection::~SocketConnection() = default;

MGPSDK::SDKConfig* SocketConnection::Config() {
    auto* launcher = MGPSDK::MGPGameManager::instance;
    return launcher != nullptr ? &launcher->sdkConfig : nullptr;
}

bool SocketConnection::GameRunOnSdk() const { return gameManager == nullptr || gameManager->gameRunOnSdk; }

bool SocketConnection::GameIsIdle() const {
    return gameManager != nullptr && gameManager->gameState == GameState::idel;
}

void SocketConnection::Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

bool SocketConnection::Showing(const engine::SceneObject* object) const {
    return object != nullptr && object->ActiveInHierarchy();
}

void SocketConnection::StartReconntionAnimation() {
    if (ludoNumberUiManager != nullptr) {
        ludoNumberUiManager->ReconntionAnimation();
        return;
    }
    Show(reconnectionPanel, true);
}

// Without the HUD this hides both panels, although StartReconntionAnimation shows only the first.
void SocketConnection::StopReconntionAnimation() {
    if (ludoNumberUiManager != nullptr) {
        ludoNumberUiManager->StopReconntionAnimation();
        return;
    }
    Show(reconnectionPanel, false);
    Show(tutorialReconnectionPanel, false);
}

void SocketConnection::OnStart() {
    if (network == nullptr && MGPSDK::MGPGameManager::instance != nullptr)
        network = MGPSDK::MGPGameManager::instance->Network();
    CallAfter(kStartingCall, kStartingDelay, [this] { Starting(); });
}

void SocketConnection::Starting() {
    // A backgrounded app pauses (OnAppPause) rather than playing on unseen.
    MGPSDK::SDKConfig* config = Config();
    if (GameRunOnSdk()) {
        // Cleared first, so a launch configuration that yields no address leaves the field empty
        // and not holding a value set in the scene.
        socketUrl.clear();
        if (config == nullptr) {
            engine::Log::Error(kLogName, "No server address: no launch configuration");
        } else if (auto url = MGPSDK::GameServerUrl(config->data.socketDetails); !url) {
            engine::Log::Error(kLogName, "No server address in the launch configuration: " + url.error().Message());
        } else {
            socketUrl = *std::move(url);
        }
    } else {
        // The enum value is the position in the list. Local is 2, so a list of two entries fails
        // the bound check and ends in the same error as a blank entry.
        const auto index = static_cast<std::size_t>(serverType);
        socketUrl = index < ALLServerURL.size() ? ALLServerURL[index] : "";
        if (socketUrl.empty())
            engine::Log::Error(kLogName, "No server URL for server type " + std::to_string(index));
    }
    // Checked after the address is settled, so a later CreateSocket finds socketUrl filled.
    if (waitsForDashboard) {
        engine::Log::Info(kLogName, "Starting || waits for the dashboard's play");
        return;
    }
    // The tutorial comes first for a player's first match of the number and
    // dice variants; it creates the connection when it ends.
    if (GameRunOnSdk() && config != nullptr && config->data.lobbyData.IsFTUE &&
        config->data.lobbyData.gameModeName != "CLASSIC" && fTUEManager != nullptr) {
        fTUEManager->Begin();
        return;
    }
    InterNetCheck();
    CreateSocket();
}

// Updates the panels only. Starting goes on to CreateSocket whatever the result is.
void SocketConnection::InterNetCheck() {
    if (IsInternetConnectedCheck()) {
        if (heartBeatManager != nullptr)
            heartBeatManager->ReconntionWait();
        StopReconntionAnimation();
    } else if (heartBeatManager != nullptr) {
        heartBeatManager->ShowNoInternetConnectionPanel(HeartBeatManager::kNoInternet);
    }
}

// The first connection, the connect button and a resume all come through here, so the heartbeat
// checks are started before the client is built.
void SocketConnection::CreateSocket() {
    if (heartBeatManager != nullptr) {
        heartBeatManager->StartCheckAndReconnectFunction();
        heartBeatManager->CallSendPingInvoke();
    }
    SocketConnectionStart(socketUrl);
}

net::ClientOptions SocketConnection::SetSocketOption() {
    // Works on a copy, so each rebuild begins from the same baseOptions.
    net::ClientOptions options = baseOptions;
    options.reconnection = false;
    options.reconnectionAttempts = std::numeric_limits<std::int32_t>::max();
    options.reconnectionDelay = std::chrono::milliseconds(1000);
    options.reconnectionDelayMax = std::chrono::milliseconds(5000);
    options.randomizationFactor = 0.5;
    options.timeout = kConnectTimeout;
    options.autoConnect = true;
    // Our client sends its query in the upgrade request only, so there is
    // nothing more to set for "query parameters only in the handshake".
    options.auth = nullptr;
    // The auth was cleared just above, so a run without host sends none even if baseOptions
    // carried one.
    if (GameRunOnSdk()) {
        // Read at each handshake, so a rebuilt connection carries the token in force.
        options.auth = [] {
            const MGPSDK::SDKConfig* config = Config();
            return nlohmann::json{{"token", config != nullptr ? config->data.accessToken : std::string()}};
        };
    }
    return options;
}

void SocketConnection::SocketConnectionStart(const std::string& socketURL) {
    // Comes before the io_context check, so a call that stops there has still ended the old
    // session.
    if (socketManager && socketManager->IsConnected())
        socketManager->Disconnect();
    socketUrl = socketURL;
    // A rebuild passes in the address that already got its path, and this test keeps the path from
    // being added twice. An address with only a host gains "/socket.io/" on the first pass and
    // stays as it is on the next.
    if (socketUrl.find("socket.io") == std::string::npos)
        socketUrl += kSocketIoPath;
    if (network == nullptr) {
        engine::Log::Error(kLogName, "No io_context to run the connection on");
        return;
    }
    engine::Log::Info(kLogName, "Connecting to " + socketUrl);
    // The old client goes first, so none of its callbacks reaches this component again.
    socketManager.reset();
    socketManager = std::make_unique<net::SocketIoClient>(*network, socketUrl, SetSocketOption());
    // The callbacks hold a bare this, which relies on the client being owned by this component and
    // destroyed with it.
    socketManager->OnConnect([this] { SocketConnected(); });
    socketManager->OnDisconnect([this](const std::string& reason) {
        engine::Log::Info(kLogName, "Transport disconnected: " + reason);
        SocketDisconnect();
    });
    socketManager->OnError([this](const std::string& error) { SocketError(error); });
    // One handler serves all names and drops the event name, because the receiver routes by the
    // "en" field inside the payload.
    for (const LudoNumberEventList event : kAllLudoNumberEvents)
        socketManager->On(std::string(EventName(event)), [this](const net::Args& args) { OnPush(args); });
}

void SocketConnection::OnPush(const net::Args& args) {
    if (args.empty())
        return;
    // Set before the payload is checked, so even a push that is dropped below counts as traffic.
    socketState = SocketState::Running;
    if (!args[0].is_string()) {
        engine::Log::Warning(kLogName, "Push dropped: its argument is not a text");
        return;
    }
    // The argument is JSON packed in a string, hence the second parse. With exceptions off,
    // malformed text gives a discarded value, which fails the is_object test. From
    // {"data":{"en":"EMOJI"}} the receiver gets {"en":"EMOJI"}.
    const auto outer = nlohmann::json::parse(args[0].get_ref<const std::string&>(), nullptr, false);
    if (!outer.is_object() || !outer.contains("data")) {
        engine::Log::Warning(kLogName, "Push dropped: not a JSON object with data");
        return;
    }
    if (socketNumberEvnetReceiver != nullptr)
        socketNumberEvnetReceiver->ReciveData(outer["data"].dump());
}

void SocketConnection::SendDataToSocket(const std::string& jsonDataToString,
                                        std::function<void(const std::string&)> onComplete,
                                        const std::string& eventName, bool logText) {
    engine::Log::Info(kLogName, logText ? "Send " + eventName + " " + Loggable(jsonDataToString) : "Send " + eventName);
    // Without a client the request is dropped and onComplete is never called. A volatile emit may
    // be dropped too while the transport is not ready, so callers can't count on an answer.
    if (!socketManager)
        return;
    socketManager->EmitVolatileWithAck(
        eventName, {jsonDataToString}, [onComplete = std::move(onComplete), eventName](const net::Args& answer) {
            if (!onComplete)
                return;
            if (answer.empty()) {
                engine::Log::Warning(kLogName, "Empty acknowledgement of " + eventName);
                return;
            }
            // A text answer is taken as it is, since dump would wrap it in quotes and escape it.
            // Other JSON is serialised, so the callback gets text in both cases.
            onComplete(answer[0].is_string() ? answer[0].get<std::string>() : answer[0].dump());
        });
}

void SocketConnection::OnSocketConnected() {
    // Replaces the Running that OnPush set for this same message.
    socketState = SocketState::Connect;
    // The transport can be gone by the time the confirmation is handled. Then nothing is sent.
    if (!IsSocketOpen()) {
        if (heartBeatManager != nullptr)
            heartBeatManager->ResetCalcTimeOnSocketConnected();
        return;
    }
    if (isDisconnected) {
        // An empty id means no table has been joined yet, and a missing handler counts the same.
        // With the tutorial and sign-up popup hidden, an empty id leads to Signup and a known one
        // to Reconnect.
        const std::string tableId =
            ludoNumbersAcknowledgementHandler != nullptr ? ludoNumbersAcknowledgementHandler->tableId : "";
        if (Showing(tutorialPanel)) {
            StopReconntionAnimation();
        } else if (tableId.empty() && !Showing(signUpPopup)) {
            if (gameManager != nullptr)
                gameManager->Signup();
            RestartPing();
            return;
        } else if (tableId.empty()) {
            StopReconntionAnimation();
        } else {
            if (gameManager != nullptr)
                gameManager->Reconnect();
            RestartPing();
            return;
        }
    } else {
        // The flag only keeps a second timer from starting within the window. It does not hold
        // back the sign-up scheduled below.
        if (!sendSpOnetime) {
            sendSpOnetime = true;
            StartRoutine(ClearSignUpOnceWindow());
        }
        if (!Showing(signUpPopup)) {
            StartReconntionAnimation();
            // Keyed by the confirmation, so two confirmations schedule two
            // sign-ups; the first answer cancels whichever is still pending.
            const std::string name = std::string(kResendSignUpCall) + std::to_string(++confirmations_);
            pendingSignUps_.push_back(name);
            CallAfter(name, signupRetryStartInterval, [this, name] {
                // Taken off the list before the sign-up is sent, so CancelResendSignUp finds only
                // calls that have not run. The counter makes the names unique: "ResendSignUp1",
                // then "ResendSignUp2".
                std::erase(pendingSignUps_, name);
                ResendSignUp();
            });
            isSignUpRepeatRunning = true;
        }
    }
    RestartPing();
}

engine::Routine SocketConnection::ClearSignUpOnceWindow() {
    co_await engine::WaitRealSeconds{kSignUpOnceWindow};
    sendSpOnetime = false;
}

void SocketConnection::RestartPing() {
    if (heartBeatManager != nullptr)
        heartBeatManager->CallSendPingInvoke();
}

void SocketConnection::ResendSignUp() {
    if (gameManager != nullptr)
        gameManager->Signup();
}

void SocketConnection::CancelResendSignUp() {
    for (const auto& name : pendingSignUps_)
        CancelCall(name);
    pendingSignUps_.clear();
}

// Closes the session but keeps the client object, and leaves the overlay up. Nothing here
// reconnects, so a later CreateSocket has to.
void SocketConnection::FoceFullySocketDisconnet() {
    DisconnectSocket();
    StartReconntionAnimation();
}

bool SocketConnection::IsInternetConnectedCheck() {
    const bool reachable = engine::platform::DeviceServices::Current().IsNetworkReachable();
    engine::Log::Info(kLogName, std::string("Checking Internet Status : ") + (reachable ? "True" : "False"));
    return reachable;
}

void SocketConnection::OpenLoadingScreen() {
    Show(noInternetPopUp, true);
    if (heartBeatManager != nullptr && heartBeatManager->CloseBtn != nullptr)
        heartBeatManager->CloseBtn->SetInteractable(false);
}

void SocketConnection::OnClickConnect() {
    Object().SetActive(false);
    OpenLoadingScreen();
    CreateSocket();
}

// Both arguments are ignored. The connection uses the address already in socketUrl.
void SocketConnection::StartGamePlay(const std::string&, const std::string&) { CreateSocket(); }

// Leaves socketState alone and sends nothing, because signing up waits for the server's own
// confirmation.
void SocketConnection::SocketConnected() {
    engine::Log::Info(kLogName, "Transport connected");
    Show(noInternetPopUp, false);
    if (heartBeatManager != nullptr)
        heartBeatManager->HideNoInternetConnectionPanel();
    Show(tutorialReconnectionPanel, false);
    isFgbgtrue = false;
}

void SocketConnection::SocketDisconnect() {
    socketState = SocketState::Disconnect;
    // Sends the next confirmation down the rejoin branch of OnSocketConnected. SocketError does
    // not set it, so an error alone before the first connection still leads to the delayed first
    // sign-up.
    isDisconnected = true;
}

void SocketConnection::SocketError(const std::string& error) {
    socketState = SocketState::Error;
    engine::Log::Warning(kLogName, "Socket error: " + error);
}

bool SocketConnection::IsSocketOpen() const { return socketManager && socketManager->IsConnected(); }

void SocketConnection::DisconnectSocket() {
    if (socketManager)
        socketManager->Disconnect();
}

void SocketConnection::OnDisabled() {
    if (heartBeatManager != nullptr)
        heartBeatManager->ResetHeartBeat();
}

// A pause closes the session and a resume builds a new client. With a table joined, the
// confirmation that follows finds isDisconnected set and a table id, and so calls Reconnect.
void SocketConnection::OnAppPause(bool paused) {
    if (GameIsIdle() || waitsForDashboard)
        return;
    engine::Log::Info(kLogName,
                      std::string(paused ? "App paused" : "App resumed") + " in state " + StateName(socketState));
    StartReconntionAnimation();
    if (paused) {
        isFgbgtrue = true;
        // Set here as well as in SocketDisconnect, so rejoining does not depend on the disconnect
        // callback arriving.
        isDisconnected = true;
        DisconnectSocket();
    } else {
        CreateSocket();
    }
}

}  // namespace LudoClassic
