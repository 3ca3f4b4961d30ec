#pragma once
// The touch blade and the cut collector. Every finger on the play area gets a
// blade that follows it (BladeSlice); a fruit the blade meets is collected,
// and cuts are not reported one by one: the first cut opens a window of
// kComboWindowSeconds and everything cut inside it goes to the server in one
// "CUT_FRUIT", a single number or a combo list. The server scores it; the
// client only groups cuts by time. It also counts this game's misses.
//
// Only what was thrown and is still in play counts: a fruit must be in the
// spawner's list of thrown fruits when it is cut, and its number is taken
// then, so a fruit removed before the report still reports what it was and a
// scene object that was never thrown is never sent. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "Utility/Hook.h"
#include "Utility/TouchLocations.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/RoutineHandle.h"
#include "engine/Touch.h"
#include "engine/Vec3.h"

namespace engine {
class SceneObject;
namespace ui {
class OrthographicCamera;
}
}  // namespace engine

namespace Kalvex {

class Spawner;
class UIManager;

class BladeSpawn : public engine::Component {
public:
    static constexpr double kComboWindowSeconds = 0.4;
    // A blade whose finger lifted stays this long, so its trail fades where it ended.
    static constexpr double kBladeLingerSeconds = 0.2;
    // A move at least this long in one frame (world units) plays the swish.
    static constexpr float kSwishDistance = 1.0f;
    // Misses after which no new batch is thrown.
    static constexpr std::int32_t kMissLimit = 2;

    static inline BladeSpawn* instance = nullptr;
    // World units a second above which a blade cuts.
    static inline float minSliceVelocity = 0.01f;
    static inline engine::ui::OrthographicCamera* cam = nullptr;
    static inline engine::Vec3 Mousepos;

    // --- scene settings and links ---
    // The blade: a BladeSlice, two trails and two trigger colliders.
    engine::ObjectTemplate bladeTrailTemplate;
    UIManager* uiManager = nullptr;
    Spawner* spawner = nullptr;

    // A fruit cut in the open window, with the number of its kind taken at the
    // cut; the object is kept for identity only and never read through.
    struct CutFruit {
        const engine::SceneObject* fruit = nullptr;
        std::int32_t myIndex = 0;
    };

    // --- state ---
    std::vector<TouchLocations> touches;
    std::vector<CutFruit> cutFruitObjrct;
    bool isFruitCollectionOn = false;
    // The blade is live: cuts and bomb hits count.
    bool isBlade = false;
    // Fruits missed in this game.
    std::int32_t lifeUpdate = 0;
    engine::RoutineHandle fruitEventRoutine;

    engine::SceneObject* CreateBlade(const engine::Touch& touch);
    // A touch's canvas position to the world plane.
    engine::Vec3 MousePos(engine::Vec2 touchPos);
    // Shows or hides the first touch's blade as the interface says, and returns that.
    bool BladeDisable();
    void DestroyBlade();
    void ResetAllGame();

    // A fruit met `blade`. True when the fruit is cut (now or already, in this
    // window or an earlier one); false when the cut does not count: the blade is
    // not live, the player's game is over, the blade's finger has lifted, or the
    // fruit was not thrown. A fruit is collected once however often it is met.
    bool CollectCut(engine::SceneObject& fruit, const engine::SceneObject& blade);
    // Whether cuts count now.
    bool IsBladeLive() const;
    // The touch record of a blade, found by the blade's name; null once its finger lifted.
    TouchLocations* FindTouch(const engine::SceneObject& blade);

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    // Handles one touch; false when the rest of this frame's touches are skipped.
    bool HandleTouch(const engine::Touch& touch);
    TouchLocations* FindFinger(std::int32_t fingerId);
    engine::Routine FruitEventSender();
    void SendReport(const std::vector<std::int32_t>& numbers);
    void DestroyBladeObject(engine::SceneObject* blade);
    // The scene's interface (the linked one, else the single instance).
    const UIManager* Interface() const;
    bool IsGameOver() const;
    bool GameplayShown() const;
    // A question of the interface over the match (leaving) is open.
    bool QuestionShown() const;

    std::vector<engine::SceneObject*> blades_;
    HookRegistration<> resetRegistration_;
};

}  // namespace Kalvex
