/*
 * Keeps one player's score, lives, ending and airborne items. Throw adds items; Cut, Miss and
 * Expire take them out again, so one item is not counted twice. Once end_ leaves Playing, those
 * methods change nothing, and only Leave can still replace the ending.
 */
#include "kalvex_server/PlayerMatch.h"

#include <algorithm>

#include "Events/FruitFlight.h"
#include "Events/FruitKinds.h"
#include "kalvex_server/Scoring.h"

namespace servers::kalvex {

namespace {
constexpr auto kThrownItemLifetime =
    std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(Kalvex::kThrownItemLifetimeSeconds * 1000));
}  // namespace

void PlayerMatch::Throw(const Batch& batch, std::chrono::milliseconds airNow) {
    if (IsPlaying()) {
        inAir_.Add(batch, airNow);
    }
}

ExpiryOutcome PlayerMatch::Expire(std::chrono::milliseconds airNow) {
    ExpiryOutcome outcome;
    if (!IsPlaying()) {
        return outcome;
    }
    // Expired bombs cost nothing. The loop goes on after the last life is spent but stops charging
    // fruits: with one life and two expired fruits, missed is 1 and lives_ stays at 0.
    for (int kind : inAir_.TakeExpired(airNow, kThrownItemLifetime)) {
        if (kind == Kalvex::kBombNumber) {
            ++outcome.bombs;
        } else if (IsPlaying()) {
            ++outcome.missed;
            if (--lives_ == 0) {
                end_ = PlayerEnd::LivesSpent;
            }
        }
    }
    return outcome;
}

// Refused numbers are returned with a reason for the log, and a list of fruits may be accepted in
// part.
CutOutcome PlayerMatch::Cut(std::span<const int> numbers) {
    CutOutcome outcome;
    if (!IsPlaying()) {
        outcome.refused.assign(numbers.begin(), numbers.end());
        outcome.refusal = "the player's game is over";
        return outcome;
    }
    if (numbers.empty()) {
        outcome.refusal = "empty cut list";
        return outcome;
    }
    const bool holdsBomb = std::find(numbers.begin(), numbers.end(), Kalvex::kBombNumber) != numbers.end();
    if (holdsBomb) {
        // The client reports a struck bomb alone; a bomb inside a list of fruits
        // is not a report this game can make, so none of it is believed.
        if (numbers.size() != 1) {
            outcome.refused.assign(numbers.begin(), numbers.end());
            outcome.refusal = "a bomb reported together with fruits";
        } else if (!inAir_.Take(Kalvex::kBombNumber)) {
            outcome.refused.push_back(Kalvex::kBombNumber);
            outcome.refusal = "no thrown bomb in the air";
        } else {
            outcome.bombStruck = true;
            end_ = PlayerEnd::BombStruck;
        }
        return outcome;
    }
    // Each entry needs its own item: for 3, 3, 5 with one 3 and one 5 in the air, cutCount is 2
    // and the second 3 is refused.
    for (int number : numbers) {
        if (inAir_.Take(number)) {
            ++outcome.cutCount;
        } else {
            outcome.refused.push_back(number);
        }
    }
    if (!outcome.refused.empty()) {
        outcome.refusal = "no thrown item of that kind in the air";
    }
    outcome.points = CutPoints(outcome.cutCount);
    score_ += outcome.points;
    return outcome;
}

// The checks run in this order because front() needs a non-empty list, and Take comes last so that
// a refused report removes nothing from the air.
MissOutcome PlayerMatch::Miss(std::span<const int> numbers) {
    MissOutcome outcome;
    if (!IsPlaying()) {
        outcome.refusal = "the player's game is over";
    } else if (numbers.size() != 1) {
        outcome.refusal = "a miss names exactly one fruit";
    } else if (numbers.front() == Kalvex::kBombNumber) {
        outcome.refusal = "a bomb that falls is not a miss";
    } else if (!inAir_.Take(numbers.front())) {
        outcome.refusal = "no thrown item of that kind in the air";
    } else {
        outcome.counted = true;
        if (--lives_ == 0) {
            end_ = PlayerEnd::LivesSpent;
        }
    }
    return outcome;
}

void PlayerMatch::Leave() {
    // Leaving forfeits the match, also after the player's own game ended.
    end_ = PlayerEnd::Left;
    inAir_.Clear();
}

}  // namespace servers::kalvex
