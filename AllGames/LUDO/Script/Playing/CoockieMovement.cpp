/*
 * Moves one token along its home's path of boxes, answers taps on it and shows its score popup.
 * CoockieMove stores the turn, the move and the target box, then a routine hops box by box and
 * ends in SettleWalk, which hands the capture to the controller and plays the arrival effects.
 * KillMove runs a second routine that takes the token back. Both routines change myLastBoxIndex,
 * so one still running is finished or stopped before another begins. Taps just send a request to
 * the server; the token moves when CoockieMove, KillMove or TokenMoveOnRejoin is called.
 */
#include "LUDO/Script/Playing/CoockieMovement.h"

#include <algorithm>
#include <exception>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/ModelCLass/LudoNumberEventList.h"
#include "LUDO/Script/ModelCLass/ScoreViewRes.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/render/Colors.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "CoockieMovement";
// A token standing alone in a box stands here in its container.
constexpr engine::Vec2 kStandingPlace{0.0f, 30.0f};
// A hop grows the token, which shrinks back as it lands.
constexpr float kHopScale = 1.4f;
constexpr double kGrowShare = 0.5;
constexpr double kShrinkDivisor = 2.5;
// Walking back after a capture: lower hops, one after another with hardly a pause.
constexpr engine::Vec2 kWalkBackPlace{0.0f, 27.0f};
// Shorter than a frame at 60 frames a second (about 0.017 s), so the frame rate sets the pace
// there: 30 boxes take about half a second.
constexpr double kWalkBackPause = 0.009;
// The trail behind a step fades over this many pauses between steps.
constexpr double kTrailFadePauses = 10.0;
// A token put back by a rejoin lands a little lower than a walking one.
constexpr engine::Vec2 kRejoinPlace{0.0f, 20.0f};
constexpr double kPopupOpenSeconds = 0.3;
constexpr double kPopupCloseSeconds = 0.2;

// Takes a pointer to the clip member, not the clip, so that the clip is read after the manager is
// known to exist. Without a manager there is simply no sound.
void PlaySound(SoundManager::Clip SoundManager::*clip) {
    if (SoundManager* sound = SoundManager::instance)
        sound->SoundPlay(sound->*clip);
}

}  // namespace

void CoockieMovement::CoockieManage() {
    if (ludoNumbersPlayerHome == nullptr)
        return;
    for (engine::SceneObject* box : ludoNumbersPlayerHome->way_Point) {
        if (auto* property = box->GetComponent<LudoNumbersBoxProperty>())
            property->CockieManage();
    }
}

// The token must have its ring as child 0; IsLit checks the child count before it calls this.
engine::SceneObject& CoockieMovement::Highlight() const { return Object().Child(0); }

void CoockieMovement::CoockieMove(int movementValue, const UserTimeStart& currentTurnData) {
    try {
        // Finished before the fields below are overwritten: FinishWalk still needs the old
        // walkTarget_, walkTurn_ and walkMove_ to settle the earlier move.
        if (IsRoutineRunning(moveRoutine))
            FinishWalk();
        // The target below counts from myLastBoxIndex, which is somewhere along the path until the
        // walk back has ended.
        if (IsRoutineRunning(IE_KillMovement))
            FinishWalkBack();
        walkTurn_ = currentTurnData;
        // Kept as a copy, since the walk settles much later and the receiver may hold another move
        // by then.
        walkMove_ =
            socketNumberEvnetReceiver != nullptr ? socketNumberEvnetReceiver->moveToken : LudoClassic::TokenMove{};
        const int last = ludoNumbersPlayerHome != nullptr
                             ? static_cast<int>(ludoNumbersPlayerHome->way_Point.size()) - 1
                             : LudoBoardGeometry::kHomeBox;
        // Where the walk will end, clamped to the last box; a negative move counts as zero. With
        // 57 boxes, a token on 54 that moves 4 gets min(58, 56) = 56. WalkRoutine stops at the
        // same box by its own check, so the two must stay in step.
        walkTarget_ = std::min(myLastBoxIndex + std::max(movementValue, 0), last);
        moveRoutine = StartRoutine(WalkRoutine(movementValue));
    } catch (const std::exception& e) {
        engine::Log::Error(kLogName, std::string("Ex => ") + e.what());
        throw;
    }
}

