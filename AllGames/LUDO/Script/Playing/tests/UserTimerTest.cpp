// The seats' turn rings on the virtual clock: the fill at each 0.02-s step,
// when the ring runs out, and when the local player's warning tick starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/UserTimer.h"
#include "LUDO/Script/Playing/tests/LudoSceneFixture.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Image.h"

namespace LudoClassic::testing {
namespace {

// A seat number, not a board slot. The tests run the ring of slot 0 and decide whose turn it is by
// the seat in the turn start message.
constexpr int kLocalSeat = 2;

// Runs rings in a built scene whose frame step equals the ring's tick, so one Step() is one
// countdown step of 0.02 s and 50 steps are one second.
class UserTimerTest : public ::testing::Test {
protected:
    UserTimerTest() {
        // Installed before the scene is built, so that the scene's sounds are recorded here.
        engine::audio::AudioSource::SetDevice(&device_);
        scene_.emplace("DICE");
        scene_->Runtime().SetFrameStep(UserTimer::kTick);
        SocketNumberEvnetReceiver& receiver = *Controller().socketNumberEvnetReceiver;
        // The sign-up data is optional and empty in a new scene; it must exist before the local
        // seat can be written into it.
        receiver.signUpResponce.data.emplace();
        receiver.signUpResponce.data->thisPlayerSeatIndex = kLocalSeat;
    }
    ~UserTimerTest() override {
        // The scene is destroyed while the device is still installed, and only then is the device
        // taken away.
        scene_.reset();
        engine::audio::AudioSource::SetDevice(nullptr);
    }

    LudoNumberGsNew& Controller() { return *scene_->Parts().ludoNumberGsNew; }
    UserTimer& Timer(int slot) { return *Controller().userTimer[static_cast<std::size_t>(slot)]; }
    float Fill(int slot) { return Timer(slot).RingImage()->GetFill(); }
    bool RingShown(int slot) { return Timer(slot).AllPlayerTimerImage->ActiveInHierarchy(); }

    // Starts slot 0's ring as a turn start does: the holder shown, then the countdown.
    void StartRing(double remain, double total, int turnSeat) {
        // The turn's seat is set before the countdown starts, because the warning depends on
        // whether it is the local player's.
        Controller().socketNumberEvnetReceiver->userTurnStart.data.startTurnSeatIndex = turnSeat;
        Timer(0).Object().SetActive(true);
        Timer(0).Reapet(remain, total, UserTimer::kGreen);
    }
    // Counts the looped plays of the warning clip. The device outlives a scene that is built anew,
    // so the number covers the whole test and callers compare it with an earlier reading.
    int WarningPlays() const {
        return static_cast<int>(std::count_if(device_.Played().begin(), device_.Played().end(),
                                              [](const auto& r) { return r.clipName == "timerAudio" && r.loop; }));
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            scene_->Runtime().Step();
    }

