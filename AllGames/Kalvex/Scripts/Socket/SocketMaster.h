#pragma once
// The single owner of the fruit game's Socket.IO connection. It picks the
// server address, connects only while the device reports a network, signs up
// every 2 s until the server answers, keeps a heartbeat and counts the
// answers that did not come, drops the connection (and freezes every thrown
// object) when the app leaves the foreground, and connects again when it
// returns. It knows nothing of message contents beyond the transport events
// "req" and "res": texts for the server arrive on AllAction::DataSendToServer,
// texts from it leave on AllAction::SocketResponseGetter.
//
// Threading: main thread only. The client runs on the module's io_context,
// which the runtime polls once a frame, so every socket callback runs between
// frames on the main thread and the flags below need no locks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "Utility/Hook.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace boost::asio {
class io_context;
}
namespace net {
class SocketIoClient;
}

namespace Kalvex {

class GameMaster;
class SocketEventSender;
class Spawner;
class UIManager;

// The developer servers of allSocketURL, by position.
enum class ServerType : std::int32_t { Local = 0, Dev = 1, Stagging = 2, Live = 3 };

enum class SocketConnectionState : std::int32_t {
    NONE = 0,
    CONNECTING = 1,
    RUNNING = 2,
    CONNECTED = 3,
    DISCONNECT = 4,
    ERROR = 5,
};

std::string_view SocketConnectionStateName(SocketConnectionState state);

class SocketMaster : public engine::Component {
public:
    static constexpr double kReachabilityPeriodSeconds = 1.0;
    static constexpr double kSignUpPeriodSeconds = 2.0;
    static constexpr double kDefaultHeartBeatPeriodSeconds = 2.0;
    static constexpr double kHeartBeatAnswerSeconds = 1.0;
    static constexpr int kDefaultMissedBeatLimit = 2;
    static constexpr std::string_view kSocketPath = "/socket.io/";

    // The links the scene builder sets before the scene wakes.
    struct Links {
        boost::asio::io_context* io = nullptr;
        // The launch configuration (MGPGameManager::instance's), read at each
        // handshake for the access token; null in a developer run.
        const MGPSDK::SDKConfiguration::SDKConfig* config = nullptr;
        UIManager* uiManager = nullptr;
        GameMaster* gameMaster = nullptr;
        Spawner* spawner = nullptr;
        SocketEventSender* sender = nullptr;
    };

    static inline SocketMaster* Instance = nullptr;

    explicit SocketMaster(Links links);
    ~SocketMaster() override;

    // --- scene settings ---
    bool isGameRunOnSDK = true;
    std::vector<std::string> allSocketURL;
    ServerType serverType = ServerType::Local;
    double heartBeatPeriod = kDefaultHeartBeatPeriodSeconds;
    // Consecutive unanswered heartbeats tolerated; one more drops the connection.
    int missedBeatLimit = kDefaultMissedBeatLimit;

    // --- state ---
    std::string socketURL;
    // The current connection; a new one is made for every connect attempt.
    std::unique_ptr<net::SocketIoClient> socketManager;
    SocketConnectionState socketState = SocketConnectionState::NONE;
    bool isSignupReceived = false;
    engine::RoutineHandle IE_SendSignUp;
    bool isHeartBeatReceived = false;
    std::int32_t missCount = 0;

    // Emits "req" with `data` while RUNNING or CONNECTED; drops it otherwise.
    void SendDataToSocket(const std::string& data);
    // A "res" text from the server: on to the receiver.
    void SocketResponse(const std::string& data);
    void ForcefullySocketDisconnect(std::string_view logPurpose);
    // (Re)starts the reachability check: at once, then every second.
    void SocketInitialize();
    void NoInternetConnection();
    // Freezes every thrown fruit and bomb where it is, keeping its vertical speed.
    static void FreezeAllFruit();
    void ResetSceneData();

    void CheckInternetConnection();
    void ConnectToSocket();
    void HeartBeat();
    void HeartBeatCount();

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

private:
    // The address of this run: the launch configuration's server under the
    // host, else allSocketURL[serverType]; empty when there is none.
    std::string ChooseAddress() const;
    engine::Routine SendSignUp();
    void StopSignUp();
    void OnConnected();
    void OnDisconnected(const std::string& reason);
    void OnSocketError(const std::string& message);
    void LeaveForeground();
    void ReturnToForeground();
    bool MatchFlowIdle() const;

    Links links_;
    HookRegistration<const std::string&> sendRegistration_;
    bool addressChosen_ = false;
};

}  // namespace Kalvex
