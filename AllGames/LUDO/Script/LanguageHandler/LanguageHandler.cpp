#include "LUDO/Script/LanguageHandler/LanguageHandler.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

void LanguageHandler::ClickOnLangSelectBtn(bool isEnable) {
    if (langSelectPanel != nullptr)
        langSelectPanel->SetActive(isEnable);
}

void LanguageHandler::ShowSelectedLanguage(std::string_view language) {
    if (langText != nullptr)
        langText->SetText(std::string(language));
    if (langIcon != nullptr) {
        const auto& icon = selectLanguage == Langauge::FR ? french : english;
        if (icon)
            langIcon->SetPicture(icon);
    }
    ClickOnLangSelectBtn(false);
}

}  // namespace LudoClassic

// The handler is the shared design instantiated once for this game; its code
// is compiled here, so that users of the header do not each instantiate it.
template class GameCommon::LanguageHandlerCore<LudoClassic::LanguageHandler, LudoClassic::LanguageTextController,
                                               LudoClassic::LudoLanguages>;
template class GameCommon::LanguageTextControllerCore<LudoClassic::LudoLanguages>;
