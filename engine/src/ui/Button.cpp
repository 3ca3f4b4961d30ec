#include "engine/ui/Button.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ShowState();
}

Image* Button::TargetImage() const { return target_ != nullptr ? target_ : Object().GetComponent<Image>(); }

void Button::Click() {
    if (!interactable_ || !IsActiveAndEnabled())
        return;
    pressedUntil_ = GetRuntime().GetTime().UnscaledNow() + kPressedSeconds;
    ShowState();
    // A listener may add or clear listeners (or destroy the scene): run a copy.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners)
        listener();
}

void Button::OnUpdate() {
    if (pressedUntil_ >= 0.0 && GetRuntime().GetTime().UnscaledNow() >= pressedUntil_) {
        pressedUntil_ = -1.0;
        ShowState();
    }
}

bool Button::OnPointerDown(const PointerEvent&) {
    if (!interactable_)
        return true;  // a disabled button still swallows the touch
    Click();
    return true;
}

void Button::ShowState() {
    Image* image = TargetImage();
    if (image == nullptr)
        return;
    if (!interactable_) {
        image->SetStateTint(kDisabledTint);
    } else if (pressedUntil_ >= 0.0) {
        image->SetStateTint(kPressedTint);
    } else {
        image->SetStateTint(kNormalTint);
    }
}

}  // namespace engine::ui
