#include "AllGames/LUDO/Script/Playing/CoockieMovement.h"

#include "AllGames/LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "AllGames/LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "engine/SceneObject.h"

namespace LudoClassic {

void CoockieMovement::CoockieManage() {
    if (ludoNumbersPlayerHome == nullptr)
        return;
    for (engine::SceneObject* box : ludoNumbersPlayerHome->way_Point) {
        if (auto* property = box->GetComponent<LudoNumbersBoxProperty>())
            property->CockieManage();
    }
}

engine::SceneObject& CoockieMovement::Highlight() const { return Object().Child(0); }

}  // namespace LudoClassic