// The index must lie inside the path and the box must carry a LudoNumbersBoxProperty; neither is
// checked here.
void CoockieMovement::PutOnBox(int index) {
    const auto& path = ludoNumbersPlayerHome->way_Point;
    auto* property = path[static_cast<std::size_t>(index)]->GetComponent<LudoNumbersBoxProperty>();
    Object().SetParent(&property->TokenContainer(), false);
    Object().transform.SetAnchoredPosition(kStandingPlace);
    // A hop cut short can leave the token at any size up to kHopScale, so the size is set back as
    // well as the place.
    Object().transform.localScale = {1.0f, 1.0f, 1.0f};
}

// Jumps to the stored target instead of counting on from myLastBoxIndex, and settles just as a
// walk that ran to its end does, so the capture of an interrupted move is not lost.
void CoockieMovement::FinishWalk() {
    StopMovement();
    myLastBoxIndex = walkTarget_;
    PutOnBox(myLastBoxIndex);
    CoockieManage();
    // Last, because the capture and arrival code must see the token on its final box.
    SettleWalk();
}

// Gives the end result of WalkBackRoutine without its steps. It starts no routine, so it also
// works on a hidden token, for which KillMove calls it.
void CoockieMovement::FinishWalkBack() {
    StopIE_KillMovement();
    GetRuntime().GetTweens().KillTweensOf(Object());
    // A CLASSIC token without a yard spot falls through to the start box, like the tokens of the
    // other variants.
    if (isClassicMode && tokenParent != nullptr) {
        myLastBoxIndex = LudoBoardGeometry::kYard;
        Object().SetParent(tokenParent, false);
        Object().transform.SetAnchoredPosition(kStandingPlace);
        Object().transform.localScale = {1.0f, 1.0f, 1.0f};
    } else {
        myLastBoxIndex = LudoBoardGeometry::kStartBox;
        PutOnBox(myLastBoxIndex);
        CoockieManage();
    }
}

void CoockieMovement::SettleWalk() {
    // Uses the turn and move stored when the walk began, not the receiver's present ones. The
    // capture is handed over before Arrived plays the home or safe-zone effects.
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->CoockieKill(ludoNumbersPlayerHome->isMyPlayer, walkTurn_, walkMove_);
    Arrived();
}

void CoockieMovement::StopMovement() {
    // With no walk running, tweens are left alone too: the last hop may outlast its routine and
    // still has to land, colour its box and arrange the tokens.
    if (!IsRoutineRunning(moveRoutine))
        return;
    GetRuntime().GetTweens().KillTweensOf(Object());
    StopRoutine(moveRoutine);
}

void CoockieMovement::StepOnto(engine::SceneObject& box) {
    auto* property = box.GetComponent<LudoNumbersBoxProperty>();
    engine::SceneObject& token = Object();
    // Into the container where it stands, from where it was: the hop carries it across.
    token.SetParent(&property->TokenContainer(), true);
    engine::Tweens& tweens = GetRuntime().GetTweens();
    // With a moveTime of 0.2 s the growth takes 0.1 s and the shrink 0.2 / 2.5 = 0.08 s, so the
    // token is back to size at 0.18 s, before it lands. The two shares must add up to less than
    // one whole moveTime.
    const double grow = moveTime * kGrowShare;
    const double shrink = moveTime / kShrinkDivisor;
    // The shrink is queued behind the growth at once, so that it ends on time,
    // before the hop lands and the box arranges its tokens.
    tweens.Scale(token, {kHopScale, kHopScale, 1.0f}, grow).SetEase(engine::Ease::Linear);
    tweens.Scale(token, {1.0f, 1.0f, 1.0f}, shrink).SetDelay(grow).SetEase(engine::Ease::Linear);
    // The box gets its colour, trail and new arrangement on landing, not at take-off. The callback
    // keeps pointers to the token and the box, so both must outlive the hop or its tweens must be
    // killed first.
    tweens.Jump(token, kStandingPlace, jumpPower, jumpnumber, moveTime).OnComplete([this, property] {
        if (SoundManager* sound = SoundManager::instance)
            sound->TimeSoundStop(sound->timerAudio);
        property->UpdateMyColor(myColor);
        PlaySound(&SoundManager::tokenMoveAudio);
        if (property->trail != nullptr)
            DoFade(*property->trail);
        CoockieManage();
    });
}

