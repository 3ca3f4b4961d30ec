// The seats' dice on the virtual clock: the roll frames, then the face the
// server decided, then the hand-over to the turn logic; the roll of another
// seat; and taps, which ask for a roll only on the local player's own turn.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/tests/LudoSceneFixture.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LUDO/Script/Socket/tests/LudoConnectionFixture.h"
#include "engine/Log.h"
#include "engine/LogMessage.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Image.h"

namespace LudoClassic::testing {
namespace {

// Not 0, so that a mix-up of slot and seat shows: slot 0 holds seat 1 and slot 3 holds seat 0.
constexpr int kLocalSeat = 1;
constexpr double kFrame = 0.01;
// A wait ends on the first frame at or after its time.
constexpr double kFrameSlack = 1.5 * kFrame;
// The controller notes each hand-over as this line, then the value and the seat.
constexpr std::string_view kHandOverLine = "LudoNumberGsNew || DiceAnimationStart ";

// Runs the built DICE scene with a silent audio device and gathers two records: the pictures a
// dice shows, sampled by Watch, and the hand-overs to the turn logic, read from the log.
class DiceAnimationTest : public ::testing::Test {
protected:
    DiceAnimationTest()
        : watch_([this](const engine::LogMessage& m) {
              // A match at position 0 means the line starts with the prefix. What is kept is the
              // rest, such as "4 seat 3".
              if (m.text.rfind(kHandOverLine, 0) == 0)
                  handOvers_.push_back({Now(), m.text.substr(kHandOverLine.size())});
          }) {
        engine::audio::AudioSource::SetDevice(&device_);
        scene_.Runtime().SetFrameStep(kFrame);
        auto& receiver = Receiver();
        // The sign-up answer is empty until it is emplaced, and the own seat is stored inside it.
        receiver.signUpResponce.data.emplace();
        receiver.signUpResponce.data->thisPlayerSeatIndex = kLocalSeat;
        // Slot k shows seat (own seat + k) mod 4.
        for (int slot = 0; slot < LudoNumberGsNew::kBoardSlots; ++slot)
            Panel(slot).playerInfoData.playerSeatIndex = (kLocalSeat + slot) % LudoNumberGsNew::kBoardSlots;
        SoundManager::instance->soundAudioSource->Object().SetActive(true);
    }
    // The audio source holds a plain pointer to device_, so it is cleared here, before the members
    // are destroyed.
    ~DiceAnimationTest() override { engine::audio::AudioSource::SetDevice(nullptr); }

    struct HandOver {
        double at;
        std::string step;
    };
    // A change of the picture on a dice.
    struct Shown {
        double at;
        DiceAnimation::Sprite picture;
    };

    double Now() { return scene_.Runtime().GetTime().Now(); }
    SocketNumberEvnetReceiver& Receiver() { return *scene_.Parts().ludoNumberGsNew->socketNumberEvnetReceiver; }
    LudoNumberPlayerControl& Panel(int slot) { return *scene_.Parts().slots[static_cast<std::size_t>(slot)]; }
    DiceAnimation& Dice(int slot) { return *Panel(slot).ludoNumbersUserData.diceAnimation; }

    // Runs `seconds` and records every picture the dice of `slot` shows.
    std::vector<Shown> Watch(int slot, double seconds) {
        // The picture is sampled once after each step, so a time is that of the frame in which the
        // change was seen. The picture shown at the start is not recorded, and two equal pictures
        // in a row count as one.
        std::vector<Shown> shown;
        DiceAnimation& dice = Dice(slot);
        DiceAnimation::Sprite last = dice.DiceImage()->GetPicture();
        const double end = Now() + seconds;
        while (Now() < end) {
            scene_.Runtime().Step();
            if (dice.DiceImage()->GetPicture() != last) {
                last = dice.DiceImage()->GetPicture();
                shown.push_back({Now(), last});
            }
        }
        return shown;
    }

