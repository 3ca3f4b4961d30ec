/*
 * Plays a batch for a bot by deciding at once which items it cuts, misses or leaves, and when each
 * report is due. Cuts get random times, are sorted and grouped into strokes, and then join the
 * misses in one list ordered by delay.
 */
#include "kalvex_server/BotHand.h"

#include <algorithm>

namespace servers::kalvex {

bool BotHand::Chance(double probability) {
    if (probability <= 0) {
        return false;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability;
}

double BotHand::Between(double low, double high) {
    return high > low ? std::uniform_real_distribution<double>(low, high)(random_) : low;
}

std::vector<BotReport> BotHand::Play(const Batch& batch, int bombNumber) {
    struct Touch {
        double at;
        int number;
    };
    std::vector<Touch> cuts;
    std::vector<BotReport> reports;
    // Counts the other items in the batch: with 4 items, missChancePerCrowd is added 3 times to
    // missChance.
    const double crowd = static_cast<double>(batch.fruits.empty() ? 0 : batch.fruits.size() - 1);
    const double missChance = skill_.missChance + skill_.missChancePerCrowd * crowd;
    for (const int number : batch.fruits) {
        const double at = Between(skill_.earliestCutSeconds, skill_.latestCutSeconds);
        if (number == bombNumber) {
            if (Chance(skill_.bombChance)) {
                cuts.push_back({at, number});
            }
        } else if (Chance(missChance)) {
            // Each missed fruit is a report of its own at a fixed delay. A bomb left alone
            // produces no report.
            reports.push_back({skill_.missReportSeconds, BotReport::Kind::Miss, {number}});
        } else {
            cuts.push_back({at, number});
        }
    }
    std::stable_sort(cuts.begin(), cuts.end(), [](const Touch& a, const Touch& b) { return a.at < b.at; });
    // Strokes as the client groups them: the first cut opens a window, what
    // falls inside it goes out with it when the window closes. A struck bomb
    // goes out alone, at once.
    for (std::size_t i = 0; i < cuts.size();) {
        if (cuts[i].number == bombNumber) {
            reports.push_back({cuts[i].at, BotReport::Kind::Cut, {bombNumber}});
            ++i;
            continue;
        }
        const double close = cuts[i].at + skill_.comboWindowSeconds;
        BotReport stroke{close, BotReport::Kind::Cut, {}};
        // With a 0.4 s window, cuts at 1.0, 1.3 and 1.5 give one stroke of two at 1.4 and another
        // at 1.9. A bomb also ends the group, but the stroke keeps its closing time. The loop
        // relies on a window above zero: the opening cut must lie before close for i to advance.
        while (i < cuts.size() && cuts[i].at < close && cuts[i].number != bombNumber) {
            stroke.numbers.push_back(cuts[i].number);
            ++i;
        }
        reports.push_back(std::move(stroke));
    }
    std::stable_sort(reports.begin(), reports.end(),
                     [](const BotReport& a, const BotReport& b) { return a.afterSeconds < b.afterSeconds; });
    return reports;
}

}  // namespace servers::kalvex