void CoockieMovement::FinishMoving() {
    // The walk goes first because settling it hands a capture to the controller; the walk back is
    // looked at after that.
    if (IsRoutineRunning(moveRoutine))
        FinishWalk();
    if (IsRoutineRunning(IE_KillMovement))
        FinishWalkBack();
}

void CoockieMovement::KillMove() {
    try {
        // No routine runs on a hidden token; without the walk back it would stay on the capture box.
        if (!Object().ActiveInHierarchy()) {
            // Goes to the end position directly, with no hop and no pause.
            FinishWalkBack();
            return;
        }
        // Captured while still walking: it stands where its walk ends, and walks back from there.
        if (IsRoutineRunning(moveRoutine))
            FinishWalk();
        // The routine lowers myLastBoxIndex at each step, so two of them at once would both count
        // down the same token. The new one carries on from the box that the stopped one had
        // reached.
        StopIE_KillMovement();
        IE_KillMovement = StartRoutine(WalkBackRoutine());
    } catch (const std::exception& e) {
        // Logged and not thrown again, so the caller goes on; CoockieMove, by contrast, passes its
        // exceptions on.
        engine::Log::Error(kLogName, std::string("KillMove: ") + e.what());
    }
}

void CoockieMovement::StopIE_KillMovement() {
    if (IsRoutineRunning(IE_KillMovement))
        StopRoutine(IE_KillMovement);
}

engine::Routine CoockieMovement::WalkBackRoutine() {
    // Child 0 is the selection ring: the tokens in playerCoockie go dark before this one moves.
    for (engine::SceneObject* token : playerCoockie)
        token->Child(0).SetActive(false);
    const auto& path = ludoNumbersPlayerHome->way_Point;
    // Counted once before the loop, because the loop changes myLastBoxIndex. A token on box 3
    // takes three steps, over 2 and 1 to 0, and hops on 0. From box 0 or the yard there are no
    // steps.
    const int boxes = std::min(myLastBoxIndex, static_cast<int>(path.size()) - 1);
    for (int step = 0; step < boxes; ++step) {
        --myLastBoxIndex;
        auto* property = path[static_cast<std::size_t>(myLastBoxIndex)]->GetComponent<LudoNumbersBoxProperty>();
        // The steps back follow each other faster than a hop lasts (one a
        // frame): the token runs back box by box, and hops once where it stops.
        GetRuntime().GetTweens().KillTweensOf(Object());
        Object().SetParent(&property->TokenContainer(), false);
        Object().transform.SetAnchoredPosition(kWalkBackPlace);
        if (step + 1 == boxes) {
            GetRuntime().GetTweens().Jump(Object(), kWalkBackPlace, jumpPower, jumpnumber, moveTime).OnComplete([this] {
                // In CLASSIC the boxes are not arranged here, since the token normally leaves for
                // the yard one pause later and that kills this hop.
                if (!isClassicMode)
                    CoockieManage();
            });
        }
        co_await engine::WaitSeconds{kWalkBackPause};
    }
    if (!isClassicMode) {
        for (engine::SceneObject* popup : {tokenAwayBG, tokenAwayBGRight}) {
            if (popup != nullptr)
                popup->SetActive(false);
        }
    } else if (myLastBoxIndex == LudoBoardGeometry::kStartBox && tokenParent != nullptr) {
        // A CLASSIC token captured goes back to its yard spot.
        GetRuntime().GetTweens().KillTweensOf(Object());
        // The index must change together with the parent: TokenMoveOnRejoin chooses between yard
        // and box by it.
        myLastBoxIndex = LudoBoardGeometry::kYard;
        Object().SetParent(tokenParent, false);
        Object().transform.SetAnchoredPosition(kStandingPlace);
    }
}

