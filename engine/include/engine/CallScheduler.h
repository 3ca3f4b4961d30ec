#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Time.h"

namespace engine {

class Component;

// Delayed and repeating calls, keyed by owner and name.
//
// A due call runs at most once a frame: a period shorter than the frame is
// stretched to the frame rather than replayed in a burst.
class CallScheduler {
public:
    explicit CallScheduler(const Time& time);

    // period <= 0 makes a one-off call. A pending call of the same owner and name is replaced.
    void Start(const Component* owner, std::string name, double delay, double period, TimeKind kind,
               std::function<void()> action);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAllOf(const Component* owner);
    bool IsPending(const Component* owner, std::string_view name) const;
    std::size_t Count() const;

    void RunDue();
    // Forgets calls whose owner has been destroyed (before its memory goes).
    void DropDestroyedOwners();

private:
    struct Call {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        std::string name;
        double due = 0.0;
        double period = 0.0;
        TimeKind kind = TimeKind::Scaled;
        std::function<void()> action;
        bool cancelled = false;
    };

    bool IsLive(const Call& c) const;
    void Compact();

    const Time& time_;
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
