#pragma once
// The Ludo scene's language handler: the shared localization design with the
// Ludo language order (FR 0, EN 1) and the language panel that lets the
// player switch at run time.
//
//   LudoClassic::LanguageHandler::GetDynamicTextString("New_Game_Begins")  // text built in code
//   handler.AddTextController(label, "Settings_Title");                    // a fixed label, when building
//
// Main thread only.

#include <memory>
#include <string_view>

#include "Common/Localization/LanguageHandlerCore.h"
#include "LUDO/Script/LanguageHandler/Langauge.h"
#include "LUDO/Script/LanguageHandler/LanguageTextController.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
namespace render {
class Picture;
}
}  // namespace engine

namespace LudoClassic {

using LanguageKeyAndValue = GameCommon::LanguageKeyAndValue;

class LanguageHandler final
    : public GameCommon::LanguageHandlerCore<LanguageHandler, LanguageTextController, LudoLanguages> {
public:
    // The language panel, wired when the scene is built.
    engine::SceneObject* langSelectPanel = nullptr;
    engine::ui::Text* langText = nullptr;
    engine::ui::Image* langIcon = nullptr;
    std::shared_ptr<engine::render::Picture> french;
    std::shared_ptr<engine::render::Picture> english;

    // Shows or hides the language panel (the language button).
    void ClickOnLangSelectBtn(bool isEnable);

protected:
    void ShowSelectedLanguage(std::string_view language) override;
};

}  // namespace LudoClassic

extern template class GameCommon::LanguageHandlerCore<LudoClassic::LanguageHandler, LudoClassic::LanguageTextController,
                                                      LudoClassic::LudoLanguages>;
extern template class GameCommon::LanguageTextControllerCore<LudoClassic::LudoLanguages>;
