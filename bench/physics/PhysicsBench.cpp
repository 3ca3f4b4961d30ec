// One physics step of a busy fruit screen: 40 thrown, spinning trigger bodies,
// a blade (a kinematic trigger) sweeping through them and the bottom wall
// that they fall into, thrown again as they leave. Goal: well under 1 ms, so
// that a frame's physics and engine update stay within 2 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::physics::PhysicsBody;

constexpr int kThrown = 40;
constexpr float kThrowFrom = -9.0f;
constexpr float kStep = 0.02f;

void StepABusyScreen(benchmark::State& state) {
    engine::Runtime runtime;
    auto& world = engine::physics::PhysicsWorld::Of(runtime);
    world.SetGravity({0.0f, -35.0f});
    engine::SceneObject& wall = runtime.CreateObject("DownCol");
    wall.transform.localPosition = {0.0f, -10.0f, 0.0f};
    wall.AddComponent<engine::physics::BoxCollider>(engine::Vec2{20.0f, 1.0f}).SetTrigger(true);

    std::minstd_rand random(7);
    std::uniform_real_distribution<float> across(-4.0f, 4.0f);
    std::uniform_real_distribution<float> impulse(27.0f, 30.0f);
    std::vector<PhysicsBody*> thrown;
    for (int i = 0; i < kThrown; ++i) {
        engine::SceneObject& fruit = runtime.CreateObject("Fruit");
        fruit.transform.localPosition = {across(random), kThrowFrom - static_cast<float>(i % 10), 0.0f};
        auto& body = fruit.AddComponent<PhysicsBody>();
        fruit.AddComponent<engine::physics::CircleCollider>(0.6f).SetTrigger(true);
        body.AddImpulse({across(random) * 0.5f, impulse(random)});
        thrown.push_back(&body);
    }
    engine::SceneObject& blade = runtime.CreateObject("Blade");
    auto& bladeBody = blade.AddComponent<PhysicsBody>(engine::physics::BodyType::Kinematic);
    blade.AddComponent<engine::physics::CircleCollider>(0.3f).SetTrigger(true);

    float t = 0.0f;
    for (auto _ : state) {
        t += kStep;
        bladeBody.MoveTo({4.0f * std::sin(3.0f * t), 3.0f * std::cos(2.0f * t)});
        for (PhysicsBody* body : thrown) {
            body->AddTorque(7.0f);
            engine::SceneObject& fruit = body->Object();
            if (fruit.WorldPosition().y < kThrowFrom - 12.0f) {
                fruit.transform.localPosition = {across(random), kThrowFrom, 0.0f};
                body->SetVelocity({0.0f, 0.0f});
                body->AddImpulse({across(random) * 0.5f, impulse(random)});
            }
        }
        world.Step(kStep);
    }
    state.SetItemsProcessed(state.iterations() * kThrown);
}
BENCHMARK(StepABusyScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
