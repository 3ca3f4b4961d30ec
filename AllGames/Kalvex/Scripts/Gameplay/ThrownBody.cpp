/*
 * Freezing discards the motion; a release sets a purely vertical velocity rather than restoring
 * it.
 */
#include "Gameplay/ThrownBody.h"

namespace Kalvex {

void ThrownBody::Freeze() {
    frozen_ = true;
    velocity = {};
    angularVelocity = 0.0f;
}

void ThrownBody::Release(float verticalSpeed) {
    frozen_ = false;
    velocity = {0.0f, verticalSpeed};
}

}  // namespace Kalvex
