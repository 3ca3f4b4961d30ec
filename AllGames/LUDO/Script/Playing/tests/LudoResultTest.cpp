// The end of the match on the virtual clock: BATTLE_FINISH clears the board,
// the result board opens a second later and fills its rows; the local
// player's sound and confetti; rematch and exit; the tie breaker's banners.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberResultPlayerData.h"
#include "LUDO/Script/Playing/LudoNumberWinnerData.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LudoSceneFixture.h"
#include "ModelCLass/BattleFinish.h"
#include "Scripts/Host/DesktopHostBridge.h"
#include "Scripts/MGPGameManager.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectMatrix.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

using nlohmann::json;
using Board = LudoNumberWinnerData;

// The fixture writes this id into the receiver's sign-up response, which makes the result row
// carrying it the local player's.
const std::string kMe = "me-1";

// The wire form of a row, for results pushed through the receiver. Every row has seat 0, so the
// tests tell players apart by userId and by their order in the list.
json PlayerJson(const std::string& userId, const std::string& name, const std::string& winType, int score = 100,
                double winAmount = 0.0) {
    return {{"userId", userId}, {"username", name}, {"seatIndex", 0},         {"isPlaying", true},
            {"avatar", ""},     {"score", score},   {"winAmount", winAmount}, {"winType", winType}};
}

// The parsed form of a row, for tests that call SetWinnerData or ShowResultBoard directly and so
// skip the JSON and the one-second wait.
Player MakePlayer(const std::string& userId, const std::string& name, const std::string& winType, int score = 100,
                  double winAmount = 0.0) {
    Player player;
    player.userId = userId;
    player.username = name;
    player.score = score;
    player.winAmount = winAmount;
    player.winType = winType;
    return player;
}

class ResultBoard : public ::testing::Test {
protected:
    // The audio device is installed from the fixture's setup callback, which needs device_ to
    // exist already: it is declared before scene_ for that reason. Sound is switched on in the
    // settings so that plays get recorded.
    ResultBoard() : scene_("NUMBER", [this](LudoSceneParts&) { engine::audio::AudioSource::SetDevice(&device_); }) {
        Runtime().GetSettings().SetString(SoundManager::kSoundKey, SoundManager::kOn);
        Runtime().Run(0.5);
        // Without this id no row in a pushed result would match the local player, and the sound
        // and confetti tests would have nobody to follow.
        Receiver().signUpResponce.userId = kMe;
        Language(Langauge::EN);
    }
    // Both are static and outlive the fixture. The device pointer would dangle once device_ is
    // gone, and a rematch flag left set would leak into the next test.
    ~ResultBoard() override {
        engine::audio::AudioSource::SetDevice(nullptr);
        LudoNumberEventManager::isPrivateTableRematch = false;
    }

    LudoSceneParts& Parts() { return scene_.Parts(); }
    engine::Runtime& Runtime() { return scene_.Runtime(); }
    // These accessors look the object up at each call instead of keeping it, because a rematch
    // loads a new scene with a new controller.
    LudoNumberGsNew& Game() { return *Parts().ludoNumberGsNew; }
    Board& Result() { return *Parts().ludoNumberWinnerData; }
    SocketNumberEvnetReceiver& Receiver() { return *Parts().managers->GetComponent<SocketNumberEvnetReceiver>(); }
    void Language(Langauge language) { Parts().languageHandler->selectLanguage = language; }

