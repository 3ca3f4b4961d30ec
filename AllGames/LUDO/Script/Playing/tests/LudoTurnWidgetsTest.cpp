// A pushed USER_TURN_START on the seats: whose ring runs, whose dice shows and
// takes taps, and when the turn sound and the vibration come.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/UserTimer.h"
#include "LUDO/Script/Playing/tests/LudoSceneFixture.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/MGPGameManager.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/HeadlessDeviceServices.h"
#include "engine/ui/Image.h"

namespace LudoClassic::testing {
namespace {

// Pushes USER_TURN_START messages into a headless scene and compares each board slot with the turn
// that was pushed. The fixture builds the scene for one mode, seats the panels around the local
// player and installs a recording audio device and headless device services through global
// pointers. The test first starts a turn for slot 1 and lets its ring run down a little, then
// pushes the turn under test. Sounds and vibrations are compared as differences, so the first push
// does not disturb the result.
constexpr int kLocalSeat = 3;
// Seconds. It reaches the scene through signUpResponce and is expected back as the running timer's
// turnTime.
constexpr int kTurnTimer = 12;

// The mode goes to both the launcher's lobby data and the scene; the name becomes the test's
// suffix once its punctuation is replaced.
struct TurnCase {
    const char* name;
    const char* mode;
    int turnSlot;  // the board slot of the turn seat; slot 0 is mine
};

// The last case gives the turn again to slot 1, which also holds the previous turn, so a ring
// already part-way must start over from full.
const TurnCase kTurnCases[] = {
    {"DICE, my turn", "DICE", 0},     {"DICE, another's turn", "DICE", 2},     {"CLASSIC, my turn", "CLASSIC", 0},
    {"NUMBER, my turn", "NUMBER", 0}, {"NUMBER, another's turn", "NUMBER", 1},
};

class LudoTurnWidgetsTest : public ::testing::TestWithParam<TurnCase> {
protected:
    LudoTurnWidgetsTest() {
        // The devices are set through global pointers to this fixture's members before the scene
        // is built, so the scene finds them from its first frame.
        engine::audio::AudioSource::SetDevice(&device_);
        engine::platform::DeviceServices::SetCurrent(&services_);
        MGPSDK::MGPGameManager::instance = &launcher_;
        launcher_.sdkConfig.data.lobbyData.gameModeName = GetParam().mode;
        scene_.emplace(GetParam().mode);
        auto& settings = scene_->Runtime().GetSettings();
        // Both switches are turned on here, because the test counts sounds and vibrations and must
        // not depend on a default.
        for (const auto key : {SoundManager::kSoundKey, SoundManager::kVibrateKey})
            settings.SetString(key, SoundManager::kOn);
        auto& receiver = Receiver();
        receiver.signUpResponce.data.emplace();
        receiver.signUpResponce.data->thisPlayerSeatIndex = kLocalSeat;
        receiver.signUpResponce.data->turnTimer = kTurnTimer;
        // Seats run on from the local one and wrap, so slot 0 holds the local seat. With a local
        // seat other than 0, a mix-up of seat and slot numbers shows as a wrong ring or dice.
        for (int slot = 0; slot < LudoNumberGsNew::kBoardSlots; ++slot)
            Panel(slot).playerInfoData.playerSeatIndex = (kLocalSeat + slot) % LudoNumberGsNew::kBoardSlots;
    }
    ~LudoTurnWidgetsTest() override {
        // The scene goes first, while the devices and the launcher are still installed; then the
        // globals are cleared before the members they point to are destroyed.
        scene_.reset();
        engine::audio::AudioSource::SetDevice(nullptr);
        engine::platform::DeviceServices::SetCurrent(nullptr);
        MGPSDK::MGPGameManager::instance = nullptr;
    }

