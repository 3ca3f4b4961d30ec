#pragma once
// The Ludo scene's one Socket.IO connection. It builds the server URL from the
// launch configuration (or the scene's server list without host), creates the
// client with our own reconnection off (HeartBeatManager rebuilds a lost
// connection), hands every push of the 22 catalogue names to the receiver,
// emits every request with an acknowledgement, and answers the server's
// CONNECTION_SUCCESS with "SIGNUP" (2 s after the first one) or, after a
// disconnect, at once with "SIGNUP" or "RECONNECTION".
//
// Threads: main thread only. The client runs on the module's io_context,
// which the runtime polls once a frame, so its callbacks and acknowledgements
// run between frames. The access token travels in the handshake's auth object
// and the "SIGNUP" text only, and never reaches the log.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/Component.h"
#include "net/ClientOptions.h"
#include "net/Types.h"

namespace boost::asio {
class io_context;
}
namespace net {
class SocketIoClient;
}
namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace LudoClassic {

class SocketNumberEvnetReceiver;
class HeartBeatManager;
class GameManager;
class LudoNumberUiManager;
class LudoNumbersAcknowledgementHandler;
class FTUEManager;

class SocketConnection : public engine::Component {
public:
    enum class SocketState : std::int32_t {
        None = 0,
        Close = 1,
        Connect = 2,
        Open = 3,
        Running = 4,
        Error = 5,
        Disconnect = 6
    };
    enum class ServerType : std::int32_t { Live = 0, Dev = 1, Local = 2 };

    static constexpr const char* kSocketIoPath = "/socket.io/";
    static constexpr double kStartingDelay = 0.1;
    static constexpr double kSignUpOnceWindow = 2.0;
    static constexpr std::chrono::milliseconds kConnectTimeout{10000};

    std::string socketUrl;
    ServerType serverType = ServerType::Local;
    std::vector<std::string> ALLServerURL;
    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
    engine::SceneObject* noInternetPopUp = nullptr;
    engine::ui::Text* noInternetMsgText = nullptr;
    HeartBeatManager* heartBeatManager = nullptr;
    // The first-time tutorial, which comes before the connection for a new player.
    FTUEManager* fTUEManager = nullptr;
    SocketState socketState = SocketState::None;
    bool isDisconnected = false;
    bool sendSpOnetime = false;
    float signupRetryStartInterval = 2.0f;
    bool isAcknowledgementRecd = false;
    bool isSignUpRepeatRunning = false;
    GameManager* gameManager = nullptr;
    std::unique_ptr<net::SocketIoClient> socketManager;
    bool isFgbgtrue = false;
    LudoNumbersAcknowledgementHandler* ludoNumbersAcknowledgementHandler = nullptr;
    // A tester's run: nothing connects (at start, nor on a return from a
    // pause) until the dashboard's play clears this and creates the socket.
    bool waitsForDashboard = false;

    // The HUD's panels this component drives until the HUD takes them over:
    // the reconnection animation, the tutorial's reconnection panel, the
    // sign-up popup of a run without host and the tutorial panel.
    engine::SceneObject* reconnectionPanel = nullptr;
    engine::SceneObject* tutorialReconnectionPanel = nullptr;
    engine::SceneObject* signUpPopup = nullptr;
    engine::SceneObject* tutorialPanel = nullptr;
    // The HUD, which plays the reconnection overlay (panels and their
    // turning mark) when it is linked.
    LudoNumberUiManager* ludoNumberUiManager = nullptr;

    // The module's io_context (MGPGameManager's platform); tests give their own.
    boost::asio::io_context* network = nullptr;
    // Extra options for the client (tests: a log); the table's values win.
    net::ClientOptions baseOptions;

    SocketConnection();
    ~SocketConnection() override;

    void Starting();
    void InterNetCheck();
    void CreateSocket();
    void SocketConnectionStart(const std::string& socketURL);
    net::ClientOptions SetSocketOption();
    // Emits one request, volatile, with its acknowledgement text to `onComplete`.
    // `logText` false keeps the text out of the log (heartbeats).
    void SendDataToSocket(const std::string& jsonDataToString, std::function<void(const std::string&)> onComplete,
                          const std::string& eventName, bool logText = true);
    void OnSocketConnected();
    void ResendSignUp();
    void CancelResendSignUp();
    void FoceFullySocketDisconnet();
    bool IsInternetConnectedCheck();
    void OpenLoadingScreen();
    void OnClickConnect();
    void StartGamePlay(const std::string& profiles, const std::string& roomName);

    // Transport callbacks.
    void SocketConnected();
    void SocketDisconnect();
    void SocketError(const std::string& error);

    bool IsSocketOpen() const;
    // Ends the Socket.IO session (our reconnection is off, so it stays closed).
    void DisconnectSocket();

    // The HUD's reconnection animation and the tutorial's reconnection panel.
    void StartReconntionAnimation();
    void StopReconntionAnimation();

    // The launch configuration, or null before the launcher has read one.
    static MGPSDK::SDKConfig* Config();
    // Whether the module runs inside the host (true when no game manager says otherwise).
    bool GameRunOnSdk() const;

protected:
    void OnStart() override;
    void OnDisabled() override;
    void OnAppPause(bool paused) override;

private:
    void OnPush(const net::Args& args);
    bool GameIsIdle() const;
    void Show(engine::SceneObject* object, bool shown);
    bool Showing(const engine::SceneObject* object) const;
    engine::Routine ClearSignUpOnceWindow();
    void RestartPing();

    int confirmations_ = 0;
    std::vector<std::string> pendingSignUps_;  // the names of the delayed sign-ups still pending
};

}  // namespace LudoClassic
