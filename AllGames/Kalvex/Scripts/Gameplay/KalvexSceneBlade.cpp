// The touch blade of the fruit scene: its collector and its template.
#include "Gameplay/BladeSlice.h"
#include "Gameplay/BladeSpawn.h"
#include "Gameplay/KalvexAutoPlayer.h"
#include "Gameplay/KalvexSceneParts.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/TrailRenderer.h"

namespace Kalvex {

namespace {

// World units (metres): the tip's reach, and the trails' widths at their heads.
constexpr float kTipRadius = 0.3f;
constexpr float kGlowWidth = 0.62f;
constexpr float kCoreWidth = 0.2f;
// A swipe leaves a short streak: the glow fades a little after the bright core.
constexpr double kGlowLifetime = 0.2;
constexpr double kCoreLifetime = 0.13;
// Samples closer than this add no point: smooth curves without piles.
constexpr float kTrailStep = 0.04f;
constexpr engine::Color kGlowHead{0.55f, 0.85f, 1.0f, 0.55f};
constexpr engine::Color kGlowTail{0.35f, 0.6f, 1.0f, 0.0f};
constexpr engine::Color kCoreHead{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kCoreTail{0.9f, 0.97f, 1.0f, 0.0f};

engine::ui::TrailRenderer& AddTrail(engine::SceneObject& blade, std::string name, float width, double lifetime,
                                    engine::Color head, engine::Color tail) {
    auto& trail = blade.CreateChild(std::move(name)).AddComponent<engine::ui::TrailRenderer>();
    trail.SetWidth(width, 0.0f);
    trail.SetLifetime(lifetime);
    trail.SetColors(head, tail);
    trail.SetMinStep(kTrailStep);
    return trail;
}

}  // namespace

void BuildBlade(KalvexSceneParts& parts, engine::SceneObject& systems) {
    auto& blade = systems.AddComponent<BladeSpawn>();
    parts.blade = &blade;
    blade.uiManager = parts.ui;
    blade.spawner = parts.spawner;
    blade.bladeTrailTemplate = engine::ObjectTemplate("Blade", [](engine::SceneObject& copy) {
        auto& slice = copy.AddComponent<BladeSlice>();
        // Moved only as the finger says; it meets fruits as a trigger and pushes nothing.
        slice.body = &copy.AddComponent<engine::physics::PhysicsBody>(engine::physics::BodyType::Kinematic);
        slice.bladeCol = &copy.AddComponent<engine::physics::CircleCollider>(kTipRadius);
        slice.bladeCol->SetTrigger(true);
        slice.bladeBoxCol = &copy.AddComponent<engine::physics::BoxCollider>(
            engine::Vec2{BladeSlice::kEdgeLength, BladeSlice::kEdgeThickness});
        slice.bladeBoxCol->SetOffset({-BladeSlice::kEdgeLength * 0.5f, 0.0f});
        slice.bladeBoxCol->SetTrigger(true);
        slice.bladeTrail = &AddTrail(copy, "BladeTrail", kGlowWidth, kGlowLifetime, kGlowHead, kGlowTail);
        slice.bladeChild = &AddTrail(copy, "BladeChild", kCoreWidth, kCoreLifetime, kCoreHead, kCoreTail);
    });
}

void AddAutoPlayer(KalvexSceneParts& parts, engine::SceneObject& systems) {
    auto& player = systems.CreateChild("AutoPlayer").AddComponent<KalvexAutoPlayer>();
    player.uiManager = parts.ui;
}

}  // namespace Kalvex
