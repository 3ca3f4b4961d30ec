// The controller's match start and turns: the pre-game countdown, the match
// clock, the turn start of each variant (what every seat shows, which of the
// local player's tokens are lit and take taps), the end of a dice roll, and
// the short labels of a turn.

#include <cmath>
#include <cstdio>
#include <exception>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/ModelCLass/GameTimeStart.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberTostMessage.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoTurnWidgets.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/SerializeClass/LudoVariant.h"
#include "Scripts/SerializeClass/SDKConfiguration.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wire/Reader.h"

namespace LudoClassic {

namespace {

// Log lines from this controller carry this tag.
constexpr std::string_view kLogName = "LudoNumberGsNew";
constexpr const char* kMainTimerCall = "GameMainTimer";
constexpr const char* kSixLabelsOffCall = "OffSixNumberShow";
constexpr double kMainTimerFirstTick = 0.1;
constexpr double kMainTimerPeriod = 1.0;
constexpr double kTimeOverSeconds = 0.3;
constexpr double kInfoButtonWait = 2.0;
constexpr double kInfoButtonShrink = 0.5;
constexpr double kLastMoveGrow = 1.0;
constexpr double kLastMoveShrink = 0.5;
constexpr double kSixLabelsSeconds = 1.5;
// A pulse: grow to full over kPulseGrow, wait kPulseHold, shrink over kPulseShrink.
constexpr double kPulseGrow = 0.5;
constexpr double kPulseHold = 0.5;
constexpr double kPulseShrink = 0.2;
// The count that movesLeft starts from; NumberToPlay subtracts movesLeft from it to get a position
// in the dealt list.
constexpr int kNumbersDealt = 24;
// Values of the receiver's sixCount, which is one less than the number of labels shown: 0 shows
// one label, 1 shows two and 2 shows all three.
constexpr int kSixesForFirst = 0;
constexpr int kSixesForSecond = 1;
constexpr int kSixesForLast = 2;
constexpr int kSix = 6;
// How much a lit token grows.
constexpr float kLitScale = 1.1f;
// Tokens the turn lit draw above every token at rest (301 to 307), from here up.
constexpr int kChosenOrder = 310;

const engine::Vec3 kFull{1.0f, 1.0f, 1.0f};
// Only x and y go to zero. A label shrunk to this scale is invisible but still active, so showing
// it again means growing it back, not just activating it.
const engine::Vec3 kGone{0.0f, 0.0f, 1.0f};

// Without an SDK configuration the name is empty. Both tests below are then false, and turns
// follow the dice path with the non-classic token list.
std::string Mode() {
    const MGPSDK::SDKConfig* config = SocketConnection::Config();
    return config != nullptr ? config->data.lobbyData.gameModeName : std::string();
}

bool IsNumberMode() { return Mode() == MGPSDK::kLudoNumberMode; }
bool IsClassicMode() { return Mode() == MGPSDK::kLudoClassicMode; }

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// Gives null both for a null object and for one without the component, so each caller tests the
// result before using it.
CoockieMovement* TokenOf(engine::SceneObject* object) {
    return object != nullptr ? object->GetComponent<CoockieMovement>() : nullptr;
}

void SetTokensTappable(const std::vector<engine::SceneObject*>& tokens, bool tappable) {
    for (engine::SceneObject* object : tokens) {
        if (CoockieMovement* token = TokenOf(object))
            token->SetTappable(tappable);
    }
}

// Another's turn: the local player's tokens on the way show their score when
// tapped; on the start box and at home a tap would show nothing, so they take none.
void OfferScoreView(const std::vector<engine::SceneObject*>& tokens) {
    for (engine::SceneObject* object : tokens) {
        if (CoockieMovement* token = TokenOf(object))
            token->SetTappable(token->myLastBoxIndex > LudoBoardGeometry::kStartBox &&
                               token->myLastBoxIndex < LudoBoardGeometry::kHomeBox);
    }
}

void Unlight(const std::vector<engine::SceneObject*>& tokens) {
    for (engine::SceneObject* object : tokens) {
        if (CoockieMovement* token = TokenOf(object))
            token->Highlight().SetActive(false);
    }
}

// A lit token draws above every token at rest. Lit tokens sharing a box keep
// among themselves the order their box gives them, so that each still shows a
// part of its own to touch: at one order the later ones would cover the middle
// one of three.
void RaiseLit(engine::SceneObject& token) {
    // The sorting order lives on the token's own canvas; a token without one keeps whatever order
    // it has.
    auto* canvas = token.GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr)
        return;
    const engine::SceneObject* box = token.Parent();
    // The box's arrangement depends on how many children it has and which of them this token is.
    // Outside a box the token counts as resting, so the offset below is zero.
    const int arranged = box != nullptr ? LudoNumbersBoxProperty::ArrangedOrder(box->ChildCount(), token.SiblingIndex())
                                        : LudoNumbersBoxProperty::kRestingOrder;
    // Only the distance from the resting order is carried over. A token arranged two above resting
    // gets 310 + 2 = 312, and one at rest gets exactly 310.
    canvas->SetSortingOrder(kChosenOrder + arranged - LudoNumbersBoxProperty::kRestingOrder);
}

// A lit token grows a little from the size its box gives it, so that tokens
// sharing a box still fit side by side.
void Grow(engine::SceneObject& token, float factor) {
    // The scale is worked out afresh from the number of children in the box and is not multiplied
    // onto the current one, so repeated calls do not add up. If the box gives 0.8, a factor of 1.1
    // sets 0.88 and a factor of 1 sets 0.8 again.
    const std::size_t sharing = token.Parent() != nullptr ? token.Parent()->ChildCount() : 1;
    const float scale = LudoNumbersBoxProperty::ArrangedScale(sharing) * factor;
    token.transform.localScale = {scale, scale, 1.0f};
}

void SetScale(const std::vector<engine::SceneObject*>& tokens, float factor) {
    for (engine::SceneObject* token : tokens) {
        if (token != nullptr)
            Grow(*token, factor);
    }
}

// Clears the rings of both token sets, so callers need not know which variant is being played.
void HideRings(const LudoNumbersUserData& seat) {
    for (const auto* rings : {&seat.ring, &seat.ringForClassicMode}) {
        for (engine::ui::Image* ring : *rings) {
            if (ring != nullptr)
                ring->Object().SetActive(false);
        }
    }
}

void HideAwayPopups(CoockieMovement& token) {
    Show(token.tokenAwayBG, false);
    Show(token.tokenAwayBGRight, false);
}

void SetDiceSize(const LudoNumbersUserData& seat, engine::Vec2 size) {
    if (seat.diceAnimation != nullptr && seat.diceAnimation->dice != nullptr)
        seat.diceAnimation->dice->transform.rectSize = size;
}

}  // namespace

