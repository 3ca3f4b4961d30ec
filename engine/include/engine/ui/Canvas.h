#pragma once

#include "engine/Component.h"

namespace engine::ui {

// The root of a piece of interface. Canvases draw over the world, ordered by
// sorting order (higher on top) and, between equal orders, by hierarchy order.
// A canvas inside another draws as part of it unless it overrides sorting, in
// which case it takes its own place by its own sorting order. Disabling the
// component hides everything under it and stops it from catching touches.
class Canvas : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool override) { overrideSorting_ = override; }

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace engine::ui
