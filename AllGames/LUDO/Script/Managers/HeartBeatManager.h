#pragma once
// Keeps the Ludo connection honest. A numbered "HEART_BEAT" goes out every
// NetworkPingTime seconds; its answer's latency colours the network indicator
// (bands by PongTimer), and MaxPingCounter unanswered beats in a row close
// the socket with the slow-internet panel. A second loop checks once a second
// (after a first delay of 4 s) whether the connection is lost and, when the
// device has a network, rebuilds it: the Socket.IO client's own reconnection
// is off, so this loop is the one place that reconnects.
//
// Main thread only: both loops are repeating calls of this component, and
// beat answers arrive through the io_context the runtime polls.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LUDO/Script/Managers/LudoConnectionSettings.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

class SocketConnection;
class LudoNumberGsNew;

class HeartBeatManager : public engine::Component {
public:
    // Which latency band a value falls in; kNoNetwork outside every band.
    static constexpr int kNoNetwork = -1;
    // The value an answer to an older beat counts as.
    static constexpr std::int64_t kStaleAnswerMillis = 5000;
    static constexpr const char* kNoInternet = "No_Internet_Msg";
    static constexpr const char* kSlowInternet = "Slow_Internet_Msg";

    int firstTimeDelay = 4;
    int timeIntervalforHeartBeat = 1;
    std::int64_t pingTime = 0;
    std::int64_t pongTime = 0;
    int pingMissedCounter = 0;
    int NetworkPingTime = 2;
    int MaxPingCounter = 3;
    std::shared_ptr<engine::render::Picture> noNetworkSprite;
    std::shared_ptr<engine::render::Picture> networkSprite;
    engine::ui::Image* networkIndicatorImage = nullptr;
    engine::ui::Text* networkLatency = nullptr;
    float latency = 0.0f;
    std::vector<std::string> NetworkIndicatorColors;
    bool isSlowNetPopupEnabled = true;
    int Network_id = 0;
    std::vector<std::int32_t> PongTimer;
    engine::SceneObject* popup = nullptr;
    SocketConnection* socketConnection = nullptr;
    LudoNumberGsNew* ludoNumberGsNew = nullptr;
    bool IsGameEnded = false;
    bool internetPopupFlowEnabled = true;
    float calcTime = 0.0f;
    bool socketConnectionEstablished = false;
    engine::ui::Button* CloseBtn = nullptr;

    // The device clock in Unix milliseconds; tests put the virtual clock here.
    std::function<std::int64_t()> unixMillis;

    // Takes the scene's settings (beat period, thresholds, colours, popups).
    void ApplySettings(const LudoConnectionSettings& settings);

    void CallSendPingInvoke();
    void ResetPingRepeating();
    void StartCheckAndReconnectFunction();
    void ResetHeartBeat();
    void OnReceiveHB(const nlohmann::json& data);
    void OnReceiveHBClient(const nlohmann::json& data);
    void ShowNoInternetConnectionPanel(const std::string& message);
    void HideNoInternetConnectionPanel();
    void ReconntionWait();
    void ResetCalcTimeOnSocketConnected();
    void ConnectSocket();
    void CloseSocketForceFully();
    void SendDataWithAcknowledgement(const nlohmann::ordered_json& jsonData,
                                     std::function<void(const std::string&)> onComplete, const std::string& eventName);

    // The band of a latency with these thresholds: 0 to 3, or kNoNetwork.
    static int LatencyBand(std::int64_t millis, const std::vector<std::int32_t>& thresholds);
    // The "HEART_BEAT" request of beat `nid`, keys in their wire order.
    static nlohmann::ordered_json BeatRequest(int nid, std::int64_t nowMillis);

private:
    void sendPing();
    void CheckPingPongCount();
    void CloseAndReConnectCheck();
    bool ConnectionLost() const;
    void ShowIndicator(int band);
    std::int64_t NowMillis() const;
};

}  // namespace LudoClassic