engine::Routine CoockieMovement::WalkRoutine(int movementValue) {
    for (engine::SceneObject* token : playerCoockie)
        token->Child(0).SetActive(false);
    const auto& path = ludoNumbersPlayerHome->way_Point;
    for (int step = 0; step < movementValue; ++step) {
        // Tested against the next index before it is taken, so a token on the last box stays there
        // and the walk still settles below.
        if (myLastBoxIndex + 1 >= static_cast<int>(path.size())) {
            // The server never moves past home; a move that would is the peer's fault, not a reason to crash.
            engine::Log::Warning(kLogName, "A move past home stops at home");
            break;
        }
        // Raised as the hop starts, so during a walk this is the box being hopped to, not the end
        // of the move. From box 10 with a move of 3, it reads 12 during the second hop while
        // walkTarget_ is 13.
        ++myLastBoxIndex;
        StepOnto(*path[static_cast<std::size_t>(myLastBoxIndex)]);
        // The pause runs from the start of one hop to the start of the next and does not wait for
        // the landing. It follows the last hop too, so settling comes one movedelay after that hop
        // began.
        co_await engine::WaitSeconds{movedelay};
    }
    // A token still in the yard has index -1, for instance after a move of zero, and then there is
    // no box to ask.
    const auto* last = myLastBoxIndex >= 0 && myLastBoxIndex < static_cast<int>(path.size())
                           ? path[static_cast<std::size_t>(myLastBoxIndex)]->GetComponent<LudoNumbersBoxProperty>()
                           : nullptr;
    // Home is left out because Arrived plays a sound of its own there.
    if (last != nullptr && last->boxType == BoxType::Star && myLastBoxIndex != LudoBoardGeometry::kHomeBox)
        PlaySound(&SoundManager::tokenEnterSafeZoneAudio);
    SettleWalk();
}

// Runs after a walk that ended by itself and after one that was cut short, always with
// myLastBoxIndex already at its final value. A CLASSIC token that reached home goes on to the pair
// check as well.
void CoockieMovement::Arrived() {
    if (myLastBoxIndex == LudoBoardGeometry::kHomeBox) {
        PlaySound(&SoundManager::tokenEnterHomeAudio);
        CoockieManage();
        // A token at home has no further move, so its image stops taking touches here.
        SetTappable(false);
        if (ludoNumberGsNew != nullptr && ludoNumberGsNew->homePartical != nullptr) {
            engine::ui::ParticleEffect& burst = *ludoNumberGsNew->homePartical;
            // Switched on before it is placed and played, since the effect's object may be
            // inactive until a token gets home.
            burst.Object().SetActive(true);
            // The burst plays where the token stands, in the token's colour fading out.
            burst.Object().transform.localPosition = {Object().WorldPosition().x, Object().WorldPosition().y, 0.0f};
            burst.settings.startColor = colorOverSpeed[0];
            burst.settings.endColor = colorOverSpeed[1];
            burst.Play();
        }
        if (!isClassicMode && ludoNumbersPlayerHome->isMyPlayer && ludoNumberGsNew != nullptr)
            ludoNumberGsNew->Point56LableShow();
    }
    if (!isClassicMode || Object().Parent() == nullptr)
        return;
    // CLASSIC: two tokens of one colour on a box make it safe.
    std::vector<engine::Color> seen;
    // Looks at all tokens in the container, this one included, and remembers each colour met. With
    // red, green, red the third finds red already seen, so the sound plays once and the search
    // ends. Children that are not tokens are skipped.
    engine::SceneObject& container = *Object().Parent();
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        const auto* other = container.Child(i).GetComponent<CoockieMovement>();
        if (other == nullptr)
            continue;
        if (std::find(seen.begin(), seen.end(), other->myColor) != seen.end()) {
            PlaySound(&SoundManager::tokenEnterSafeZoneAudio);
            return;
        }
        seen.push_back(other->myColor);
    }
}