    // Takes the full route: the receiver parses the event, the board clears, and the result opens
    // after a second on the virtual clock. Callers must run the runtime past that second before
    // looking at rows.
    void PushResult(const json& players) {
        const json data = {{"payload", {{"players", players}}}, {"showResultOnAlert", ""}};
        Receiver().ReciveData(json{{"en", "BATTLE_FINISH"}, {"data", data}}.dump());
    }
    static BattleFinishData Finish(const std::vector<Player>& players) {
        BattleFinishData data;
        data.payload.players = players;
        return data;
    }
    // Plays are matched by clip name and counted from the start of the test. Nothing resets the
    // count, so a test that opens the board twice sees the sum.
    int PlaysOf(const SoundManager::Clip& clip) const {
        int plays = 0;
        for (const auto& record : device_.Played())
            plays += record.clipName == clip->Name() ? 1 : 0;
        return plays;
    }
    // An object counts as shown only if its parents are active too. Tests that call SetWinnerData
    // directly therefore activate winPanel first when they ask whether a layout is shown.
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
    // The lookup result is dereferenced unchecked, so the type must have an entry in
    // winLossLables.
    static const Board::WinLossLable& Label(Board& board, std::string_view type) {
        return *board.GetWinLossLable(type);
    }

    engine::audio::NullAudioDevice device_;
    LudoSceneFixture scene_;
};

// --- Rows by winType, in both layouts -------------------------------------------------------------

struct WinTypeCase {
    const char* name;
    std::string winType;
    bool filled;    // name, score, amount and label written
    bool restyled;  // background and crown set by the winType
    // This and crown are read only when restyled is true; in the other cases the row must keep its
    // earlier look and the values here are filler.
    bool green;
    bool crown;
};

// A tie shares the winner's green background but gets no crown. Types are compared exactly, so the
// upper-case spelling counts as unknown.
const WinTypeCase kWinTypes[] = {
    {"Win", "win", true, true, true, true},
    {"Lost", "lost", true, true, false, false},
    {"Tie", "tie", true, true, true, false},
    // A label type the board was given but whose look it does not know.
    {"KnownLabelUnknownLook", "bonus", true, false, false, false},
    // No label entry: the whole row stays as it was.
    {"Unknown", "draw", false, false, false, false},
    {"CaseMatters", "WIN", false, false, false, false},
    {"Empty", "", false, false, false, false},
};

// The tuple joins a player count with a win type: two layouts times seven types make fourteen
// runs.
class ResultRows : public ResultBoard, public ::testing::WithParamInterface<std::tuple<int, WinTypeCase>> {};

TEST_P(ResultRows, EachWinTypeStylesItsRowAndUnknownOnesLeaveItAsItWas) {
    const auto& [count, c] = GetParam();
    Board& board = Result();
    // SetWinnerData fills the layouts but the panel around them is opened elsewhere, so it is
    // opened by hand for the Shown checks below.
    Game().winPanel->SetActive(true);
    // Borrowing the tie's pictures gives "bonus" a label entry. The lookup then succeeds and the
    // texts are written, while the background and crown have no rule for it.
    board.winLossLables.push_back({"bonus", Label(board, "tie").lableText});
    std::vector<LudoNumberResultPlayerData*>& rows = count == 4 ? board.fourPlayerDataList : board.twoPlayerDataList;
    LudoNumberResultPlayerData& row = *rows[1];
    // What the row showed before.
    const auto before = engine::render::Picture::Make(engine::render::Image(2, 2));
    row.boxImage->SetPicture(before);
    row.lable->SetPicture(before);
    // The crown starts visible, so a win type that hides it can be told from one that does not
    // touch it.
    row.crown->SetActive(true);
    row.userName->SetText("before");

    // All rows begin as lost; the one under test then replaces the second. The first row stays
    // ordinary and shows that an unknown type beside it does not stop the filling.
    std::vector<Player> players(static_cast<std::size_t>(count), MakePlayer("o", "Other", "lost"));
    players[1] = MakePlayer("p1", "Player1", c.winType, 77, 12.5);
    board.SetWinnerData(Finish(players));

    EXPECT_TRUE(Shown(count == 4 ? board.fourPlayer : board.twoPlayer));
    EXPECT_FALSE(Shown(count == 4 ? board.twoPlayer : board.fourPlayer));
    // "Player1" has seven characters, so it is cut to six and dots. Score and amount were not
    // preset above, which is why an unfilled row shows empty text for them.
    EXPECT_EQ(row.userName->GetText(), c.filled ? "Player..." : "before");
    EXPECT_EQ(row.score->GetText(), c.filled ? "77" : "");
    EXPECT_EQ(row.winAmount->GetText(), c.filled ? "\u20A312.5" : "");
    EXPECT_EQ(row.lable->GetPicture(), c.filled ? Label(board, c.winType).lableText[0] : before);
    if (c.restyled) {
        EXPECT_EQ(row.boxImage->GetPicture(), c.green ? board.greenSprite : board.blueSprite);
        EXPECT_EQ(row.crown->ActiveSelf(), c.crown);
    } else {
        EXPECT_EQ(row.boxImage->GetPicture(), before);
        EXPECT_TRUE(row.crown->ActiveSelf());
    }
    // The rows beside it filled all the same.
    EXPECT_EQ(rows[0]->userName->GetText(), "Other");
    EXPECT_EQ(rows[0]->boxImage->GetPicture(), board.blueSprite);
}

