#include "Gameplay/Spawner.h"

#include "Utility/AllAction.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "Spawner";

}  // namespace

void Spawner::OnWake() {
    instance = this;
    isSpawn = true;
}

void Spawner::OnEnabled() {
    resetRegistration_.Attach(AllAction::ResetAll, [this] { ResetAllGame(); });
}

void Spawner::OnDisabled() { resetRegistration_.Detach(); }

void Spawner::OnDestroyed() {
    if (instance == this)
        instance = nullptr;
}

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
    // The throw itself (bodies and impulses) comes with the physics; the batch
    // is checked against the kinds table and the spawn points already.
    std::size_t valid = 0;
    while (valid < fruitListIndex.size() && valid < spawnIndex.size()) {
        const std::int32_t kind = fruitListIndex[valid];
        const std::int32_t point = spawnIndex[valid];
        if (kind < 0 || static_cast<std::size_t>(kind) >= storeFruits.size() || point < 0 ||
            static_cast<std::size_t>(point) >= spawnPoints.size()) {
            break;
        }
        ++valid;
    }
    engine::Log::Info(kLogName, "Batch of " + std::to_string(fruitListIndex.size()) + " item(s), " +
                                    std::to_string(valid) + " valid");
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

void Spawner::ResetAllGame() {
    if (tempCol != nullptr)
        tempCol->SetActive(false);
    isSpawn = true;
    // Both lists must hold something; otherwise the next fresh sign-up clears them.
    if (!spawnedFruitsList.empty() && !spawnedBombList.empty())
        DestroyAllThrown();
}

}  // namespace Kalvex