// Reads the ring's own switch, so a lit token under a hidden parent still counts as lit;
// IsTappable is the test that covers the parents.
bool CoockieMovement::IsLit() const { return Object().ChildCount() > 0 && Highlight().ActiveSelf(); }

bool CoockieMovement::IsTappable() const {
    const auto* image = Object().GetComponent<engine::ui::Image>();
    return Object().ActiveInHierarchy() && image != nullptr && image->AcceptsTouches();
}

void CoockieMovement::SetTappable(bool tappable) {
    if (auto* image = Object().GetComponent<engine::ui::Image>())
        image->SetAcceptsTouches(tappable);
}

engine::Vec2 CoockieMovement::TapPoint() const { return Object().WorldRect().center; }

bool CoockieMovement::IsWalking() const { return IsRoutineRunning(moveRoutine); }

bool CoockieMovement::IsWalkingBack() const { return IsRoutineRunning(IE_KillMovement); }

bool CoockieMovement::IsMyTurn() const {
    // Until the sign-up reply is there, the local seat is unknown and it counts as nobody's turn
    // here.
    if (socketNumberEvnetReceiver == nullptr || !socketNumberEvnetReceiver->signUpResponce.data)
        return false;
    return socketNumberEvnetReceiver->userStartIndex ==
           socketNumberEvnetReceiver->signUpResponce.data->thisPlayerSeatIndex;
}

bool CoockieMovement::OnPointerDown(const engine::PointerEvent&) {
    // False leaves the touch unhandled, while the branches below return true and take it, even
    // when they send nothing.
    if (!IsTappable())
        return false;
    // Another seat's token: the tap stops here and asks for nothing.
    if (ludoNumbersPlayerHome == nullptr || !ludoNumbersPlayerHome->isMyPlayer)
        return true;
    // CLASSIC does not look at whose turn it is here; there the touch switch tested above is what
    // holds a tap back. In the other variants a tap outside the player's turn goes on to the score
    // request.
    if (isClassicMode || IsMyTurn()) {
        MoveToken();
        return true;
    }
    // Nothing to show for a token that has not left its start box or is home.
    if (myLastBoxIndex == LudoBoardGeometry::kStartBox || myLastBoxIndex == LudoBoardGeometry::kHomeBox)
        return true;
    TokenScoreView();
    return true;
}

void CoockieMovement::Send(const std::string& text, const std::string& eventName) {
    if (gameManager == nullptr || gameManager->socketConnection == nullptr) {
        engine::Log::Warning(kLogName, eventName + " not sent: no connection");
        return;
    }
    // Move and score requests share one acknowledgement handler, which just logs the text. The
    // callback holds this token's pointer, so the token must still exist when the answer comes.
    gameManager->socketConnection->SendDataToSocket(
        text, [this](const std::string& answer) { AcknowledgementTokenMove(answer); }, eventName);
}

void CoockieMovement::MoveToken() {
    if (gameManager == nullptr || gameManager->ludoNumberEventManager == nullptr)
        return;
    engine::Log::Info(kLogName, "Move asked for token " + std::to_string(cookieStaticIndex));
    // The token is named to the server by cookieStaticIndex, not by tokenIndex.
    Send(gameManager->ludoNumberEventManager->MoveTokenCoockie(cookieStaticIndex),
         std::string(EventName(LudoNumberEventList::MOVE_TOKEN)));
}