// gtest accepts only letters, digits and underscores in a test name, so the parts are joined
// without separators, as in "2PlayersWin". The names must also be unique.
INSTANTIATE_TEST_SUITE_P(WinTypes, ResultRows,
                         ::testing::Combine(::testing::Values(2, 4), ::testing::ValuesIn(kWinTypes)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "Players" + std::get<1>(info.param).name;
                         });

// --- Layout by the number of players ---------------------------------------------------------------

struct LayoutCase {
    int players;
    bool two;
    bool four;
    // Capped at four, the number of rows in the larger layout: a fifth player gets none.
    int rowsShown;
};

class ResultLayouts : public ResultBoard, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ResultLayouts, TheLayoutFitsThePlayersAndUnusedRowsHide) {
    const LayoutCase& c = GetParam();
    Board& board = Result();
    Game().winPanel->SetActive(true);
    std::vector<Player> players;
    for (int k = 0; k < c.players; ++k)
        players.push_back(MakePlayer("u" + std::to_string(k), "P" + std::to_string(k), k == 0 ? "win" : "lost"));
    board.SetWinnerData(Finish(players));
    EXPECT_EQ(Shown(board.twoPlayer), c.two);
    EXPECT_EQ(Shown(board.fourPlayer), c.four);
    // With no players neither layout is shown, and the two-player rows are checked instead; all of
    // them must be hidden.
    const auto& rows = c.four ? board.fourPlayerDataList : board.twoPlayerDataList;
    int shown = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The row's own flag is read, not its visibility, so the count does not depend on whether
        // the layout around it is active.
        const bool active = rows[k]->Object().ActiveSelf();
        shown += active ? 1 : 0;
        if (active) {
            EXPECT_EQ(rows[k]->userName->GetText(), "P" + std::to_string(k));
        }
    }
    EXPECT_EQ(shown, c.rowsShown);
}

// The edges matter here: one player still uses the two-row layout, three use the four-row one with
// a row hidden, and five fill four rows.
INSTANTIATE_TEST_SUITE_P(Counts, ResultLayouts,
                         ::testing::Values(LayoutCase{0, false, false, 0}, LayoutCase{1, true, false, 1},
                                           LayoutCase{2, true, false, 2}, LayoutCase{3, false, true, 3},
                                           LayoutCase{4, false, true, 4}, LayoutCase{5, false, true, 4}),
                         [](const auto& info) { return std::to_string(info.param.players) + "Players"; });

// --- Texts -----------------------------------------------------------------------------------------

TEST_F(ResultBoard, NamesOfSevenCharactersOrMoreShowSixAndDots) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // Length is counted in characters, not bytes: the accented name keeps six characters, which
    // take eight bytes in UTF-8. Exactly six stay whole. The empty name comes last, so it must
    // also overwrite the text left by the case before.
    for (const Case& c : {Case{"Abcdef", "Abcdef"}, Case{"Abcdefg", "Abcdef..."}, Case{"Abcdefghijkl", "Abcdef..."},
                          Case{"Abc", "Abc"}, Case{"Zoë Müller", "Zoë Mü..."}, Case{"", ""}}) {
        Result().SetWinnerData(Finish({MakePlayer("a", c.name, "win"), MakePlayer("b", "B", "lost")}));
        EXPECT_EQ(Result().twoPlayerDataList[0]->userName->GetText(), c.shown) << c.name;
    }
}

