// The autoplay on the virtual clock: what it taps on its own turn (through
// the engine's input, reaching the control as a finger would), what it leaves
// alone, and how it leaves the result board.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/LudoAutoPlayer.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberWinnerData.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Playing/tests/LudoSceneFixture.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LUDO/Script/Socket/tests/LudoConnectionFixture.h"
#include "engine/LogMessage.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace LudoClassic::testing {
namespace {

// Each test sets up a scene by hand, runs the virtual clock past one of the autoplay's delays, and
// checks what was touched by then. Two witnesses stand beside each other: TouchRecorder counts the
// touches that arrive at an object, and AutoplayScene keeps the log lines in which the autoplay
// names what it tapped. Turn, lit marks and dice value have to be in place before Run, because the
// autoplay acts on them while frames pass. The local seat is 1 and its slot is 0, so code that
// mixes up seats and slots shows here.
constexpr int kLocalSeat = 1;
constexpr double kFrame = 0.01;
// The trailing space belongs to the prefix, so what is kept of a line is the bare name of the
// control, for example "the dice".
constexpr std::string_view kTapLine = "LudoAutoPlayer || Taps ";

// Counts the touches that reach its object; lets them travel on.
class TouchRecorder : public engine::Component {
public:
    int touches = 0;

protected:
    bool OnPointerDown(const engine::PointerEvent&) override {
        ++touches;
        // A true here would take the touch, and the dice or token being watched might not get the
        // tap that is counted.
        return false;
    }
};

// A scene with the autoplay added, its four slots seated, its tokens active, and the turn already
// on the local seat. A test about another seat's turn overwrites userStartIndex before its first
// Run.
class AutoplayScene {
public:
    explicit AutoplayScene(const std::string& gameModeName)
        : scene_(gameModeName, [](LudoSceneParts& parts) { LudoSceneBuilder::AddAutoplay(parts); }),
          watch_([this](const engine::LogMessage& m) {
              // rfind with start position 0 can match only at the front, so this is a prefix test:
              // a line that has the text further in is not taken for a tap.
              if (m.text.rfind(kTapLine, 0) == 0)
                  taps_.push_back(m.text.substr(kTapLine.size()));
              lines_.push_back(m.text);
          }) {
        // The device is set for the AudioSource class, not for one source, so it stays set beyond
        // this scene unless the destructor clears it.
        engine::audio::AudioSource::SetDevice(&device_);
        scene_.Runtime().SetFrameStep(kFrame);
        // The sign-up data has to hold a value before the seat can be written through it.
        Receiver().signUpResponce.data.emplace();
        Receiver().signUpResponce.data->thisPlayerSeatIndex = kLocalSeat;
        // Slot k shows seat (own seat + k) mod 4.
        for (int slot = 0; slot < LudoNumberGsNew::kBoardSlots; ++slot) {
            // With the local seat 1, slots 0 to 3 show seats 1, 2, 3 and 0.
            Panel(slot).playerInfoData.playerSeatIndex = (kLocalSeat + slot) % LudoNumberGsNew::kBoardSlots;
            for (CoockieMovement* token : Tokens(slot))
                token->Object().SetActive(true);
        }
        Receiver().userStartIndex = kLocalSeat;
    }
    // The body runs before the members go, so no pointer to device_ is left behind once it is
    // destroyed.
    ~AutoplayScene() { engine::audio::AudioSource::SetDevice(nullptr); }

