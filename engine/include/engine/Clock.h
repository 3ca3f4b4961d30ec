#pragma once

namespace engine {

// The source of real time for the runtime. The app runs on the steady clock;
// tests run on a virtual clock that only moves when the runtime steps a frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // seconds since an arbitrary start
};

}  // namespace engine
