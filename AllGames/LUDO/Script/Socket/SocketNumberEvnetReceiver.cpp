/*
 * Turns the text of a server push into a typed record and a call on the game. ReciveData looks up
 * the message's "en" in the route table, and most handlers then read the whole text into a record
 * kept as a field before they call the controller or another linked component. Later messages
 * build on what earlier ones left: moves and missed turns are passed the last turn record, and a
 * dice roll compares the stored turn seat with the seat from the sign-up. A message that can't be
 * read leaves the earlier state in place.
 */
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"

#include "LUDO/Script/Managers/HeartBeatManager.h"
#include "LUDO/Script/Playing/CookieStartPositions.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoTieBreakerPresentation.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "Scripts/SerializeClass/LudoVariant.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {
constexpr const char* kLogName = "SocketNumberEvnetReceiver";
constexpr std::size_t kLoggedNameLength = 40;
}  // namespace

// One row per routed event; the catalogue names without a row (EXTRA_TIMER_STOPPED,
// FLASH_TURN, SCORE_BREAKDOWN, FRAUD_DATA) are subscribed and ignored.
const SocketNumberEvnetReceiver::Routing SocketNumberEvnetReceiver::kRoutes[] = {
    {LudoNumberEventList::CONNECTION_SUCCESS, &SocketNumberEvnetReceiver::ConnectionSuccess},
    {LudoNumberEventList::JOIN_TABLE, &SocketNumberEvnetReceiver::JoinTable},
    {LudoNumberEventList::MAIN_GAME_TIMER_START, &SocketNumberEvnetReceiver::MainGameTimerStart},
    {LudoNumberEventList::GAME_TIMER_START, &SocketNumberEvnetReceiver::GameTimerStart},
    {LudoNumberEventList::USER_TURN_START, &SocketNumberEvnetReceiver::UserTurnStart},
    {LudoNumberEventList::DICE_ANIMATION_STARTED, &SocketNumberEvnetReceiver::DiceAnimationStarted},
    {LudoNumberEventList::MOVE_TOKEN, &SocketNumberEvnetReceiver::MoveTokenPush},
    {LudoNumberEventList::TURN_MISSED, &SocketNumberEvnetReceiver::TurnMissed},
    {LudoNumberEventList::USER_EXTRA_TIME_START, &SocketNumberEvnetReceiver::UserExtraTimeStart},
    {LudoNumberEventList::LEAVE_TABLE, &SocketNumberEvnetReceiver::LeaveTablePush},
    {LudoNumberEventList::SCORE_CHECK, &SocketNumberEvnetReceiver::ScoreCheck},
    {LudoNumberEventList::TIE_BREAKER, &SocketNumberEvnetReceiver::TieBreakerPush},
    {LudoNumberEventList::BATTLE_FINISH, &SocketNumberEvnetReceiver::BattleFinishPush},
    {LudoNumberEventList::ALERT_POPUP, &SocketNumberEvnetReceiver::AlertPopup},
    {LudoNumberEventList::SHOW_POPUP, &SocketNumberEvnetReceiver::ShowPopup},
    {LudoNumberEventList::EMOJI, &SocketNumberEvnetReceiver::Emoji},
    {LudoNumberEventList::HEART_BEAT, &SocketNumberEvnetReceiver::HeartBeat},
    {LudoNumberEventList::HEART_BEAT_CLIENT, &SocketNumberEvnetReceiver::HeartBeatClient},
};

// Built from the route table itself, so a new row appears here without a second list to maintain.
std::vector<std::string_view> SocketNumberEvnetReceiver::RoutedEvents() {
    std::vector<std::string_view> names;
    for (const auto& row : kRoutes)
        names.push_back(EventName(row.event));
    return names;
}

void SocketNumberEvnetReceiver::ReciveData(const std::string& responseJsonString) {
    // With exceptions off, malformed text gives a discarded value, which the is_object test below
    // rejects along with arrays and plain values.
    const auto object = nlohmann::json::parse(responseJsonString, nullptr, false);
    if (!object.is_object() || !object.contains("en") || !object["en"].is_string()) {
        engine::Log::Warning(kLogName, "Message dropped: not a JSON object with a text en");
        return;
    }
    // This reference points into object, which lives until the handler has returned.
    const std::string& en = object["en"].get_ref<const std::string&>();
    const auto event = EventFromName(en);
    for (const auto& row : kRoutes) {
        // A name outside the catalogue leaves event empty, so no row matches and the loop ends in
        // the log line below. A match passes on both forms of the message, the text for typed
        // reading and the parsed object for the heartbeats.
        if (event && row.event == *event) {
            engine::Log::Info(kLogName, "<color=yellow>" + en + "</color>");
            (this->*row.route)(responseJsonString, object);
            return;
        }
    }
    // Keeps a long unknown name from filling the log. A name of 45 bytes is shown as its first 40
    // and "...", while one of exactly 40 is shown whole.
    const std::string shown = en.size() > kLoggedNameLength ? en.substr(0, kLoggedNameLength) + "..." : en;
    engine::Log::Info(kLogName, "Message " + shown + " not routed; ignored");
}