    SocketNumberEvnetReceiver& Receiver() { return *scene_->Parts().ludoNumberGsNew->socketNumberEvnetReceiver; }
    LudoNumberPlayerControl& Panel(int slot) { return *scene_->Parts().slots[static_cast<std::size_t>(slot)]; }
    UserTimer& Timer(int slot) { return *scene_->Parts().ludoNumberGsNew->userTimer[static_cast<std::size_t>(slot)]; }
    // Takes a seat index, not a slot, and sends it as JSON text, so the receiver's parsing is part
    // of the test.
    void PushTurn(int seat) {
        Receiver().ReciveData(
            nlohmann::json{{"en", "USER_TURN_START"}, {"data", {{"startTurnSeatIndex", seat}, {"diceValue", 3}}}}
                .dump());
    }
    // Counts over the whole record since the device was made, so callers subtract an earlier
    // count.
    int TurnSounds() const {
        return static_cast<int>(std::count_if(device_.Played().begin(), device_.Played().end(),
                                              [](const auto& r) { return r.clipName == "trunAudio"; }));
    }

    engine::audio::NullAudioDevice device_;
    engine::platform::HeadlessDeviceServices services_;
    MGPSDK::MGPGameManager launcher_{MGPSDK::MGPGameManager::Platform{}};
    std::optional<LudoSceneFixture> scene_;
};

TEST_P(LudoTurnWidgetsTest, OnlyTheTurnSeatsRingRunsAndOnlyMyTurnLightsMyDice) {
    const TurnCase& c = GetParam();
    // CLASSIC counts as a dice mode here; only NUMBER skips the dice checks.
    const bool diceMode = std::string(c.mode) != "NUMBER";
    // The previous turn was slot 1's, with its ring part-way.
    PushTurn(Panel(1).playerInfoData.playerSeatIndex);
    // Two of the twelve seconds pass, so a ring that was not reset would miss the tolerance below.
    scene_->Runtime().Run(2.0);
    const int soundsBefore = TurnSounds();
    const int vibrationsBefore = services_.VibrationCount();

    PushTurn(Panel(c.turnSlot).playerInfoData.playerSeatIndex);
    scene_->Runtime().Step();
    for (int slot = 0; slot < LudoNumberGsNew::kBoardSlots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const bool turn = slot == c.turnSlot;
        EXPECT_EQ(Timer(slot).IsCounting(), turn);
        EXPECT_EQ(Timer(slot).AllPlayerTimerImage->ActiveInHierarchy(), turn);
        if (turn) {
            // The tolerance leaves room for the one frame already stepped.
            EXPECT_NEAR(Timer(slot).RingImage()->GetFill(), 1.0f, 0.01f);
            EXPECT_DOUBLE_EQ(Timer(slot).turnTime, kTurnTimer);
        } else {
            EXPECT_FLOAT_EQ(Timer(slot).RingImage()->GetFill(), 1.0f) << "a stopped ring is full";
        }
        const LudoNumbersUserData& seat = Panel(slot).ludoNumbersUserData;
        if (diceMode) {
            EXPECT_EQ(seat.dice->ActiveSelf(), turn);
            EXPECT_EQ(seat.quorinLogo->ActiveSelf(), !turn);
            // Another seat's dice is visible on its turn but takes no taps.
            EXPECT_EQ(seat.diceAnimation->IsTappable(), turn && slot == 0);
        }
    }
    const bool mine = c.turnSlot == 0;
    EXPECT_EQ(TurnSounds() - soundsBefore, mine ? 1 : 0);
    EXPECT_EQ(services_.VibrationCount() - vibrationsBefore, mine ? 1 : 0);
    // The ring must last to about 11.9 s and be gone by about 12.1 s.
    scene_->Runtime().Run(kTurnTimer - 0.1);
    EXPECT_TRUE(Timer(c.turnSlot).AllPlayerTimerImage->ActiveInHierarchy());
    scene_->Runtime().Run(0.2);
    EXPECT_FALSE(Timer(c.turnSlot).AllPlayerTimerImage->ActiveInHierarchy()) << "the turn's ring ran out";
}

INSTANTIATE_TEST_SUITE_P(Turns, LudoTurnWidgetsTest, ::testing::ValuesIn(kTurnCases), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores here, so "DICE, my turn" becomes
    // "DICE__my_turn". The results must stay distinct.
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
    return name;
});

}  // namespace
}  // namespace LudoClassic::testing