TEST_F(ResultBoard, AmountsShowTheFrancSignAndTheShortestDecimalScoresTheirNumber) {
    struct Case {
        double amount;
        std::string amountText;
        int score;
        std::string scoreText;
    };
    // A whole amount drops its decimal point (10.0 shows as 10), 0.1 shows no rounding digits, and
    // thousands get no separator. A negative score keeps its sign.
    for (const Case& c : {Case{12.5, "\u20A312.5", 120, "120"}, Case{10.0, "\u20A310", 0, "0"},
                          Case{0.0, "\u20A30", 56, "56"}, Case{18.5, "\u20A318.5", -5, "-5"},
                          Case{0.1, "\u20A30.1", 7, "7"}, Case{1234.75, "\u20A31234.75", 305, "305"}}) {
        Result().SetWinnerData(Finish({MakePlayer("a", "A", "win", c.score, c.amount), MakePlayer("b", "B", "lost")}));
        EXPECT_EQ(Result().twoPlayerDataList[0]->winAmount->GetText(), c.amountText);
        EXPECT_EQ(Result().twoPlayerDataList[0]->score->GetText(), c.scoreText);
    }
}

TEST_F(ResultBoard, LabelPicturesFollowTheLanguageAndAnotherLanguageChangesNothing) {
    struct Case {
        Langauge language;
        int sprite;  // -1: unchanged
    };
    // The values index lableText: 0 for English, 1 for French. The cast makes a language that is
    // neither, for which the row keeps the picture it had.
    for (const Case& c : {Case{Langauge::EN, 0}, Case{Langauge::FR, 1}, Case{static_cast<Langauge>(7), -1}}) {
        for (const std::string type : {"win", "lost", "tie"}) {
            LudoNumberResultPlayerData& row = *Result().twoPlayerDataList[0];
            // A new marker for each round keeps a sprite set in an earlier round from passing as
            // this round's result.
            const auto before = engine::render::Picture::Make(engine::render::Image(1, 1));
            row.lable->SetPicture(before);
            Language(c.language);
            Result().SetWinnerData(Finish({MakePlayer("a", "A", type), MakePlayer("b", "B", "lost")}));
            const auto& sprites = Label(Result(), type).lableText;
            EXPECT_EQ(row.lable->GetPicture(), c.sprite < 0 ? before : sprites[static_cast<std::size_t>(c.sprite)])
                << type << " " << static_cast<int>(c.language);
        }
    }
    // Each language has a picture of its own for each label.
    for (const std::string type : {"win", "lost", "tie"}) {
        const auto& sprites = Label(Result(), type).lableText;
        // Both pictures must exist before they are compared, since a missing one would also count
        // as different.
        ASSERT_TRUE(sprites[0] && sprites[1]);
        EXPECT_NE(sprites[0], sprites[1]);
    }
}

// --- The board clears, then opens ------------------------------------------------------------------

