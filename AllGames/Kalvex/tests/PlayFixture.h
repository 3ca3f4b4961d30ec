#pragma once
// The fruit scene in play on the virtual clock, as the count-down leaves it:
// the gameplay panel up, the blade live and shown, every kind known. Real
// touches go through the engine's input and real Box2D bodies meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Events/FruitKinds.h"
#include "Gameplay/BladeSpawn.h"
#include "KalvexSceneFixture.h"
#include "Utility/AllAction.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/OrthographicCamera.h"
#include "engine/ui/ScreenView.h"

namespace Kalvex::testing {

using engine::Vec2;

// The game's own frame rate, so that 0.39 s and 0.41 s fall on whole frames.
constexpr double kFrame = 0.01;
constexpr int kFinger = engine::Input::kMouseFingerId;
constexpr double kPhysicsStep = engine::Time::kDefaultFixedStep;

class PlayFixture : public ::testing::Test {
protected:
    PlayFixture() {
        scene.device.SetNetworkReachable(false);
        scene.Configure(1);
        scene.runtime.SetFrameStep(kFrame);
        scene.Build();
        sendId_ = AllAction::DataSendToServer.Add([this](const std::string& text) { sent.push_back(text); });
        soundId_ = AllAction::PlaySoundEvent.Add([this](SoundEffects sound) {
            if (sound == SoundEffects::Blade)
                ++swishes;
        });
        scene.Thrower().CopyFruits(std::vector<std::string>(kFruitKinds.begin(), kFruitKinds.end()));
        // Play as the count-down leaves it: the gameplay panel up, the blade live and shown.
        scene.Ui().OnlyOnePanelOn(GamePanels::Gameplay);
        scene.Ui().isBladeShow = true;
        Blade().isBlade = true;
    }
    ~PlayFixture() override {
        AllAction::DataSendToServer.Remove(sendId_);
        AllAction::PlaySoundEvent.Remove(soundId_);
    }

    BladeSpawn& Blade() { return *BladeSpawn::instance; }
    engine::Input& Fingers() { return scene.runtime.GetInput(); }

    // A world point as a touch reports it (canvas units).
    Vec2 TouchAt(Vec2 world) {
        const auto screen = scene.device.ScreenSize();
        const auto* scaler = scene.runtime.FindComponents<engine::ui::CanvasScaler>(false).at(0);
        const auto view = engine::ui::ScreenView::For(screen, scaler->ScaleFactor(screen));
        return view.ScreenToCanvas(BladeSpawn::cam->WorldToScreen(view).Apply(world));
    }

    // Throws one fruit of each kind number, and holds them where they are.
    std::vector<engine::SceneObject*> Throw(const std::vector<std::int32_t>& kinds) {
        std::vector<std::int32_t> points;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            points.push_back(static_cast<std::int32_t>(i) % kSpawnPointCount);
        scene.Thrower().SpawnServerFruit(kinds, points);
        scene.Run(0.3);  // up on the screen
        std::vector<engine::SceneObject*> thrown = scene.Thrower().spawnedFruitsList;
        for (engine::SceneObject* fruit : thrown)
            fruit->GetComponent<engine::physics::PhysicsBody>()->Freeze();
        return thrown;
    }

    Vec2 WorldOf(const engine::SceneObject& object) {
        const auto p = object.WorldPosition();
        return {p.x, p.y};
    }

    // A stroke of straight moves, one a frame, from `from` to `to`.
    void Swipe(Vec2 from, Vec2 to, int moves) {
        Fingers().FingerDown(kFinger, TouchAt(from));
        scene.runtime.Step();
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            Fingers().FingerMove(kFinger, TouchAt({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
            scene.runtime.Step();
        }
        scene.Run(kPhysicsStep * 2);  // the finger lifts a moment later
        Fingers().FingerUp(kFinger, TouchAt(to));
        scene.runtime.Step();
    }

    // A finger down and resting, so that its blade and touch record exist.
    engine::SceneObject& PutFingerDown(Vec2 world) {
        Fingers().FingerDown(kFinger, TouchAt(world));
        scene.runtime.Step();
        return *Blade().touches.at(0).blade;
    }

    KalvexSceneFixture scene;
    std::vector<std::string> sent;
    int swishes = 0;

private:
    GameCommon::CallbackList<const std::string&>::Id sendId_ = 0;
    GameCommon::CallbackList<SoundEffects>::Id soundId_ = 0;
};

}  // namespace Kalvex::testing
