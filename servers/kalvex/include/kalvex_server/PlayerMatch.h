#pragma once

#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "kalvex_server/Batch.h"
#include "kalvex_server/ThrownLedger.h"

namespace servers::kalvex {

inline constexpr int kStartingLives = 3;

// Why a player's own game ended.
enum class PlayerEnd { Playing, LivesSpent, BombStruck, Left };

// What one "CUT_FRUIT" report did. Numbers that match no thrown item are
// refused one by one; the rest still count.
struct CutOutcome {
    int cutCount = 0;          // fruits accepted from the report
    int points = 0;            // points added by them
    bool bombStruck = false;   // the report was a thrown bomb: the game is over
    std::vector<int> refused;  // numbers not believed
    std::string refusal;       // why, for the log; empty when nothing was refused
};

// What the items kept in the air too long did.
struct ExpiryOutcome {
    int missed = 0;  // fruits counted as misses, a life each
    int bombs = 0;   // bombs that fell unstruck, which cost nothing
};

// What one "MISS_FRUIT" report did.
struct MissOutcome {
    bool counted = false;  // a life was lost
    std::string refusal;   // why the report was not believed
};

// One player's side of a match: score, lives and the items in the air.
class PlayerMatch {
public:
    // Items thrown while the player's game is over are not recorded.
    // `airNow` is the player's air clock (see AirClock).
    void Throw(const Batch& batch, std::chrono::milliseconds airNow = std::chrono::milliseconds(0));
    // Takes out what has been in the air longer than any throw can stay: each
    // fruit is a miss (its cut can no longer be believed), a bomb just falls.
    ExpiryOutcome Expire(std::chrono::milliseconds airNow);

    CutOutcome Cut(std::span<const int> numbers);
    MissOutcome Miss(std::span<const int> numbers);
    void Leave();

    int Score() const { return score_; }
    int Lives() const { return lives_; }
    PlayerEnd End() const { return end_; }
    bool IsPlaying() const { return end_ == PlayerEnd::Playing; }
    const ThrownLedger& InAir() const { return inAir_; }

private:
    ThrownLedger inAir_;
    int score_ = 0;
    int lives_ = kStartingLives;
    PlayerEnd end_ = PlayerEnd::Playing;
};

}  // namespace servers::kalvex
