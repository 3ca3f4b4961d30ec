/*
 * Turns the server's numbered batches into thrown objects and keeps track of them. CopyFruits must
 * run before a batch, since SpawnServerFruit looks kinds up by their position in storeFruits;
 * Throw then copies the template, places and launches the copy and files it in the fruit or bomb
 * list. DestroyAllThrown empties those lists, on a reset or when called directly. The reset hook
 * holds only while the component is enabled, while instance, isSpawn and the ray list are static
 * and so shared beyond one spawner.
 */
#include "Gameplay/Spawner.h"

#include <algorithm>
#include <cmath>

#include "Events/FruitKinds.h"
#include "Gameplay/BladeSpawn.h"
#include "Gameplay/Bomb.h"
#include "Gameplay/FruitController.h"
#include "Utility/AllAction.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "Spawner";

}  // namespace

void Spawner::OnWake() {
    instance = this;
    isSpawn = true;
}

void Spawner::OnStart() {
    // Short, fast arcs: stronger than normal gravity for every thrown body.
    engine::physics::PhysicsWorld::Of(GetRuntime()).SetGravity({0.0f, kGravity});
}

void Spawner::OnEnabled() {
    resetRegistration_.Attach(AllAction::ResetAll, [this] { ResetAllGame(); });
}

void Spawner::OnDisabled() { resetRegistration_.Detach(); }

void Spawner::OnDestroyed() {
    // The statics outlive the component, so their scene pointers are dropped here, unless a newer
    // spawner has taken over. Clearing the ray list destroys no ray.
    if (instance == this) {
        instance = nullptr;
        hitBomb = nullptr;
        allSpawnTriangle.clear();
    }
}

// The table holds the addresses of elements of fruitTemplates, so after that vector grows or is
// replaced this must run again. Names {A, X, B} with no template X give A = 0 and B = 1.
void Spawner::CopyFruits(const std::vector<std::string>& fruitNames) {
    storeFruits.clear();
    for (const std::string& name : fruitNames) {
        // A name no template carries adds nothing, so later kinds move down one.
        for (const engine::ObjectTemplate& fruitTemplate : fruitTemplates) {
            if (fruitTemplate.Name() == name)
                storeFruits.push_back(&fruitTemplate);
        }
    }
    engine::Log::Info(kLogName, std::to_string(storeFruits.size()) + " fruit kinds of " +
                                    std::to_string(fruitNames.size()) + " names");
}

void Spawner::SpawnServerFruit(const std::vector<std::int32_t>& fruitListIndex,
                               const std::vector<std::int32_t>& spawnIndex) {
    AllAction::PlaySoundEvent.Invoke(SoundEffects::ThrowFruit);
    // A player past the miss limit hears the batch go and sees nothing thrown.
    const BladeSpawn* blade = bladeSpawn != nullptr ? bladeSpawn : BladeSpawn::instance;
    // The test is strict: at exactly kMissLimit misses the batch is still thrown.
    if (blade != nullptr && blade->lifeUpdate > BladeSpawn::kMissLimit) {
        engine::Log::Info(kLogName, "Batch not thrown: " + std::to_string(blade->lifeUpdate) + " misses");
        return;
    }
    // Every object of a batch leaves in the same frame; the server spaces the batches.
    std::size_t thrown = 0;
    for (std::size_t i = 0; i < fruitListIndex.size(); ++i) {
        const std::int32_t kind = fruitListIndex[i];
        // A kind without a matching spawn point gets -1, which the test below rejects; surplus
        // points are ignored. With a table of three kinds and valid points, {0, 1, 3} throws two
        // and stops at the third.
        const std::int32_t point = i < spawnIndex.size() ? spawnIndex[i] : -1;
        if (kind < 0 || static_cast<std::size_t>(kind) >= storeFruits.size() || point < 0 ||
            static_cast<std::size_t>(point) >= spawnPoints.size()) {
            // Dropped from its first bad position on; what left already stays in play.
            engine::Log::Warning(kLogName, "Batch position " + std::to_string(i) + " names no kind or spawn point");
            break;
        }
        if (storeFruits[static_cast<std::size_t>(kind)]->Name() == kBombKind)
            AllAction::PlaySoundEvent.Invoke(SoundEffects::ThrowBomb);
        if (Throw(*storeFruits[static_cast<std::size_t>(kind)], *spawnPoints[static_cast<std::size_t>(point)]))
            ++thrown;
    }
    engine::Log::Info(kLogName, "Batch of " + std::to_string(fruitListIndex.size()) + " item(s), " +
                                    std::to_string(thrown) + " thrown");
}

