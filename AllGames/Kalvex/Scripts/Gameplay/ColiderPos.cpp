/*
 * Derives the visible half width and half height in world units and sets the five border objects
 * around them, skipping those not linked.
 */
#include "Gameplay/ColiderPos.h"

#include "engine/SceneObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/OrthographicCamera.h"

namespace Kalvex {

namespace {

void Place(engine::SceneObject* object, float x, float y) {
    if (object != nullptr)
        object->transform.localPosition = {x, y, 0.0f};
}

}  // namespace

void ColiderPos::PlaceBorders() {
    // The camera shows halfHeight units above and below its centre; the
    // screen's shape gives the width.
    const auto screen = engine::platform::DeviceServices::Current().ScreenSize();
    const float halfHeight = camera != nullptr ? camera->HalfHeight() : 0.0f;
    // The casts keep the fraction: a 1080 by 1920 screen gives 0.5625, so a half height of 5 puts
    // the side walls at 4.8125 either side. A zero height gives 0 instead of a division by zero.
    const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 0;
    screenPos = {halfHeight * aspect, halfHeight};
    const float x = screenPos.x;
    const float y = screenPos.y;
    Place(leftCol, -kWallMargin - x, 0.0f);
    Place(rightCol, x + kWallMargin, 0.0f);
    Place(downCol, 0.0f, -kWallMargin - y);
    Place(tempCol, 0.0f, -y);
    Place(tempUpCol, 0.0f, y);
}

}  // namespace Kalvex
