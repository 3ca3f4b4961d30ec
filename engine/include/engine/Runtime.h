#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/CallScheduler.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/RoutineRunner.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SceneRegistry.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace engine {

class SceneObject;
class Component;
class StoredSettings;
class VirtualClock;

enum class ClockMode {
    Real,     // the app: frames follow the machine's clock, paced to the frame step
    Virtual,  // tests: each frame advances a virtual clock by exactly the frame step
};

// Owns the scenes and runs the frame loop on the main thread. Each frame:
//   1. the poll hook (the app polls its network io_context here);
//   2. input: this frame's touches, and pointer-down to the topmost touch target;
//   3. due repeating and delayed calls, then due timed routines;
//   4. start (once) and update of every active, enabled component;
//   5. fixed updates and the physics hook, once per fixed step that is due;
//   6. tweens;
//   7. the draw hook;
//   8. a scene load requested during the frame, then release of destroyed objects.
class Runtime {
public:
    static constexpr double kDefaultFrameStep = 1.0 / 60.0;

    explicit Runtime(ClockMode mode = ClockMode::Virtual);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- the frame loop ---
    void Step();
    // Runs frames until `seconds` of clock time have passed (or a quit is requested).
    void Run(double seconds);
    // Runs frames until `condition` holds; false when `boundSeconds` passed first.
    bool RunUntil(const std::function<bool()>& condition, double boundSeconds);
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    ClockMode Mode() const { return mode_; }
    double FrameStep() const { return frameStep_; }
    void SetFrameStep(double seconds);
    bool InFrame() const { return inFrame_; }

    // --- hooks ---
    void SetPollHook(std::function<void()> hook) { pollHook_ = std::move(hook); }
    void SetDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
    void SetPhysicsHook(std::function<void(double step)> hook) { physicsHook_ = std::move(hook); }
    // Refines drawing order: receives the active objects in hierarchy order and
    // may reorder them (the canvas code sorts by canvas sorting order). Last is on top.
    using DrawingOrderHook = std::function<void(std::vector<SceneObject*>&)>;
    void SetDrawingOrderHook(DrawingOrderHook hook) { drawingOrderHook_ = std::move(hook); }

    // --- objects and scenes ---
    SceneObject& CreateObject(std::string name);  // a root of the current scene
    SceneObject* FindObject(std::string_view path) const;
    void RegisterScene(std::string name, SceneBuilder builder);
    // Destroys the current scene's objects (not the survivors), builds the named
    // scene, wakes and enables its components, then starts them. Requested during
    // a frame, the load happens when the frame ends. An unknown name is refused.
    bool LoadScene(std::string_view name);
    // Told after each load, once the new scene's components have started.
    using SceneLoadedListener = std::function<void(const Scene&)>;
    int AddSceneLoadedListener(SceneLoadedListener listener);
    void RemoveSceneLoadedListener(int id);
    Scene& CurrentScene() const { return *current_; }
    Scene& SurvivorScene() const { return *survivors_; }

    // Every component of type T in both scenes, in hierarchy order.
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive) const {
        std::vector<T*> out;
        ForEachObject([&](SceneObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy())
                return;
            for (T* c : o.template GetComponents<T>()) {
                if (includeInactive || c->IsEnabled())
                    out.push_back(c);
            }
        });
        return out;
    }
    // Active objects from bottom to top as they are drawn.
    std::vector<SceneObject*> ObjectsInDrawingOrder() const;
    // The topmost active object with a touch target that accepts the point, or null.
    SceneObject* FindTouchTargetAt(Vec2 point) const;

    // --- app state, delivered to active components ---
    void SetAppPaused(bool paused);
    void SetAppFocused(bool focused);

    // --- services ---
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    Tweens& GetTweens() { return tweens_; }
    CallScheduler& GetCalls() { return calls_; }
    RoutineRunner& GetRoutines() { return routines_; }
    // Stored settings, opened on first use from the file set here or, by default,
    // from "settings" in the persistent data folder. Their changes reach the
    // file at the end of the frame, on pause and loss of focus, and when the
    // runtime goes.
    void SetSettingsFile(std::filesystem::path file);
    StoredSettings& GetSettings();

    // The virtual clock, for tests that move time without frames; null in real mode.
    VirtualClock* GetVirtualClock() const { return virtualClock_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class ObjectTemplate;

    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    void CollectLiveComponents(std::vector<Component*>& out) const;
    // The frame's update list, rebuilt only after the live set or the order changed.
    const std::vector<Component*>& LiveComponents();
    void MarkLiveSetChanged() { ++liveVersion_; }
    void DispatchPointerDowns();
    void UpdateComponents();
    void FixedSteps();
    void EndFrame();
    void FlushSettings();
    void PerformPendingLoads();
    void PerformSceneLoad(const std::string& name);
    void WakeScene(Scene& scene);
    // Runs `build` on a fresh object with wakes held back, then wakes the subtree.
    void BuildThenWake(SceneObject& object, const std::function<void(SceneObject&)>& build);
    void WakeSubtree(SceneObject& object);
    void ReleaseDestroyed();
    void Bury(std::unique_ptr<SceneObject> object) { deadObjects_.push_back(std::move(object)); }
    void Bury(std::unique_ptr<Component> component) { deadComponents_.push_back(std::move(component)); }
    bool DefersWake() const { return building_; }

    ClockMode mode_;
    std::unique_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    double frameStep_ = kDefaultFrameStep;
    Time time_;
    Input input_;
    CallScheduler calls_;
    RoutineRunner routines_;
    Tweens tweens_;
    SceneRegistry registry_;
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<Scene> current_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<Component*> liveCache_;
    unsigned long long liveVersion_ = 1;
    unsigned long long liveCacheVersion_ = 0;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    bool inFrame_ = false;
    bool building_ = false;  // a scene builder runs: wake hooks wait for the whole scene
    bool loading_ = false;   // a scene load runs: further loads wait for it
    bool quitRequested_ = false;
    std::function<void()> pollHook_;
    std::function<void()> drawHook_;
    std::function<void(double)> physicsHook_;
    DrawingOrderHook drawingOrderHook_;
    std::vector<std::pair<int, SceneLoadedListener>> sceneLoadedListeners_;
    int nextSceneListenerId_ = 1;
    std::filesystem::path settingsFile_;
    std::unique_ptr<StoredSettings> settings_;
};

}  // namespace engine