    engine::audio::NullAudioDevice device_;
    std::optional<LudoSceneFixture> scene_;
};

// One countdown and the steps at which it must change. Steps count from 1, so a lastFullStep of 0
// means full at the start only.
struct RingCase {
    const char* name;
    double remain;
    double total;
    int turnSeat;
    float startFill;
    // Steps of 0.02 s after the start at which the ring still shows a full
    // ring (-1: none), first warns (-1: never), and runs out.
    int lastFullStep;
    int warningStep;
    int runOutStep;
};

// The warning starts when 30% of the total is left: for 15 s that is 4.5 s, reached after 10.5 s
// or 525 steps; for 7 of 10 s it is 3 s, reached after 4 s or 200 steps. The ring runs out after
// remain / 0.02 steps. With 20 of 10 s it stays full for the first 10 s, which is 500 steps.
const RingCase kRingCases[] = {
    {"a whole turn of mine", 15, 15, kLocalSeat, 1.0f, 0, 525, 750},
    {"extra time part-way", 7, 10, kLocalSeat, 0.7f, -1, 200, 350},
    {"more time left than the total", 20, 10, kLocalSeat, 1.0f, 500, 850, 1000},
    {"another player's turn", 15, 15, 1, 1.0f, 0, -1, 750},
};

TEST_F(UserTimerTest, RingEmptiesStepByStepAndWarnsOnlyOnMyTurn) {
    for (const RingCase& c : kRingCases) {
        SCOPED_TRACE(c.name);
        // Destroys the previous case's scene and builds a new one, so each case starts with an
        // untouched timer. The set-up from the fixture's constructor has to be repeated for it.
        scene_.emplace("DICE");
        scene_->Runtime().SetFrameStep(UserTimer::kTick);
        auto& receiver = *Controller().socketNumberEvnetReceiver;
        receiver.signUpResponce.data.emplace();
        receiver.signUpResponce.data->thisPlayerSeatIndex = kLocalSeat;
        const int warningsBefore = WarningPlays();

        StartRing(c.remain, c.total, c.turnSeat);
        EXPECT_FLOAT_EQ(Fill(0), c.startFill);
        EXPECT_TRUE(RingShown(0));
        EXPECT_EQ(Timer(0).RingImage()->GetColor().g, 1.0f);
        int step = 0;
        std::optional<int> warned;
        // Stops one step short of the end, so that the last visible state can be checked before
        // the step that hides the ring.
        for (; step < c.runOutStep - 1; ++step) {
            Steps(1);
            // For 7 of 10 s the first step gives (7 - 0.02) / 10 = 0.698. The tolerance below is
            // much smaller than one step's change, so being a step early or late fails.
            const float expected = static_cast<float>(std::min(1.0, (c.remain - 0.02 * (step + 1)) / c.total));
            ASSERT_NEAR(Fill(0), expected, 1e-4) << "step " << step + 1;
            // Only the case with 500 gets in here, as step + 1 is never 0 or -1.
            if (step + 1 == c.lastFullStep) {
                EXPECT_FLOAT_EQ(Fill(0), 1.0f);
            }
            if (!warned && WarningPlays() > warningsBefore)
                warned = step + 1;
        }
        EXPECT_TRUE(RingShown(0)) << "one step before it runs out";
        EXPECT_GT(Fill(0), 0.0f);
        Steps(1);
        EXPECT_FALSE(RingShown(0)) << "runs out after " << c.remain << " s";
        // Running out hides the ring and also fills it again.
        EXPECT_FLOAT_EQ(Fill(0), 1.0f);
        EXPECT_FALSE(Timer(0).IsCounting());
        EXPECT_EQ(warned.value_or(-1), c.warningStep);
        EXPECT_EQ(WarningPlays() - warningsBefore, c.warningStep < 0 ? 0 : 1);
        EXPECT_FALSE(SoundManager::instance->timeAudioSource->IsPlaying()) << "the warning stops with the ring";
        EXPECT_FALSE(Timer(0).isSound);
    }
}

// A reset stops the ring but leaves isSound set; only a ring that runs out clears it. While it is
// set, no new warning is played.
TEST_F(UserTimerTest, ResetStopsTheRingAndAWarnedSeatStaysQuietUntilARingRunsOut) {
    StartRing(15, 15, kLocalSeat);
    Steps(600);  // 3 s left: warning on
    ASSERT_EQ(WarningPlays(), 1);
    ASSERT_TRUE(Timer(0).isSound);
    Timer(0).TurnDataReset();
    // Read after the reset, to show that the stopped ring no longer moves.
    const float frozen = Fill(0);
    Steps(10);
    EXPECT_FALSE(RingShown(0));
    EXPECT_FALSE(Timer(0).IsCounting());
    EXPECT_FLOAT_EQ(Fill(0), frozen);

    // The seat's next turn: no second warning, as its last ring never ran out.
    StartRing(15, 15, kLocalSeat);
    // One step before the end, well past step 525 where a warning would have come: the count is
    // still 1. The next step runs the ring out and clears the flag, so the third ring warns again.
    Steps(749);
    EXPECT_EQ(WarningPlays(), 1);
    Steps(1);
    EXPECT_FALSE(Timer(0).isSound);
    StartRing(15, 15, kLocalSeat);
    Steps(525);
    EXPECT_EQ(WarningPlays(), 2);
}

// On an inactive holder Reapet still sets the colour but starts no countdown, which is why
// StartRing activates the holder first. Deactivating the holder ends a running countdown at once.
TEST_F(UserTimerTest, HiddenHolderCountsNothingAndDeactivationStops) {
    Timer(0).Object().SetActive(false);
    Timer(0).Reapet(15, 15, UserTimer::kRed);
    EXPECT_EQ(Timer(0).RingImage()->GetColor().r, 1.0f);
    EXPECT_FALSE(Timer(0).IsCounting());

    StartRing(15, 15, 1);
    Steps(50);
    ASSERT_TRUE(Timer(0).IsCounting());
    Timer(0).Object().SetActive(false);
    EXPECT_FALSE(Timer(0).IsCounting());
}

TEST_F(UserTimerTest, EverySeatHasItsRing) {
    for (int slot = 0; slot < LudoNumberGsNew::kBoardSlots; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_NE(Controller().userTimer[static_cast<std::size_t>(slot)], nullptr);
        // Timer and player control share the slot index: the timer must sit on the very object
        // that holds that player's time image.
        EXPECT_EQ(&Timer(slot).Object(), &Controller()
                                              .ludoNumberPlayerControl[static_cast<std::size_t>(slot)]
                                              ->ludoNumbersUserData.timeImage->Object());
        EXPECT_NE(Timer(slot).RingImage(), nullptr);
        EXPECT_EQ(Timer(slot).RingImage()->GetFillMethod(), engine::ui::FillMethod::Radial);
    }
}

}  // namespace
}  // namespace LudoClassic::testing