TEST_F(ResultBoard, BattleFinishClearsTheBoardAndOpensTheResultOneSecondLater) {
    LudoNumbersUserData& seat = Parts().slots[1]->ludoNumbersUserData;
    // The seat is put in the opposite of its cleared state: tokens and blink on, logo and wait
    // panel off. Each check below then shows a change made by the event.
    for (engine::SceneObject* token : seat.playerCoockie)
        token->SetActive(true);
    seat.turnProfileBlink->SetActive(true);
    seat.quorinLogo->SetActive(false);
    Game().waitPanel->SetActive(false);
    PushResult({PlayerJson(kMe, "Mine", "win", 200, 18.5), PlayerJson("u2", "Theirs", "lost", 150)});

    EXPECT_TRUE(Shown(Game().waitPanel));
    EXPECT_FALSE(Shown(Game().winPanel));
    EXPECT_FALSE(Shown(Game().networkIndicator));
    for (engine::SceneObject* token : seat.playerCoockie)
        EXPECT_FALSE(token->ActiveSelf());
    EXPECT_FALSE(seat.turnProfileBlink->ActiveSelf());
    EXPECT_TRUE(seat.quorinLogo->ActiveSelf());
    // The checks at 0.9 and 1.1 seconds bracket the one-second delay without depending on the
    // exact frame in which the panel opens.
    Runtime().Run(0.9);
    EXPECT_FALSE(Shown(Game().winPanel));
    Runtime().Run(0.2);
    EXPECT_TRUE(Shown(Game().winPanel));
    EXPECT_FALSE(Shown(Game().waitPanel));
    // The id comes from the sign-up response that the fixture filled in.
    EXPECT_EQ(Game().userId, kMe);
    EXPECT_TRUE(Shown(Result().twoPlayer));
    EXPECT_EQ(Result().twoPlayerDataList[0]->userName->GetText(), "Mine");
    EXPECT_EQ(Result().twoPlayerDataList[1]->winAmount->GetText(), "\u20A30");
}

// A rejoin that finds the match over opens the board at once with the result it was given.
TEST_F(ResultBoard, ShowResultBoardOpensAtOnceWithTheGivenResult) {
    LudoNumbersUserData& seat = Parts().slots[0]->ludoNumbersUserData;
    seat.playerCoockie[0]->SetActive(true);
    // No time runs between this call and the checks, so the clearing, the opening and the sound
    // all have to happen inside it. The local player sits in the second row as a loser, which
    // accounts for the one losing sound.
    Game().ShowResultBoard(Finish({MakePlayer("u2", "Winner", "win", 90, 18.5), MakePlayer(kMe, "Mine", "lost", 80),
                                   MakePlayer("u3", "C", "lost"), MakePlayer("u4", "D", "tie")}));
    EXPECT_TRUE(Shown(Game().winPanel));
    EXPECT_FALSE(Shown(Game().waitPanel));
    EXPECT_FALSE(seat.playerCoockie[0]->ActiveSelf());
    EXPECT_TRUE(Shown(Result().fourPlayer));
    EXPECT_EQ(Result().fourPlayerDataList[0]->winAmount->GetText(), "\u20A318.5");
    EXPECT_EQ(PlaysOf(SoundManager::instance->loseAudio), 1);
    // A BATTLE_FINISH still clearing gives way to it: no second opening.
    PushResult({PlayerJson(kMe, "Late", "win"), PlayerJson("u2", "B", "lost")});
    Game().ShowResultBoard(Finish({MakePlayer(kMe, "Now", "lost"), MakePlayer("u2", "B", "win")}));
    Runtime().Run(1.5);
    EXPECT_EQ(Result().twoPlayerDataList[0]->userName->GetText(), "Now");
    EXPECT_EQ(PlaysOf(SoundManager::instance->winAudio), 0);
}

// One expected outcome per win type of the local player, with sounds counted as plays.
struct SoundCase {
    const char* name;
    std::string myWinType;
    int winPlays;
    int losePlays;
    bool confetti;
};

class ResultSounds : public ResultBoard, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ResultSounds, TheLocalPlayersResultPlaysItsSoundAndAWinnerGetsConfetti) {
    const SoundCase& c = GetParam();
    SoundManager& sound = *SoundManager::instance;
    // Another player's result never plays for the local player.
    PushResult({PlayerJson("u2", "Theirs", c.myWinType == "win" ? "lost" : "win"), PlayerJson(kMe, "Mine", c.myWinType),
                PlayerJson("u3", "Third", "win"), PlayerJson("u4", "Fourth", "tie")});
    Runtime().Run(1.1);
    EXPECT_EQ(PlaysOf(sound.winAudio), c.winPlays);
    EXPECT_EQ(PlaysOf(sound.loseAudio), c.losePlays);
    EXPECT_EQ(Shown(&Game().winningPartical->Object()), c.confetti);
    EXPECT_EQ(Game().winningPartical->IsAlive(), c.confetti);
    // The music must have stopped by the time the result is on screen.
    EXPECT_FALSE(sound.musicAudioSource->IsPlaying());
}

