#pragma once
// The fruit game's best score, kept in the module's stored settings under
// "HighScore" so that it lasts across runs.
//
// The best score only ever rises: a write of a lower score than the one kept
// changes nothing, and a score below zero is never kept. The interface writes
// the own score when the own game ends (game over, a result, or a rejoin into
// a finished game) and shows the best on the loading screen, the game-over
// panel and the result screens.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/StoredSettings.h"

namespace Kalvex {

class StaticData {
public:
    static constexpr std::string_view HighScoreTitle = "HighScore";

    // The stored best score; 0 when none is stored.
    static std::int32_t HighScore(const engine::StoredSettings& settings) {
        return std::max(0, settings.GetInt(HighScoreTitle, 0));
    }

    // Keeps `score` when it beats the stored best; returns whether it did.
    static bool SetHighScore(engine::StoredSettings& settings, std::int32_t score) {
        if (score <= HighScore(settings))
            return false;
        settings.SetInt(HighScoreTitle, score);
        return true;
    }
};

}  // namespace Kalvex
