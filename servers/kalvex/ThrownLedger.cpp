/*
 * Keeps one counter per kind, raised by throws and lowered by takes, so items of the same kind are
 * interchangeable.
 */
#include "ThrownLedger.h"

#include <numeric>

namespace servers::kalvex {

namespace {
bool IsKind(int kind) { return kind >= 0 && kind < Kalvex::kKindCount; }
}  // namespace

void ThrownLedger::Add(const Batch& batch) {
    for (int kind : batch.fruits) {
        if (IsKind(kind)) {
            ++inAir_[static_cast<std::size_t>(kind)];
        }
    }
}

bool ThrownLedger::Take(int kind) {
    // The range is tested first because kind indexes the array; the zero test keeps a count from
    // going negative.
    if (!IsKind(kind) || inAir_[static_cast<std::size_t>(kind)] == 0) {
        return false;
    }
    --inAir_[static_cast<std::size_t>(kind)];
    return true;
}

int ThrownLedger::Count(int kind) const { return IsKind(kind) ? inAir_[static_cast<std::size_t>(kind)] : 0; }

// Numbers that Add skipped as out of range are not included.
int ThrownLedger::Total() const { return std::accumulate(inAir_.begin(), inAir_.end(), 0); }

void ThrownLedger::Clear() { inAir_.fill(0); }

}  // namespace servers::kalvex
