#pragma once
// How a bot picks its token: a capture first (the most advanced victim), then
// a token that reaches home, then one that lands on a safe box, then leaving
// the yard, and otherwise the furthest token that can move.

#include <optional>
#include <vector>

#include "ludo_server/BoardState.h"

namespace ludo_server {

class BotPolicy {
public:
    static std::optional<int> ChooseToken(const BoardState& board, LudoVariant variant,
                                          const std::vector<int>& opponents, int seat, int value);
};

}  // namespace ludo_server
