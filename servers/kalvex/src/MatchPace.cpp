/*
 * Turns elapsed play time into the throw interval, batch size and bomb chance. Progress clamps the
 * time to 0..1 of kRampSeconds, so values move linearly from first to final and then hold.
 */
#include "kalvex_server/MatchPace.h"

#include <algorithm>
#include <cmath>

namespace servers::kalvex {

namespace {
double Lerp(double from, double to, double t) { return from + (to - from) * t; }
}  // namespace

double MatchPace::Progress(double playSeconds) { return std::clamp(playSeconds / kRampSeconds, 0.0, 1.0); }

double MatchPace::IntervalAt(double playSeconds) { return Lerp(kFirstInterval, kFinalInterval, Progress(playSeconds)); }

int MatchPace::BatchMaxAt(double playSeconds) {
    return static_cast<int>(std::lround(Lerp(kFirstBatchMax, kFinalBatchMax, Progress(playSeconds))));
}

double MatchPace::BombChanceAt(double playSeconds) {
    // The ramp also runs during this bomb-free time, so the chance starts partway up.
    if (playSeconds < kNoBombSeconds) {
        return 0.0;
    }
    return Lerp(kFirstBombChance, kFinalBombChance, Progress(playSeconds));
}

}  // namespace servers::kalvex