// Returns -1 until the sign-up answer has arrived. Callers compare seats through IsMySeat, which
// never accepts that value.
int LudoNumberGsNew::LocalSeat() const {
    if (socketNumberEvnetReceiver == nullptr || !socketNumberEvnetReceiver->signUpResponce.data)
        return -1;
    return socketNumberEvnetReceiver->signUpResponce.data->thisPlayerSeatIndex;
}

// The lower bound matters: an empty panel has seat -1 and LocalSeat also gives -1 before sign-up,
// so a plain comparison would take an empty panel for the local player's.
bool LudoNumberGsNew::IsMySeat(int seatIndex) const { return seatIndex >= 0 && seatIndex == LocalSeat(); }

// --- the match start ---

void LudoNumberGsNew::GameTimerStart(const std::string& data) {
    Note("GameTimerStart");
    if (GameManager::instace != nullptr)
        GameManager::instace->gameState = GameState::run;
    if (ludoNumberUiManager != nullptr) {
        ludoNumberUiManager->OnClickExitSetting();
        ludoNumberUiManager->LeaveNoBtn();
    }
    // Settings stay locked during the countdown; TurnStartPrologue unlocks them when the first
    // turn starts.
    if (settingBtn != nullptr)
        settingBtn->SetInteractable(false);
    // Starts out with the default values and is replaced only if the message can be read. After a
    // bad message the countdown screen still opens, with the default waiting time.
    GameTimeStart start;
    if (const auto read = wire::Read<GameTimeStart>(data)) {
        start = *read;
    } else {
        engine::Log::Warning(kLogName, "GAME_TIMER_START without a readable countdown");
    }
    if (ludoNumberTostMessage != nullptr)
        ludoNumberTostMessage->HideWaitForPlayerToast(true);
    if (ludoNumberUiManager != nullptr) {
        ludoNumberUiManager->InviteFrdPopupForcefullyClosed();
        Show(ludoNumberUiManager->timerCountScreen, true);
        ludoNumberUiManager->CountDownStart(start.data.waitingTimer);
    }
}

