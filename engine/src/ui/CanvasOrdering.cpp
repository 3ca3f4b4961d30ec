#include "engine/ui/CanvasOrdering.h"

#include <algorithm>
#include <climits>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

struct Placement {
    SceneObject* object;
    bool onCanvas;
    int sortingOrder;
    bool hidden;
};

Placement Place(SceneObject* object) {
    Placement placement{object, false, 0, false};
    for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
        const Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas != nullptr && !canvas->IsEnabled())
            placement.hidden = true;
    }
    if (const Canvas* layer = CanvasOrdering::LayerOf(*object)) {
        placement.onCanvas = true;
        placement.sortingOrder = layer->SortingOrder();
    }
    return placement;
}

}  // namespace

Canvas* CanvasOrdering::CanvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (Canvas* canvas = o->GetComponent<Canvas>())
            return canvas;
    }
    return nullptr;
}

const Canvas* CanvasOrdering::LayerOf(const SceneObject& object) {
    const Canvas* innermostOverride = nullptr;
    const Canvas* outermost = nullptr;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas == nullptr)
            continue;
        if (innermostOverride == nullptr && canvas->OverrideSorting())
            innermostOverride = canvas;
        outermost = canvas;
    }
    return innermostOverride != nullptr ? innermostOverride : outermost;
}

void CanvasOrdering::Apply(std::vector<SceneObject*>& objects) {
    std::vector<Placement> placements;
    placements.reserve(objects.size());
    for (SceneObject* object : objects) {
        Placement placement = Place(object);
        if (!placement.hidden)
            placements.push_back(placement);
    }
    std::stable_sort(placements.begin(), placements.end(), [](const Placement& a, const Placement& b) {
        const long long keyA = a.onCanvas ? a.sortingOrder : LLONG_MIN;
        const long long keyB = b.onCanvas ? b.sortingOrder : LLONG_MIN;
        return keyA < keyB;
    });
    objects.clear();
    for (const Placement& placement : placements)
        objects.push_back(placement.object);
}

}  // namespace engine::ui
