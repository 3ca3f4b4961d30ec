#pragma once

#include <chrono>
#include <optional>

namespace servers::kalvex {

// The time one player's thrown items spend in the air, as that player sees
// them fly: it runs only while the player is connected and playing, not while
// they are away nor during the count-down that resumes a rejoined game (their
// frozen fruits wait for it). Times are the table clock's.
class AirClock {
public:
    using Duration = std::chrono::milliseconds;

    // Air time at table time `now`.
    Duration Read(Duration now) const;
    // Stops it at `now` (the player is gone).
    void Stop(Duration now);
    // Runs it from `from` on (`from` may lie ahead: the end of a count-down;
    // until then it stands still).
    void RunFrom(Duration now, Duration from);
    bool Running() const { return runningSince_.has_value(); }

private:
    Duration elapsed_{0};
    std::optional<Duration> runningSince_;
};

}  // namespace servers::kalvex
