#include "Gameplay/Bomb.h"

#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsBody.h"

namespace Kalvex {

void Bomb::StopFuse() {
    if (fuse != nullptr)
        fuse->Stop();
}

void Bomb::OnFixedUpdate() {
    if (auto* body = Object().GetComponent<engine::physics::PhysicsBody>())
        body->AddTorque(kSpinTorque);
}

}  // namespace Kalvex
