// The opponent bot's hand: what it reports for a batch, and how often a
// human-like hand errs.
#include <gtest/gtest.h>

#include <algorithm>

#include "Events/FruitKinds.h"
#include "kalvex_server/BotHand.h"

namespace servers::kalvex {
namespace {

constexpr int kBomb = Kalvex::kBombNumber;

// Every number of the batch that some report of this kind names, in report order.
std::vector<int> Named(const std::vector<BotReport>& reports, BotReport::Kind kind) {
    std::vector<int> numbers;
    for (const BotReport& report : reports) {
        if (report.kind == kind)
            numbers.insert(numbers.end(), report.numbers.begin(), report.numbers.end());
    }
    return numbers;
}

// Skills with chances of 0 or 1 leave nothing to luck, so the outcome of a batch can be written
// down in advance.
TEST(BotHandTest, AHandReportsWhatItsSkillSays) {
    BotSkill perfect;
    perfect.missChance = perfect.missChancePerCrowd = perfect.bombChance = 0;
    BotSkill clumsy = perfect;
    clumsy.missChance = 1;
    BotSkill reckless = perfect;
    reckless.bombChance = 1;
    // Equal bounds pin the cut to 0.6 s, which makes the report time exact.
    reckless.earliestCutSeconds = reckless.latestCutSeconds = 0.6;
    BotSkill oneStroke = perfect;
    oneStroke.earliestCutSeconds = oneStroke.latestCutSeconds = 0.6;

    struct Case {
        const char* name;
        BotSkill skill;
        Batch batch;
        std::vector<BotReport> reports;  // when exact; else only the cut and missed numbers are checked
        std::vector<int> cut;
        std::vector<int> missed;
    };
    // The expected times show when a report leaves. A fruit cut at 0.6 s is reported at 1.0 s,
    // once the combo window has closed, while a struck bomb is reported at 0.6 s without waiting.
    // Missed fruits get one report each, even when they fall at the same time.
    const Case cases[] = {
        {"one swipe through everything: one combo after the window, the bomb spared",
         oneStroke,
         {{0, 3, kBomb, 5}, {0, 1, 2, 3}},
         {{1.0, BotReport::Kind::Cut, {0, 3, 5}}},
         {0, 3, 5},
         {}},
        {"a clumsy hand lets every fruit fall and says so at the wall",
         clumsy,
         {{1, 2}, {0, 1}},
         {{2.1, BotReport::Kind::Miss, {1}}, {2.1, BotReport::Kind::Miss, {2}}},
         {},
         {1, 2}},
        {"a reckless hand strikes the bomb, alone in its report",
         reckless,
         {{kBomb}, {2}},
         {{0.6, BotReport::Kind::Cut, {kBomb}}},
         {kBomb},
         {}},
        {"an empty batch: nothing", perfect, {{}, {}}, {}, {}, {}},
        {"a perfect hand cuts every fruit and never the bomb",
         perfect,
         {{4, kBomb, 6, 7, 1}, {0, 1, 2, 3, 4}},
         {},
         {1, 4, 6, 7},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotHand hand(7, c.skill);
        const auto reports = hand.Play(c.batch, kBomb);
        // An empty list of reports means "nothing" only for an empty batch. For the last case it
        // means that the times are left open and only the numbers below are compared.
        if (!c.reports.empty() || c.batch.fruits.empty()) {
            EXPECT_EQ(reports, c.reports);
        }
        auto cut = Named(reports, BotReport::Kind::Cut);
        // The order of the cuts follows their random times, so they are sorted before comparing;
        // the missed numbers are compared in report order.
        std::sort(cut.begin(), cut.end());
        EXPECT_EQ(cut, c.cut);
        EXPECT_EQ(Named(reports, BotReport::Kind::Miss), c.missed);
        for (std::size_t i = 1; i < reports.size(); ++i)
            EXPECT_LE(reports[i - 1].afterSeconds, reports[i].afterSeconds) << "in time order";
        for (const BotReport& report : reports) {
            if (report.kind == BotReport::Kind::Cut && report.numbers.size() > 1) {
                EXPECT_EQ(std::count(report.numbers.begin(), report.numbers.end(), kBomb), 0) << "a bomb goes alone";
            }
        }
    }
}

TEST(BotHandTest, CutsOfOneStrokeShareAReportAndLaterOnesMakeTheirOwn) {
    BotSkill skill;
    skill.missChance = skill.missChancePerCrowd = skill.bombChance = 0;
    BotHand hand(11, skill);
    // The same hand plays all rounds, so its random state moves on and the rounds differ.
    for (int round = 0; round < 200; ++round) {
        const auto reports = hand.Play({{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}, kBomb);
        std::size_t total = 0;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            total += reports[i].numbers.size();
            // Each report goes out a window after its first cut, which lies in the cutting range.
            EXPECT_GE(reports[i].afterSeconds, skill.earliestCutSeconds + skill.comboWindowSeconds - 1e-9);
            EXPECT_LE(reports[i].afterSeconds, skill.latestCutSeconds + skill.comboWindowSeconds + 1e-9);
            if (i > 0) {
                // A report leaves one window after its first cut, and the next stroke begins no
                // earlier than that. With a first cut at a and a window w, the reports leave at a
                // + w and at a + 2w or later.
                EXPECT_GE(reports[i].afterSeconds - reports[i - 1].afterSeconds, skill.comboWindowSeconds - 1e-9)
                    << "a new stroke starts after the last window closed";
            }
        }
        // With no misses and no bomb, a fruit that was lost or reported twice would change this
        // sum.
        EXPECT_EQ(total, 5u);
    }
}

// The bounds are wide because only the rough rate matters. Of 4000 fruits more than 20 and fewer
// than 200 may be missed, and of 2000 bombs more than 10 and fewer than 100 struck.
TEST(BotHandTest, AHumanLikeHandErrsNowAndThen) {
    BotHand hand(2026);
    int fruits = 0;
    int misses = 0;
    int bombs = 0;
    int struck = 0;
    int combos = 0;
    for (int round = 0; round < 2000; ++round) {
        // The two fruits always differ, being 3 apart modulo 8: round 6 gives 6 and 1.
        const Batch batch{{round % 8, (round + 3) % 8, kBomb}, {0, 1, 2}};
        const auto reports = hand.Play(batch, kBomb);
        fruits += 2;
        bombs += 1;
        for (const BotReport& report : reports) {
            // This counts reports, which equals counting fruits as long as a miss report names a
            // single one.
            misses += report.kind == BotReport::Kind::Miss ? 1 : 0;
            struck += report.numbers == std::vector<int>{kBomb} ? 1 : 0;
            combos += report.numbers.size() > 1 ? 1 : 0;
        }
    }
    const double missRate = static_cast<double>(misses) / fruits;
    const double bombRate = static_cast<double>(struck) / bombs;
    EXPECT_GT(missRate, 0.005);
    EXPECT_LT(missRate, 0.05);
    EXPECT_GT(bombRate, 0.005);
    EXPECT_LT(bombRate, 0.05);
    EXPECT_GT(combos, 200) << "two fruits up together are often one stroke";
}

}  // namespace
}  // namespace servers::kalvex