// Formats seconds as mm:ss, rounding down: 125 gives 2 minutes and 5 left over, so "02:05", and
// 59.9 gives "00:59". A negative time gives an empty string, which GameMainTimer takes as a sign
// to leave the label alone.
std::string LudoNumberGsNew::ClockText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    if (minutes < 0)
        return {};
    const int rest = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

// Loads the clock and starts the repeating tick. The call is registered under a name because
// CancleMainTimer stops it by that same name.
void LudoNumberGsNew::MainTimer(double configMainTime) {
    Note("MainTimer " + std::to_string(configMainTime));
    if (timerText != nullptr)
        timerText->Object().SetActive(true);
    configTime = static_cast<float>(configMainTime);
    CallRepeating(kMainTimerCall, kMainTimerFirstTick, kMainTimerPeriod, [this] { GameMainTimer(); });
}

void LudoNumberGsNew::CancleMainTimer() { CancelCall(kMainTimerCall); }

// One tick of the match clock. It subtracts before it draws, so a clock set to 120 first shows
// "01:59". A clock set to 0 is not lowered: it shows "00:00" and ends on the first tick.
void LudoNumberGsNew::GameMainTimer() {
    if (configTime != 0.0f)
        configTime -= 1.0f;
    // A fractional time can step past zero: 0.5 shows "00:00" and would become -0.5 on the next
    // tick. ClockText then returns nothing and the last text stays on screen.
    const std::string text = ClockText(configTime);
    if (!text.empty() && timerText != nullptr)
        timerText->SetText(text);
    // Tests for zero or below rather than equality, so a fractional time also ends. Cancelling
    // here keeps the time-over label from being started again on every later tick.
    if (configTime <= 0.0f) {
        CancleMainTimer();
        TimeOverLastTurnAlertLableShow(true);
    }
}

// --- labels ---

namespace {

// Plays one grow, hold and shrink of a label, 0.5 + 0.5 + 0.2 = 1.2 seconds in all. The callback
// holds references to the label and the tween system, so both must outlive the animation.
void Pulse(engine::Tweens& tweens, engine::SceneObject& label) {
    // A pulse still running from an earlier call would otherwise scale the same label at the same
    // time as the new one.
    tweens.KillTweensOf(label);
    label.SetActive(true);
    tweens.Scale(label, kFull, kPulseGrow).OnComplete([&tweens, &label] {
        tweens.Scale(label, kGone, kPulseShrink).SetDelay(kPulseHold);
    });
}

}  // namespace

void LudoNumberGsNew::OffSixNumberShow() {
    for (engine::SceneObject* label : {firstSix, secondSix, lastSix})
        Show(label, false);
}

void LudoNumberGsNew::ExtraMoveLableShow() {
    if (extraMove != nullptr)
        Pulse(GetRuntime().GetTweens(), *extraMove);
}

void LudoNumberGsNew::TurnSKippedLableShow(bool isShow) {
    if (turnSkipped == nullptr)
        return;
    if (!isShow)
        turnSkipped->transform.localScale = kGone;
    Pulse(GetRuntime().GetTweens(), *turnSkipped);
}

// Activates the label before growing it, since an inactive one would not be seen. Hiding only
// shrinks it to nothing and leaves it active.
void LudoNumberGsNew::TimeOverLastTurnAlertLableShow(bool isShow) {
    if (timeOverLastTurnAlert == nullptr)
        return;
    if (isShow)
        timeOverLastTurnAlert->SetActive(true);
    GetRuntime().GetTweens().Scale(*timeOverLastTurnAlert, isShow ? kFull : kGone, kTimeOverSeconds);
}

// Runs as a routine: it waits two seconds, then shrinks the info button on each panel that has one
// over half a second.
engine::Routine LudoNumberGsNew::InfoPanelTime() {
    co_await engine::WaitSeconds{kInfoButtonWait};
    for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
        if (panel != nullptr && panel->ludoNumbersUserData.infoBtn != nullptr)
            GetRuntime().GetTweens().Scale(*panel->ludoNumbersUserData.infoBtn, kGone, kInfoButtonShrink);
    }
}

// --- turn start ---

void LudoNumberGsNew::TurnStartPrologue() {
    // Stops the wait begun by the previous turn, so that two routines never run side by side and
    // the two seconds count from the latest turn start.
    StopRoutine(infoPanelRoutine_);
    infoPanelRoutine_ = StartRoutine(InfoPanelTime());
    if (ludoNumberUiManager != nullptr) {
        ludoNumberUiManager->CloseStartPanel();
        Show(ludoNumberUiManager->timerCountScreen, false);
    }
    if (ludoNumberTostMessage != nullptr)
        Show(ludoNumberTostMessage->WaitingForPlayerMessage, false);
    if (settingBtn != nullptr)
        settingBtn->SetInteractable(true);
}

