#pragma once
// Where every token of a table stands: seat by seat, the path index of each of
// its four tokens (BoardGeometry::kYard for a CLASSIC token not yet out).

#include <array>

#include "ludo_server/BoardGeometry.h"
#include "ludo_server/LudoVariant.h"

namespace ludo_server {

class BoardState {
public:
    using SeatTokens = std::array<int, BoardGeometry::kTokensPerSeat>;

    explicit BoardState(LudoVariant variant);

    int Position(int seat, int token) const { return tokens_[seat][token]; }
    void SetPosition(int seat, int token, int pathIndex) { tokens_[seat][token] = pathIndex; }
    const SeatTokens& Tokens(int seat) const { return tokens_[seat]; }

    // Where a new or captured token goes: the yard in CLASSIC, the start box otherwise.
    static int StartingPosition(LudoVariant variant);

    bool AllHome(int seat) const;
    // The seat's most advanced token (the lowest index among equals), and its box.
    int FurthestToken(int seat) const;
    int FurthestPosition(int seat) const { return tokens_[seat][FurthestToken(seat)]; }

private:
    std::array<SeatTokens, BoardGeometry::kSeats> tokens_{};
};

}  // namespace ludo_server
