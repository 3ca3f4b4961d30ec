#pragma once
// The spawner keeps the table of fruit kinds that the server's numbers refer
// to and the lists of thrown fruits and bombs that the rest of the game
// freezes, releases, counts and destroys. The server decides what is thrown
// and from where: without its batches nothing is thrown.

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "Events/FruitFlight.h"
#include "Utility/Hook.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace engine {
class SceneObject;
}

namespace Kalvex {

class BladeSpawn;

class Spawner : public engine::Component {
public:
    // How things fly is one definition with the server, which must know how long a throw can stay up.
    static constexpr float kFirstForce = kFirstThrowImpulse;
    static constexpr float kGravity = -kFruitGravity;

    static inline Spawner* instance = nullptr;
    // Play is live: misses count only while it holds.
    static inline bool isSpawn = true;
    // The bomb struck last, and the rays of its explosion.
    static inline engine::SceneObject* hitBomb = nullptr;
    static inline std::vector<engine::SceneObject*> allSpawnTriangle;

    // The explosion: the camera shakes, then a ray appears every few hundredths
    // of a second, ten or eleven in all, each at one of the candidate angles.
    static constexpr double kShakeSeconds = 2.0;
    // World units: the view jolts by up to this much, fading out.
    static constexpr float kShakeStrength = 0.35f;
    static constexpr int kShakeVibrato = 40;
    static constexpr double kRaysDelaySeconds = 0.3;
    static constexpr int kMinRays = 10;
    static constexpr int kMaxRays = 11;
    static constexpr int kRayAngleStep = -20;
    static constexpr int kRayAngleCount = 20;
    static constexpr float kRayMinOpacity = 0.3f;
    static constexpr float kRayMaxOpacity = 0.6f;
    static constexpr double kRayMinFadeSeconds = 0.5;
    static constexpr double kRayMaxFadeSeconds = 0.8;
    static constexpr double kRayMinGapSeconds = 0.03;
    static constexpr double kRayMaxGapSeconds = 0.1;
    static constexpr double kRayLifeSeconds = 4.0;

    // --- scene settings ---
    // Every throwable kind, each named as the server names it.
    std::vector<engine::ObjectTemplate> fruitTemplates;
    // Below the play area; a throw leaves along the point's up direction.
    std::vector<engine::SceneObject*> spawnPoints;
    // A collider along the bottom edge, switched on while a bomb explodes.
    engine::SceneObject* tempCol = nullptr;
    // One explosion ray, and the camera the explosion shakes.
    engine::ObjectTemplate triangleTemplate;
    engine::SceneObject* cam = nullptr;
    BladeSpawn* bladeSpawn = nullptr;
    // The interface's bomb flash, started when the rays are done
    // (UIManager::SplashScreenAnimation); nothing when unset.
    std::function<void()> bombFlash;

    float minForce = kMinThrowImpulse;
    float maxForce = kMaxThrowImpulse;

    // --- state ---
    // 1 until the scene's first throw, then 0.
    int firstCount = 1;
    float force = 0.0f;
    // Candidate ray angles in degrees (each explosion appends the same twenty).
    std::vector<std::int32_t> angles;
    // The kinds table: position = the number the server and the client use.
    std::vector<const engine::ObjectTemplate*> storeFruits;
    std::vector<engine::SceneObject*> spawnedFruitsList;
    std::vector<engine::SceneObject*> spawnedBombList;

    // Rebuilds the kinds table from a "DEFAULT_FRUITS" list.
    void CopyFruits(const std::vector<std::string>& fruitNames);
    // One batch: the kinds and spawn points are parallel lists.
    void SpawnServerFruit(const std::vector<std::int32_t>& fruitListIndex, const std::vector<std::int32_t>& spawnIndex);
    // Destroys every thrown object and empties both lists (a fresh sign-up).
    void DestroyAllThrown();
    // The explosion routine, run on the struck bomb.
    engine::Routine SpawnTriangle(engine::Vec3 bombPos);
    void ActiveTempCol();
    // Turns the blade's input on or off.
    void StopBladeSlice(bool isActive);
    void ResetAllGame();

protected:
    void OnWake() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    engine::SceneObject* Throw(const engine::ObjectTemplate& kind, engine::SceneObject& point);
    void SpawnRay(engine::Vec3 bombPos);
    float Between(float low, float high);
    HookRegistration<> resetRegistration_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace Kalvex
