/*
 * Holds delayed and repeating calls, each identified by owner and name, and runs the due ones on
 * every RunDue. Cancelling only marks a call; Compact erases dead ones once depth_ is back to
 * zero. That lets an action start or cancel calls in the middle of a pass without shifting the
 * indices the pass relies on.
 */
#include "engine/CallScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/Component.h"
#include "engine/Guarded.h"

namespace engine {

namespace {
constexpr double kDueTolerance = 1e-6;
}

CallScheduler::CallScheduler(const Time& time) : time_(time) {}

void CallScheduler::Start(const Component* owner, std::string name, double delay, double period, TimeKind kind,
                          std::function<void()> action) {
    // A new call replaces a pending one with the same owner and name.
    Cancel(owner, name);
    Call call;
    call.id = nextId_++;
    call.owner = owner;
    call.name = std::move(name);
    // A negative delay counts as zero.
    call.due = time_.Now(kind) + std::max(0.0, delay);
    call.period = period;
    call.kind = kind;
    call.action = std::move(action);
    calls_.push_back(std::move(call));
}

void CallScheduler::Cancel(const Component* owner, std::string_view name) {
    for (Call& c : calls_) {
        if (c.owner == owner && c.name == name)
            c.cancelled = true;
    }
    if (depth_ == 0)
        Compact();
}

void CallScheduler::CancelAllOf(const Component* owner) {
    for (Call& c : calls_) {
        if (c.owner == owner)
            c.cancelled = true;
    }
    if (depth_ == 0)
        Compact();
}

bool CallScheduler::IsPending(const Component* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == owner && c.name == name && IsLive(c); });
}

std::size_t CallScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [this](const Call& c) { return IsLive(c); }));
}

// Dereferences the owner, so the calls of a destroyed component must be compacted away before its
// memory is freed. A call without an owner lives until it runs or is cancelled.
bool CallScheduler::IsLive(const Call& c) const {
    return !c.cancelled && (c.owner == nullptr || !c.owner->IsDestroyed());
}

void CallScheduler::RunDue() {
    ++depth_;
    // Calls started by an action join from the next frame; indices stay valid
    // because nothing is erased until the pass is over.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsLive(calls_[i]))
            continue;
        const double now = time_.Now(calls_[i].kind);
        if (now + kDueTolerance < calls_[i].due)
            continue;
        if (calls_[i].period > 0.0) {
            // Missed periods are not made up. With due 1.0 and period 0.5, a pass at 1.2 sets 1.5,
            // while a pass at 3.0 sets 3.0, so the call runs once now and again on the next pass.
            calls_[i].due = std::max(calls_[i].due + calls_[i].period, now);
        } else {
            // Marked before the action runs, so the action already sees its own call as no longer
            // pending.
            calls_[i].cancelled = true;
        }
        // A copy, so the action may cancel or replace its own call.
        std::function<void()> action = calls_[i].action;
        RunGuarded(calls_[i].name, action);
    }
    --depth_;
    if (depth_ == 0)
        Compact();
}

// Does nothing during a pass; RunDue compacts when it finishes.
void CallScheduler::DropDestroyedOwners() {
    if (depth_ == 0)
        Compact();
}

void CallScheduler::Compact() {
    std::erase_if(calls_, [this](const Call& c) { return !IsLive(c); });
}

}  // namespace engine