void CoockieMovement::TokenScoreView() {
    if (gameManager == nullptr || gameManager->ludoNumberEventManager == nullptr)
        return;
    Send(gameManager->ludoNumberEventManager->Score(cookieStaticIndex),
         std::string(EventName(LudoNumberEventList::SCORE_CHECK)));
}

void CoockieMovement::AcknowledgementTokenMove(const std::string& data) {
    engine::Log::Info(kLogName, "Acknowledgement || " + data);
}

// Each home has its own stretch of values, both ends included, that opens on the right; other
// values and other names open on the left. Home "2" has a stretch that wraps round: 50 and 0 open
// on the right, 47 and 1 on the left.
bool CoockieMovement::OpensOnTheRight(const std::string& homeName, int value) {
    const auto within = [value](int low, int high) { return value >= low && value <= high; };
    if (homeName == "1")
        return within(9, 13);
    if (homeName == "2")
        return within(48, 51) || value == 0;
    if (homeName == "3")
        return within(35, 39);
    if (homeName == "4")
        return within(22, 26);
    return false;
}

void CoockieMovement::ScoreView(const ScoreViewRes& scoreViewRes) {
    // Read before the loop below switches the tooltips off, so that a popup which is also in that
    // list still counts as shown.
    const bool shown = (tokenAwayBG != nullptr && tokenAwayBG->ActiveSelf()) ||
                       (tokenAwayBGRight != nullptr && tokenAwayBGRight->ActiveSelf());
    if (ludoNumberGsNew != nullptr) {
        for (engine::SceneObject* tip : ludoNumberGsNew->tokenToolTipsImageList) {
            if (tip != nullptr)
                tip->SetActive(false);
        }
    }
    if (shown) {
        // Closes the side that was opened last, whatever score or seat the new reply carries, so a
        // second reply works as a toggle.
        HideAwayPopup(isRightPopup);
        return;
    }
    std::string homeName;
    if (ludoNumberGsNew != nullptr) {
        // The seat leads to its panel and the panel to its home, whose object name selects the
        // range in OpensOnTheRight.
        const LudoNumberPlayerControl* panel = ludoNumberGsNew->ReturnPlayerFromSeatIndex(scoreViewRes.data.seatIndex);
        if (panel == nullptr) {
            engine::Log::Warning(kLogName, "Score reply for seat " + std::to_string(scoreViewRes.data.seatIndex) +
                                               ", which no panel shows");
            // Nothing opens for an unknown seat, though the tooltips are already hidden by now.
            return;
        }
        if (panel->PlayerHome != nullptr)
            homeName = panel->PlayerHome->Object().Name();
    }
    ShowAwayPopup(scoreViewRes.data.score, OpensOnTheRight(homeName, scoreViewRes.data.score));
}

void CoockieMovement::ShowAwayPopup(int awayPoint, bool isRight) {
    engine::SceneObject* popup = isRight ? tokenAwayBGRight : tokenAwayBG;
    engine::ui::Text* text = isRight ? tokenAwayTextRight : tokenAwayText;
    // Remembered for ScoreView, which passes it to HideAwayPopup to close the same side.
    isRightPopup = isRight;
    if (popup == nullptr)
        return;
    popup->SetActive(true);
    isPopupShown = true;
    // Starts from nothing so that the tween below has something to grow; z stays at 1 throughout.
    popup->transform.localScale = {0.0f, 0.0f, 1.0f};
    if (text != nullptr)
        text->SetText(std::to_string(awayPoint));
    GetRuntime().GetTweens().Scale(*popup, {1.0f, 1.0f, 1.0f}, kPopupOpenSeconds).SetEase(engine::Ease::OutBack);
}

void CoockieMovement::HideAwayPopup(bool isRight) {
    engine::SceneObject* popup = isRight ? tokenAwayBGRight : tokenAwayBG;
    if (popup == nullptr)
        return;
    GetRuntime()
        .GetTweens()
        .Scale(*popup, {0.0f, 0.0f, 1.0f}, kPopupCloseSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, popup] {
            // Switched off when the shrink has ended, not before, or it could not be seen. Until
            // then ScoreView still finds the popup active and treats it as shown.
            popup->SetActive(false);
            isPopupShown = false;
        });
}

