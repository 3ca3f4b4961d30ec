/*
 * Checks the scene once a frame and does one of two jobs: it plays the local seat's turn, or, once
 * the match has a result, it leaves the result board. For a turn, PlayTurn asks NextTap for one
 * wanted control, waits until that same control has been wanted long enough, and lets Tap send the
 * touch. Both jobs pace themselves through tappedAt_, so each clears it before its own first tap.
 */
#include "LUDO/Script/Playing/LudoAutoPlayer.h"

#include <array>

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/LudoAutoplayChoice.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace LudoClassic {

namespace {

// Names the source of this component's log lines.
constexpr std::string_view kLogName = "LudoAutoPlayer";
// Where in a control's rectangle a touch is tried, as shares of its half
// size: the centre first, then further out, as a finger avoids what covers
// part of the control (a token beside it on the same box).
constexpr std::array<float, 5> kTouchShares = {0.0f, -0.4f, 0.4f, -0.75f, 0.75f};

// Walks from the touched object up through its parents, so a hit on a child of the control counts
// as a hit on the control. A null object, where the touch met nothing, gives false.
bool IsWithin(const engine::SceneObject* object, const engine::SceneObject& control) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &control)
            return true;
    }
    return false;
}

}  // namespace

bool LudoAutoPlayer::IsLit(const CoockieMovement& token) {
    return token.Object().ActiveInHierarchy() && token.IsLit() && token.IsTappable();
}

// Tries up to 25 points, row by row from the centre row, and returns the first whose topmost touch
// target belongs to the control. With a centre at x 100 and a width of 40, the shares try x 100,
// 92, 108, 85 and 115, so each point stays inside the rectangle.
std::optional<engine::Vec2> LudoAutoPlayer::VisiblePoint(engine::SceneObject& control) {
    if (!control.ActiveInHierarchy())
        return std::nullopt;
    const engine::Rect rect = control.WorldRect();
    for (const float down : kTouchShares) {
        for (const float across : kTouchShares) {
            const engine::Vec2 point{rect.center.x + across * rect.size.x * 0.5f,
                                     rect.center.y + down * rect.size.y * 0.5f};
            if (IsWithin(control.GetRuntime().FindTouchTargetAt(point), control))
                return point;
        }
    }
    return std::nullopt;
}

void LudoAutoPlayer::OnUpdate() {
    // The methods below use both pointers without checking them, so nothing may run before they
    // are set.
    if (socketNumberEvnetReceiver == nullptr || myPanel == nullptr)
        return;
    const double now = GetRuntime().GetTime().Now();
    // A finished match takes precedence over a turn that still looks open.
    if (MatchFinished()) {
        LeaveResultBoard(now);
        return;
    }
    PlayTurn(now);
}

// Both the panel's seat and the seat whose turn started must equal the seat given at sign-up.
// Before sign-up has answered, no turn is ours.
bool LudoAutoPlayer::MyTurn() const {
    const auto& signUp = socketNumberEvnetReceiver->signUpResponce.data;
    if (!signUp.has_value())
        return false;
    const int mySeat = signUp->thisPlayerSeatIndex;
    return myPanel->playerInfoData.playerSeatIndex == mySeat && socketNumberEvnetReceiver->userStartIndex == mySeat;
}

bool LudoAutoPlayer::MatchFinished() const {
    return !socketNumberEvnetReceiver->battleFinish.data.payload.players.empty();
}

// A control first seen at 10.0 s is tapped in the first frame from 10.4 s on, and again about 3 s
// after that if it is still the one wanted.
void LudoAutoPlayer::PlayTurn(double now) {
    const auto next = NextTap();
    if (!next) {
        // Forgetting the control makes it count as newly lit when it returns, so the full thinking
        // time passes again.
        seen_ = nullptr;
        return;
    }
    // The comparison is by object, so a different best token also restarts the wait.
    if (next->control != seen_) {
        // Newly lit: seen now, tapped once the player has taken it in.
        seen_ = next->control;
        seenAt_ = now;
        tappedAt_.reset();
        return;
    }
    if (now - seenAt_ < kThinkSeconds || (tappedAt_ && now - *tappedAt_ < kRetrySeconds))
        return;
    // A tap that found the control covered waits as long as one the server left unanswered.
    Tap(*next->control, next->what);
    tappedAt_ = now;
}

std::optional<LudoAutoPlayer::Intent> LudoAutoPlayer::NextTap() const {
    if (!MyTurn())
        return std::nullopt;
    // Tokens are considered only when the dice cannot be tapped.
    if (auto dice = DiceTap())
        return dice;
    return TokenTap();
}

std::optional<LudoAutoPlayer::Intent> LudoAutoPlayer::DiceTap() const {
    if (isNumberMode)
        return std::nullopt;
    const DiceAnimation* dice = myPanel->ludoNumbersUserData.diceAnimation;
    if (dice == nullptr || dice->dice == nullptr || !dice->IsTappable() || dice->IsRolling() ||
        !dice->dice->ActiveInHierarchy())
        return std::nullopt;
    return Intent{dice->dice, "the dice"};
}