engine::SceneObject* Spawner::Throw(const engine::ObjectTemplate& kind, engine::SceneObject& point) {
    engine::SceneObject* copy = kind.Instantiate(GetRuntime());
    if (copy == nullptr)
        return nullptr;
    copy->transform.localPosition = point.transform.localPosition;
    copy->transform.rotation = point.transform.rotation;
    // The search compares addresses, so kind must refer to the table's own template; a copy of it
    // would get the table's size as its number. A kind listed twice gets its first position.
    const std::int32_t number =
        static_cast<std::int32_t>(std::find(storeFruits.begin(), storeFruits.end(), &kind) - storeFruits.begin());
    if (auto* fruit = copy->GetComponent<FruitController>()) {
        fruit->fruitOrigin = &point;
        fruit->myIndex = number;
        spawnedFruitsList.push_back(copy);
    } else if (auto* bomb = copy->GetComponent<Bomb>()) {
        bomb->bombOrigin = &point;
        bomb->myIndex = number;
        spawnedBombList.push_back(copy);
    }
    // The very first throw of the scene carries further than the rest.
    if (firstCount > 0) {
        force = kFirstForce;
        // ResetAllGame does not set this back, so a new round in the same scene starts with an
        // ordinary throw.
        firstCount = 0;
    } else {
        // Both bounds are cut to whole numbers and both can be drawn, and the lower must not
        // exceed the upper: 9.8 to 12.5 would give 9, 10, 11 or 12.
        std::uniform_int_distribution<int> pick(static_cast<int>(minForce), static_cast<int>(maxForce));
        force = static_cast<float>(pick(random_));
    }
    if (auto* body = copy->GetComponent<engine::physics::PhysicsBody>()) {
        // Along the spawn point's up direction.
        const float radians = point.transform.rotation * 3.14159265f / 180.0f;
        // Rotation 0 gives (0, 1) and 30 degrees gives about (-0.5, 0.87), so a positive turn
        // leans the throw left; at force 10 the impulse is (-5, 8.7).
        const engine::Vec2 up{-std::sin(radians), std::cos(radians)};
        body->SetVelocity({0.0f, 0.0f});
        body->AddImpulse(up * force);
    }
    return copy;
}

void Spawner::DestroyAllThrown() {
    for (auto* list : {&spawnedFruitsList, &spawnedBombList}) {
        for (engine::SceneObject* object : *list) {
            if (object != nullptr && !object->IsDestroyed())
                object->Destroy();
        }
        list->clear();
    }
}

void Spawner::ActiveTempCol() {
    if (tempCol != nullptr)
        tempCol->SetActive(true);
}

// Passing false switches the blade off and true switches it on again, whatever the method's name
// suggests.
void Spawner::StopBladeSlice(bool isActive) {
    if (BladeSpawn* blade = bladeSpawn != nullptr ? bladeSpawn : BladeSpawn::instance)
        blade->SetEnabled(isActive);
}

void Spawner::ResetAllGame() {
    if (tempCol != nullptr)
        tempCol->SetActive(false);
    isSpawn = true;
    // Both lists must hold something; otherwise the next fresh sign-up clears them.
    if (!spawnedFruitsList.empty() && !spawnedBombList.empty())
        DestroyAllThrown();
}

}  // namespace Kalvex
