#pragma once
// Freezing and releasing a thrown object as a whole: the fruit or bomb and
// every body under it (the halves of a cut fruit fly on bodies of their own).
// A frozen body holds its place and turn and keeps its motion aside; the
// release gives every body back exactly the motion it had, so a throw that a
// pause stopped carries on as if the pause had not been. Main thread only.

namespace engine {
class SceneObject;
}

namespace Kalvex {

class ThrownBodies {
public:
    static void Freeze(engine::SceneObject& thrown);
    static void Release(engine::SceneObject& thrown);
    // Whether every body of the object is frozen (false when it has none).
    static bool IsFrozen(const engine::SceneObject& thrown);
};

}  // namespace Kalvex
