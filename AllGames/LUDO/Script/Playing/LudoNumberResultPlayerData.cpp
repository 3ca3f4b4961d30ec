/*
 * Hands a result row's avatar address to the UI manager's loader, provided that address, picture
 * widget and manager are all present.
 */
#include "LUDO/Script/Playing/LudoNumberResultPlayerData.h"

#include "LUDO/Script/Managers/LudoNumberUiManager.h"

namespace LudoClassic {

void LudoNumberResultPlayerData::setProfile(const std::string& url) {
    if (url.empty() || profilePic == nullptr || ludoNumberUiManager == nullptr)
        return;
    ludoNumberUiManager->SpriteLoder(*profilePic, url);
}

}  // namespace LudoClassic
