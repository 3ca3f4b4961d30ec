/*
 * Keeps the throw times of the items in the air, one queue per kind. Add appends at the back,
 * while Take and TakeExpired remove from the front, so the oldest throw of a kind goes first.
 */
#include "kalvex_server/ThrownLedger.h"

namespace servers::kalvex {

namespace {
bool IsKind(int kind) { return kind >= 0 && kind < Kalvex::kKindCount; }
}  // namespace

void ThrownLedger::Add(const Batch& batch, Duration thrownAt) {
    for (int kind : batch.fruits) {
        if (IsKind(kind)) {
            inAir_[static_cast<std::size_t>(kind)].push_back(thrownAt);
        }
    }
}

bool ThrownLedger::Take(int kind) {
    if (!IsKind(kind) || inAir_[static_cast<std::size_t>(kind)].empty()) {
        return false;
    }
    inAir_[static_cast<std::size_t>(kind)].pop_front();
    return true;
}

std::vector<int> ThrownLedger::TakeExpired(Duration now, Duration lifetime) {
    std::vector<int> expired;
    for (std::size_t kind = 0; kind < inAir_.size(); ++kind) {
        auto& items = inAir_[kind];
        // Stops at the first item still alive, so Add must be given times that never go back. With
        // a lifetime of 3 and throws at 1 and 2, now 4 removes only the first.
        while (!items.empty() && now - items.front() >= lifetime) {
            items.pop_front();
            expired.push_back(static_cast<int>(kind));
        }
    }
    return expired;
}

int ThrownLedger::Count(int kind) const {
    return IsKind(kind) ? static_cast<int>(inAir_[static_cast<std::size_t>(kind)].size()) : 0;
}

int ThrownLedger::Total() const {
    int total = 0;
    for (const auto& items : inAir_) {
        total += static_cast<int>(items.size());
    }
    return total;
}

void ThrownLedger::Clear() {
    for (auto& items : inAir_) {
        items.clear();
    }
}

}  // namespace servers::kalvex
