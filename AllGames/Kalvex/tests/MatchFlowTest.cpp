// The match flow on the virtual clock: the start count-down's ticks, the
// rejoin that silences them, and the matchmaking screen's avatar shuffle with
// its not-found state.
#include <gtest/gtest.h>

#include "KalvexSceneFixture.h"
#include "Utility/AllAction.h"
#include "engine/ui/Image.h"

namespace Kalvex::testing {
namespace {

// A scene with the network reported as unreachable, so that the tests drive GameMaster and
// MatchmakingHandler by direct calls and no server message interferes. It counts the count-down's
// sound through the shared sound hook.
class MatchFlowTest : public ::testing::Test {
protected:
    MatchFlowTest() {
        scene.device.SetNetworkReachable(false);
        scene.Configure(1);
        // With frames of 0.01 s, the times at which the tests listen fall on whole frames.
        scene.runtime.SetFrameStep(0.01);
        scene.Build();
        soundId_ = AllAction::PlaySoundEvent.Add([this](SoundEffects sound) {
            if (sound == SoundEffects::CounDown)
                ++ticks;
        });
    }
    // The hook is static and its callback holds `this`, so it has to be removed before the fixture
    // is gone.
    ~MatchFlowTest() override { AllAction::PlaySoundEvent.Remove(soundId_); }

    KalvexSceneFixture scene;
    int ticks = 0;

private:
    GameCommon::CallbackList<SoundEffects>::Id soundId_ = 0;
};

TEST_F(MatchFlowTest, TheCountDownTicksOncePerSecondItCountsAndThenStops) {
    struct Case {
        const char* name;
        std::int32_t time;
        bool rejoined;
        std::vector<int> ticksAt;  // ticks heard by 0.05 s, 1.05 s, 2.05 s, 3.05 s and 6 s
    };
    const Case cases[] = {
        {"three seconds", 3, false, {1, 2, 3, 3, 3}},
        {"one second", 1, false, {1, 1, 1, 1, 1}},
        {"nothing left", 0, false, {0, 0, 0, 0, 0}},
        {"after a rejoin into a running match", 3, true, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the previous case's match, so that none of its ticks run into this one.
        AllAction::ResetAll.Invoke();
        scene.Ui().isRejoin = c.rejoined;
        ticks = 0;
        scene.Master().GameCountDownStart(c.time);
        EXPECT_TRUE(scene.Master().isPlay);
        EXPECT_TRUE(Spawner::isSpawn);
        std::vector<int> heard;
        double clock = 0.0;
        for (const double at : {0.05, 1.05, 2.05, 3.05, 6.0}) {
            // The listed times count from the start of the case, while Run takes a length: 0.05 s
            // first, then 1 s.
            scene.Run(at - clock);
            clock = at;
            heard.push_back(ticks);
        }
        EXPECT_EQ(heard, c.ticksAt);
    }
    // The interface reset clears the rejoin: the next count-down ticks again.
    scene.Ui().isRejoin = false;
    AllAction::ResetAll.Invoke();
    EXPECT_FALSE(scene.Master().isPlay);
    ticks = 0;
    scene.Master().GameCountDownStart(2);
    scene.Run(3.0);
    EXPECT_EQ(ticks, 2);
}

// MatchNotFoundOn both stops the shuffle and blocks it: ChangeProfile has no effect afterwards
// until ResetAll lifts the block and puts the resting picture back.
TEST_F(MatchFlowTest, TheShuffleStopsForGoodWhenNoOpponentIsFoundUntilTheReset) {
    MatchmakingHandler& matchmaking = scene.Matchmaking();
    matchmaking.ChangeProfile();
    EXPECT_TRUE(matchmaking.IsShuffling());
    scene.Run(1.0);
    matchmaking.MatchNotFoundOn();
    EXPECT_FALSE(matchmaking.IsShuffling());
    // Kept for the check after the second wait, where a running shuffle would have replaced it.
    const auto notFound = matchmaking.opponentProfileImage->GetPicture();
    EXPECT_EQ(notFound, matchmaking.opponentInfoIcon);
    EXPECT_TRUE(matchmaking.players_Not_Found->ActiveSelf());

    // Another wait does not bring the shuffle back, and the not-found picture stays.
    matchmaking.ChangeProfile();
    scene.Run(1.0);
    EXPECT_FALSE(matchmaking.IsShuffling());
    EXPECT_EQ(matchmaking.opponentProfileImage->GetPicture(), notFound);

    AllAction::ResetAll.Invoke();
    EXPECT_EQ(matchmaking.opponentProfileImage->GetPicture(),
              matchmaking.randomProfiles.at(MatchmakingHandler::kRestingProfile))
        << "the resting picture";
    EXPECT_TRUE(matchmaking.finding_players->ActiveSelf());
    matchmaking.ChangeProfile();
    EXPECT_TRUE(matchmaking.IsShuffling()) << "after the reset the shuffle runs again";
}

}  // namespace
}  // namespace Kalvex::testing
