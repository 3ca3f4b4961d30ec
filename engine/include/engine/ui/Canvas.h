#pragma once

#include "engine/Component.h"

namespace engine::ui {

// The root of a piece of interface. Canvases draw over the world, ordered by
// sorting order (higher on top) and, between equal orders, by hierarchy order.
// A canvas inside another draws as part of it unless it overrides sorting, in
// which case it takes its own place by its own sorting order. Disabling the
// component hides everything under it and stops it from catching touches.
//
// A canvas that keeps its picture is drawn once and shown from the pixels kept
// until something under it changes (see SceneRenderer): for the still bottom
// of a screen, such as a board under its moving tokens.
class Canvas : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool override) { overrideSorting_ = override; }
    bool KeepsPicture() const { return keepsPicture_; }
    void SetKeepsPicture(bool keeps) { keepsPicture_ = keeps; }

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool keepsPicture_ = false;
};

}  // namespace engine::ui