void LudoNumberGsNew::UserTurnStart(const UserTimeStart& userTurnStart) {
    Note("UserTurnStart seat " + std::to_string(userTurnStart.data.startTurnSeatIndex));
    // Counted before the sign-up check, so a turn that cannot be shown still raises the number.
    ++turnsStarted_;
    // Everything below needs to know which seat is the local one, and that comes with the sign-up
    // answer.
    if (socketNumberEvnetReceiver == nullptr || !socketNumberEvnetReceiver->signUpResponce.data) {
        engine::Log::Warning(kLogName, "USER_TURN_START before the sign-up answer: nothing to show");
        return;
    }
    TurnStartPrologue();
    // The rings, dice and turn sound of every seat.
    LudoTurnWidgets::TurnStart(*this, userTurnStart);
    // Number mode has its own turn start. Every other mode, classic included, goes through the
    // dice one, which tells classic apart itself.
    if (IsNumberMode())
        NumberTurnStart(userTurnStart);
    else
        DiceTurnStart(userTurnStart);
}

// Finds the number the local player plays this turn in the list dealt at sign-up. Gives nothing
// when there is no sign-up answer or the position falls outside the list, and the caller then
// lights no token.
std::optional<int> LudoNumberGsNew::NumberToPlay(int movesLeft) const {
    if (socketNumberEvnetReceiver == nullptr || !socketNumberEvnetReceiver->signUpResponce.data)
        return std::nullopt;
    const auto& numbers = socketNumberEvnetReceiver->signUpResponce.data->playerMoves;
    // The list is read front to back as movesLeft falls: 24 left reads entry 0, 23 reads entry 1,
    // and 1 left reads entry 23. The check below keeps out values that would give a negative
    // index, such as 25, and lists shorter than 24.
    const int entry = kNumbersDealt - movesLeft;
    if (movesLeft < 1 || movesLeft > kNumbersDealt || entry >= static_cast<int>(numbers.size())) {
        engine::Log::Warning(kLogName, "No dealt number for movesLeft " + std::to_string(movesLeft));
        return std::nullopt;
    }
    return numbers[static_cast<std::size_t>(entry)];
}

// Lights each token that can move by the full number and makes it tappable; the others go dark and
// take no taps. Whether anything is lit is known only after the loop, which is why the scale is
// set once at the end, for all the seat's tokens.
void LudoNumberGsNew::LightNumberTokens(LudoNumberPlayerControl& panel, int number) {
    const auto& tokens = panel.ludoNumbersUserData.playerCoockie;
    bool anyLit = false;
    for (engine::SceneObject* object : tokens) {
        CoockieMovement* token = TokenOf(object);
        if (token == nullptr)
            continue;
        HideAwayPopups(*token);
        // A token must already be on the path and may not overshoot home. One that is three boxes
        // short may play a 3, which lands exactly on home, but not a 4.
        const bool movable =
            token->myLastBoxIndex >= 0 && token->myLastBoxIndex + number <= LudoBoardGeometry::kHomeBox;
        token->Highlight().SetActive(movable);
        token->SetTappable(movable);
        if (movable) {
            RaiseLit(*object);
            anyLit = true;
        } else {
            token->CoockieManage();
        }
    }
    // The seat's tokens stand out while one of them may move.
    SetScale(tokens, anyLit ? kLitScale : 1.0f);
}

