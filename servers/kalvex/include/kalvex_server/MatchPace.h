#pragma once

namespace servers::kalvex {

// The pace of a match, in seconds of play after the start count-down. Batches
// come faster, grow larger and carry bombs more often as the match goes on,
// until the ramp ends; the match ends for everyone at kMatchSeconds.
struct MatchPace {
    static constexpr double kMatchSeconds = 90.0;
    static constexpr double kRampSeconds = 60.0;
    static constexpr double kFirstInterval = 2.0;
    static constexpr double kFinalInterval = 0.8;
    static constexpr int kFirstBatchMax = 2;
    static constexpr int kFinalBatchMax = 5;
    static constexpr double kNoBombSeconds = 5.0;
    static constexpr double kFirstBombChance = 0.15;
    static constexpr double kFinalBombChance = 0.35;

    // 0 at the start of play, 1 from the end of the ramp on.
    static double Progress(double playSeconds);
    static double IntervalAt(double playSeconds);
    static int BatchMaxAt(double playSeconds);
    static double BombChanceAt(double playSeconds);
};

}  // namespace servers::kalvex