    engine::Runtime& Runtime() { return scene_.Runtime(); }
    LudoSceneParts& Parts() { return scene_.Parts(); }
    SocketNumberEvnetReceiver& Receiver() { return *Parts().ludoNumberGsNew->socketNumberEvnetReceiver; }
    LudoNumberPlayerControl& Panel(int slot) { return *Parts().slots[static_cast<std::size_t>(slot)]; }
    // CLASSIC keeps its tokens in a list of its own, so a test that runs several modes has to
    // fetch them here.
    std::vector<CoockieMovement*>& Tokens(int slot) {
        const auto index = static_cast<std::size_t>(slot);
        return Parts().data.IsClassic() ? Parts().classicTokens[index] : Parts().tokens[index];
    }
    const std::vector<std::string>& Taps() const { return taps_; }
    bool Logged(std::string_view text) const {
        for (const auto& line : lines_) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    // Stands the token on a box of its own path, as a finished walk leaves it.
    void PlaceOn(CoockieMovement& token, int box) {
        // The box is used as an index, so it must not be negative. A token meant for the yard is
        // simply not placed.
        auto* property = token.ludoNumbersPlayerHome->way_Point[static_cast<std::size_t>(box)]
                             ->GetComponent<LudoNumbersBoxProperty>();
        token.Object().SetParent(&property->TokenContainer(), false);
        // Parent and count change together so that they name the same box. CockieManage follows
        // when the token is already inside the container.
        token.myLastBoxIndex = box;
        property->CockieManage();
    }
    // What a turn start does to a token that may move.
    static void Light(CoockieMovement& token, bool lit) {
        token.Highlight().SetActive(lit);
        // Touches are accepted even when the token is not lit. Only the highlight tells the two
        // apart, and a wrong tap on an unlit token would still reach its recorder.
        token.Object().GetComponent<engine::ui::Image>()->SetAcceptsTouches(true);
    }

private:
    // The order of these members matters. The watch is built last and destroyed first, so its
    // callback finds both lists alive; the device is destroyed last, after the scene whose sources
    // may use it.
    engine::audio::NullAudioDevice device_;
    LudoSceneFixture scene_;
    std::vector<std::string> taps_;
    std::vector<std::string> lines_;
    LogWatch watch_;
};

TEST(LudoAutoPlayer, TapsItsOwnLitDiceAfterSeeingItAndOnlyOnce) {
    AutoplayScene scene("DICE");
    DiceAnimation& dice = *scene.Panel(0).ludoNumbersUserData.diceAnimation;
    dice.dice->SetActive(true);
    dice.ShowRestingFace(3, true);
    // The first two runs end 0.05 s before and 0.05 s after the think time, five frames on either
    // side of the tap.
    scene.Runtime().Run(LudoAutoPlayer::kThinkSeconds - 0.05);
    EXPECT_TRUE(dice.IsTappable()) << "seen first, not tapped at once";
    EXPECT_TRUE(scene.Taps().empty());
    scene.Runtime().Run(0.1);
    EXPECT_FALSE(dice.IsTappable()) << "the touch reached the dice, which took the roll request";
    // This runs past a whole retry interval, so a second tap would show if the dice still counted
    // as waiting for one.
    scene.Runtime().Run(LudoAutoPlayer::kRetrySeconds + 0.5);
    EXPECT_EQ(scene.Taps(), std::vector<std::string>{"the dice"});
}

// Each case takes away one condition of a tap and keeps the other two: the turn is the local
// seat's, the dice takes taps, and the dice is the one in slot 0.
struct DiceLeftAloneCase {
    const char* name;
    int turnSeat;
    bool diceTakesTaps;
    int slot;  // whose dice is shown
};

TEST(LudoAutoPlayer, LeavesAloneADiceThatIsNotItsOwnTurnsOrNotLit) {
    const DiceLeftAloneCase cases[] = {
        {"another seat's turn, a stale lit dice", 2, true, 0},
        {"its own turn, the dice not lit", kLocalSeat, false, 0},
        {"its own turn, another seat's dice lit", kLocalSeat, true, 2},
    };
    for (const DiceLeftAloneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case starts with no taps and no think time already used up.
        AutoplayScene scene("CLASSIC");
        scene.Receiver().userStartIndex = c.turnSeat;
        DiceAnimation& dice = *scene.Panel(c.slot).ludoNumbersUserData.diceAnimation;
        dice.dice->SetActive(true);
        dice.ShowRestingFace(4, c.diceTakesTaps);
        auto& recorder = dice.dice->AddComponent<TouchRecorder>();
        scene.Runtime().Run(2.0);
        EXPECT_TRUE(scene.Taps().empty());
        EXPECT_EQ(recorder.touches, 0);
        // A dice that was lit is still lit, which shows that no roll request was taken from it.
        EXPECT_EQ(dice.IsTappable(), c.diceTakesTaps);
    }
}

// One board position by token index. A box of -1 leaves the token in the yard, and moveBy becomes
// the dice value of the turn.
struct TokenCase {
    const char* name;
    const char* variant;
    std::array<int, 4> boxes;
    std::array<bool, 4> lit;
    int moveBy;
    int opponentBox;  // where on the local path another colour's token stands; -1 none
    int tapped;       // the token touched; -1 none
};

TEST(LudoAutoPlayer, TapsOneOfTheLitTokensACaptureFirstThenTheFurthest) {
    // In "a capture first", token 1 goes from 3 by 4 to the opponent on 7 and wins over token 0 on
    // 20. In "no capture on a star", 4 and 4 give 8, where nothing can be captured, so token 0 on
    // 20 is tapped. In "the furthest lit", token 2 on 12 is passed over because it is not lit.
    // With three lit tokens on box 0, token 1 would win by index but is covered, so token 2 gets
    // the tap.
    const TokenCase cases[] = {
        {"the furthest lit", "NUMBER", {0, 5, 12, 0}, {true, true, false, true}, 3, -1, 1},
        {"a capture first", "NUMBER", {20, 3, 0, 0}, {true, true, true, true}, 4, 7, 1},
        {"no capture on a star", "DICE", {20, 4, 0, 0}, {true, true, true, true}, 4, 8, 0},
        {"all on the start box", "DICE", {0, 0, 0, 0}, {false, false, true, true}, 2, -1, 2},
        {"the middle of three covered, the next tapped", "DICE", {5, 0, 0, 0}, {false, true, true, true}, 4, -1, 2},
        {"two on the start box", "DICE", {5, 0, 9, 0}, {false, true, false, true}, 4, -1, 1},
        {"out of the yard", "CLASSIC", {-1, -1, -1, -1}, {true, true, true, true}, 6, -1, 0},
        {"nothing lit", "NUMBER", {4, 5, 6, 7}, {false, false, false, false}, 2, -1, -1},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoplayScene scene(c.variant);
        // The autoplay needs the dice value to work out where a token would land, so it is set
        // before the clock runs.
        scene.Receiver().userTurnStart.data.diceValue = c.moveBy;
        std::vector<TouchRecorder*> recorders;
        for (int i = 0; i < 4; ++i) {
            CoockieMovement& token = *scene.Tokens(0)[static_cast<std::size_t>(i)];
            if (c.boxes[static_cast<std::size_t>(i)] >= 0)
                scene.PlaceOn(token, c.boxes[static_cast<std::size_t>(i)]);
            AutoplayScene::Light(token, c.lit[static_cast<std::size_t>(i)]);
            recorders.push_back(&token.Object().AddComponent<TouchRecorder>());
        }
        if (c.opponentBox >= 0) {
            // The opponent's box is the local path's box: the same object on both paths.
            CoockieMovement& other = *scene.Tokens(2)[0];
            auto* box = scene.Tokens(0)[0]
                            ->ludoNumbersPlayerHome->way_Point[static_cast<std::size_t>(c.opponentBox)]
                            ->GetComponent<LudoNumbersBoxProperty>();
            // The opponent's own count is left alone, because it would number this box along the
            // opponent's path. The contents of the box alone show the token there.
            other.Object().SetParent(&box->TokenContainer(), false);
            box->CockieManage();
        }
        scene.Runtime().Run(LudoAutoPlayer::kThinkSeconds + 0.1);
        // The other tokens must have no touch at all, which also catches a tap that lands on a
        // neighbour in the same box.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(recorders[static_cast<std::size_t>(i)]->touches, i == c.tapped ? 1 : 0) << "token " << i;
        EXPECT_EQ(scene.Taps().size(), c.tapped >= 0 ? 1u : 0u);
    }
}

// The retry is checked from both sides. The runs end about 0.1 s after the first tap, then 0.2 s
// before the retry is due, then 0.3 s after it, so exactly one more touch is expected. Clearing
// the highlight is enough to end the retries.
TEST(LudoAutoPlayer, TapsAgainALitTokenTheServerLeftUnanswered) {
    // A request lost with a dropped connection: after the rejoin the turn is lit again, or still.
    AutoplayScene scene("NUMBER");
    scene.Receiver().userTurnStart.data.diceValue = 2;
    CoockieMovement& token = *scene.Tokens(0)[1];
    scene.PlaceOn(token, 7);
    AutoplayScene::Light(token, true);
    auto& recorder = token.Object().AddComponent<TouchRecorder>();
    scene.Runtime().Run(LudoAutoPlayer::kThinkSeconds + 0.1);
    EXPECT_EQ(recorder.touches, 1);
    scene.Runtime().Run(LudoAutoPlayer::kRetrySeconds - 0.3);
    EXPECT_EQ(recorder.touches, 1) << "the server has a moment to answer";
    scene.Runtime().Run(0.5);
    EXPECT_EQ(recorder.touches, 2);
    // The move came: the lit marks go, and nothing more is tapped.
    token.Highlight().SetActive(false);
    scene.Runtime().Run(LudoAutoPlayer::kRetrySeconds + 0.5);
    EXPECT_EQ(recorder.touches, 2);
}

TEST(LudoAutoPlayer, TapsNoTokenOnAnotherSeatsTurn) {
    AutoplayScene scene("NUMBER");
    // This is seat 2. Everything else about the token would allow a tap, so the turn alone holds
    // it back.
    scene.Receiver().userStartIndex = (kLocalSeat + 1) % 4;
    CoockieMovement& token = *scene.Tokens(0)[0];
    scene.PlaceOn(token, 9);
    AutoplayScene::Light(token, true);
    auto& recorder = token.Object().AddComponent<TouchRecorder>();
    scene.Runtime().Run(2.0);
    EXPECT_EQ(recorder.touches, 0);
    EXPECT_TRUE(scene.Taps().empty());
}

TEST(LudoAutoPlayer, DoesNotTapThroughWhatCoversTheControl) {
    AutoplayScene scene("DICE");
    DiceAnimation& dice = *scene.Panel(0).ludoNumbersUserData.diceAnimation;
    dice.dice->SetActive(true);
    dice.ShowRestingFace(2, true);
    // A panel over the whole screen that takes touches, as an open popup does.
    auto& cover = scene.Parts().hudCanvas->CreateChild("Cover");
    // The size is far larger than the dice, so the point the autoplay would touch lies under the
    // cover wherever the dice stands.
    cover.transform.rectSize = {4000.0f, 4000.0f};
    cover.AddComponent<engine::ui::Image>().SetAcceptsTouches(true);
    scene.Runtime().Run(1.0);
    // The dice is still waiting for its tap, so no touch went through. The log names the covering
    // object by its scene name.
    EXPECT_TRUE(dice.IsTappable());
    EXPECT_TRUE(scene.Taps().empty());
    EXPECT_TRUE(scene.Logged("Cannot reach the dice: covered by Cover"));
}

TEST(LudoAutoPlayer, LeavesTheResultBoardThroughItsExitAFewSecondsAfterTheMatchEnds) {
    AutoplayScene scene("NUMBER");
    // The board's exit control, shown over the board.
    auto& exit = scene.Parts().hudCanvas->CreateChild("ResultExit");
    exit.transform.rectSize = {300.0f, 120.0f};
    exit.AddComponent<engine::ui::Image>().SetAcceptsTouches(true);
    auto& button = exit.AddComponent<engine::ui::Button>();
    int clicks = 0;
    button.AddClickListener([&clicks] { ++clicks; });
    // The autoplay is pointed at this button in place of the scene's own exit, so the press is
    // counted by the listener.
    scene.Parts().managers->FindChild("Autoplay")->GetComponent<LudoAutoPlayer>()->exitControl = &button;
    // A player list that is not empty marks the match as over; its entries may be blank. The wait
    // for the result board counts from here.
    scene.Receiver().battleFinish.data.payload.players.resize(2);
    // The two runs end 0.2 s before and 0.2 s after the delay.
    scene.Runtime().Run(LudoAutoPlayer::kResultBoardSeconds - 0.2);
    EXPECT_EQ(clicks, 0) << "the player looks at the board first";
    scene.Runtime().Run(0.4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene.Taps(), std::vector<std::string>{"the result board's exit"});
}

// The scene's own result board: the autoplay presses its rematch while the
// run wants one (asking once a board), which reloads the scene with the
// rematch flag for the next sign-up; otherwise it presses the board's exit.
TEST(LudoAutoPlayer, PressesTheBoardsRematchWhileTheRunWantsOneAndOtherwiseItsExit) {
    const struct {
        const char* name;
        int rematchesLeft;
        const char* tapped;
        bool reloaded;
    } cases[] = {
        {"a rematch left", 1, "the result board's rematch", true},
        {"none left", 0, "the result board's exit", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is static and outlives a scene, so it is cleared before each case and once more
        // after the last, or a rematch here would carry over into other tests.
        LudoNumberEventManager::isPrivateTableRematch = false;
        AutoplayScene scene("DICE");
        auto* player = scene.Parts().managers->FindChild("Autoplay")->GetComponent<LudoAutoPlayer>();
        ASSERT_NE(player->rematchControl, nullptr) << "the scene's board gives its rematch control";
        int left = c.rematchesLeft;
        int asked = 0;
        player->takeRematch = [&left, &asked] {
            ++asked;
            // With 1 left the first call gives true and a second would give false; with 0 left the
            // first call already gives false.
            return left-- > 0;
        };
        // The pointer is kept to tell a reloaded scene from the old one. After the run it is only
        // compared, never followed, because a rematch replaces the object.
        LudoNumberGsNew* game = scene.Parts().ludoNumberGsNew;
        BattleFinishData result;
        result.payload.players.resize(2);
        result.payload.players[0].userId = "me";
        result.payload.players[0].winType = "win";
        result.payload.players[1].userId = "them";
        result.payload.players[1].winType = "lost";
        // Both steps are needed: the stored result tells the autoplay that the match is over, and
        // ShowResultBoard opens the board whose controls it presses.
        scene.Receiver().battleFinish.data = result;
        game->ShowResultBoard(result);
        scene.Runtime().Run(LudoAutoPlayer::kResultBoardSeconds - 0.2);
        EXPECT_TRUE(scene.Taps().empty()) << "the player looks at the board first";
        scene.Runtime().Run(0.4);
        EXPECT_EQ(scene.Taps(), std::vector<std::string>{c.tapped});
        // The run goes on for a while after the press, and the question is still put only once.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(LudoNumberEventManager::isPrivateTableRematch, c.reloaded);
        EXPECT_EQ(scene.Parts().ludoNumberGsNew != game, c.reloaded) << "a rematch loads the scene again";
        EXPECT_EQ(scene.Runtime().QuitRequested(), !c.reloaded) << "the exit leaves the module";
    }
    LudoNumberEventManager::isPrivateTableRematch = false;
}

TEST(LudoAutoPlayer, LeavesThroughTheGamesExitWhenTheBoardHasNoExitToTap) {
    AutoplayScene scene("DICE");
    // The match is over, and the board never opened (its exit hidden with it).
    scene.Receiver().battleFinish.data.payload.players.resize(2);
    scene.Runtime().Run(LudoAutoPlayer::kResultBoardSeconds + 0.2);
    // No control was touched, so there is no tap line. The autoplay leaves by itself after the
    // same delay, and a hidden exit does not keep it in the module.
    EXPECT_TRUE(scene.Taps().empty());
    EXPECT_TRUE(scene.Logged("Leaves the result board through the game's exit"));
    EXPECT_TRUE(scene.Runtime().QuitRequested());
}

}  // namespace
}  // namespace LudoClassic::testing
