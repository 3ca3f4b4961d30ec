#pragma once
// Places the play area's borders just outside the visible screen, once at
// start: the side walls and the removal wall 2 units beyond the edges, and the
// temporary bottom and top colliders on the edges themselves.

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {
class SceneObject;
namespace ui {
class OrthographicCamera;
}
}  // namespace engine

namespace Kalvex {

class ColiderPos : public engine::Component {
public:
    static constexpr float kWallMargin = 2.0f;

    engine::ui::OrthographicCamera* camera = nullptr;
    engine::SceneObject* leftCol = nullptr;
    engine::SceneObject* rightCol = nullptr;
    engine::SceneObject* downCol = nullptr;
    engine::SceneObject* tempCol = nullptr;
    engine::SceneObject* tempUpCol = nullptr;

    // World position of the screen's top-right corner.
    engine::Vec2 screenPos;

    void PlaceBorders();

protected:
    void OnStart() override { PlaceBorders(); }
};

}  // namespace Kalvex
