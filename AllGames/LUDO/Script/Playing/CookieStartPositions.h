#pragma once
// Where the NUMBER and DICE tokens wait when the connection is confirmed:
// every slot's four tokens in a row on its start box, all under the tokens'
// home parent, which sits on slot 0's start box (the receiver's
// SetCookiePosition applies it).

#include <array>

#include "engine/Vec2.h"

namespace LudoClassic {

class LudoNumberPlayerControl;

class CookieStartPositions {
public:
    static constexpr float kScale = 0.6f;
    // Local positions of tokens 0 to 3 of each board slot.
    static constexpr std::array<std::array<engine::Vec2, 4>, 4> kPositions = {{
        {{{-20.0f, 15.0f}, {-7.0f, 15.0f}, {7.0f, 15.0f}, {20.0f, 15.0f}}},
        {{{-363.3f, 502.25f}, {-350.3f, 502.25f}, {-336.3f, 502.25f}, {-323.3f, 502.25f}}},
        {{{118.7f, 846.95f}, {131.7f, 846.95f}, {145.7f, 846.95f}, {158.7f, 846.95f}}},
        {{{465.2f, 357.25f}, {478.2f, 357.25f}, {492.2f, 357.25f}, {505.2f, 357.25f}}},
    }};

    // Places the `playerCoockie` tokens of the four slots.
    static void Apply(const std::array<LudoNumberPlayerControl*, 4>& slots);
};

}  // namespace LudoClassic
