/*
 * Keeps one delayed call under a fixed name that switches the whole object off; enabling replaces
 * a pending call, and disabling cancels it.
 */
#include "Gameplay/ObjectDisable.h"

#include "engine/SceneObject.h"

namespace Kalvex {

namespace {

constexpr std::string_view kHideCall = "ObjectDisableInTime";

}  // namespace

void ObjectDisable::OnEnabled() {
    CancelCall(kHideCall);
    CallAfter(std::string(kHideCall), disappearTime, [this] { ObjectDisableInTime(); });
}

void ObjectDisable::OnDisabled() { CancelCall(kHideCall); }

void ObjectDisable::ObjectDisableInTime() { Object().SetActive(false); }

}  // namespace Kalvex
