#pragma once
// The spawner keeps the table of fruit kinds that the server's numbers refer
// to and the lists of thrown fruits and bombs that the rest of the game
// freezes, releases, counts and destroys. The server decides what is thrown
// and from where: without its batches nothing is thrown.

#include <cstdint>
#include <random>
#include <vector>

#include "Events/FruitFlight.h"
#include "Utility/Hook.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"

namespace engine {
class SceneObject;
}

namespace Kalvex {

class Spawner : public engine::Component {
public:
    // How things fly is one definition with the server, which must know how long a throw can stay up.
    static constexpr float kFirstForce = kFirstThrowImpulse;
    static constexpr float kGravity = -kFruitGravity;

    static inline Spawner* instance = nullptr;
    // Play is live: misses count only while it holds.
    static inline bool isSpawn = true;

    // --- scene settings ---
    // Every throwable kind, each named as the server names it.
    std::vector<engine::ObjectTemplate> fruitTemplates;
    // Below the play area; a throw leaves along the point's up direction.
    std::vector<engine::SceneObject*> spawnPoints;
    // A collider along the bottom edge, switched on while a bomb explodes.
    engine::SceneObject* tempCol = nullptr;

    float minForce = kMinThrowImpulse;
    float maxForce = kMaxThrowImpulse;

    // --- state ---
    // 1 until the scene's first throw, then 0.
    int firstCount = 1;
    float force = 0.0f;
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
    void ResetAllGame();

protected:
    void OnWake() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    engine::SceneObject* Throw(const engine::ObjectTemplate& kind, engine::SceneObject& point);
    HookRegistration<> resetRegistration_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace Kalvex