    engine::audio::NullAudioDevice device_;
    LudoSceneFixture scene_{"DICE"};
    std::vector<HandOver> handOvers_;
    // Declared last, so it is destroyed first: its callback uses handOvers_ and scene_, which must
    // outlive it.
    LogWatch watch_;
};

// The two values are kept apart because they serve different ends: the stored one picks the face,
// the event's one goes to the turn logic.
struct RollCase {
    const char* name;
    int frames;       // the length of the roll list
    int storedValue;  // the receiver's diceValue, from the turn start
    int eventValue;   // the value of DICE_ANIMATION_STARTED
    bool settles;     // a face shows and the turn logic takes over
};

// The values 0 and 7 lie just outside the six faces: the frames still play, but no face and no
// hand-over follow.
const RollCase kRollCases[] = {
    {"eight frames", 8, 4, 4, true},         {"the face is the stored value, the hand-over the event's", 8, 5, 3, true},
    {"two frames show none", 2, 6, 6, true}, {"no value", 8, 0, 0, false},
    {"no face above six", 8, 7, 7, false},
};

TEST_F(DiceAnimationTest, FramesThenTheServersFaceThenTheHandOver) {
    for (const RollCase& c : kRollCases) {
        SCOPED_TRACE(c.name);
        constexpr int kSlot = 2;
        const int seat = Panel(kSlot).playerInfoData.playerSeatIndex;
        DiceAnimation& dice = Dice(kSlot);
        dice.dice->SetActive(true);
        // The cases share one dice, so each starts from the same face, whatever the last roll
        // left.
        dice.ShowRestingFace(1, false);
        const std::vector<DiceAnimation::Sprite> allFrames = dice.diceAnimtion;
        // The full list is put back at the end of the case. Growing a list cut to two entries
        // would only pad it with empty pictures.
        dice.diceAnimtion.resize(static_cast<std::size_t>(c.frames));
        Receiver().diceValue = c.storedValue;
        handOvers_.clear();
        const double start = Now();

        dice.DiceAnimationStart(c.eventValue, seat);
        const std::vector<Shown> shown = Watch(kSlot, 1.0);
        // The roll leaves out the last two entries of the list: eight entries show six frames, two
        // entries show none.
        const int framesShown = std::max(0, c.frames - 2);
        // Eight entries with a valid value give 6 + 1 = 7 pictures, the same without a valid value
        // 6, and two entries just the face.
        ASSERT_EQ(static_cast<int>(shown.size()), framesShown + (c.settles ? 1 : 0));
        for (int i = 0; i < framesShown; ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            EXPECT_EQ(shown[static_cast<std::size_t>(i)].picture, dice.diceAnimtion[static_cast<std::size_t>(i)]);
            // Frame i comes after the pop and i + 1 frame waits. Each of these i + 2 waits may end
            // late by part of a frame, so the slack grows with i: 0.03 s for the first frame,
            // 0.045 s for the second.
            EXPECT_NEAR(shown[static_cast<std::size_t>(i)].at - start,
                        DiceAnimation::kPopSeconds + dice.animTime * (i + 1), kFrameSlack * (i + 2));
        }
        // The settling time counts from the last frame shown; with two entries it follows the pop
        // directly.
        const double settleAt =
            DiceAnimation::kPopSeconds + dice.animTime * framesShown + DiceAnimation::kSettleSeconds;
        if (c.settles) {
            // Face v is at index v - 1. In the second case the stored 5 shows diceList[4],
            // although the event says 3.
            EXPECT_EQ(shown.back().picture, dice.diceList[static_cast<std::size_t>(c.storedValue - 1)]);
            EXPECT_NEAR(shown.back().at - start, settleAt, kFrameSlack * (framesShown + 3));
            // Settling must also undo the roll's size and rotation, or the dice would rest
            // enlarged or askew.
            EXPECT_EQ(dice.dice->transform.rectSize.x, DiceAnimation::kRestingSize.x);
            EXPECT_EQ(dice.dice->transform.rotation, 0.0f);
            ASSERT_EQ(handOvers_.size(), 1u);
            // The second case expects "3 seat 3": the event's value, and slot 2's seat, (1 + 2)
            // mod 4.
            EXPECT_EQ(handOvers_[0].step, std::to_string(c.eventValue) + " seat " + std::to_string(seat));
            EXPECT_NEAR(handOvers_[0].at - start, settleAt + DiceAnimation::kHandOverSeconds,
                        kFrameSlack * (framesShown + 4));
        } else {
            // The full second of watching has passed by now, so a late hand-over would have been
            // recorded.
            EXPECT_TRUE(handOvers_.empty());
            EXPECT_EQ(dice.dice->transform.rectSize.x, DiceAnimation::kRollingSize.x) << "left as the roll left it";
        }
        EXPECT_FALSE(dice.IsTappable()) << "only the next turn start lets the dice take taps again";
        dice.diceAnimtion = allFrames;
    }
}

TEST_F(DiceAnimationTest, TheRollPlaysItsSoundAndStopsItOnTheFace) {
    DiceAnimation& dice = Dice(0);
    dice.dice->SetActive(true);
    Receiver().diceValue = 2;
    scene_.Runtime().GetSettings().SetString(SoundManager::kSoundKey, "On");
    dice.DiceAnimationStart(2, kLocalSeat);
    // 0.15 s falls within the roll; the 0.3 s run below takes it to 0.45 s, past the face.
    scene_.Runtime().Run(0.15);
    ASSERT_FALSE(device_.Played().empty());
    EXPECT_EQ(device_.Played().back().clipName, "diceAnimationAudio");
    EXPECT_TRUE(SoundManager::instance->soundAudioSource->IsPlaying());
    scene_.Runtime().Run(0.3);
    EXPECT_FALSE(SoundManager::instance->soundAudioSource->IsPlaying()) << "the face ends the rattle";
}

TEST_F(DiceAnimationTest, APushedRollPlaysOnTheRollingSeatsDiceOnly) {
    for (int slot = 0; slot < LudoNumberGsNew::kBoardSlots; ++slot)
        Dice(slot).dice->SetActive(true);
    // The face is taken from this stored value, so it is set to agree with the event pushed below.
    Receiver().diceValue = 6;
    std::vector<DiceAnimation::Sprite> before;
    for (int slot = 0; slot < LudoNumberGsNew::kBoardSlots; ++slot)
        before.push_back(Dice(slot).DiceImage()->GetPicture());
    const int rolling = Panel(3).playerInfoData.playerSeatIndex;
    // The event enters as raw text through the receiver, so the test also covers the parsing and
    // the choice of the dice by seat. Slot 3 holds seat 0.
    Receiver().ReciveData(
        nlohmann::json{{"en", "DICE_ANIMATION_STARTED"}, {"data", {{"startTurnSeatIndex", rolling}, {"diceValue", 6}}}}
            .dump());
    const std::vector<Shown> shown = Watch(3, 0.8);
    // Six frames and the face.
    EXPECT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown.back().picture, Dice(3).diceList[5]);
    // These dice are compared after the roll, with the pictures they showed before it.
    for (const int slot : {0, 1, 2})
        EXPECT_EQ(Dice(slot).DiceImage()->GetPicture(), before[static_cast<std::size_t>(slot)]) << "slot " << slot;
    ASSERT_EQ(handOvers_.size(), 1u);
    EXPECT_EQ(handOvers_[0].step, "6 seat " + std::to_string(rolling));
}

TEST_F(DiceAnimationTest, ATouchOnTheDiceReachesItOnlyWhileItTakesTaps) {
    DiceAnimation& dice = Dice(0);
    // A tap asks for a roll only on the own turn, so the turn is given to the local seat first.
    Receiver().userStartIndex = kLocalSeat;
    dice.dice->SetActive(true);
    scene_.Runtime().Step();
    const engine::Vec3 at = dice.dice->WorldPosition();
    EXPECT_EQ(scene_.Runtime().FindTouchTargetAt({at.x, at.y}), nullptr) << "the tile and the dice at rest take none";
    dice.ShowRestingFace(3, true);
    EXPECT_EQ(scene_.Runtime().FindTouchTargetAt({at.x, at.y}), dice.dice);
    dice.dice->transform.rectSize = DiceAnimation::kRestingSize;
    dice.ShowRestingFace(3, true);
    auto& input = scene_.Runtime().GetInput();
    // Press and release fall in separate frames, so that the input sees both as a touch.
    input.MouseDown({at.x, at.y});
    scene_.Runtime().Step();
    input.MouseUp({at.x, at.y});
    scene_.Runtime().Step();
    EXPECT_FALSE(dice.IsTappable()) << "the tap took the roll request";
}

// Taps against a scripted server on loopback: what reaches it is what was sent.
struct TapCase {
    const char* name;
    bool mySlot;
    bool myTurn;
    bool tappable;
    bool rolling;
    int requests;
};

// Each refused case differs from the first in a single condition, so a failure names the check
// that did not hold.
const TapCase kTapCases[] = {
    {"my turn, dice lit", true, true, true, false, 1},
    {"another's turn, dice lit by mistake", true, false, true, false, 0},
    {"my turn, dice not lit", true, true, false, false, 0},
    {"my turn, a roll running", true, true, true, true, 0},
    {"another seat's dice", false, true, true, false, 0},
};

TEST(DiceAnimationTap, OnlyMyTurnsLitDiceAsksTheServerForARoll) {
    for (const TapCase& c : kTapCases) {
        SCOPED_TRACE(c.name);
        // The scripted server needs the scene's io context and runtime, so its port is known only
        // once the scene exists. The scene starts with port 0 and gets the real configuration
        // before it first runs.
        LudoConnectionScene scene(HostConfig(0));
        LudoConnectionScene::Peer peer(scene.io, scene.runtime);
        scene.launcher->sdkConfig = HostConfig(peer.port);
        // Waiting for the sign-up proves that the connection works; otherwise a count of 0 could
        // just mean that nothing can be sent.
        ASSERT_TRUE(scene.RunUntil([&] { return !peer.Named("SIGNUP").empty(); }));

        auto& tile = scene.runtime.CreateObject("Tile");
        auto& diceObject = tile.CreateChild("Dice");
        diceObject.AddComponent<engine::ui::Image>();
        auto& dice = tile.AddComponent<DiceAnimation>();
        dice.dice = &diceObject;
        // The pictures may be null, as this test looks at requests alone, but the list lengths
        // matter: eight entries give the roll frames to run through.
        dice.diceList.assign(DiceAnimation::kFaces, nullptr);
        dice.diceAnimtion.assign(8, nullptr);
        dice.socketNumberEvnetReceiver = scene.receiver;
        dice.gameManager = scene.game;
        dice.ludoNumberGsNew = scene.gs;
        dice.playerControl = scene.slots[0];
        scene.slots[0]->isMyPlayer = c.mySlot;
        scene.receiver->signUpResponce.data.emplace();
        scene.receiver->signUpResponce.data->thisPlayerSeatIndex = kLocalSeat;
        // Another's turn is seat 2 here.
        scene.receiver->userStartIndex = c.myTurn ? kLocalSeat : kLocalSeat + 1;
        scene.receiver->diceValue = 4;
        scene.runtime.Step();
        if (c.rolling) {
            dice.DiceAnimationStart(4, kLocalSeat);
            // Long enough for the roll to have begun and too short for it to end, which the
            // assertion confirms.
            scene.runtime.Run(0.12);
            ASSERT_TRUE(dice.IsRolling());
        }
        // Set after the roll has started, since a roll leaves the dice not tappable. In the
        // rolling case the dice is thus lit, and only the running roll can refuse the tap.
        dice.SetTappable(c.tappable);

        dice.OnDiceClick();
        dice.OnDiceClick();  // a double tap asks once
        // Gives a request time to cross the loopback, so that a 0 is not merely a message still on
        // its way.
        scene.runtime.Run(0.5);
        EXPECT_EQ(static_cast<int>(peer.Named("DICE_ANIMATION_STARTED").size()), c.requests);
    }
}

}  // namespace
}  // namespace LudoClassic::testing
