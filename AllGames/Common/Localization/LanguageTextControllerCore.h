#pragma once
// The text controller of one fixed label or picture, shared by both games:
// it finds its widget at scene start-up and rewrites it from the language
// table when the game's language handler asks. Each game instantiates it with
// its own language list (see LanguageHandlerCore.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/IStartable.h"
#include "Common/Localization/LanguageTables.h"
#include "Common/Localization/TextString.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameCommon {

template <class Languages>
class LanguageTextControllerCore : public engine::Component, public IStartable {
public:
    using Langauge = typename Languages::Langauge;
    using Core = LanguageTextControllerCore;

    ~LanguageTextControllerCore() override { LeaveHandler(); }

    // The table key of this label (scene value).
    std::string key;
    // The widget on the same object, found at start-up: a plain text label, a
    // rich-text label or an image; only one of the three is set.
    engine::ui::Text* myText = nullptr;
    engine::ui::Text* tmpText = nullptr;
    engine::ui::Image* myImage = nullptr;
    // The English and French pictures of an image; used only when both are set.
    std::shared_ptr<engine::render::Picture> sprite_En;
    std::shared_ptr<engine::render::Picture> sprite_Fr;

    void CustomStart() override {
        FindWidget();
        AfterWidgetFound();
    }

    void Localization(const std::vector<TextString>& textStringList, Langauge langauge) {
        ChangeTextValue(textStringList);
        if (myImage != nullptr)
            ChangeSprite(langauge);
    }

    // Every entry with this key is applied in table order, so with a repeated
    // key the last one stays; without one the label keeps its text.
    void ChangeTextValue(const std::vector<TextString>& textStringList) {
        FindWidget();
        engine::ui::Text* label = myText != nullptr ? myText : tmpText;
        if (label == nullptr)
            return;
        if (const std::string* text = LanguageTables::LastText(textStringList, key))
            label->SetText(*text);
    }

    void ChangeSprite(Langauge language) {
        if (myImage == nullptr || !sprite_En || !sprite_Fr)
            return;
        myImage->SetPicture(language == Languages::kFrench ? sprite_Fr : sprite_En);
    }

    // Set by the handler that lists this controller, so that a controller
    // destroyed before its handler leaves the handler's list.
    void JoinHandler(std::function<void(LanguageTextControllerCore*)> leave) { leave_ = std::move(leave); }
    void ForgetHandler() { leave_ = nullptr; }

protected:
    // Runs at the end of CustomStart, once the widget is known (the Ludo
    // controller picks its key by the game mode here).
    virtual void AfterWidgetFound() {}

    void OnDestroyed() override { LeaveHandler(); }

private:
    // A controller the scene added after its start-up still finds its widget
    // the first time it is asked to show a text.
    void FindWidget() {
        if (myText != nullptr || tmpText != nullptr || myImage != nullptr || IsDestroyed())
            return;
        const std::vector<engine::ui::Text*> texts = Object().template GetComponents<engine::ui::Text>();
        for (engine::ui::Text* text : texts) {
            if (!text->RichTextEnabled()) {
                myText = text;
                return;
            }
        }
        if (!texts.empty()) {
            tmpText = texts.front();
            return;
        }
        myImage = Object().template GetComponent<engine::ui::Image>();
    }

    void LeaveHandler() {
        if (auto leave = std::move(leave_)) {
            leave_ = nullptr;
            leave(this);
        }
    }

    std::function<void(LanguageTextControllerCore*)> leave_;
};

}  // namespace GameCommon
