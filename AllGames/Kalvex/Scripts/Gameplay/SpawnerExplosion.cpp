// The spawner's part of a struck bomb: the camera shake and the rays.
#include <algorithm>

#include "Gameplay/Spawner.h"
#include "engine/Ease.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/WorldSprite.h"

namespace Kalvex {

float Spawner::Between(float low, float high) {
    std::uniform_real_distribution<float> pick(low, high);
    return pick(random_);
}

engine::Routine Spawner::SpawnTriangle(engine::Vec3 bombPos) {
    // Rays of an earlier explosion still showing go now: the list is this one's.
    for (engine::SceneObject* ray : allSpawnTriangle)
        ray->Destroy();
    allSpawnTriangle.clear();
    for (int i = 0; i < kRayAngleCount; ++i)
        angles.push_back(i * kRayAngleStep);
    if (cam != nullptr) {
        // The jolt runs on unscaled time: it plays out whatever the game's pace.
        GetRuntime().GetTweens().ShakePosition(*cam, kShakeSeconds, kShakeStrength, kShakeVibrato).SetUnscaled();
    }
    co_await engine::WaitSeconds{kRaysDelaySeconds};
    std::uniform_int_distribution<int> rayCount(kMinRays, kMaxRays);
    // The count is drawn anew at every test, so ten or eleven rays come.
    for (int i = 0; i < rayCount(random_); ++i) {
        SpawnRay(bombPos);
        co_await engine::WaitSeconds{Between(kRayMinGapSeconds, kRayMaxGapSeconds)};
    }
    if (bombFlash)
        bombFlash();
}

void Spawner::SpawnRay(engine::Vec3 bombPos) {
    engine::SceneObject* ray = triangleTemplate.Instantiate(GetRuntime());
    if (ray == nullptr)
        return;
    allSpawnTriangle.push_back(ray);
    ray->transform.localPosition = {bombPos.x, bombPos.y, 0.0f};
    if (!angles.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, angles.size() - 1);
        ray->transform.rotation += static_cast<float>(angles[pick(random_)]);
    }
    auto* sprite = ray->GetComponent<engine::ui::WorldSprite>();
    if (sprite == nullptr && ray->ChildCount() > 0)
        sprite = ray->Child(0).GetComponent<engine::ui::WorldSprite>();
    if (sprite != nullptr) {
        GetRuntime()
            .GetTweens()
            .Fade(*sprite, Between(kRayMinOpacity, kRayMaxOpacity),
                  Between(static_cast<float>(kRayMinFadeSeconds), static_cast<float>(kRayMaxFadeSeconds)))
            .SetEase(engine::Ease::InQuart)
            .SetUnscaled();
    }
    // The list names only rays that still exist: each leaves it as it goes.
    static std::uint64_t rayCount = 0;
    CallAfter("RemoveRay" + std::to_string(++rayCount), kRayLifeSeconds, [ray] {
        const auto it = std::find(allSpawnTriangle.begin(), allSpawnTriangle.end(), ray);
        if (it == allSpawnTriangle.end())
            return;
        allSpawnTriangle.erase(it);
        ray->Destroy();
    });
}

}  // namespace Kalvex