// A tie plays the losing sound and brings no confetti, though its row is green like a winner's. An
// unknown type plays neither sound.
INSTANTIATE_TEST_SUITE_P(LocalResult, ResultSounds,
                         ::testing::Values(SoundCase{"Win", "win", 1, 0, true}, SoundCase{"Lost", "lost", 0, 1, false},
                                           SoundCase{"Tie", "tie", 0, 1, false},
                                           SoundCase{"Unknown", "draw", 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultBoard, TheSoundsObeyTheSoundSetting) {
    // The setting is changed before the result arrives, since the sound is played when the board
    // opens.
    Runtime().GetSettings().SetString(SoundManager::kSoundKey, SoundManager::kOff);
    PushResult({PlayerJson(kMe, "Mine", "win"), PlayerJson("u2", "Theirs", "lost")});
    Runtime().Run(1.1);
    EXPECT_EQ(PlaysOf(SoundManager::instance->winAudio), 0);
    // Confetti does not depend on the sound setting.
    EXPECT_TRUE(Shown(&Game().winningPartical->Object()));
}

TEST_F(ResultBoard, ASecondBattleFinishOpensTheBoardOnceWithTheNewerResult) {
    PushResult({PlayerJson(kMe, "First", "win"), PlayerJson("u2", "B", "lost")});
    Runtime().Run(0.5);
    PushResult({PlayerJson(kMe, "Second", "lost"), PlayerJson("u2", "B", "win")});
    // At 1.2 seconds the first result's delay would have ended, yet the panel is still closed: the
    // second event, sent at 0.5, restarted the wait. Its board is due at 1.5 and is checked at
    // 1.6.
    Runtime().Run(0.7);
    EXPECT_FALSE(Shown(Game().winPanel));
    Runtime().Run(0.4);
    EXPECT_EQ(Result().twoPlayerDataList[0]->userName->GetText(), "Second");
    // One losing play and no winning one show that the first result, a win, was dropped and did
    // not open before the other.
    EXPECT_EQ(PlaysOf(SoundManager::instance->winAudio), 0);
    EXPECT_EQ(PlaysOf(SoundManager::instance->loseAudio), 1);
}

// --- Leaving the board -----------------------------------------------------------------------------

TEST_F(ResultBoard, RematchReloadsTheSceneWithTheRematchFlagSet) {
    // The flag is static, so it is cleared here to make the later check depend on the click alone.
    LudoNumberEventManager::isPrivateTableRematch = false;
    PushResult({PlayerJson(kMe, "Mine", "win"), PlayerJson("u2", "Theirs", "lost")});
    Runtime().Run(1.1);
    // Kept for its address alone; it is compared after the reload and not dereferenced.
    const LudoNumberGsNew* before = &Game();
    Result().rematchButton->Click();
    // The reload happens in this step, after the click, so Game() and Receiver() below return the
    // new scene's objects.
    Runtime().Step();
    EXPECT_TRUE(LudoNumberEventManager::isPrivateTableRematch);
    // A new scene: a new controller, the board closed, nothing stored.
    EXPECT_NE(&Game(), before);
    EXPECT_FALSE(Shown(Game().winPanel));
    EXPECT_TRUE(Receiver().battleFinish.data.payload.players.empty());
}

// The exit control is a touch target where it shows, so that a tap there (a
// player's, or the autoplay's) leaves through the game manager with the result line.
TEST_F(ResultBoard, ExitIsATouchTargetWhereItShowsAndReturnsTheResultToTheHost) {
    PushResult({PlayerJson(kMe, "Mine", "lost"), PlayerJson("u2", "Theirs", "win")});
    Runtime().Run(1.1);
    engine::SceneObject& exit = Result().exitButton->Object();
    // The button's local origin is turned into scene coordinates, the space in which touches are
    // looked up. Getting the button itself back means nothing lying over it takes the tap.
    const engine::Vec2 centre = engine::ui::ObjectMatrix::World(exit).Apply({0.0f, 0.0f});
    EXPECT_EQ(Runtime().FindTouchTargetAt(centre), &exit);

    // The host writes its line to this temporary file instead of a console stream, so the test can
    // read it back.
    std::FILE* output = std::tmpfile();
    ASSERT_NE(output, nullptr);
    MGPSDK::DesktopHostBridge host({{}, output, std::nullopt, nullptr});
    MGPSDK::MGPGameManager::Platform platform;
    platform.host = &host;
    MGPSDK::MGPGameManager launcher(platform);
    // The launcher is a local object, so the static pointer is set just for the click and cleared
    // right after, before any check could leave the test early.
    MGPSDK::MGPGameManager::instance = &launcher;
    Result().exitButton->Click();
    MGPSDK::MGPGameManager::instance = nullptr;
    EXPECT_TRUE(host.Finished());
    // A stream that was written to must be repositioned before it is read. fgets keeps the line
    // end, which is why the expected text closes with one.
    std::rewind(output);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, output), nullptr);
    EXPECT_STREQ(line, "callBackFromHosvelToRN={'data':'game End.', 'score':'0'}\n");
    std::fclose(output);
}

