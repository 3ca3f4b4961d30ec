#pragma once

#include <string>

#include "Common/Localization/LanguageTextControllerCore.h"
#include "LUDO/Script/LanguageHandler/Langauge.h"

namespace LudoClassic {

using TextString = GameCommon::TextString;

// A fixed label or picture of the Ludo scene, rewritten from the language table.
// A label marked "HelpContentText" shows the help of the variant being played.
class LanguageTextController final : public GameCommon::LanguageTextControllerCore<LudoLanguages> {
public:
    static constexpr std::string_view kHelpContentMark = "HelpContentText";

    // Marks a label whose key depends on the game mode (scene value).
    std::string keyChangeTextName;

    // Picks the help text's key by the launch configuration's game mode.
    void ChangeKeyAsPerMode();
    void ChangeKeyValue(std::string newKey) { key = std::move(newKey); }

protected:
    void AfterWidgetFound() override { ChangeKeyAsPerMode(); }
};

}  // namespace LudoClassic