// Redraws every panel for a turn in number mode. Each panel is first reset, then the turn seat
// gets its dice and animation, and the tokens are lit only if that seat is the local player's.
void LudoNumberGsNew::NumberTurnStart(const UserTimeStart& userTurnStart) {
    const int turnSeat = userTurnStart.data.startTurnSeatIndex;
    const bool myTurn = IsMySeat(turnSeat);
    const bool extra = userTurnStart.data.isExtraTurn;
    if (emojiBtn != nullptr)
        emojiBtn->SetAcceptsTouches(true);
    // An extra turn of the local player makes neither of the two calls below, so the number box
    // stays as it was. The next number is highlighted only on an ordinary own turn.
    if (ludoNumberUiManager != nullptr) {
        ludoNumberUiManager->StopDecreaseCounter();
        if (!myTurn)
            ludoNumberUiManager->DisableMyBox();
        else if (!extra)
            ludoNumberUiManager->HighlightCurrentMoveNumber();
    }
    for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
        if (panel == nullptr)
            continue;
        LudoNumbersUserData& seat = panel->ludoNumbersUserData;
        const int seatIndex = panel->playerInfoData.playerSeatIndex;
        if (seat.extraTimerImage != nullptr)
            seat.extraTimerImage->Object().SetActive(false);
        if (IsMySeat(seatIndex))
            Show(seat.numberView, true);
        // Switched off on every panel first, so the marks of the previous turn's seat disappear
        // without having to remember which seat it was.
        Show(seat.diceNumber, false);
        Show(seat.animatorOnTurn, false);
        if (seat.diceNumberText != nullptr)
            seat.diceNumberText->Object().SetActive(false);
        // An empty panel has seat -1, so without the second test a message with seat -1 would mark
        // every empty panel as taking the turn.
        if (seatIndex == turnSeat && seatIndex != -1) {
            Show(seat.diceNumber, true);
            if (seat.diceNumberText != nullptr) {
                seat.diceNumberText->Object().SetActive(true);
                seat.diceNumberText->SetText(std::to_string(userTurnStart.data.diceValue));
            }
            SetDiceSize(seat, DiceAnimation::kRestingSize);
            Show(seat.animatorOnTurn, true);
            if (extra && myTurn)
                ExtraMoveLableShow();
        }
        // Only the local player's own turn lights tokens. LightNumberTokens then also decides
        // which of them take taps, which is why the tap rules at the end of the loop leave this
        // one case out.
        if (seatIndex == turnSeat && myTurn) {
            if (ludoNumberUiManager != nullptr) {
                ludoNumberUiManager->LeaveNoBtn();
                ludoNumberUiManager->OnClickExitSetting();
            }
            // Announces the last move once, on the ordinary turn: an extra turn at the same
            // moveNumber does not repeat it. The label grows for one second and shrinks right
            // after, without a hold.
            if (moveNumber == 1 && !extra && lastMove != nullptr) {
                auto& tweens = GetRuntime().GetTweens();
                engine::SceneObject& label = *lastMove;
                label.SetActive(true);
                tweens.Scale(label, kFull, kLastMoveGrow).OnComplete([&tweens, &label] {
                    tweens.Scale(label, kGone, kLastMoveShrink);
                });
            }
            if (const auto number = NumberToPlay(userTurnStart.data.movesLeft))
                LightNumberTokens(*panel, *number);
            else
                Unlight(seat.playerCoockie);
        } else {
            HideRings(seat);
        }
        // Another's turn: the local player may tap an own token to see its score.
        if (!myTurn && IsMySeat(seatIndex))
            OfferScoreView(seat.playerCoockie);
        else if (!(seatIndex == turnSeat && myTurn))
            SetTokensTappable(seat.playerCoockie, false);
    }
}

// Turn start for the variants with a rolled die. It only marks the turn seat and darkens all
// tokens; which ones may move is not known until the roll ends and DiceAnimationStart lights them.
void LudoNumberGsNew::DiceTurnStart(const UserTimeStart& userTurnStart) {
    const int turnSeat = userTurnStart.data.startTurnSeatIndex;
    const bool myTurn = IsMySeat(turnSeat);
    const bool classic = IsClassicMode();
    for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
        if (panel == nullptr)
            continue;
        LudoNumbersUserData& seat = panel->ludoNumbersUserData;
        const int seatIndex = panel->playerInfoData.playerSeatIndex;
        Show(seat.turnProfileBlink, false);
        Show(seat.turnTimeShowArrow, false);
        Show(seat.animatorOnTurn, false);
        if (seat.extraTimerImage != nullptr)
            seat.extraTimerImage->Object().SetActive(false);
        // Both token lists are cleared on every panel, whichever one the variant uses, so no light
        // or tap from the last roll survives into this turn.
        Unlight(seat.playerCoockieForClassicMode);
        Unlight(seat.playerCoockie);
        // Tokens take taps only when a roll lights them, or for the score view.
        SetTokensTappable(seat.playerCoockieForClassicMode, false);
        SetTokensTappable(seat.playerCoockie, false);
        // Has to come after the taps are switched off, which would otherwise undo it. Classic mode
        // offers no score view.
        if (!myTurn && !classic && IsMySeat(seatIndex))
            OfferScoreView(seat.playerCoockie);
        // All panels need the reset above, but only the one taking the turn goes on from here. An
        // empty panel, seat -1, never does.
        if (seatIndex != turnSeat || seatIndex == -1)
            continue;
        Show(seat.turnProfileBlink, true);
        Show(seat.animatorOnTurn, true);
        if (userTurnStart.data.isExtraTurn && myTurn)
            ExtraMoveLableShow();
        // The time arrow is for the local player alone. When another seat takes over, six labels
        // left from earlier rolls are cleared instead.
        if (myTurn) {
            Show(seat.turnTimeShowArrow, true);
            Show(seat.arrowAnimationOnTurnTime, true);
        } else {
            OffSixNumberShow();
        }
    }
}

