#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "kalvex_server/Batch.h"

namespace servers::kalvex {

// How well the opponent bot plays. The defaults are a fair human opponent:
// it cuts nearly everything, swipes through fruits that are up together as
// one stroke (a combo), lets a fruit fall now and then (more often when many
// fly at once) and strikes a bomb once in a while.
struct BotSkill {
    // Chance to let one fruit fall, plus this much for each other item of its batch.
    double missChance = 0.012;
    double missChancePerCrowd = 0.006;
    // Chance to strike a bomb that flies.
    double bombChance = 0.02;
    // A fruit is cut this long after its throw (it rises for about 0.85 s).
    double earliestCutSeconds = 0.45;
    double latestCutSeconds = 1.35;
    // A fallen fruit is reported when it passes the bottom wall, as a client does.
    double missReportSeconds = 2.1;
    // Cuts within this window of a stroke's first go out in one report, after it.
    double comboWindowSeconds = 0.4;
};

// One report the bot makes, this long after the batch was thrown.
struct BotReport {
    enum class Kind { Cut, Miss };
    double afterSeconds = 0;
    Kind kind = Kind::Cut;
    std::vector<int> numbers;
    friend bool operator==(const BotReport&, const BotReport&) = default;
};

// The bot's hand: what it does with one batch, as the reports a client would
// send, in time order. It decides nothing the table decides: the table
// believes the reports as it believes a client's, scores and counts lives.
class BotHand {
public:
    explicit BotHand(std::uint64_t seed, BotSkill skill = {}) : skill_(skill), random_(seed) {}

    // `bombNumber` is the kind number of the bomb in this match's kinds list.
    std::vector<BotReport> Play(const Batch& batch, int bombNumber);

    const BotSkill& Skill() const { return skill_; }

private:
    bool Chance(double probability);
    double Between(double low, double high);

    BotSkill skill_;
    std::mt19937_64 random_;
};

}  // namespace servers::kalvex
