/*
 * Gives tokens their waiting position and scale from a fixed table indexed by slot, then token.
 */
#include "LUDO/Script/Playing/CookieStartPositions.h"

#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "engine/SceneObject.h"

namespace LudoClassic {

void CookieStartPositions::Apply(const std::array<LudoNumberPlayerControl*, 4>& slots) {
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot] == nullptr)
            continue;
        const auto& tokens = slots[slot]->ludoNumbersUserData.playerCoockie;
        // Bounded by both lists, so extra tokens stay where they are; token 2 of slot 1 goes to
        // (-336.3, 502.25, 0).
        for (std::size_t token = 0; token < tokens.size() && token < kPositions[slot].size(); ++token) {
            tokens[token]->transform.localPosition = {kPositions[slot][token].x, kPositions[slot][token].y, 0.0f};
            tokens[token]->transform.localScale = {kScale, kScale, 1.0f};
        }
    }
}

}  // namespace LudoClassic
