#pragma once
// A runtime on the virtual clock with its physics world set as the fruit
// scene sets it: world units in metres, gravity -35 m/s².

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics::testing {

inline constexpr Vec2 kFruitGravity{0.0f, -35.0f};

// Counts the trigger enters its object hears, by the other object's name.
class EnterRecorder : public Component {
public:
    std::vector<std::string> heard;

protected:
    void OnTriggerEnter(SceneObject& other) override { heard.push_back(other.Name()); }
};

class PhysicsScene {
public:
    PhysicsScene() { World().SetGravity(kFruitGravity); }

    Runtime& GetRuntime() { return runtime_; }
    PhysicsWorld& World() { return PhysicsWorld::Of(runtime_); }
    double FixedStep() const { return runtime_.GetTime().FixedStep(); }

    SceneObject& Place(const std::string& name, Vec2 position) {
        SceneObject& object = runtime_.CreateObject(name);
        object.transform.localPosition = {position.x, position.y, 0.0f};
        return object;
    }

private:
    Runtime runtime_{ClockMode::Virtual};
};

}  // namespace engine::physics::testing
