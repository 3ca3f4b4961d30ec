/*
 * Drives one thrown fruit from flight to its end, through engine callbacks. Trigger contacts are
 * sorted by tag: a blade leads through the collector to the split, a removal wall leads to the
 * miss report. Two flags, set once and not cleared here, keep each outcome from happening twice,
 * and the cut flag also rules out a later miss. Splash, sound and server messages leave through
 * shared hooks, while lives are counted on the blade collector.
 */
#include "Gameplay/FruitController.h"

#include <cmath>
#include <numbers>

#include "Gameplay/BladeSlice.h"
#include "Gameplay/BladeSpawn.h"
#include "Gameplay/SlicedFruit.h"
#include "Gameplay/SoundMaster.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "Socket/SocketEventSender.h"
#include "Utility/AllAction.h"
#include "Utility/AllTags.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/ParticleEffect.h"

namespace Kalvex {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// Without a UIManager the game counts as still running.
bool GameOver() { return UIManager::instance != nullptr && UIManager::instance->isWin; }

}  // namespace

void FruitController::OnStart() { FindParts(); }

// A slot whose child or body is absent stays null, so code that uses the parts must check them.
// SliceFruit calls this again when the body is still unknown, which covers a cut that comes before
// OnStart.
void FruitController::FindParts() {
    fruitRigidBody = Object().GetComponent<engine::physics::PhysicsBody>();
    fruitCol = Object().GetComponent<engine::physics::CircleCollider>();
    if (slicedFruit == nullptr)
        return;
    for (std::size_t i = 0; i < slices.size() && i < slicedFruit->ChildCount(); ++i)
        slices[i] = slicedFruit->Child(i).GetComponent<engine::physics::PhysicsBody>();
}

void FruitController::OnFixedUpdate() {
    if (fruitRigidBody != nullptr && !isCut_)
        fruitRigidBody->AddTorque(kSpinTorque);
}

void FruitController::OnTriggerEnter(engine::SceneObject& other) {
    if (other.Tag() == AllTags::Blade) {
        BladeContact(other);
    } else if (other.Tag() == AllTags::DownCol) {
        FellOut(other);
    }
}

void FruitController::BladeContact(engine::SceneObject& blade) {
    // The edge and the tip of one stroke may both meet the fruit; it is cut once.
    if (isCut_ || GameOver())
        return;
    BladeSpawn* collector = BladeSpawn::instance;
    // The collector refuses a blade that is not live, a lifted finger and a fruit never thrown.
    if (collector == nullptr || !collector->CollectCut(Object(), blade))
        return;
    // Set only after the collector accepts, so a refused blade leaves the fruit whole and a later
    // contact can still cut it.
    isCut_ = true;
    SoundMaster::PlayEffectClip(fruitCutSoundEffect);
    const auto* slice = blade.GetComponent<BladeSlice>();
    SliceFruit(slice != nullptr ? slice->Direction() : engine::Vec3{1.0f, 0.0f, 0.0f}, blade.WorldPosition());
}

void FruitController::SliceFruit(engine::Vec3 direction, engine::Vec3 position, float /*force*/) {
    // Repeated here because this method is public: a direct call must also stop the spin and rule
    // out a miss.
    isCut_ = true;
    if (fruitRigidBody == nullptr)
        FindParts();
    // Read before the body is disabled, because the halves inherit this speed below.
    const engine::Vec2 speed = fruitRigidBody != nullptr ? fruitRigidBody->Velocity() : engine::Vec2{};
    // The whole fruit stops where it was cut: from here on the halves are what moves.
    if (fruitRigidBody != nullptr)
        fruitRigidBody->SetEnabled(false);
    if (fruitCol != nullptr)
        fruitCol->SetEnabled(false);
    if (wholeFruit != nullptr)
        wholeFruit->SetActive(false);
    // A stroke to the right (1, 0) gives 0 + 90 = 90 degrees; one straight up (0, 1) gives 180. A
    // zero direction also gives 90, since atan2(0, 0) is 0.
    const float angle = std::atan2(direction.y, direction.x) * kDegreesPerRadian + kCutAngleOffsetDegrees;
    if (slicedFruit != nullptr) {
        slicedFruit->SetWorldPose(slicedFruit->WorldPosition(), angle);
        slicedFruit->SetActive(true);
    }
    if (juice != nullptr)
        juice->Play();
    // This must come before ForceToFruit: setting the velocity after the impulses would overwrite
    // them.
    for (engine::physics::PhysicsBody* half : slices) {
        if (half != nullptr)
            half->SetVelocity(speed);
    }
    // Asked for before the check on the halves, so a fruit with an incomplete pair still leaves
    // its splash.
    AllAction::SpawnSplash.Invoke(Object(), color, angle);
    if (slices[0] == nullptr || slices[1] == nullptr)
        return;
    // The halves part sideways away from each other: the one further left goes left.
    engine::physics::PhysicsBody* R1 = slices[0];
    engine::physics::PhysicsBody* R2 = slices[1];
    const bool bladeBelow = position.y <= Object().WorldPosition().y;
    if (bladeBelow != isOppositeRotation)
        std::swap(R1, R2);
    if (R1->Object().WorldPosition().x > R2->Object().WorldPosition().x)
        std::swap(R1, R2);
    ForceToFruit(*R1, *R2);
}

// R1 must be the left half and R2 the right one, as the signs of the impulses are fixed here. The
// impulses add to the speed both halves took from the whole fruit.
void FruitController::ForceToFruit(engine::physics::PhysicsBody& R1, engine::physics::PhysicsBody& R2) {
    R1.AddImpulse({-kHalfSidewaysImpulse, kHalfUpwardImpulse});
    R2.AddImpulse({kHalfSidewaysImpulse, kHalfUpwardImpulse});
    if (auto* left = R1.Object().GetComponent<SlicedFruit>())
        left->SetSpinRange(kHalfSpinMin, kHalfSpinMax);
    if (auto* right = R2.Object().GetComponent<SlicedFruit>())
        right->SetSpinRange(-kHalfSpinMin, -kHalfSpinMax);
}

void FruitController::FellOut(engine::SceneObject& wall) {
    // However many walls it passes, a fruit falls out once.
    if (isMissed_ || isCut_)
        return;
    // Set before the check on live play, so a fruit that falls while play is stopped is used up
    // silently and another wall cannot report it later.
    isMissed_ = true;
    if (!Spawner::isSpawn || GameOver())
        return;
    AllAction::PlaySoundEvent.Invoke(SoundEffects::MissFruit);
    if (BladeSpawn::instance != nullptr)
        ++BladeSpawn::instance->lifeUpdate;
    if (SocketEventSender::instance != nullptr)
        AllAction::DataSendToServer.Invoke(SocketEventSender::instance->SendMissFruit(myIndex));
    // The life and the server report are already dealt with here; a fruit without a template only
    // goes without its marker.
    if (!missCross.IsSet())
        return;
    if (engine::SceneObject* marker = missCross.Instantiate(GetRuntime())) {
        const engine::Vec3 here = Object().WorldPosition();
        marker->SetName("MissCross");
        // Across, the marker follows the fruit; its height depends on the wall alone. A wall at y
        // = -6 puts it at -1.5.
        marker->transform.localPosition = {here.x, wall.WorldPosition().y + kMissCrossHeight, 0.0f};
        marker->transform.rotation = 0.0f;
    }
}

}  // namespace Kalvex
