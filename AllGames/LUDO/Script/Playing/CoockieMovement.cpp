#include "LUDO/Script/Playing/CoockieMovement.h"

#include <algorithm>
#include <exception>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"
#include "engine/render/Colors.h"
#include "engine/ui/Image.h"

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
constexpr double kWalkBackPause = 0.009;
// The trail behind a step fades over this many pauses between steps.
constexpr double kTrailFadePauses = 10.0;

}  // namespace

void CoockieMovement::CoockieManage() {
    if (ludoNumbersPlayerHome == nullptr)
        return;
    for (engine::SceneObject* box : ludoNumbersPlayerHome->way_Point) {
        if (auto* property = box->GetComponent<LudoNumbersBoxProperty>())
            property->CockieManage();
    }
}

engine::SceneObject& CoockieMovement::Highlight() const { return Object().Child(0); }

void CoockieMovement::CoockieMove(int movementValue, const UserTimeStart& currentTurnData) {
    try {
        if (IsRoutineRunning(moveRoutine))
            StopRoutine(moveRoutine);
        moveRoutine = StartRoutine(WalkRoutine(movementValue, currentTurnData));
    } catch (const std::exception& e) {
        engine::Log::Error(kLogName, std::string("Ex => ") + e.what());
        throw;
    }
}

void CoockieMovement::StopMovement() {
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
    const double grow = moveTime * kGrowShare;
    const double shrink = moveTime / kShrinkDivisor;
    // The shrink is queued behind the growth at once, so that it ends on time,
    // before the hop lands and the box arranges its tokens.
    tweens.Scale(token, {kHopScale, kHopScale, 1.0f}, grow).SetEase(engine::Ease::Linear);
    tweens.Scale(token, {1.0f, 1.0f, 1.0f}, shrink).SetDelay(grow).SetEase(engine::Ease::Linear);
    tweens.Jump(token, kStandingPlace, jumpPower, jumpnumber, moveTime).OnComplete([this, property] {
        property->UpdateMyColor(myColor);
        if (property->trail != nullptr)
            GetRuntime().GetTweens().Fade(*property->trail, 0.0f, kTrailFadePauses * movedelay);
        CoockieManage();
    });
}

void CoockieMovement::KillMove() {
    try {
        StopIE_KillMovement();
        IE_KillMovement = StartRoutine(WalkBackRoutine());
    } catch (const std::exception& e) {
        engine::Log::Error(kLogName, std::string("KillMove: ") + e.what());
    }
}

void CoockieMovement::StopIE_KillMovement() {
    if (IsRoutineRunning(IE_KillMovement))
        StopRoutine(IE_KillMovement);
}

engine::Routine CoockieMovement::WalkBackRoutine() {
    for (engine::SceneObject* token : playerCoockie)
        token->Child(0).SetActive(false);
    const auto& path = ludoNumbersPlayerHome->way_Point;
    const int boxes = std::min(myLastBoxIndex, static_cast<int>(path.size()) - 1);
    for (int step = 0; step < boxes; ++step) {
        --myLastBoxIndex;
        auto* property = path[static_cast<std::size_t>(myLastBoxIndex)]->GetComponent<LudoNumbersBoxProperty>();
        Object().SetParent(&property->TokenContainer(), true);
        GetRuntime().GetTweens().Jump(Object(), kWalkBackPlace, jumpPower, jumpnumber, moveTime).OnComplete([this] {
            if (!isClassicMode)
                CoockieManage();
        });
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
        myLastBoxIndex = LudoBoardGeometry::kYard;
        Object().SetParent(tokenParent, false);
        Object().transform.SetAnchoredPosition(kStandingPlace);
    }
}

engine::Routine CoockieMovement::WalkRoutine(int movementValue, UserTimeStart currentTurnData) {
    for (engine::SceneObject* token : playerCoockie)
        token->Child(0).SetActive(false);
    const auto& path = ludoNumbersPlayerHome->way_Point;
    for (int step = 0; step < movementValue; ++step) {
        if (myLastBoxIndex + 1 >= static_cast<int>(path.size())) {
            // The server never moves past home; a move that would is the peer's fault, not a reason to crash.
            engine::Log::Warning(kLogName, "A move past home stops at home");
            break;
        }
        ++myLastBoxIndex;
        StepOnto(*path[static_cast<std::size_t>(myLastBoxIndex)]);
        co_await engine::WaitSeconds{movedelay};
    }
    if (ludoNumberGsNew != nullptr)
        ludoNumberGsNew->CoockieKill(ludoNumbersPlayerHome->isMyPlayer, currentTurnData);
    if (myLastBoxIndex == LudoBoardGeometry::kHomeBox) {
        CoockieManage();
        if (auto* image = Object().GetComponent<engine::ui::Image>())
            image->SetAcceptsTouches(false);
    }
}

}  // namespace LudoClassic