// --- The tie breaker's banners ---------------------------------------------------------------------

TEST_F(ResultBoard, ExtraScoreBannerSaysWhoGetsFivePointsGrowsAndIsGoneAfterFiveSeconds) {
    struct Case {
        Langauge language;
        std::string text;
    };
    // A language that is neither English nor French adds no words, so only the name and its
    // trailing space remain.
    for (const Case& c : {Case{Langauge::EN, "Nadia GETS +5 POINTS"}, Case{Langauge::FR, "Nadia OBTIENT +5 POINTS"},
                          Case{static_cast<Langauge>(5), "Nadia "}}) {
        Language(c.language);
        Game().ShowExtraScoreAnim("Nadia");
        engine::SceneObject& banner = *Game().extraScore;
        EXPECT_TRUE(Shown(&banner));
        // The banner is active at once but starts at scale zero, checked before any time runs.
        EXPECT_FLOAT_EQ(banner.transform.localScale.x, 0.0f);
        EXPECT_EQ(Game().extraScoreText->GetText(), c.text);
        Runtime().Run(0.76);
        EXPECT_FLOAT_EQ(banner.transform.localScale.x, 1.0f);
        // The two checks at 4.96 and 5.07 seconds bracket the five-second life. Each round ends
        // with the banner hidden, so the next one starts from the same state.
        Runtime().Run(4.2);  // 4.96 s
        EXPECT_TRUE(Shown(&banner));
        Runtime().Run(0.11);  // 5.07 s
        EXPECT_FALSE(Shown(&banner));
    }
}

TEST_F(ResultBoard, TokenHomeBannerGrowsStaysAndFadesOut) {
    // This banner leaves in another way than the extra score: it fades through its image's alpha
    // before it is hidden, so both the colour and the active flag are followed.
    Game().ShowTokenHomeAnim();
    engine::SceneObject& banner = *Game().tokenHome;
    auto& image = *banner.GetComponent<engine::ui::Image>();
    EXPECT_TRUE(Shown(&banner));
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    Runtime().Run(0.76);
    EXPECT_FLOAT_EQ(banner.transform.localScale.x, 1.0f);
    // By 4.76 seconds the fade has begun but the object is still active; by 5.56 it is hidden with
    // an alpha of zero.
    Runtime().Run(4.0);  // 4.76 s: fading
    EXPECT_LT(image.GetColor().a, 1.0f);
    EXPECT_TRUE(Shown(&banner));
    Runtime().Run(0.8);  // 5.56 s
    EXPECT_FALSE(Shown(&banner));
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    // Shown again, it is opaque again.
    Game().ShowTokenHomeAnim();
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
}

}  // namespace
}  // namespace LudoClassic::testing
