// The spawner on the virtual clock: the kinds table, the throws and their
// impulses, bad batches, and the reset rule.
#include <gtest/gtest.h>

#include "Events/FruitKinds.h"
#include "Gameplay/Bomb.h"
#include "Gameplay/FruitController.h"
#include "KalvexSceneFixture.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"

namespace Kalvex::testing {
namespace {

using engine::physics::PhysicsBody;

// The scene is built and started; no connection is tried (nothing listens on port 1).
class SpawnerTest : public ::testing::Test {
protected:
    SpawnerTest() {
        scene.device.SetNetworkReachable(false);
        scene.Configure(1);
        scene.Build();
    }

    Spawner& Thrower() { return scene.Thrower(); }
    std::vector<std::string> AllKinds() const { return {kFruitKinds.begin(), kFruitKinds.end()}; }

    KalvexSceneFixture scene;
};

TEST_F(SpawnerTest, TheKindsTableFollowsTheServersListAndItsTemplates) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<std::string> table;
    };
    // Throws name a kind by its index in this table, so a dropped name changes what later numbers
    // mean: Lemon is third in the server's list but ends at index 1.
    const Case cases[] = {
        {"as listed", {"Kiwi", "Apple", "Bomb"}, {"Kiwi", "Apple", "Bomb"}},
        {"an unknown name shifts the later kinds down", {"Apple", "Dragonfruit", "Lemon"}, {"Apple", "Lemon"}},
        {"names are exact", {"apple", "Apple "}, {}},
        {"a repeated name counts twice", {"Kiwi", "Kiwi"}, {"Kiwi", "Kiwi"}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        // The same spawner serves every case, so the copy has to replace the table and not add to
        // it; the last case would otherwise still show the two kiwis.
        Thrower().CopyFruits(c.names);
        std::vector<std::string> table;
        for (const auto* kind : Thrower().storeFruits)
            table.push_back(kind->Name());
        EXPECT_EQ(table, c.table) << c.name;
    }
}

TEST_F(SpawnerTest, TheFirstThrowCarriesThirtyOneAndLaterOnesTwentySevenToThirty) {
    Thrower().CopyFruits(AllKinds());
    Thrower().SpawnServerFruit({kBombNumber}, {2});  // the bomb too: the rule is the scene's first object
    ASSERT_EQ(Thrower().spawnedBombList.size(), 1u);
    EXPECT_FLOAT_EQ(Thrower().force, Spawner::kFirstForce);
    const PhysicsBody* first = Thrower().spawnedBombList[0]->GetComponent<PhysicsBody>();
    // Read before any frame runs, so gravity has not slowed the bomb yet. The upward part alone
    // can match the whole force only because point 2 throws practically straight up.
    EXPECT_NEAR(first->Velocity().y, Spawner::kFirstForce, 0.01f) << "1 kg: the impulse is the speed";
    EXPECT_EQ(Thrower().spawnedBombList[0]->GetComponent<Bomb>()->myIndex, kBombNumber);
    // Later forces lie in a range, so forty throws sample it while the modulo walks through the
    // spawn points. No time passes in the loop, so nothing falls out and the fruit list ends at
    // exactly forty.
    for (int i = 0; i < 40; ++i) {
        Thrower().SpawnServerFruit({0}, {i % kSpawnPointCount});
        EXPECT_GE(Thrower().force, 27.0f);
        EXPECT_LE(Thrower().force, 30.0f);
    }
    EXPECT_EQ(Thrower().spawnedFruitsList.size(), 40u);
}

TEST_F(SpawnerTest, AThrowLeavesItsSpawnPointAlongItsUpDirectionAndFallsBack) {
    Thrower().CopyFruits(AllKinds());
    const int outer = kSpawnPointCount - 1;
    Thrower().SpawnServerFruit({7}, {outer});
    engine::SceneObject* melon = Thrower().spawnedFruitsList.at(0);
    engine::SceneObject* point = Thrower().spawnPoints.at(static_cast<std::size_t>(outer));
    EXPECT_EQ(melon->transform.AnchoredPosition(), point->transform.AnchoredPosition());
    EXPECT_EQ(melon->GetComponent<FruitController>()->fruitOrigin, point);
    EXPECT_EQ(melon->GetComponent<FruitController>()->myIndex, 7);
    const auto velocity = melon->GetComponent<PhysicsBody>()->Velocity();
    EXPECT_LT(velocity.x, 0.0f) << "the outer right point leans inwards";
    EXPECT_GT(velocity.y, 25.0f);
    // One flight looked at twice: at 0.8 s the melon is above the middle, and by 3.3 s in all it
    // has fallen out and left the list.
    scene.Run(0.8);
    EXPECT_GT(melon->transform.localPosition.y, 0.0f) << "high on the screen";
    scene.Run(2.5);
    EXPECT_TRUE(Thrower().spawnedFruitsList.empty()) << "fallen past the bottom and removed";
}

TEST_F(SpawnerTest, ABadBatchIsDroppedFromItsFirstBadPositionOn) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> kinds;
        std::vector<std::int32_t> points;
        std::size_t thrown;
    };
    // The first bad position ends the batch, even with good ones behind it. In the first case 0
    // and 1 fly, 40 stops the batch, and the valid 2 after it is not thrown, so two are counted.
    // Points are numbered from 0, so kSpawnPointCount itself is one past the last, and a kind with
    // no point to go with it counts as bad too.
    const Case cases[] = {
        {"a kind past the table", {0, 1, 40, 2}, {0, 1, 2, 3}, 2},
        {"a negative kind", {-1, 1}, {0, 1}, 0},
        {"a spawn point past the last", {0, 1}, {0, kSpawnPointCount}, 1},
        {"fewer points than kinds", {0, 1, 2}, {0, 1}, 2},
        {"an empty batch", {}, {}, 0},
    };
    Thrower().CopyFruits(AllKinds());
    for (const Case& c : cases) {
        // Fruits of earlier cases are still in the list, so each case is judged by how much the
        // list grew.
        const std::size_t before = Thrower().spawnedFruitsList.size();
        Thrower().SpawnServerFruit(c.kinds, c.points);
        EXPECT_EQ(Thrower().spawnedFruitsList.size() - before, c.thrown) << c.name;
    }
}

TEST_F(SpawnerTest, ABatchBeforeAnyKindsListThrowsNothing) {
    // No list was copied in this test, so the table is empty and even index 0 is past its end.
    Thrower().SpawnServerFruit({0, 1}, {0, 1});
    EXPECT_TRUE(Thrower().spawnedFruitsList.empty());
}

TEST_F(SpawnerTest, TheResetClearsTheThrownOnlyWhenBothListsHoldSomething) {
    Thrower().CopyFruits(AllKinds());
    Thrower().SpawnServerFruit({0, 1}, {0, 1});
    Thrower().ResetAllGame();
    EXPECT_EQ(Thrower().spawnedFruitsList.size(), 2u) << "no bomb thrown: the fruits stay";
    Thrower().SpawnServerFruit({kBombNumber}, {2});
    Thrower().ResetAllGame();
    EXPECT_TRUE(Thrower().spawnedFruitsList.empty());
    EXPECT_TRUE(Thrower().spawnedBombList.empty());
    // The flag is static and outlives the scene, so what a reset leaves in it is what the next
    // test in the process starts from.
    EXPECT_TRUE(Spawner::isSpawn);
}

}  // namespace
}  // namespace Kalvex::testing
