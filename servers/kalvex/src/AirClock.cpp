/*
 * Keeps a running time as a banked total plus the span since the last start, so that stopping and
 * restarting the clock loses nothing.
 */
#include "kalvex_server/AirClock.h"

#include <algorithm>

namespace servers::kalvex {

AirClock::Duration AirClock::Read(Duration now) const {
    if (!runningSince_ || now <= *runningSince_) {
        return elapsed_;
    }
    return elapsed_ + (now - *runningSince_);
}

void AirClock::Stop(Duration now) {
    elapsed_ = Read(now);
    runningSince_.reset();
}

void AirClock::RunFrom(Duration now, Duration from) {
    elapsed_ = Read(now);
    // A start still ahead holds the clock at its banked total until then, as Read adds nothing
    // before runningSince_.
    runningSince_ = std::max(now, from);
}

}  // namespace servers::kalvex
