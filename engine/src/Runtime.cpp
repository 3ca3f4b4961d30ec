/*
 * Drives the program frame by frame and owns two scenes, a current one that loads refill and one
 * whose objects outlast loads. A frame moves time on, takes input, runs due calls, routines,
 * component hooks, fixed steps and tweens, then draws. Work that would upset a running frame waits
 * for its end: a requested scene load, the freeing of destroyed objects, the saving of settings.
 * Walks hold raw pointers, which works because destroyed objects stay in memory until that
 * release.
 */
#include "engine/Runtime.h"

#include <thread>

#include "engine/DataFolders.h"
#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/PointerEvent.h"
#include "engine/RealClock.h"
#include "engine/StoredSettings.h"
#include "engine/TouchTarget.h"
#include "engine/VirtualClock.h"

namespace engine {

namespace {

// Clock comparisons allow for the rounding of summed frame steps.
constexpr double kClockTolerance = 1e-9;
// A scene whose start-up keeps asking for other scenes is stopped after this many.
constexpr int kMaxChainedLoads = 8;

// One willing component is enough. Disabled components are passed over, so switching off a touch
// target lets touches reach whatever lies behind it.
bool AcceptsTouches(const SceneObject& o) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const Component& c = o.ComponentAt(i);
        if (!c.IsActiveAndEnabled())
            continue;
        if (const auto* target = dynamic_cast<const TouchTarget*>(&c); target != nullptr && target->AcceptsTouches()) {
            return true;
        }
    }
    return false;
}

// Destroy takes the root out of the scene's own list, so the pointers are copied first; walking
// the list itself would skip every second root.
void DestroyRoots(Scene& scene) {
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        roots.push_back(&scene.Root(i));
    for (SceneObject* root : roots)
        root->Destroy();
}

// Parents come before their children and earlier siblings before later ones. An inactive object
// cuts off its whole subtree.
void CollectActive(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.ActiveInHierarchy())
        return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        CollectActive(o.Child(i), out);
}

void VisitAll(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    visit(o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        VisitAll(o.Child(i), visit);
}

}  // namespace

