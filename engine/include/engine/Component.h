#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/RoutineWaits.h"
#include "engine/Time.h"

namespace engine {

class Runtime;
class SceneObject;
struct PointerEvent;

// A piece of behaviour attached to a scene object.
//
// The runtime calls the hooks below; a component overrides the ones it needs.
// Order: wake (once, the first time its object is active), enable (each time it
// becomes active and enabled), start (once, before its first update), update
// and fixed update (while active and enabled), disable (each time it stops
// being active and enabled), destroy (once, if it was woken).
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Runtime& GetRuntime() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }

    // Timed routines run on this component and stop when its object is
    // deactivated or destroyed. Starting one on an inactive object is refused.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);  // clears the handle
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Delayed and repeating calls, keyed by name on this component. Starting a
    // call under a name that is pending replaces it, so one name never runs twice.
    // They keep running while the object is inactive and die with the component.
    void CallAfter(std::string name, double delay, std::function<void()> action, TimeKind kind = TimeKind::Scaled);
    void CallRepeating(std::string name, double firstDelay, double period, std::function<void()> action,
                       TimeKind kind = TimeKind::Scaled);
    void CancelCall(std::string_view name);
    void CancelAllCalls();
    bool IsCallPending(std::string_view name) const;

protected:
    virtual void OnWake() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    // Returns true when the component handled the touch; an unhandled one
    // travels on to the parent object.
    virtual bool OnPointerDown(const PointerEvent& /*event*/) { return false; }
    virtual void OnTriggerEnter(SceneObject& /*other*/) {}

private:
    friend class SceneObject;
    friend class Runtime;

    // Brings the wake/enable/disable hooks in line with the object's state.
    void Refresh();
    void RunStart();
    void MarkDestroyed();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
