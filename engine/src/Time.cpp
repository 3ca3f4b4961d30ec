#include "engine/Time.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

void Time::SetTimeScale(double scale) {
    if (!(scale >= 0.0)) {  // also rejects NaN
        Log::Warning("Time", "time scale must not be negative; kept " + std::to_string(timeScale_));
        return;
    }
    timeScale_ = scale;
}

void Time::SetFixedStep(double seconds) {
    if (!(seconds > 0.0)) {
        Log::Warning("Time", "fixed step must be positive; kept " + std::to_string(fixedStep_));
        return;
    }
    fixedStep_ = seconds;
}

void Time::Start(double realNow) {
    realNow_ = realNow;
    lastRealNow_ = realNow;
}

void Time::BeginFrame(double realNow) {
    const double realDelta = std::max(0.0, realNow - lastRealNow_);
    lastRealNow_ = realNow;
    realNow_ = realNow;
    unscaledDelta_ = std::min(realDelta, kMaxFrameDelta);
    unscaledNow_ += unscaledDelta_;
    scaledDelta_ = unscaledDelta_ * timeScale_;
    scaledNow_ += scaledDelta_;
    fixedAccumulator_ += scaledDelta_;
    ++frameCount_;
}

int Time::TakeFixedSteps() {
    // A small tolerance so that a frame of exactly one step is not lost to rounding.
    constexpr double kTolerance = 1e-9;
    int steps = 0;
    while (fixedAccumulator_ + kTolerance >= fixedStep_ && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedStep_;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) {
        fixedAccumulator_ = std::min(fixedAccumulator_, fixedStep_);  // drop a backlog we cannot catch up
    }
    return steps;
}

}  // namespace engine