template <class R>
bool SocketNumberEvnetReceiver::ReadInto(const std::string& message, R& into, std::string_view event) {
    // Reads into a temporary and moves it over only on success, so a failed message never leaves a
    // half-filled record. Handlers return at once on false, which keeps the game from acting on
    // old data as if it were new.
    auto record = wire::Read<R>(message);
    if (!record) {
        engine::Log::Warning(kLogName, std::string(event) + " dropped: " + record.error().Message());
        return false;
    }
    into = std::move(*record);
    return true;
}

// False also when there is no configuration. Callers that negate it therefore treat an unknown
// mode as not the named one: ConnectionSuccess then places the cookies, and DiceAnimationStarted
// may switch touches off.
bool SocketNumberEvnetReceiver::IsVariant(std::string_view mode) const {
    const MGPSDK::SDKConfig* config = SocketConnection::Config();
    return config != nullptr && config->data.lobbyData.gameModeName == mode;
}

// Runs on every confirmation, also after a reconnect, so outside the classic mode the cookies are
// sent to their start positions each time.
void SocketNumberEvnetReceiver::ConnectionSuccess(const std::string&, const nlohmann::json&) {
    if (socketConnection != nullptr)
        socketConnection->OnSocketConnected();
    if (!IsVariant(MGPSDK::kLudoClassicMode))
        SetCookiePosition();
}

void SocketNumberEvnetReceiver::JoinTable(const std::string& message, const nlohmann::json&) {
    // The record is kept for other readers and also acts as a gate: the handler gets the raw text
    // only if it could be read as a join.
    if (!ReadInto(message, joinTableResponce, "JOIN_TABLE"))
        return;
    if (ludoNumbersAcknowledgementHandler != nullptr)
        ludoNumbersAcknowledgementHandler->JoinTableAcknowledged(message);
}

void SocketNumberEvnetReceiver::MainGameTimerStart(const std::string& message, const nlohmann::json&) {
    if (!ReadInto(message, gameMainTimer, "MAIN_GAME_TIMER_START"))
        return;
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->MainTimer(gameMainTimer.data.waitingTimer);
}

void SocketNumberEvnetReceiver::GameTimerStart(const std::string& message, const nlohmann::json&) {
    if (!ReadInto(message, gameTimeStartData, "GAME_TIMER_START"))
        return;
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->GameTimerStart(message);
}

void SocketNumberEvnetReceiver::UserTurnStart(const std::string& message, const nlohmann::json&) {
    if (!ReadInto(message, userTurnStart, "USER_TURN_START"))
        return;
    const auto& turn = userTurnStart.data;
    // The only turn field updated before the controller runs. If the turn passes from seat 0 to
    // seat 2, the controller still finds userStartIndex at 0 while the record it is given already
    // says 2.
    userTurnCount = turn.userTurnCount;
    // The handler still sees the previous turn's seat, value, moves and extra
    // turn, and already the new move count.
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->UserTurnStart(userTurnStart);
    userStartIndex = turn.startTurnSeatIndex;
    diceValue = turn.diceValue;
    moveNumberAlltime = turn.movesLeft;
    isExtraTurn = turn.isExtraTurn;
}

void SocketNumberEvnetReceiver::DiceAnimationStarted(const std::string& message, const nlohmann::json&) {
    if (!ReadInto(message, diceAnimationResponce, "DICE_ANIMATION_STARTED"))
        return;
    const auto& roll = diceAnimationResponce.data;
    // Stored before the controller check, so the six count stays current even when no controller
    // is linked.
    isSix = roll.isSix;
    sixCount = roll.sixCount;
    if (ludoNumberGsNew == nullptr)
        return;
    // Without sign-up data the local player is taken to sit at seat 0.
    const int localSeat = signUpResponce.data ? signUpResponce.data->thisPlayerSeatIndex : 0;
    // True only on the local player's own turn and outside the number mode. With local seat 1, a
    // roll while userStartIndex is 1 switches touches off, and a roll while it is 2 leaves them as
    // they are.
    const bool tapsOff = !IsVariant(MGPSDK::kLudoNumberMode) && userStartIndex == localSeat;
    for (LudoNumberPlayerControl* slot : ludoNumberGsNew->ludoNumberPlayerControl) {
        if (slot == nullptr)
            continue;
        // Stands before the seat filter below, so the tokens of every linked slot stop taking
        // touches and not just those of the seat that rolls.
        if (tapsOff) {
            for (engine::SceneObject* token : slot->ludoNumbersUserData.playerCoockie) {
                // A null token gives an empty list, so the loop body is skipped without a separate
                // check.
                for (auto* image :
                     token != nullptr ? token->GetComponents<engine::ui::Image>() : std::vector<engine::ui::Image*>{})
                    image->SetAcceptsTouches(false);
            }
        }
        // The roll is matched by the seat number in the slot's player data, because a slot's
        // position in the list need not equal its seat.
        if (slot->playerInfoData.playerSeatIndex != roll.startTurnSeatIndex)
            continue;
        // The seat's dice plays the roll and then hands over to the controller;
        // a panel without a dice hands over at once.
        if (DiceAnimation* dice = slot->ludoNumbersUserData.diceAnimation)
            dice->DiceAnimationStart(roll.diceValue, roll.startTurnSeatIndex);
        else
            ludoNumberGsNew->DiceAnimationStart(roll.diceValue, roll.startTurnSeatIndex);
    }
}

