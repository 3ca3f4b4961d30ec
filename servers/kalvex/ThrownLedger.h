#pragma once

#include <array>

#include "Batch.h"
#include "Events/FruitKinds.h"

namespace servers::kalvex {

// The items thrown to one player that are still in the air: neither cut nor
// missed yet. A cut or a miss is only believed when it takes an item from
// here, so a client cannot score or lose what was never thrown to it.
class ThrownLedger {
public:
    void Add(const Batch& batch);

    // Takes one unresolved item of this kind; false when there is none.
    bool Take(int kind);

    int Count(int kind) const;
    int Total() const;
    void Clear();

private:
    std::array<int, Kalvex::kKindCount> inAir_{};
};

}  // namespace servers::kalvex