// --- the end of a roll ---

void LudoNumberGsNew::ShowSixLabels() {
    // Relies on the receiver being present; DiceAnimationStart checks that before calling.
    const SocketNumberEvnetReceiver& receiver = *socketNumberEvnetReceiver;
    if (!receiver.isSix) {
        OffSixNumberShow();
        return;
    }
    // Each case turns on all labels up to its own, so the display is right even if an earlier one
    // was hidden meanwhile. Any other count leaves the labels as they are.
    switch (receiver.sixCount) {
        case kSixesForFirst:
            Show(firstSix, true);
            break;
        case kSixesForSecond:
            Show(firstSix, true);
            Show(secondSix, true);
            break;
        case kSixesForLast:
            // A third six forfeits the turn: the labels stay 1.5 s, whatever comes next.
            Show(firstSix, true);
            Show(secondSix, true);
            Show(lastSix, true);
            CallAfter(kSixLabelsOffCall, kSixLabelsSeconds, [this] { OffSixNumberShow(); });
            TurnSKippedLableShow(true);
            break;
        default:
            break;
    }
}

// Lights the tokens the finished roll can move and darkens the rest. A token in the yard needs a
// six; one on the path needs room for the whole roll, so three boxes short of home lights on a 3
// and stays dark on a 4.
void LudoNumberGsNew::LightDiceTokens(LudoNumberPlayerControl& panel, int diceValue) {
    const bool classic = IsClassicMode();
    const auto& tokens =
        classic ? panel.ludoNumbersUserData.playerCoockieForClassicMode : panel.ludoNumbersUserData.playerCoockie;
    // The yard rule reads the turn's own value; the path rule the rolled one.
    const bool turnRolledSix = socketNumberEvnetReceiver->diceValue == kSix;
    for (engine::SceneObject* object : tokens) {
        CoockieMovement* token = TokenOf(object);
        if (token == nullptr)
            continue;
        // The away popups are cleared only outside classic mode, where the other token list is in
        // use.
        if (!classic)
            HideAwayPopups(*token);
        const int box = token->myLastBoxIndex;
        if (box == LudoBoardGeometry::kYard && turnRolledSix) {
            token->Highlight().SetActive(true);
            token->SetTappable(true);
        } else if (box >= 0 && box + diceValue <= LudoBoardGeometry::kHomeBox) {
            token->Highlight().SetActive(true);
            Grow(*object, kLitScale);
            token->SetTappable(true);
        } else {
            token->Highlight().SetActive(false);
            token->SetTappable(false);
        }
    }
    for (engine::SceneObject* object : tokens) {
        if (object != nullptr)
            RaiseLit(*object);
    }
}

// Runs when a roll has ended. Panels of other seats lose their rings, and only if the roller is
// the local player are the six labels and movable tokens shown.
void LudoNumberGsNew::DiceAnimationStart(int diceValue, int startTurnSeatIndex) {
    Note("DiceAnimationStart " + std::to_string(diceValue) + " seat " + std::to_string(startTurnSeatIndex));
    if (socketNumberEvnetReceiver == nullptr)
        return;
    // The guard surrounds the whole loop: an exception in one panel is logged and the panels after
    // it are not handled for this roll.
    try {
        for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
            if (panel == nullptr)
                continue;
            if (GameManager::instace != nullptr)
                GameManager::instace->gameState = GameState::playing;
            const int seatIndex = panel->playerInfoData.playerSeatIndex;
            if (seatIndex != startTurnSeatIndex) {
                HideRings(panel->ludoNumbersUserData);
                continue;
            }
            // For another player's roll the turn seat's panel is left untouched, rings included,
            // because only the local player chooses a token here.
            if (!IsMySeat(seatIndex))
                continue;
            ShowSixLabels();
            LightDiceTokens(*panel, diceValue);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(kLogName, std::string("Exception") + e.what());
    }
}

}  // namespace LudoClassic