void CoockieMovement::CoockieRing() {
    try {
        if (ludoNumberGsNew != nullptr) {
            const auto& panels = ludoNumberGsNew->ludoNumberPlayerControl;
            // Visits panels up to the shorter of the two lists: with four tokens and two panels,
            // the rings of two panels go off.
            for (std::size_t k = 0; k < playerCoockie.size() && k < panels.size(); ++k) {
                if (panels[k] == nullptr)
                    continue;
                for (engine::ui::Image* ring : panels[k]->ludoNumbersUserData.ring) {
                    if (ring != nullptr)
                        ring->Object().SetActive(false);
                }
                // Concerns this token alone, not the one at position k; repeating it on each pass
                // changes nothing.
                if (myLastBoxIndex == LudoBoardGeometry::kHomeBox)
                    SetTappable(false);
            }
            if (IsMyTurn()) {
                for (engine::SceneObject* tip : ludoNumberGsNew->tokenToolTipsImageList) {
                    if (tip != nullptr)
                        tip->SetActive(false);
                }
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(kLogName, std::string("EX => ") + e.what());
        throw;
    }
}

void CoockieMovement::DoFade(engine::ui::Image& image) {
    // Fades to fully transparent. With a movedelay of 0.2 s this takes 10 * 0.2 = 2 s, so several
    // boxes behind a walking token show a trail at the same time.
    GetRuntime().GetTweens().Fade(image, 0.0f, kTrailFadePauses * movedelay);
}

void CoockieMovement::TokenMoveOnRejoin() {
    try {
        // The caller sets myLastBoxIndex beforehand. Both routines must stop first, or their next
        // step would change that index again. Unlike FinishMoving, this drops the interrupted walk
        // without settling its capture.
        StopMovement();
        StopIE_KillMovement();
        // No hop or growth of an earlier walk may move it after it is placed.
        GetRuntime().GetTweens().KillTweensOf(Object());
        Object().transform.localScale = {1.0f, 1.0f, 1.0f};
        // Handled ahead of the range check below, which would refuse the yard's index of -1 as no
        // box.
        if (isClassicMode && myLastBoxIndex == LudoBoardGeometry::kYard) {
            if (tokenParent != nullptr)
                Object().SetParent(tokenParent, false);
            Object().transform.SetAnchoredPosition(kStandingPlace);
            return;
        }
        for (engine::SceneObject* token : playerCoockie)
            token->Child(0).SetActive(false);
        if (ludoNumbersPlayerHome == nullptr || myLastBoxIndex < 0 ||
            myLastBoxIndex >= static_cast<int>(ludoNumbersPlayerHome->way_Point.size())) {
            // The token keeps its present parent and place, and the game goes on.
            engine::Log::Warning(kLogName, "No box " + std::to_string(myLastBoxIndex) + " to put the token on");
            return;
        }
        auto* property = ludoNumbersPlayerHome->way_Point[static_cast<std::size_t>(myLastBoxIndex)]
                             ->GetComponent<LudoNumbersBoxProperty>();
        // Keeps the token where it is on screen, so the hop carries it over to the box from there.
        Object().SetParent(&property->TokenContainer(), true);
        GetRuntime().GetTweens().Jump(Object(), kRejoinPlace, jumpPower, jumpnumber, moveTime).OnComplete([this] {
            CoockieManage();
        });
        // Arranged at once as well, so that the board is right even before the hop lands.
        CoockieManage();
    } catch (const std::exception& e) {
        // Not thrown again, so one token that cannot be placed does not stop the caller from
        // restoring the others.
        engine::Log::Error(kLogName, std::string("Ex => ") + e.what());
    }
}

}  // namespace LudoClassic