void SocketNumberEvnetReceiver::MoveTokenPush(const std::string& message, const nlohmann::json&) {
    if (!ReadInto(message, moveToken, "MOVE_TOKEN"))
        return;
    // Counts only moves that could be read, and goes up before the controller sees the move.
    ++moveTokenCount;
    // The argument is the turn record, not the move. The move just read is in moveToken by the
    // time of this call.
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->TokenMove(userTurnStart);
}

void SocketNumberEvnetReceiver::TurnMissed(const std::string& message, const nlohmann::json&) {
    // The controller gets both the miss and the turn record stored by the last USER_TURN_START.
    if (!ReadInto(message, turnMiss, "TURN_MISSED"))
        return;
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->TurnMiss(turnMiss, userTurnStart);
}

void SocketNumberEvnetReceiver::UserExtraTimeStart(const std::string& message, const nlohmann::json&) {
    // A local record, since it serves only to check the message. The controller is given the raw
    // text and no field changes.
    ExtraTime extraTime;
    if (!ReadInto(message, extraTime, "USER_EXTRA_TIME_START"))
        return;
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->ExtraTimer(message);
}

void SocketNumberEvnetReceiver::LeaveTablePush(const std::string& message, const nlohmann::json&) {
    if (!ReadInto(message, leaveTableEvent, "LEAVE_TABLE"))
        return;
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->LeaveTable(leaveTableEvent);
}

void SocketNumberEvnetReceiver::ScoreCheck(const std::string& message, const nlohmann::json&) {
    // ScoreCheck takes no argument, so the new record has to be in scoreViewRes before the call.
    // Battle and Alert follow the same order with their own fields.
    if (!ReadInto(message, scoreViewRes, "SCORE_CHECK"))
        return;
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->ScoreCheck();
}

// Gives TieBreaker the two-parameter form the route table needs. TieBreaker itself wants only the
// text, so it can be called without a parsed object.
void SocketNumberEvnetReceiver::TieBreakerPush(const std::string& message, const nlohmann::json&) {
    TieBreaker(message);
}

void SocketNumberEvnetReceiver::TieBreaker(const std::string& data) {
    if (!ReadInto(data, tieBreaker, "TIE_BREAKER"))
        return;
    engine::Log::Info(kLogName, "TieBreaker || winner seat " + std::to_string(tieBreaker.data.winnerIndex));
    // Present takes the controller by reference, so the null check has to come first.
    if (ludoNumberGsNew != nullptr)
        LudoTieBreakerPresentation::Present(*ludoNumberGsNew, tieBreaker.data, maxPlayer);
}

void SocketNumberEvnetReceiver::BattleFinishPush(const std::string& message, const nlohmann::json&) {
    if (!ReadInto(message, battleFinish, "BATTLE_FINISH"))
        return;
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->Battle();
}

void SocketNumberEvnetReceiver::AlertPopup(const std::string& message, const nlohmann::json&) {
    if (!ReadInto(message, alertMessage, "ALERT_POPUP"))
        return;
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->Alert();
}

void SocketNumberEvnetReceiver::ShowPopup(const std::string& message, const nlohmann::json&) {
    if (!ReadInto(message, popUp, "SHOW_POPUP"))
        return;
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->ShowPopUp(popUp);
}

void SocketNumberEvnetReceiver::Emoji(const std::string& message, const nlohmann::json&) {
    if (!ReadInto(message, emojiResponse, "EMOJI"))
        return;
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->EmojiSet(emojiResponse);
}

// Heartbeats skip ReadInto and pass on the object ReciveData already parsed, so they store no
// record here and are not parsed a second time.
void SocketNumberEvnetReceiver::HeartBeat(const std::string&, const nlohmann::json& object) {
    if (heartBeatManager != nullptr)
        heartBeatManager->OnReceiveHB(object);
}

void SocketNumberEvnetReceiver::HeartBeatClient(const std::string&, const nlohmann::json& object) {
    if (heartBeatManager != nullptr)
        heartBeatManager->OnReceiveHBClient(object);
}

// The whole slot list goes to Apply at once. Without a controller there are no slots to place, and
// the call does nothing.
void SocketNumberEvnetReceiver::SetCookiePosition() {
    if (ludoNumberGsNew != nullptr)
        CookieStartPositions::Apply(ludoNumberGsNew->ludoNumberPlayerControl);
}

}  // namespace LudoClassic
