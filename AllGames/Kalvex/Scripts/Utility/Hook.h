#pragma once
// The fruit game's shared hooks are callback lists (GameCommon::CallbackList):
// components meet through them instead of holding each other. A component
// joins a hook when it becomes active and leaves when it stops being active,
// so a deactivated or destroyed component is never called; HookRegistration
// is that membership, left at the latest when the component goes.

#include <utility>

#include "Common/CallbackList.h"

namespace Kalvex {

template <class... Args>
using Hook = GameCommon::CallbackList<Args...>;

template <class... Args>
class HookRegistration {
public:
    HookRegistration() = default;
    ~HookRegistration() { Detach(); }
    HookRegistration(const HookRegistration&) = delete;
    HookRegistration& operator=(const HookRegistration&) = delete;

    // Call when the component is enabled.
    void Attach(Hook<Args...>& hook, typename Hook<Args...>::Callback handler) {
        Detach();
        hook_ = &hook;
        id_ = hook.Add(std::move(handler));
    }

    // Call when the component is disabled.
    void Detach() {
        if (hook_ != nullptr)
            hook_->Remove(id_);
        hook_ = nullptr;
    }

    bool Attached() const { return hook_ != nullptr; }

private:
    Hook<Args...>* hook_ = nullptr;
    typename Hook<Args...>::Id id_ = 0;
};

}  // namespace Kalvex
