// Placement of a token on a rejoined board: straight onto its box, no walk.
#include <exception>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tweens.h"

namespace LudoClassic {

namespace {
constexpr std::string_view kLogName = "CoockieMovement";
constexpr engine::Vec2 kYardPlace{0.0f, 30.0f};
constexpr engine::Vec2 kRejoinPlace{0.0f, 20.0f};
}  // namespace

// Ends whatever motion the token still has before placing it, then takes one of two ways: a
// classic token in the yard goes back under tokenParent, and a token on a box of the path goes
// under that box's container.
void CoockieMovement::TokenMoveOnRejoin() {
    try {
        StopMovement();
        StopIE_KillMovement();
        // Must come before the scale reset, since a scale tween still running would overwrite it
        // on a later frame.
        GetRuntime().GetTweens().KillTweensOf(Object());
        Object().transform.localScale = {1.0f, 1.0f, 1.0f};
        if (isClassicMode && myLastBoxIndex == LudoBoardGeometry::kYard) {
            if (tokenParent != nullptr)
                Object().SetParent(tokenParent, false);
            Object().transform.SetAnchoredPosition(kYardPlace);
            return;
        }
        for (engine::SceneObject* token : playerCoockie)
            token->Child(0).SetActive(false);
        // An index outside way_Point leaves the token under its present parent, though its motion
        // has already been stopped and its scale reset.
        if (ludoNumbersPlayerHome == nullptr || myLastBoxIndex < 0 ||
            myLastBoxIndex >= static_cast<int>(ludoNumbersPlayerHome->way_Point.size()))
            return;
        auto* property = ludoNumbersPlayerHome->way_Point[static_cast<std::size_t>(myLastBoxIndex)]
                             ->GetComponent<LudoNumbersBoxProperty>();
        Object().SetParent(&property->TokenContainer(), true);
        GetRuntime().GetTweens().Jump(Object(), kRejoinPlace, jumpPower, jumpnumber, moveTime).OnComplete([this] {
            CoockieManage();
        });
        // Runs at once, without waiting for the jump, and again when the jump completes.
        CoockieManage();
    } catch (const std::exception& e) {
        engine::Log::Error(kLogName, std::string("Ex => ") + e.what());
    }
}

}  // namespace LudoClassic
