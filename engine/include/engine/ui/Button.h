#pragma once

#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine::ui {

class Image;

// A touchable control. A touch on its object (or on a child that does not
// handle it) calls the click listeners while the button is interactable. Its
// image shows the state: full colour when interactable, dimmed when not, and
// briefly darker right after a press.
class Button : public Component {
public:
    using Listener = std::function<void()>;

    static constexpr Color kNormalTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color kDisabledTint{0.6f, 0.6f, 0.6f, 0.5f};
    static constexpr double kPressedSeconds = 0.12;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    // The image that shows the state; by default the image on the same object.
    void SetTargetImage(Image* image) { target_ = image; }
    Image* TargetImage() const;

    void AddClickListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllClickListeners() { listeners_.clear(); }
    // Runs the listeners as a touch would (ignored when not interactable).
    void Click();

protected:
    void OnEnabled() override { ShowState(); }
    void OnUpdate() override;
    bool OnPointerDown(const PointerEvent& event) override;

private:
    void ShowState();

    bool interactable_ = true;
    Image* target_ = nullptr;
    std::vector<Listener> listeners_;
    double pressedUntil_ = -1.0;
};

}  // namespace engine::ui
