/*
 * Counts seconds since its construction on the steady clock, which changes to the system time do
 * not affect.
 */
#include "engine/RealClock.h"

namespace engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace engine
