/*
 * Gives a label marked as help content the text key of the configured game mode, once its widget
 * has been found.
 */
#include "LUDO/Script/LanguageHandler/LanguageTextController.h"

#include "Scripts/MGPGameManager.h"

namespace LudoClassic {

void LanguageTextController::ChangeKeyAsPerMode() {
    if (keyChangeTextName != kHelpContentMark)
        return;
    const MGPSDK::MGPGameManager* launcher = MGPSDK::MGPGameManager::instance;
    // Without a launcher the mode is empty, matches no branch and leaves the key unchanged.
    const std::string mode = launcher != nullptr ? launcher->sdkConfig.data.lobbyData.gameModeName : std::string();
    if (mode == "CLASSIC") {
        ChangeKeyValue("Help_Content_Classic");
    } else if (mode == "NUMBER") {
        ChangeKeyValue("Help_Content_Number");
    } else if (mode == "DICE") {
        ChangeKeyValue("Help_Content_Dice");
    }
}

}  // namespace LudoClassic
