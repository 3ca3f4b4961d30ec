#include "Gameplay/DestroyFruit.h"

#include <algorithm>

#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "Utility/AllTags.h"
#include "engine/SceneObject.h"

namespace Kalvex {

namespace {

engine::SceneObject& Root(engine::SceneObject& object) {
    engine::SceneObject* root = &object;
    while (root->Parent() != nullptr)
        root = root->Parent();
    return *root;
}

}  // namespace

void DestroyFruit::OnWake() { Object().SetTag(std::string(AllTags::DownCol)); }

void DestroyFruit::OnTriggerEnter(engine::SceneObject& other) {
    engine::SceneObject& root = Root(other);
    if (Spawner* spawner = Spawner::instance) {
        std::erase(spawner->spawnedFruitsList, &root);
        if (other.Tag() == "Bomb")
            std::erase(spawner->spawnedBombList, &root);
    }
    if (UIManager* ui = UIManager::instance) {
        std::erase(ui->oldFruitList, &root);
        std::erase(ui->oldBombList, &root);
    }
    if (!Spawner::isSpawn) {
        root.Destroy();
        return;
    }
    // The object goes with a delay; the call is keyed by the object, which
    // lives until then (nothing else destroys a fallen object).
    engine::SceneObject* fallen = &root;
    CallAfter("Remove" + std::to_string(reinterpret_cast<std::uintptr_t>(fallen)), kRemovalDelaySeconds, [fallen] {
        if (!fallen->IsDestroyed())
            fallen->Destroy();
    });
}

}  // namespace Kalvex
