/*
 * Turns changes in a component's state into its lifecycle hooks, and forwards routines and named
 * calls to the runtime with this component as their owner. Refresh is the centre: it compares what
 * the component should be with woken_ and live_ and runs only the hooks that close the gap, so
 * calling it again without a change does nothing.
 */
#include "engine/Component.h"

#include <utility>

#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace engine {

Runtime& Component::GetRuntime() const { return object_->GetRuntime(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Refresh();
}

void Component::Refresh() {
    // While the runtime defers waking, nothing happens here; another Refresh has to follow to run
    // the hooks.
    if (destroyed_ || object_ == nullptr || object_->GetRuntime().DefersWake())
        return;
    // A failing hook ends that hook only; the component's state stays consistent.
    const std::string& where = object_->Name();
    // enabled_ is not asked here: a disabled component on an active object still wakes, once in
    // its life.
    if (object_->ActiveInHierarchy() && !woken_) {
        // Each flag is set before its hook, so a Refresh made from inside the hook does not run it
        // twice.
        woken_ = true;
        RunGuarded(where, [this] { OnWake(); });
    }
    // Read again: the wake hook may have changed the object.
    const bool wanted = enabled_ && !destroyed_ && object_->ActiveInHierarchy();
    if (wanted && !live_) {
        live_ = true;
        object_->GetRuntime().MarkLiveSetChanged();
        RunGuarded(where, [this] { OnEnabled(); });
    } else if (!wanted && live_) {
        live_ = false;
        object_->GetRuntime().MarkLiveSetChanged();
        RunGuarded(where, [this] { OnDisabled(); });
    }
}

void Component::RunStart() {
    if (started_ || !live_)
        return;
    // Set first, so OnStart is not tried again even if it throws.
    started_ = true;
    OnStart();
}

void Component::MarkDestroyed() {
    destroyed_ = true;
    // Cleared directly, so no OnDisabled runs from here, and later Refresh calls return early.
    live_ = false;
    if (object_ != nullptr)
        object_->GetRuntime().MarkLiveSetChanged();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity counts; a disabled component can still start routines.
    if (destroyed_ || !object_->ActiveInHierarchy()) {
        Log::Warning("Routine", "not started: object \"" + object_->Name() + "\" is inactive");
        return {};
    }
    return GetRuntime().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    GetRuntime().GetRoutines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { GetRuntime().GetRoutines().StopAllOf(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetRuntime().GetRoutines().IsRunning(handle); }

void Component::CallAfter(std::string name, double delay, std::function<void()> action, TimeKind kind) {
    // A period of zero makes the scheduler run the call once.
    GetRuntime().GetCalls().Start(this, std::move(name), delay, 0.0, kind, std::move(action));
}

void Component::CallRepeating(std::string name, double firstDelay, double period, std::function<void()> action,
                              TimeKind kind) {
    // Written as a negation so that NaN is refused too.
    if (!(period > 0.0)) {
        Log::Warning("Calls", "repeating call \"" + name + "\" needs a positive period; not started");
        return;
    }
    GetRuntime().GetCalls().Start(this, std::move(name), firstDelay, period, kind, std::move(action));
}

void Component::CancelCall(std::string_view name) { GetRuntime().GetCalls().Cancel(this, name); }
void Component::CancelAllCalls() { GetRuntime().GetCalls().CancelAllOf(this); }
bool Component::IsCallPending(std::string_view name) const { return GetRuntime().GetCalls().IsPending(this, name); }

}  // namespace engine
