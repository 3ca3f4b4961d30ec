/*
 * Places each token at the start its variant calls for, the yard in CLASSIC and the start box
 * otherwise, and tells from the positions whether a seat is finished and which token leads it.
 */
#include "ludo_server/BoardState.h"

#include <algorithm>

namespace ludo_server {

BoardState::BoardState(LudoVariant variant) {
    for (auto& seat : tokens_) {
        seat.fill(StartingPosition(variant));
    }
}

int BoardState::StartingPosition(LudoVariant variant) {
    return variant == LudoVariant::Classic ? BoardGeometry::kYard : BoardGeometry::kStartBox;
}

bool BoardState::AllHome(int seat) const {
    return std::all_of(tokens_[seat].begin(), tokens_[seat].end(),
                       [](int position) { return position == BoardGeometry::kHomeBox; });
}

// Equal positions give the lowest index: 3, 9, 9 yields token 1.
int BoardState::FurthestToken(int seat) const {
    const auto& tokens = tokens_[seat];
    return static_cast<int>(std::max_element(tokens.begin(), tokens.end()) - tokens.begin());
}

}  // namespace ludo_server
