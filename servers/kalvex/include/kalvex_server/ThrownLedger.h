#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <vector>

#include "Events/FruitKinds.h"
#include "kalvex_server/Batch.h"

namespace servers::kalvex {

// The items thrown to one player that are still in the air: neither cut nor
// missed yet. A cut or a miss is only believed when it takes an item from
// here, so a client cannot score or lose what was never thrown to it. Each
// item remembers when it was thrown, on the player's air clock, so that one
// kept in the air longer than any throw can stay is taken out as missed.
class ThrownLedger {
public:
    using Duration = std::chrono::milliseconds;

    void Add(const Batch& batch, Duration thrownAt = Duration(0));

    // Takes the oldest unresolved item of this kind; false when there is none.
    bool Take(int kind);
    // Takes out every item thrown `lifetime` or longer before `now`; returns their kinds.
    std::vector<int> TakeExpired(Duration now, Duration lifetime);

    int Count(int kind) const;
    int Total() const;
    void Clear();

private:
    // Per kind, the throw times of the items in the air, oldest first.
    std::array<std::deque<Duration>, Kalvex::kKindCount> inAir_{};
};

}  // namespace servers::kalvex
