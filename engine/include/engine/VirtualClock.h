#pragma once

#include "engine/Clock.h"

namespace engine {

// A clock that stands still until told to move, so that timed behaviour is
// tested frame by frame without sleeping.
class VirtualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
