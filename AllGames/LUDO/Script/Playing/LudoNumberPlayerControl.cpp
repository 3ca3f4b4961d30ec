/*
 * Fills in a seat panel from its user data: the name, the picture if there is one, and the mover
 * background.
 */
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"

#include <algorithm>
#include <cctype>

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {
// Also true for an empty string, so no picture is requested without an address. The unsigned char
// matters because isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void LudoNumberPlayerControl::SetMoveIndex() {
    if (userName != nullptr)
        userName->SetText(ludoNumbersUserData.username);
    if (!IsBlank(ludoNumbersUserData.userProfile) && ludoNumberUiManager != nullptr && playerProfile != nullptr)
        ludoNumberUiManager->SpriteLoder(*playerProfile, ludoNumbersUserData.userProfile);
    if (MoverBG != nullptr)
        MoverBG->SetActive(true);
}

}  // namespace LudoClassic
