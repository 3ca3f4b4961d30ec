// Trigger enters, and bodies that go with their objects.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine::physics {
namespace {

using testing::EnterRecorder;
using testing::PhysicsScene;

// A still fruit in the middle of the screen: a dynamic trigger disc that does not fall.
SceneObject& AddFruit(PhysicsScene& scene, Vec2 at) {
    SceneObject& fruit = scene.Place("Fruit", at);
    fruit.AddComponent<PhysicsBody>().SetGravityScale(0.0f);
    fruit.AddComponent<CircleCollider>(0.5f).SetTrigger(true);
    fruit.AddComponent<EnterRecorder>();
    return fruit;
}

// A blade: a kinematic trigger disc that follows a point.
SceneObject& AddBlade(PhysicsScene& scene, Vec2 at) {
    SceneObject& blade = scene.Place("Blade", at);
    blade.AddComponent<PhysicsBody>(BodyType::Kinematic);
    blade.AddComponent<CircleCollider>(0.2f).SetTrigger(true);
    blade.AddComponent<EnterRecorder>();
    return blade;
}

std::size_t Heard(SceneObject& object) { return object.GetComponent<EnterRecorder>()->heard.size(); }

TEST(Trigger, AnEnterIsHeardOnceByBothSidesForEachStartOfAnOverlap) {
    PhysicsScene scene;
    SceneObject& fruit = AddFruit(scene, {0.0f, 0.0f});
    SceneObject& blade = AddBlade(scene, {-3.0f, 0.0f});
    auto& moving = *blade.GetComponent<PhysicsBody>();
    const auto sweepTo = [&](float x) {
        moving.MoveTo({x, 0.0f});
        scene.GetRuntime().Run(0.1);
    };
    sweepTo(-0.2f);  // into the fruit
    EXPECT_EQ(Heard(fruit), 1u);
    EXPECT_EQ(Heard(blade), 1u);
    EXPECT_EQ(fruit.GetComponent<EnterRecorder>()->heard.front(), "Blade");
    EXPECT_EQ(blade.GetComponent<EnterRecorder>()->heard.front(), "Fruit");
    sweepTo(0.2f);  // still inside: no new enter
    scene.GetRuntime().Run(1.0);
    EXPECT_EQ(Heard(fruit), 1u);
    sweepTo(3.0f);  // out
    sweepTo(0.0f);  // and in again
    EXPECT_EQ(Heard(fruit), 2u);
    EXPECT_EQ(Heard(blade), 2u);
    EXPECT_NEAR(blade.WorldPosition().x, 0.0f, 1e-4f);  // the blade stops where it was sent
}

TEST(Trigger, WhatMeetsWhat) {
    struct Case {
        const char* name;
        BodyType fallerType;
        bool fallerTrigger;
        bool wallTrigger;
        std::size_t enters;  // heard by the wall
    };
    const Case cases[] = {
        {"solid faller through a trigger wall", BodyType::Dynamic, false, true, 1},
        {"trigger faller through a trigger wall", BodyType::Dynamic, true, true, 1},
        {"trigger faller onto a solid wall", BodyType::Dynamic, true, false, 1},
        {"solid faller onto a solid wall: a touch, not a trigger", BodyType::Dynamic, false, false, 0},
        {"kinematic against static: neither is dynamic", BodyType::Kinematic, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        // A wall with no body of its own, below the faller, as the screen's bottom border.
        SceneObject& wall = scene.Place("DownCol", {0.0f, -5.0f});
        wall.AddComponent<BoxCollider>(Vec2{20.0f, 1.0f}).SetTrigger(c.wallTrigger);
        wall.AddComponent<EnterRecorder>();
        SceneObject& faller = scene.Place("Faller", {0.0f, 0.0f});
        auto& body = faller.AddComponent<PhysicsBody>(c.fallerType);
        faller.AddComponent<CircleCollider>(0.5f).SetTrigger(c.fallerTrigger);
        if (c.fallerType == BodyType::Kinematic)
            body.MoveTo({0.0f, -5.0f});
        scene.GetRuntime().Run(2.0);
        EXPECT_EQ(Heard(wall), c.enters);
    }
}

TEST(Trigger, AHookThatDestroysTheOtherSideEndsItsEntersAndItsBody) {
    // The bottom wall removes whatever reaches it, as the fruit game's does.
    class Remover : public Component {
    protected:
        void OnTriggerEnter(SceneObject& other) override { other.Destroy(); }
    };
    PhysicsScene scene;
    SceneObject& wall = scene.Place("DownCol", {0.0f, -3.0f});
    wall.AddComponent<BoxCollider>(Vec2{20.0f, 1.0f}).SetTrigger(true);
    wall.AddComponent<Remover>();
    wall.AddComponent<EnterRecorder>();
    for (int i = 0; i < 5; ++i) {
        SceneObject& fruit = scene.Place("Fruit", {static_cast<float>(i) - 2.0f, 0.0f});
        fruit.AddComponent<PhysicsBody>();
        fruit.AddComponent<CircleCollider>(0.4f).SetTrigger(true);
        fruit.AddComponent<EnterRecorder>();  // would be told after the wall destroyed it
    }
    EXPECT_EQ(scene.World().BodyCount(), 5u);  // the wall's shape joins at the first step
    scene.GetRuntime().Run(2.0);
    EXPECT_EQ(Heard(wall), 5u);
    EXPECT_EQ(scene.World().BodyCount(), 1u);  // the wall's own
    EXPECT_EQ(scene.GetRuntime().FindObject("Fruit"), nullptr);
}

TEST(Trigger, BodiesGoWithTheirObjectsAndComeBackAtRest) {
    PhysicsScene scene;
    SceneObject& fruit = AddFruit(scene, {0.0f, 0.0f});
    auto& body = *fruit.GetComponent<PhysicsBody>();
    body.SetVelocity({4.0f, 0.0f});
    scene.GetRuntime().Run(0.5);
    EXPECT_EQ(scene.World().BodyCount(), 1u);

    fruit.SetActive(false);
    EXPECT_EQ(scene.World().BodyCount(), 0u);
    fruit.transform.localPosition = {2.0f, 2.0f, 0.0f};
    fruit.SetActive(true);
    EXPECT_EQ(scene.World().BodyCount(), 1u);
    scene.GetRuntime().Run(0.5);
    EXPECT_EQ(body.Velocity(), (Vec2{0.0f, 0.0f}));
    EXPECT_NEAR(fruit.WorldPosition().x, 2.0f, 1e-4f);

    // A blade that enters after the fruit came back is heard once.
    SceneObject& blade = AddBlade(scene, {2.0f, 0.0f});
    blade.GetComponent<PhysicsBody>()->MoveTo({2.0f, 2.0f});
    scene.GetRuntime().Run(0.2);
    EXPECT_EQ(Heard(fruit), 1u);

    fruit.Destroy();
    EXPECT_EQ(scene.World().BodyCount(), 1u);  // the blade's
    scene.GetRuntime().Run(0.2);               // its memory goes at the frame's end
    blade.Destroy();
    scene.GetRuntime().Step();
    EXPECT_EQ(scene.World().BodyCount(), 0u);
}

TEST(Trigger, ASceneLoadTakesItsBodiesAway) {
    PhysicsScene scene;
    scene.GetRuntime().RegisterScene("Fruits", [](Scene& built) {
        for (int i = 0; i < 3; ++i) {
            SceneObject& fruit = built.CreateObject("Fruit");
            fruit.AddComponent<PhysicsBody>();
            fruit.AddComponent<CircleCollider>(0.5f);
        }
        built.CreateObject("Wall").AddComponent<BoxCollider>(Vec2{10.0f, 1.0f});
    });
    scene.GetRuntime().RegisterScene("Empty", [](Scene&) {});
    ASSERT_TRUE(scene.GetRuntime().LoadScene("Fruits"));
    scene.GetRuntime().Run(0.1);  // the wall's shape joins at the first step
    EXPECT_EQ(scene.World().BodyCount(), 4u);
    ASSERT_TRUE(scene.GetRuntime().LoadScene("Empty"));
    scene.GetRuntime().Step();
    EXPECT_EQ(scene.World().BodyCount(), 0u);
}

TEST(Trigger, AColliderOnAChildBelongsToItsParentsBody) {
    PhysicsScene scene;
    SceneObject& bomb = scene.Place("Bomb", {0.0f, 0.0f});
    auto& body = bomb.AddComponent<PhysicsBody>();
    bomb.AddComponent<EnterRecorder>();
    body.SetGravityScale(0.0f);
    SceneObject& fuse = bomb.CreateChild("Fuse");
    fuse.transform.localPosition = {0.0f, 1.0f, 0.0f};
    fuse.AddComponent<CircleCollider>(0.2f).SetTrigger(true);
    fuse.AddComponent<EnterRecorder>();
    body.SetVelocity({0.0f, 1.0f});
    scene.GetRuntime().Run(0.5);
    EXPECT_EQ(scene.World().BodyCount(), 1u);  // no static body of its own
    // The blade waits where the fuse will be once the bomb has climbed a metre.
    SceneObject& blade = AddBlade(scene, {0.0f, 2.6f});
    scene.GetRuntime().Run(0.3);
    EXPECT_EQ(Heard(fuse), 0u);
    scene.GetRuntime().Run(0.5);
    EXPECT_EQ(Heard(fuse), 1u);
    EXPECT_EQ(Heard(bomb), 1u);  // the body's object hears what its shapes meet
    EXPECT_EQ(Heard(blade), 1u);
    EXPECT_EQ(blade.GetComponent<EnterRecorder>()->heard.front(), "Fuse");
}

}  // namespace
}  // namespace engine::physics