Runtime::Runtime(ClockMode mode) : mode_(mode), calls_(time_), routines_(time_), tweens_(time_) {
    if (mode == ClockMode::Virtual) {
        auto clock = std::make_unique<VirtualClock>();
        // The raw pointer only borrows the clock that clock_ owns; Step tests it to decide whether
        // time has to be moved by hand.
        virtualClock_ = clock.get();
        clock_ = std::move(clock);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
    survivors_ = std::make_unique<Scene>(*this, "survivors");
    current_ = std::make_unique<Scene>(*this, "");
    time_.Start(clock_->Now());
    Log::SetMainThread();
}

Runtime::~Runtime() {
    // Destroy hooks run while every service is still alive. A scene load they
    // ask for is held back for good: nothing new is built on the way out.
    loading_ = true;
    // The current scene goes first, so its destroy hooks can still find the surviving objects.
    DestroyRoots(*current_);
    DestroyRoots(*survivors_);
    routines_.StopAll();
    tweens_.KillAll();
    ReleaseDestroyed();
    FlushSettings();  // what the destroy hooks stored
}

void Runtime::SetFrameStep(double seconds) {
    // Written as a negated comparison so that NaN is refused too, along with zero and negative
    // steps.
    if (!(seconds > 0.0)) {
        Log::Warning("Runtime", "frame step must be positive; kept " + std::to_string(frameStep_));
        return;
    }
    frameStep_ = seconds;
}

void Runtime::Step() {
    if (inFrame_) {
        Log::Error("Runtime", "Step called from inside a frame; ignored");
        return;
    }
    // Virtual time moves by exactly one frame step, however long the frame's work really takes.
    if (virtualClock_ != nullptr)
        virtualClock_->Advance(frameStep_);
    const double frameStart = clock_->Now();
    time_.BeginFrame(frameStart);
    {
        // Hooks and callbacks are guarded one by one; this guard is for whatever
        // escapes anyway (an allocation failure), so that the next frame can run.
        struct FrameScope {
            // The destructor clears the flag even when an exception leaves the block, and does so
            // before EndFrame; a flag left set would make every later Step refuse to run.
            bool& inFrame;
            explicit FrameScope(bool& flag) : inFrame(flag) { inFrame = true; }
            ~FrameScope() { inFrame = false; }
        } frame(inFrame_);
        if (pollHook_)
            RunGuarded("Runtime", pollHook_);
        input_.BeginFrame();
        // Touches are delivered before calls, routines and updates, so those already see what a
        // pointer handler changed in this frame.
        DispatchPointerDowns();
        calls_.RunDue();
        routines_.ResumeDue();
        UpdateComponents();
        FixedSteps();
        // Tweens move after the update hooks, so for a value both of them write, the draw hook
        // sees the tween's.
        tweens_.Advance();
        if (drawHook_)
            RunGuarded("Runtime", drawHook_);
    }
    EndFrame();
    if (mode_ == ClockMode::Real) {
        // With a step of 0.02, a frame begun at 10.000 and finished at 10.005 sleeps for 0.015. An
        // overlong frame gives a negative wait and no sleep; its delay is not made up later.
        const double wait = frameStart + frameStep_ - clock_->Now();
        if (wait > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

void Runtime::Run(double seconds) {
    const double end = clock_->Now() + seconds;
    // Ten steps of 0.1 add up to 0.9999999999999999, so without the tolerance a run of 1.0 from
    // time zero would take an eleventh step.
    while (!quitRequested_ && clock_->Now() + kClockTolerance < end)
        Step();
}

bool Runtime::RunUntil(const std::function<bool()>& condition, double boundSeconds) {
    const double end = clock_->Now() + boundSeconds;
    for (;;) {
        // Tested before the first step and again after the last, so a condition met by the final
        // frame still counts, and a bound of zero gives one test without a frame.
        if (condition())
            return true;
        if (quitRequested_ || clock_->Now() + kClockTolerance >= end)
            return false;
        Step();
    }
}

void Runtime::CollectLiveComponents(std::vector<Component*>& out) const {
    out.clear();
    for (Scene* scene : {survivors_.get(), current_.get()}) {
        for (const auto& root : scene->roots_)
            root->CollectLive(out);
    }
}

// Hands out the shared cache by reference. The next call may rebuild it, so a caller must be done
// with its walk before the list is asked for again.
const std::vector<Component*>& Runtime::LiveComponents() {
    if (liveCacheVersion_ != liveVersion_) {
        CollectLiveComponents(liveCache_);
        liveCacheVersion_ = liveVersion_;
    }
    return liveCache_;
}

// Hooks may change the live set while we walk the list: the list itself is
// only rebuilt between walks, components stay in memory until the frame ends,
// and each is checked again before its hook runs.
void Runtime::UpdateComponents() {
    const std::vector<Component*>& live = LiveComponents();
    for (std::size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (!c->started_ && c->IsActiveAndEnabled())
            RunGuarded(c->Object().Name(), [c] { c->RunStart(); });
    }
    // A second pass, so that the whole list has had its start hooks before the first update runs.
    // A component added by a hook is not in this list and waits for a later walk.
    for (std::size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (c->started_ && c->IsActiveAndEnabled())
            RunGuarded(c->Object().Name(), [c] { c->OnUpdate(); });
    }
}

void Runtime::FixedSteps() {
    const int steps = time_.TakeFixedSteps();
    for (int s = 0; s < steps; ++s) {
        // Fetched anew for each step, so a component that one step removed is gone from the next.
        // Components not yet started are skipped; FixedSteps starts none itself.
        const std::vector<Component*>& live = LiveComponents();
        for (std::size_t i = 0; i < live.size(); ++i) {
            Component* c = live[i];
            if (c->started_ && c->IsActiveAndEnabled())
                RunGuarded(c->Object().Name(), [c] { c->OnFixedUpdate(); });
        }
        if (physicsHook_)
            RunGuarded("Physics", [this] { physicsHook_(time_.FixedStep()); });
    }
}

void Runtime::DispatchPointerDowns() {
    for (const Touch& touch : input_.Touches()) {
        if (touch.phase != TouchPhase::Began)
            continue;
        // Looked up per touch, so if the first finger's handler hides a button, a second finger in
        // the same frame no longer hits it.
        if (SceneObject* target = FindTouchTargetAt(touch.position)) {
            target->SendPointerDown(PointerEvent{touch.fingerId, touch.position});
        }
    }
}

// The last entry is the topmost. Survivors are collected first and so lie beneath the current
// scene, unless the hook reorders the list in place.
std::vector<SceneObject*> Runtime::ObjectsInDrawingOrder() const {
    std::vector<SceneObject*> order;
    for (Scene* scene : {survivors_.get(), current_.get()}) {
        for (const auto& root : scene->roots_)
            CollectActive(*root, order);
    }
    if (drawingOrderHook_)
        drawingOrderHook_(order);
    return order;
}

SceneObject* Runtime::FindTouchTargetAt(Vec2 point) const {
    const std::vector<SceneObject*> order = ObjectsInDrawingOrder();
    // Walked backwards to meet the topmost object first: if A and then B are drawn over the same
    // point and both accept touches, B is returned.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (AcceptsTouches(**it) && (*it)->WorldRect().Contains(point))
            return *it;
    }
    return nullptr;
}

void Runtime::EndFrame() {
    // Loads come first so that the objects they destroy are released at once, and settings come
    // last so that values stored by load and destroy hooks are saved in the same frame.
    PerformPendingLoads();
    ReleaseDestroyed();
    FlushSettings();
}

void Runtime::FlushSettings() {
    if (settings_)
        settings_->Flush();
}

SceneObject& Runtime::CreateObject(std::string name) { return current_->CreateObject(std::move(name)); }

SceneObject* Runtime::FindObject(std::string_view path) const {
    // When both scenes have an object at this path, the one in the current scene wins.
    if (SceneObject* found = current_->Find(path))
        return found;
    return survivors_->Find(path);
}

// Visits inactive objects as well. Roots are copied because a visitor may create, move or destroy
// some while the walk goes on.
void Runtime::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    for (Scene* scene : {survivors_.get(), current_.get()}) {
        std::vector<SceneObject*> roots;
        for (const auto& root : scene->roots_)
            roots.push_back(root.get());
        for (SceneObject* root : roots)
            VisitAll(*root, visit);
    }
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    registry_.Register(std::move(name), std::move(builder));
}

// True means the request was accepted, not that the scene is already there. Only one request is
// kept: asking for "a" and then "b" within a frame loads just "b".
bool Runtime::LoadScene(std::string_view name) {
    if (!registry_.Contains(name)) {
        Log::Error("Runtime", "no scene named \"" + std::string(name) + "\"; the current scene stays");
        return false;
    }
    pendingScene_ = std::string(name);
    hasPendingScene_ = true;
    // During a frame, or from a hook of a load in progress, the load waits for that to end.
    if (!inFrame_ && !loading_)
        PerformPendingLoads();
    return true;
}

void Runtime::PerformPendingLoads() {
    for (int loads = 0; hasPendingScene_; ++loads) {
        // Loads 0 to 7 are carried out; a ninth request in the same chain is dropped.
        if (loads == kMaxChainedLoads) {
            hasPendingScene_ = false;
            Log::Error("Runtime", "scene loads keep chaining; stopped before \"" + pendingScene_ + "\"");
            return;
        }
        // Cleared before the load, since a hook may ask for another scene and set it again, which
        // sends the loop round once more. The name is copied because that request overwrites
        // pendingScene_.
        hasPendingScene_ = false;
        const std::string name = pendingScene_;
        loading_ = true;
        PerformSceneLoad(name);
        loading_ = false;
    }
}

void Runtime::PerformSceneLoad(const std::string& name) {
    const SceneBuilder* builder = registry_.Find(name);
    if (builder == nullptr)
        return;
    // The Scene object itself is kept and refilled, so references to it stay valid across loads;
    // only its roots and its name change.
    DestroyRoots(*current_);
    current_->name_ = name;
    building_ = true;
    RunGuarded("Runtime", [&] { (*builder)(*current_); });
    building_ = false;
    // The builder may have moved some of its objects to the survivors, so both scenes are woken.
    // Start hooks follow only when this is done.
    WakeScene(*survivors_);
    WakeScene(*current_);
    std::vector<Component*> live;
    CollectLiveComponents(live);
    for (Component* c : live)
        RunGuarded(c->Object().Name(), [c] { c->RunStart(); });
    Log::Info("Runtime", "loaded scene " + name);
    // A copy: a listener may remove itself or others while being told.
    const auto listeners = sceneLoadedListeners_;
    // Because of the copy, a listener removed during this round is still told once more.
    for (const auto& entry : listeners)
        RunGuarded("Runtime", [&] { entry.second(*current_); });
}

int Runtime::AddSceneLoadedListener(SceneLoadedListener listener) {
    const int id = nextSceneListenerId_++;
    sceneLoadedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Runtime::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

void Runtime::WakeScene(Scene& scene) {
    // Hierarchy order: each object's components wake and enable before its children's.
    ForEachObject([&](SceneObject& o) {
        // The walk covers both scenes, so objects of the other one are filtered out here,
        // including any that a wake hook has just moved there.
        if (&o.GetScene() != &scene)
            return;
        for (Component* c : o.GetComponents<Component>())
            c->Refresh();
    });
}

void Runtime::BuildThenWake(SceneObject& object, const std::function<void(SceneObject&)>& build) {
    // In a nested call outer is true: the flag is put back to true and no wake happens here, as
    // the outermost caller wakes the whole hierarchy once it is complete.
    const bool outer = building_;  // inside a scene builder, the scene's wake covers the copy
    building_ = true;
    RunGuarded(object.Name(), [&] { build(object); });
    building_ = outer;
    if (!outer)
        WakeSubtree(object);
}

void Runtime::WakeSubtree(SceneObject& object) {
    for (Component* c : object.GetComponents<Component>())
        c->Refresh();
    std::vector<SceneObject*> kids;
    for (const auto& k : object.children_)
        kids.push_back(k.get());
    for (SceneObject* k : kids) {
        // A hook may have given this child another parent in the meantime; it then no longer
        // belongs to this walk.
        if (k->Parent() == &object)
            WakeSubtree(*k);
    }
}

void Runtime::ReleaseDestroyed() {
    // Tweens and delayed calls let go of destroyed objects before the memory behind them is freed.
    tweens_.DropDeadTargets();
    calls_.DropDestroyedOwners();
    // Moved out first: a destructor that destroys another object buries it for next time.
    auto objects = std::move(deadObjects_);
    auto components = std::move(deadComponents_);
    deadObjects_.clear();
    deadComponents_.clear();
    // Components are freed before objects because each holds a plain pointer to the object it was
    // attached to.
    components.clear();
    objects.clear();
}

void Runtime::SetAppPaused(bool paused) {
    std::vector<Component*> live;
    CollectLiveComponents(live);
    for (Component* c : live) {
        // Unlike the update walk this does not ask for started_, so components still waiting for
        // their start are told too.
        if (c->IsActiveAndEnabled())
            RunGuarded(c->Object().Name(), [c, paused] { c->OnAppPause(paused); });
    }
    // A paused app may be killed without another frame.
    if (paused)
        FlushSettings();
}

void Runtime::SetAppFocused(bool focused) {
    std::vector<Component*> live;
    CollectLiveComponents(live);
    for (Component* c : live) {
        if (c->IsActiveAndEnabled())
            RunGuarded(c->Object().Name(), [c, focused] { c->OnAppFocus(focused); });
    }
    // An app in the background may be killed without another frame.
    if (!focused)
        FlushSettings();
}

void Runtime::SetSettingsFile(std::filesystem::path file) {
    // Pending changes belong to the old file and are written there first. The reset ends any
    // reference obtained from GetSettings; the new file is read on the next call.
    FlushSettings();
    settingsFile_ = std::move(file);
    settings_.reset();
}

StoredSettings& Runtime::GetSettings() {
    if (!settings_) {
        if (settingsFile_.empty())
            settingsFile_ = DataFolders::Persistent() / "settings";
        settings_ = std::make_unique<StoredSettings>(settingsFile_);
    }
    return *settings_;
}

}  // namespace engine
