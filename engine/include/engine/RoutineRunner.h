#pragma once

#include <cstdint>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace engine {

class Component;
class Time;

// Owns every running routine and resumes those whose wait is over, once a frame.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    // Starts `routine` as the inner routine of the running routine `parent`.
    RoutineHandle StartInner(Component& owner, Routine routine, std::uint64_t parent);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Resumes every routine whose wait is over; routines started meanwhile wait for the next frame.
    void ResumeDue();

private:
    struct Entry {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        Routine::Handle handle;
        bool running = false;        // inside resume() right now
        bool stopRequested = false;  // stopped from inside its own step
        std::uint64_t parent = 0;    // the routine awaiting this one, if any
    };

    bool IsDue(const Entry& e) const;
    // Runs one step; returns false when the routine is over and its frame destroyed.
    bool StepEntry(std::size_t index);
    void Finish(std::size_t index);
    std::size_t IndexOf(std::uint64_t id) const;  // entries_.size() when absent
    void Compact();
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;

    const Time& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // nested ResumeDue/Start calls; compaction waits for the outermost
};

}  // namespace engine
