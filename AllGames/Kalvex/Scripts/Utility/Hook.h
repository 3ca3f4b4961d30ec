#pragma once
// A multicast callback list: the fruit game's components meet through these
// instead of holding each other. A component adds its handler when it becomes
// active and removes it when it stops being active, so a deactivated or
// destroyed component is never called.
//
// Main thread only. Invoking calls every handler in the order they were added;
// a handler removed while the hook runs is not called afterwards, and one added
// while it runs waits for the next invocation.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Kalvex {

template <class... Args>
class Hook {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = int;

    HandlerId Add(Handler handler) {
        const HandlerId id = nextId_++;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }

    void Remove(HandlerId id) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                       [id](const Entry& entry) { return entry.id == id; }),
                        handlers_.end());
    }

    void Invoke(Args... args) const {
        // Ids rather than entries, so that a handler may add or remove others.
        std::vector<HandlerId> ids;
        ids.reserve(handlers_.size());
        for (const Entry& entry : handlers_)
            ids.push_back(entry.id);
        for (const HandlerId id : ids) {
            const auto found = std::find_if(handlers_.begin(), handlers_.end(),
                                            [id](const Entry& entry) { return entry.id == id; });
            if (found == handlers_.end())
                continue;
            const Handler handler = found->handler;  // the entry may go while it runs
            handler(args...);
        }
    }

    std::size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    HandlerId nextId_ = 1;
};

// One component's place on one hook: added by Attach (call it when the
// component is enabled), removed by Detach (when it is disabled) or when the
// registration itself goes, whichever comes first.
template <class... Args>
class HookRegistration {
public:
    HookRegistration() = default;
    ~HookRegistration() { Detach(); }
    HookRegistration(const HookRegistration&) = delete;
    HookRegistration& operator=(const HookRegistration&) = delete;

    void Attach(Hook<Args...>& hook, typename Hook<Args...>::Handler handler) {
        Detach();
        hook_ = &hook;
        id_ = hook.Add(std::move(handler));
    }

    void Detach() {
        if (hook_ != nullptr)
            hook_->Remove(id_);
        hook_ = nullptr;
    }

    bool Attached() const { return hook_ != nullptr; }

private:
    Hook<Args...>* hook_ = nullptr;
    typename Hook<Args...>::HandlerId id_ = 0;
};

}  // namespace Kalvex
