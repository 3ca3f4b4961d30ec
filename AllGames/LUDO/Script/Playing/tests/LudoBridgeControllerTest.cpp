// The scene bridge: one registered instance, and the game start handed the
// match's players and room once the lobby scene has loaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LUDO/Script/Playing/BridgeController.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace LudoClassic::testing {
namespace {

// A bridge object is kept across scene loads, and the tests watch what it does when a scene has
// loaded: for "LS" it calls the StartGameScene listeners with its current user list and room, for
// another scene it does not. The listener stores each call as a Started.
// BridgeController::Instance is static and shared by the tests, so the fixture clears it at the
// end of each.
struct Started {
    std::vector<std::string> users;
    std::string room;
};

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        // The scenes are empty, as only their names matter to the bridge; they are registered so
        // that LoadScene can find them.
        for (const char* name : {"LS", "LudoNumberMode"})
            runtime_.RegisterScene(name, [](engine::Scene&) {});
        auto& object = runtime_.CreateObject("Bridge");
        // Without this the bridge would go with the old scene at the first load.
        object.SurviveSceneLoads();
        bridge_ = &object.AddComponent<BridgeController>();
        // One frame lets the new component start and register itself before a test looks at
        // Instance.
        runtime_.Step();
    }
    ~BridgeTest() override { BridgeController::Instance = nullptr; }

    engine::Runtime runtime_{engine::ClockMode::Virtual};
    BridgeController* bridge_ = nullptr;
};

TEST_F(BridgeTest, TheLobbySceneStartsTheGameWithThePlayersAndTheRoom) {
    ASSERT_EQ(BridgeController::Instance, bridge_);
    EXPECT_EQ(bridge_->roomName, "Dummy");
    std::vector<Started> started;
    bridge_->StartGameScene.push_back([&](const std::vector<std::string>& users, const std::string& room) {
        started.push_back({users, room});
    });
    bridge_->userListOnMatch = {"https://pictures.invalid/a.png", "https://pictures.invalid/b.png"};
    bridge_->roomName = "room-9";

    runtime_.LoadScene("LudoNumberMode");
    // A load is followed by a frame before the result is checked, so the bridge has had its chance
    // to react.
    runtime_.Step();
    EXPECT_TRUE(started.empty()) << "only the lobby scene starts the game";
    runtime_.LoadScene("LS");
    runtime_.Step();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].users, bridge_->userListOnMatch);
    EXPECT_EQ(started[0].room, "room-9");

    bridge_->Object().SetActive(false);
    runtime_.LoadScene("LS");
    runtime_.Step();
    EXPECT_EQ(started.size(), 1u) << "a disabled bridge listens to nothing";
}

// The newcomer removes the registered bridge but does not take its place, so Instance is null
// afterwards although the second object is still alive.
TEST_F(BridgeTest, ASecondBridgeDestroysTheRegisteredOneAndStaysUnregistered) {
    auto& second = runtime_.CreateObject("Bridge2").AddComponent<BridgeController>();
    runtime_.Step();
    EXPECT_EQ(runtime_.FindObject("Bridge"), nullptr) << "the registered bridge is gone";
    EXPECT_EQ(BridgeController::Instance, nullptr);
    EXPECT_FALSE(second.Object().IsDestroyed());
}

}  // namespace
}  // namespace LudoClassic::testing
