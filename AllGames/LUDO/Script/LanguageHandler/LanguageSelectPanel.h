#pragma once
// The Ludo language panel: a small button that shows the current language's
// flag and name and opens a panel offering Français and English. Choosing one
// switches the whole scene at once: the handler reloads its table, rewrites
// every fixed label and tells the components that build texts in code.
//
//   auto parts = LudoClassic::LanguageSelectPanel::Build(settingsCard, hudCanvas, handler, {200, 300});
//
// Build wires the handler's `langSelectPanel`, `langText`, `langIcon`,
// `french` and `english`; the panel starts hidden. Main thread only.

#include "engine/Vec2.h"

namespace engine {
class SceneObject;
}

namespace LudoClassic {

class LanguageHandler;

class LanguageSelectPanel {
public:
    // The strings the panel's buttons pass to LanguageHandler::SelectLanguage.
    static constexpr const char* kFrench = "FR";
    static constexpr const char* kEnglish = "EN";

    struct Parts {
        engine::SceneObject* button = nullptr;  // the language button, at the given place
        engine::SceneObject* panel = nullptr;   // the panel, covering `parent`, hidden
    };

    // Builds both under `parent` (a canvas or a full-screen group of one).
    static Parts Build(engine::SceneObject& parent, LanguageHandler& handler, engine::Vec2 buttonPosition);
    // The button under `buttonParent` (a settings card, say) and the panel
    // under `panelParent`, the canvas it covers.
    static Parts Build(engine::SceneObject& buttonParent, engine::SceneObject& panelParent, LanguageHandler& handler,
                       engine::Vec2 buttonPosition);
};

}  // namespace LudoClassic
