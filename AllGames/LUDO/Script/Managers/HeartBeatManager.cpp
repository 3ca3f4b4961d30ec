/*
 * Runs two repeating calls over one SocketConnection: one sends beats, the other watches for a
 * lost connection. Each beat stamps pingTime, raises Network_id and schedules an answer check. A
 * readable answer cancels that check and clears pingMissedCounter, while a check that does run
 * raises the counter and, at the limit, stops the beats and closes the socket. The watching loop
 * then works from the socket's state alone. ApplySettings belongs before CallSendPingInvoke,
 * because the beat period is handed over when that loop is scheduled.
 */
#include "LUDO/Script/Managers/HeartBeatManager.h"

#include <charconv>
#include <chrono>
#include <exception>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/Colors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wire/Guid.h"

namespace LudoClassic {

namespace {

constexpr const char* kLogName = "HeartBeatManager";
// These names identify the scheduled calls: CancelCall and IsCallPending find a call only by the
// name it was scheduled under.
constexpr const char* kSendPingCall = "sendPing";
constexpr const char* kCheckPingPongCall = "CheckPingPongCount";
constexpr const char* kReconnectCheckCall = "CloseAndReConnectCheck";
constexpr const char* kHeartBeatEvent = "HEART_BEAT";
constexpr double kFirstBeatDelay = 1.0;
// Four bands need five thresholds, since each band lies between two neighbours.
constexpr std::size_t kBandCount = 4;

// The beat number an answer names: a number, or a number in quotes.
std::optional<std::int64_t> AnsweredBeat(const nlohmann::json& data) {
    // Each level is checked before it is indexed, because reading a missing key of a const JSON
    // object is undefined. Text that failed to parse is not an object either, so it ends here too.
    if (!data.is_object() || !data.contains("data") || !data["data"].is_object() || !data["data"].contains("Nid"))
        return std::nullopt;
    const auto& nid = data["data"]["Nid"];
    if (nid.is_number_integer())
        return nid.get<std::int64_t>();
    if (!nid.is_string())
        return std::nullopt;
    const std::string& text = nid.get_ref<const std::string&>();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, while "12a" stops early and is refused, as
    // is a value too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

void HeartBeatManager::ApplySettings(const LudoConnectionSettings& settings) {
    NetworkPingTime = settings.NetworkPingTime;
    MaxPingCounter = settings.MaxPingCounter;
    PongTimer = settings.PongTimer;
    NetworkIndicatorColors = settings.NetworkIndicatorColors;
    isSlowNetPopupEnabled = settings.isSlowNetPopupEnabled;
    internetPopupFlowEnabled = settings.internetPopupFlowEnabled;
}

std::int64_t HeartBeatManager::NowMillis() const {
    if (unixMillis)
        return unixMillis();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int HeartBeatManager::LatencyBand(std::int64_t millis, const std::vector<std::int32_t>& thresholds) {
    // Bands include their lower threshold and exclude the upper one. With 0, 150, 300, 600, 1000,
    // a latency of 299 is band 1, 300 is band 2, and 1000 falls outside. A short or empty list
    // just offers fewer bands or none.
    for (std::size_t band = 0; band < kBandCount && band + 1 < thresholds.size(); ++band) {
        if (thresholds[band] <= millis && millis < thresholds[band + 1])
            return static_cast<int>(band);
    }
    return kNoNetwork;
}

nlohmann::ordered_json HeartBeatManager::BeatRequest(int nid, std::int64_t nowMillis) {
    nlohmann::ordered_json metrics;
    metrics["uuid"] = wire::RandomGuid();
    metrics["ctst"] = std::to_string(nowMillis);
    metrics["srct"] = "";
    metrics["srpt"] = "";
    metrics["crst"] = LudoNumberEventManager::kClientAcknowledgement;
    metrics["userId"] = "";
    metrics["apkVersion"] = LudoNumberEventManager::kApkVersion;
    metrics["tableId"] = "";
    nlohmann::ordered_json beat;
    beat["metrics"] = std::move(metrics);
    // The inner pair makes this an object, so beat 7 is sent as {"Nid":7} and AnsweredBeat looks
    // for the same key under "data".
    beat["data"] = {{"Nid", nid}};
    return beat;
}

void HeartBeatManager::CallSendPingInvoke() {
    if (networkLatency != nullptr)
        networkLatency->SetText("");
    pingMissedCounter = 0;
    // Both calls are cancelled before the new schedule, so calling this again restarts the loop
    // with a clean count. Network_id runs on, which lets a late answer from before the restart
    // still be told apart.
    CancelCall(kSendPingCall);
    CancelCall(kCheckPingPongCall);
    CallRepeating(kSendPingCall, kFirstBeatDelay, NetworkPingTime, [this] { sendPing(); });
    socketConnectionEstablished = true;
}

// Stops the beats and any pending answer check, but leaves the reconnection loop running;
// ResetHeartBeat stops that one.
void HeartBeatManager::ResetPingRepeating() {
    CancelCall(kSendPingCall);
    CancelCall(kCheckPingPongCall);
    pingMissedCounter = 0;
}

void HeartBeatManager::StartCheckAndReconnectFunction() {
    CallRepeating(kReconnectCheckCall, firstTimeDelay, timeIntervalforHeartBeat, [this] { CloseAndReConnectCheck(); });
}

void HeartBeatManager::ResetHeartBeat() { CancelCall(kReconnectCheckCall); }

bool HeartBeatManager::ConnectionLost() const {
    // A missing connection counts as lost, so sendPing needs no null test of its own.
    if (socketConnection == nullptr)
        return true;
    using State = SocketConnection::SocketState;
    const State state = socketConnection->socketState;
    return state == State::None || state == State::Error || state == State::Disconnect;
}

void HeartBeatManager::sendPing() {
    if (ConnectionLost() || IsGameEnded)
        return;
    // The answer check of the last beat falls due with this beat when the
    // period equals the wait; it is settled first, so that the new beat does
    // not replace it and a beat that stayed unanswered always counts.
    if (IsCallPending(kCheckPingPongCall)) {
        CancelCall(kCheckPingPongCall);
        CheckPingPongCount();
        if (!IsCallPending(kSendPingCall))
            return;  // that was the last one allowed: the socket is closed
    }
    pingTime = NowMillis();
    // Raised before the request is built, so Network_id names the newest beat when OnReceiveHB
    // compares an answer with it.
    ++Network_id;
    SendDataWithAcknowledgement(
        BeatRequest(Network_id, pingTime),
        [this](const std::string& answer) {
            // Parsing without exceptions turns bad text into a discarded value, which OnReceiveHB
            // logs and ignores; the beat then still counts as unanswered.
            const auto parsed = nlohmann::json::parse(answer, nullptr, false);
            OnReceiveHB(parsed);
        },
        kHeartBeatEvent);
    CallAfter(kCheckPingPongCall, NetworkPingTime, [this] { CheckPingPongCount(); });
}

void HeartBeatManager::CheckPingPongCount() {
    ++pingMissedCounter;
    engine::Log::Info(kLogName, "Beat " + std::to_string(Network_id) + " unanswered (" +
                                    std::to_string(pingMissedCounter) + " in a row)");
    // A device without a network shows at the first miss, without waiting for the limit.
    if (socketConnection != nullptr && !socketConnection->IsInternetConnectedCheck())
        ShowIndicator(kNoNetwork);
    // With the defaults (period 2 s, limit 3) and no answers, beats leave 1, 3 and 5 s after the
    // start, their misses count at 3, 5 and 7 s, and the socket closes at 7 s. The beat call is
    // cancelled here because sendPing reads its absence as the sign to stop.
    if (pingMissedCounter >= MaxPingCounter) {
        CancelCall(kSendPingCall);
        CloseSocketForceFully();
        ShowNoInternetConnectionPanel(kSlowInternet);
    }
}

void HeartBeatManager::ShowIndicator(int band) {
    if (networkIndicatorImage == nullptr)
        return;
    const bool inBand = band >= 0 && static_cast<std::size_t>(band) < NetworkIndicatorColors.size();
    // A band without a colour, or a colour that does not parse, ends up like kNoNetwork: the
    // no-network picture in plain white.
    const auto color = inBand ? engine::render::ParseColor(NetworkIndicatorColors[band]) : std::nullopt;
    networkIndicatorImage->SetPicture(color ? networkSprite : noNetworkSprite);
    networkIndicatorImage->SetColor(color.value_or(engine::render::kWhite));
}

void HeartBeatManager::OnReceiveHB(const nlohmann::json& data) {
    const auto nid = AnsweredBeat(data);
    if (!nid) {
        engine::Log::Warning(kLogName, "Beat answer without a readable Nid; ignored");
        return;
    }
    pongTime = NowMillis();
    const std::int64_t elapsed = pongTime - pingTime;
    if (networkLatency != nullptr)
        networkLatency->SetText(std::to_string(elapsed));
    latency = static_cast<float>(elapsed);
    // An answer to an older beat cannot be timed against pingTime, which belongs to the newest
    // one. If beat 7 is out and the answer names 6, it is classed as 5000 ms, which the default
    // thresholds place outside every band.
    const std::int64_t classified = *nid == Network_id ? elapsed : kStaleAnswerMillis;
    const int band = LatencyBand(classified, PongTimer);
    // Fast bands hide the slow-network popup and slow ones show it; kNoNetwork leaves it as it
    // was.
    if (band == 0 || band == 1) {
        if (isSlowNetPopupEnabled && popup != nullptr)
            popup->SetActive(false);
    } else if (band == 2 || band == 3) {
        if (isSlowNetPopupEnabled && popup != nullptr)
            popup->SetActive(true);
    }
    ShowIndicator(band);
    // Any readable answer, even a stale one, proves the link alive, so it ends the run of misses
    // and drops the pending check.
    pingMissedCounter = 0;
    CancelCall(kCheckPingPongCall);
}

void HeartBeatManager::OnReceiveHBClient(const nlohmann::json&) {
    if (internetPopupFlowEnabled)
        HideNoInternetConnectionPanel();
    ResetCalcTimeOnSocketConnected();
}

void HeartBeatManager::ResetCalcTimeOnSocketConnected() {
    calcTime = static_cast<float>(GetRuntime().GetTime().RealNow());
}

void HeartBeatManager::CloseAndReConnectCheck() {
    // The null test is needed besides ConnectionLost(), which reports a missing connection as
    // lost.
    if (!ConnectionLost() || IsGameEnded || socketConnection == nullptr)
        return;
    if (socketConnection->IsInternetConnectedCheck()) {
        engine::Log::Info(kLogName, "Connection lost; rebuilding it");
        ConnectSocket();
    } else {
        // Without a network no socket is built; this branch repeats at each tick until the network
        // returns or the game ends.
        ShowNoInternetConnectionPanel(kNoInternet);
        socketConnection->DisconnectSocket();
    }
}

void HeartBeatManager::ConnectSocket() {
    engine::Log::Info(kLogName, "Open Socket Manually");
    if (socketConnection != nullptr)
        socketConnection->CreateSocket();
}

void HeartBeatManager::CloseSocketForceFully() {
    if (socketConnection == nullptr || !socketConnection->IsSocketOpen())
        return;
    engine::Log::Info(kLogName, "CLIENT CLOSING SOCKET FORCEFULLY");
    socketConnection->DisconnectSocket();
}

void HeartBeatManager::ShowNoInternetConnectionPanel(const std::string& message) {
    // Comes before the null test, so the indicator changes even without a connection.
    ShowIndicator(kNoNetwork);
    if (socketConnection == nullptr)
        return;
    // Only the two known keys are translated and written; another message still opens the panel
    // but keeps its earlier text.
    if ((message == kNoInternet || message == kSlowInternet) && socketConnection->noInternetMsgText != nullptr)
        socketConnection->noInternetMsgText->SetText(LanguageHandler::GetDynamicTextString(message));
    if (socketConnection->noInternetPopUp != nullptr)
        socketConnection->noInternetPopUp->SetActive(true);
    // Stays disabled until HideNoInternetConnectionPanel enables it again.
    if (CloseBtn != nullptr)
        CloseBtn->SetInteractable(false);
    socketConnection->StopReconntionAnimation();
}

void HeartBeatManager::HideNoInternetConnectionPanel() {
    if (CloseBtn != nullptr)
        CloseBtn->SetInteractable(true);
}

void HeartBeatManager::ReconntionWait() {}

void HeartBeatManager::SendDataWithAcknowledgement(const nlohmann::ordered_json& jsonData,
                                                   std::function<void(const std::string&)> onComplete,
                                                   const std::string& eventName) {
    // Without a connection the request is dropped and onComplete is never called.
    if (socketConnection == nullptr)
        return;
    // dump() throws on text that is not valid UTF-8. Catching it here lets sendPing go on to
    // schedule its check, so a failed send counts as a miss.
    try {
        socketConnection->SendDataToSocket(jsonData.dump(), std::move(onComplete), eventName, /*logText=*/false);
    } catch (const std::exception& error) {
        engine::Log::Error(kLogName, std::string("Exception SendData Methods -> ") + error.what());
    }
}

}  // namespace LudoClassic
