#pragma once

#include <chrono>

#include "engine/Clock.h"

namespace engine {

// The machine's monotonic clock.
class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
