// The thrown objects of the fruit scene: one template per kind the server
// names (a fruit whole, its two halves, its juice and cut sound; the bomb
// with its fuse), the miss marker and the explosion ray.
#include <cmath>

#include "Events/FruitFlight.h"
#include "Events/FruitKinds.h"
#include "Gameplay/Bomb.h"
#include "Gameplay/FruitArt.h"
#include "Gameplay/FruitController.h"
#include "Gameplay/KalvexArt.h"
#include "Gameplay/KalvexSceneParts.h"
#include "Gameplay/SlicedFruit.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/TimedRemoval.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Picture.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/WorldSprite.h"

namespace Kalvex {

namespace {

namespace audio = engine::audio;

constexpr std::string_view kFruitTag = "Fruit";
// A thrown object's size and the reach of its trigger, in world units (metres).
constexpr float kThrownSize = 1.7f;
constexpr float kThrownRadius = 0.7f;
constexpr int kThrownPixels = 128;
// A half's picture is the whole square with the half-disc below its straight
// cut, which lies this share of the size above the picture's centre; the
// halves stand that far out to each side, so that their cuts meet.
constexpr float kHalfCutOffset = 0.2f;
constexpr float kHalfRadius = 0.45f;
constexpr float kHalfTurnDegrees = 90.0f;
// Juice: a quick burst of drops that fly out and fall (world units).
constexpr int kJuiceDrops = 30;
constexpr int kDropPixels = 24;
constexpr float kJuiceMinSpeed = 2.0f;
constexpr float kJuiceMaxSpeed = 7.5f;
constexpr engine::Vec2 kJuiceGravity{0.0f, -22.0f};
constexpr float kJuiceStartSize = 0.5f;
constexpr float kJuiceEndSize = 0.06f;
// The miss marker and the explosion ray (world units).
constexpr float kMissCrossSize = 1.1f;
constexpr int kMissCrossPixels = 72;
constexpr engine::Vec2 kRaySize{12.0f, 2.4f};
constexpr engine::render::PixelSize kRayPixels{320, 64};

std::shared_ptr<audio::AudioClip> SliceClip() {
    static const auto clip = [] {
        // A wet swish: a falling noise burst over a low thump.
        const audio::Signal parts[] = {
            audio::AudioSynth::Noise(0.14, {0.002, 0.04, 0.3, 0.08}, 0.35f, 7),
            audio::AudioSynth::Sweep(260.0, 90.0, 0.12, audio::Waveform::Sine, {0.002, 0.03, 0.4, 0.06}, 0.45f),
        };
        return audio::AudioSynth::ToClip("FruitCut", audio::AudioSynth::Mix(parts));
    }();
    return clip;
}

std::shared_ptr<audio::AudioClip> FuseClip() {
    static const auto clip = [] {
        return audio::AudioSynth::ToClip("BombFuse", audio::AudioSynth::Noise(0.5, {0.01, 0.05, 0.8, 0.05}, 0.12f, 3));
    }();
    return clip;
}

engine::ui::WorldSprite& AddSprite(engine::SceneObject& object, std::shared_ptr<engine::render::Picture> picture,
                                   engine::Vec2 size) {
    auto& sprite = object.AddComponent<engine::ui::WorldSprite>();
    sprite.SetPicture(std::move(picture));
    sprite.SetSize(size);
    return sprite;
}

engine::ObjectTemplate MissCrossTemplate() {
    const auto picture = DrawnOnce("MissCross", [] { return KalvexArt::MissMark(kMissCrossPixels, true); });
    return engine::ObjectTemplate("MissCross", [picture](engine::SceneObject& copy) {
        AddSprite(copy, picture, {kMissCrossSize, kMissCrossSize});
        copy.AddComponent<TimedRemoval>(FruitController::kMissCrossSeconds);
    });
}

void AddHalf(engine::SceneObject& sliced, std::string name, float side,
             const std::shared_ptr<engine::render::Picture>& picture) {
    auto& half = sliced.CreateChild(std::move(name));
    half.transform.localPosition = {side * kThrownSize * kHalfCutOffset, 0.0f, 0.0f};
    // The straight cut faces the other half.
    half.transform.rotation = -side * kHalfTurnDegrees;
    AddSprite(half, picture, {kThrownSize, kThrownSize});
    half.AddComponent<engine::physics::PhysicsBody>().SetMass(kThrownBodyMass);
    half.AddComponent<engine::physics::CircleCollider>(kHalfRadius).SetTrigger(true);
    half.AddComponent<SlicedFruit>();
}

void BuildFruit(engine::SceneObject& copy, std::string_view kind, const engine::ObjectTemplate& missCross) {
    const auto whole = DrawnOnce("Whole" + std::string(kind), [kind] { return FruitArt::Whole(kind, kThrownPixels); });
    const auto half = DrawnOnce("Half" + std::string(kind), [kind] { return FruitArt::Half(kind, kThrownPixels); });
    const auto drop = DrawnOnce("JuiceDrop", [] { return FruitArt::Drop(kDropPixels); });
    copy.SetTag(std::string(kFruitTag));
    copy.AddComponent<engine::physics::PhysicsBody>().SetMass(kThrownBodyMass);
    copy.AddComponent<engine::physics::CircleCollider>(kThrownRadius).SetTrigger(true);
    auto& fruit = copy.AddComponent<FruitController>();
    fruit.color = FruitArt::Juice(kind);
    fruit.missCross = missCross;

    fruit.wholeFruit = &copy.CreateChild("WholeFruit");
    AddSprite(*fruit.wholeFruit, whole, {kThrownSize, kThrownSize});

    fruit.slicedFruit = &copy.CreateChild("SlicedFruit");
    AddHalf(*fruit.slicedFruit, "LeftHalf", -1.0f, half);
    AddHalf(*fruit.slicedFruit, "RightHalf", 1.0f, half);
    fruit.slicedFruit->SetActive(false);

    auto& juice = copy.CreateChild("Juice").AddComponent<engine::ui::ParticleEffect>();
    juice.SetPicture(drop);
    engine::ui::ParticleSettings& drops = juice.settings;
    drops.burst = kJuiceDrops;
    drops.minLifetime = 0.35f;
    drops.maxLifetime = 0.75f;
    drops.minSpeed = kJuiceMinSpeed;
    drops.maxSpeed = kJuiceMaxSpeed;
    drops.gravity = kJuiceGravity;
    drops.startSize = kJuiceStartSize;
    drops.endSize = kJuiceEndSize;
    drops.startColor = fruit.color;
    drops.endColor = engine::render::WithAlpha(fruit.color, 0.0f);
    drops.spinDegreesPerSecond = 0.0f;
    fruit.juice = &juice;

    fruit.fruitCutSoundEffect = SliceClip();
}

void BuildBomb(engine::SceneObject& copy) {
    const auto whole = DrawnOnce("WholeBomb", [] { return FruitArt::Whole(kBombKind, kThrownPixels); });
    auto& bomb = copy.AddComponent<Bomb>();
    bomb.rb = &copy.AddComponent<engine::physics::PhysicsBody>();
    bomb.rb->SetMass(kThrownBodyMass);
    bomb.collider = &copy.AddComponent<engine::physics::CircleCollider>(kThrownRadius);
    bomb.collider->SetTrigger(true);
    AddSprite(copy, whole, {kThrownSize, kThrownSize});
    // The fuse hisses from the throw until the bomb leaves or is struck.
    bomb.fuse = &copy.AddComponent<audio::AudioSource>();
    bomb.fuse->SetClip(FuseClip());
    bomb.fuse->SetLoop(true);
    bomb.fuse->SetPlayOnStart(true);
}

engine::ObjectTemplate RayTemplate() {
    const auto picture =
        DrawnOnce("ExplosionRay", [] { return FruitArt::ExplosionRay(kRayPixels.width, kRayPixels.height); });
    return engine::ObjectTemplate("Triangle", [picture](engine::SceneObject& copy) {
        // The ray's narrow end is at its object, the bomb: the picture lies beside it.
        auto& beam = copy.CreateChild("Beam");
        beam.transform.localPosition = {kRaySize.x * 0.5f, 0.0f, 0.0f};
        AddSprite(beam, picture, kRaySize);
    });
}

}  // namespace

void AddThrownTemplates(KalvexSceneParts& parts) {
    Spawner& spawner = *parts.spawner;
    const engine::ObjectTemplate missCross = MissCrossTemplate();
    for (const std::string_view kind : kFruitKinds) {
        const bool bomb = kind == kBombKind;
        spawner.fruitTemplates.emplace_back(std::string(kind), [bomb, kind, missCross](engine::SceneObject& copy) {
            if (bomb) {
                BuildBomb(copy);
            } else {
                BuildFruit(copy, kind, missCross);
            }
        });
    }
    spawner.triangleTemplate = RayTemplate();
}

}  // namespace Kalvex