// Collects the lit tokens, ranks them by fixed index, then returns the best one that a touch can
// reach. With no token lit the ranking is empty and so is the result.
std::optional<LudoAutoPlayer::Intent> LudoAutoPlayer::TokenTap() const {
    const int moveBy = socketNumberEvnetReceiver->userTurnStart.data.diceValue;
    std::vector<LudoAutoplayCandidate> candidates;
    // Entries are dereferenced unchecked, so the list must hold no null pointers.
    for (const CoockieMovement* token : tokens[0]) {
        if (IsLit(*token))
            candidates.push_back({token->cookieStaticIndex, token->myLastBoxIndex, CapturesFrom(*token, moveBy)});
    }
    const std::vector<int> ranked = LudoAutoplayChoice::Ranked(candidates);
    std::optional<Intent> best;
    for (const int chosen : ranked) {
        for (CoockieMovement* token : tokens[0]) {
            if (token->cookieStaticIndex != chosen)
                continue;
            std::string what = "token " + std::to_string(chosen) + " on box " + std::to_string(token->myLastBoxIndex) +
                               " to move " + std::to_string(moveBy);
            if (CapturesFrom(*token, moveBy))
                what += ", capturing";
            Intent intent{&token->Object(), what};
            // Only asks whether the token can be reached; Tap looks up the point again when the
            // pacing lets it through.
            if (VisiblePoint(token->Object()))
                return intent;
            if (!best)
                best = intent;  // tried, and its failure logged, when no token can be reached
        }
    }
    return best;
}

// Works out the landing box first, then looks for an opponent's token among the children of that
// box's token container.
bool LudoAutoPlayer::CapturesFrom(const CoockieMovement& token, int moveBy) const {
    const auto landing = LudoAutoplayChoice::CaptureBox(token.myLastBoxIndex, moveBy);
    const LudoNumbersPlayerHome* path = token.ludoNumbersPlayerHome;
    // The landing is an index into the path: landing on 14 needs at least 15 points there.
    if (!landing || path == nullptr || *landing >= static_cast<int>(path->way_Point.size()))
        return false;
    // What a player sees: a token of another colour standing on that box.
    const auto* box = path->way_Point[static_cast<std::size_t>(*landing)]->GetComponent<LudoNumbersBoxProperty>();
    if (box == nullptr)
        return false;
    const engine::SceneObject& container = box->TokenContainer();
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        const auto* other = container.Child(i).GetComponent<CoockieMovement>();
        // Tokens of one colour share a path object, so a different path marks an opponent. Hidden
        // tokens do not count.
        if (other != nullptr && container.Child(i).ActiveInHierarchy() && other->ludoNumbersPlayerHome != path)
            return true;
    }
    return false;
}

bool LudoAutoPlayer::Tap(engine::SceneObject& control, const std::string& what) {
    const auto point = VisiblePoint(control);
    if (!point) {
        // Only the centre is probed to name the cover in the log; other points may be covered by
        // something else.
        const engine::Vec2 middle = control.WorldRect().center;
        const engine::SceneObject* cover = control.GetRuntime().FindTouchTargetAt(middle);
        engine::Log::Warning(kLogName,
                             "Cannot reach " + what + ": covered by " +
                                 (cover != nullptr ? cover->Name() : std::string("nothing that takes touches")));
        return false;
    }
    engine::Log::Info(kLogName, "Taps " + what);
    // Down and up before the next frame: the input shows them as a press in
    // one frame and a lift in the next, as a quick tap.
    engine::Input& input = GetRuntime().GetInput();
    input.FingerDown(kFingerId, *point);
    input.FingerUp(kFingerId, *point);
    return true;
}

// The first call only notes the time and settles between rematch and exit; later calls act once
// the wait is over.
void LudoAutoPlayer::LeaveResultBoard(double now) {
    seen_ = nullptr;
    if (!finishedAt_) {
        finishedAt_ = now;
        // A late tap of the last turn must not delay the first tap on the board.
        tappedAt_.reset();
        // The order matters: takeRematch is asked last, so no rematch is spent when there is no
        // control to tap for it.
        rematch_ = rematchControl != nullptr && takeRematch && takeRematch();
        engine::Log::Info(kLogName, std::string("The match is over; ") +
                                        (rematch_ ? "asking for a rematch" : "leaving the result board") + " in " +
                                        std::to_string(static_cast<int>(kResultBoardSeconds)) + " s");
        return;
    }
    if (now - *finishedAt_ < kResultBoardSeconds || (tappedAt_ && now - *tappedAt_ < kRetrySeconds))
        return;
    // A tap that found its control covered waits as long as one that went unanswered.
    if (rematch_ && rematchControl->Object().ActiveInHierarchy()) {
        Tap(rematchControl->Object(), "the result board's rematch");
        tappedAt_ = now;
        return;
    }
    if (exitControl != nullptr && exitControl->Object().ActiveInHierarchy()) {
        Tap(exitControl->Object(), "the result board's exit");
        tappedAt_ = now;
        return;
    }
    // leaving_ keeps the exit from being called again in the frames that follow.
    if (leaving_ || gameManager == nullptr)
        return;
    // The board has no control to tap: leave as its exit does.
    leaving_ = true;
    engine::Log::Info(kLogName, "Leaves the result board through the game's exit");
    gameManager->OnClickExit();
}

}  // namespace LudoClassic
