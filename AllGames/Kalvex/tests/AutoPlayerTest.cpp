// The fruit game's own player on the virtual clock: batches thrown as the
// server throws them, the player swiping through the engine's input, real
// Box2D contacts deciding what is cut.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Gameplay/Bomb.h"
#include "Gameplay/KalvexAutoPlayer.h"
#include "PlayFixture.h"

namespace Kalvex::testing {
namespace {

class AutoPlayerTest : public PlayFixture {
protected:
    KalvexAutoPlayer& AddPlayer(double missShare, unsigned seed) {
        auto& player = scene.runtime.CreateObject("AutoPlayer").AddComponent<KalvexAutoPlayer>();
        player.uiManager = &scene.Ui();
        player.missShare = missShare;
        player.SetSeed(seed);
        return player;
    }

    // What went to the server: numbers reported cut, and misses.
    struct Reports {
        std::vector<std::int32_t> cut;
        int misses = 0;
    };
    Reports Read() const {
        Reports reports;
        for (const std::string& text : sent) {
            const auto message = nlohmann::json::parse(text);
            if (message["EVENT"] == "CUT_FRUIT") {
                for (const auto& number : message["data"]["Cut_Fruits"])
                    reports.cut.push_back(number.get<std::int32_t>());
            } else if (message["EVENT"] == "MISS_FRUIT") {
                ++reports.misses;
            }
        }
        return reports;
    }

    // Batches as the server paces them early in a match: one or two items every two seconds.
    int ThrowBatches(int count, bool withBombs) {
        int fruits = 0;
        for (int i = 0; i < count; ++i) {
            const std::int32_t kind = i % kBombNumber;
            const std::int32_t point = i % kSpawnPointCount;
            if (withBombs) {
                // The bomb leaves a point two along at once, so the two meet on the way.
                scene.Thrower().SpawnServerFruit({kind, kBombNumber}, {point, (point + 2) % kSpawnPointCount});
            } else {
                scene.Thrower().SpawnServerFruit({kind}, {point});
            }
            ++fruits;
            scene.Run(2.0);
        }
        return fruits;
    }
};

TEST_F(AutoPlayerTest, SwipesThroughWhatIsThrownAndLetsFallWhatItChoosesTo) {
    struct Case {
        const char* name;
        double missShare;
        bool cutsAll;
    };
    const Case cases[] = {
        {"a perfect hand cuts every fruit", 0.0, true},
        {"a hand that lets every fruit fall cuts none", 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Thrower().DestroyAllThrown();
        Blade().lifeUpdate = 0;
        sent.clear();
        KalvexAutoPlayer& player = AddPlayer(c.missShare, 7);
        const int thrown = ThrowBatches(8, false);
        const Reports reports = Read();
        if (c.cutsAll) {
            EXPECT_EQ(static_cast<int>(reports.cut.size()), thrown) << "each fruit cut once";
            EXPECT_EQ(reports.misses, 0);
            EXPECT_GE(player.Strokes(), thrown);
            EXPECT_EQ(player.LetFall(), 0);
        } else {
            // Past the third miss nothing more is thrown: the game is over for this player.
            const int fallen = BladeSpawn::kMissLimit + 1;
            EXPECT_TRUE(reports.cut.empty());
            EXPECT_EQ(reports.misses, fallen) << "every fruit thrown falls out";
            EXPECT_EQ(player.Strokes(), 0);
            EXPECT_EQ(player.LetFall(), fallen);
        }
        player.Object().Destroy();
        scene.runtime.Step();
    }
}

TEST_F(AutoPlayerTest, NeverSwipesThroughABomb) {
    // Several hands, each with its own draws, against fruits thrown beside bombs.
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        scene.Thrower().DestroyAllThrown();
        Blade().lifeUpdate = 0;
        sent.clear();
        KalvexAutoPlayer& player = AddPlayer(0.0, seed);
        const int thrown = ThrowBatches(10, true);
        EXPECT_TRUE(Spawner::isSpawn) << "no bomb was struck";
        const Reports reports = Read();
        EXPECT_EQ(std::count(reports.cut.begin(), reports.cut.end(), kBombNumber), 0);
        // A fruit too close to its bomb is given up, as a careful player would; most are not.
        EXPECT_GE(static_cast<int>(reports.cut.size()) * 2, thrown) << reports.cut.size() << " of " << thrown;
        player.Object().Destroy();
        scene.runtime.Step();
    }
}

TEST_F(AutoPlayerTest, SaysWhatEachScoreShows) {
    AddPlayer(0.0, 1);
    scene.Ui().UpdatePlayerScore(7, "No combo");
    scene.runtime.Step();
    scene.Ui().UpdateOpponentScore(4);
    scene.runtime.Step();
    EXPECT_TRUE(scene.Logged("KalvexAutoPlayer || The score of slot 0 shows 7"));
    EXPECT_TRUE(scene.Logged("KalvexAutoPlayer || The score of slot 1 shows 4"));
}

}  // namespace
}  // namespace Kalvex::testing
