// The result board and the tie breaker as a player sees them: the seated
// scene drawn headless with real fonts, in English and French, written as
// PNGs (into MGP_SCREENSHOT_DIR when set, else the temporary folder) and
// checked where a player looks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Common/tests/ShippedTables.h"
#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"
#include "LUDO/Script/Playing/LudoNumberResultPlayerData.h"
#include "LUDO/Script/Playing/LudoNumberWinnerData.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LudoSceneFixture.h"
#include "Scripts/MGPGameManager.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectMatrix.h"
#include "engine/ui/SceneRenderer.h"

namespace LudoClassic::testing {
namespace {

using nlohmann::json;
// The renderer is created at this size and At() maps scene points with it, so a change here moves
// both together. At the half pixel per scene unit used in At(), the frame covers 1080 by 1920
// units.
constexpr engine::render::PixelSize kScreen{540, 960};

// Missing parent folders are created too, and an existing folder is no error, so Shot() can call
// this for each picture.
std::filesystem::path ShotFolder() {
    const char* chosen = std::getenv("MGP_SCREENSHOT_DIR");
    std::filesystem::path folder = chosen != nullptr ? chosen : std::filesystem::temp_directory_path() / "ludo-result";
    std::filesystem::create_directories(folder);
    return folder;
}

// The parameter is the language code. It goes into the launcher's configuration and into the PNG
// names, so the English and French runs keep separate pictures.
class ResultScreens : public ::testing::TestWithParam<const char*> {
protected:
    // The launcher, with its language and game mode, is in place before the scene is built, so
    // whatever reads it at start finds it. The current language is static and is cleared first, or
    // the language of the test before would carry over.
    ResultScreens() {
        MGPSDK::MGPGameManager::instance = &launcher_;
        launcher_.sdkConfig.data.gameData.language = GetParam();
        launcher_.sdkConfig.data.lobbyData.gameModeName = "NUMBER";
        LanguageHandler::currentLanguage.clear();
        scene_.emplace("NUMBER", [](LudoSceneParts& parts) {
            parts.languageHandler->languageTextAssets = {GameCommon::testing::ShippedTable("ludo", "FR"),
                                                         GameCommon::testing::ShippedTable("ludo", "EN")};
        });
        // The painter works on the scene's runtime, so it can be made only after the scene. Half a
        // second of virtual time then lets the scene start up before a test pushes events.
        painter_.emplace(Runtime(), *renderer_, fonts_);
        painter_->Attach();
        Runtime().Run(0.5);
    }
    // Teardown runs backwards: the painter goes before the scene whose runtime it uses. The static
    // pointer is cleared because launcher_ dies with this fixture.
    ~ResultScreens() override {
        painter_.reset();
        scene_.reset();
        MGPSDK::MGPGameManager::instance = nullptr;
        LanguageHandler::currentLanguage.clear();
    }

    engine::Runtime& Runtime() { return scene_->Runtime(); }
    LudoSceneParts& Parts() { return scene_->Parts(); }
    SocketNumberEvnetReceiver& Receiver() { return *Parts().managers->GetComponent<SocketNumberEvnetReceiver>(); }
    // Events enter as text in the receiver's own envelope, so a test covers the parsing and
    // dispatch as well as the screen that results.
    void Push(const std::string& event, const json& data) {
        Receiver().ReciveData(json{{"en", event}, {"data", data}}.dump());
    }

    // Four players at the table, the local one in seat 0.
    void Seat() {
        // The stored id matches the userId of seat 0 and is written before the join message
        // arrives.
        Runtime().GetSettings().SetString("playerOwnId", "u0");
        json players = json::array();
        const char* names[] = {"Amélie", "Bastien", "Chloé", "Dimitri"};
        for (int seat = 0; seat < 4; ++seat) {
            players.push_back({{"playerSeatIndex", seat},
                               {"userId", "u" + std::to_string(seat)},
                               {"username", names[seat]},
                               {"userProfile", ""}});
        }
        Push("JOIN_TABLE", {{"playerInfo", players},
                            {"thisPlayerSeatIndex", 0},
                            {"tableId", "t-1"},
                            {"playerMoves", {3, 5, 1, 6}},
                            {"maxPlayerCount", 4}});
        // No sign-up message is sent in these tests, so the id it would leave on the receiver is
        // written by hand, equal to the stored one.
        Receiver().signUpResponce.userId = "u0";
        Runtime().Run(0.5);
    }

    // One more step draws the current state before the pixels are read back. The language is
    // appended to the name, as in "result-4-fr.png". gtest evaluates the streamed message only on
    // failure, so error() is not asked of a successful write.
    engine::render::Image Shot(const std::string& name) {
        Runtime().Step();
        engine::render::Image frame = *renderer_->ReadPixels();
        const std::filesystem::path file = ShotFolder() / (name + "-" + GetParam() + ".png");
        const auto written = engine::sdl::PngFile::Write(frame, file.string());
        EXPECT_TRUE(written.has_value()) << written.error().Message();
        return frame;
    }
    // The pixel under an object's centre.
    static engine::render::Rgba8 At(const engine::render::Image& frame, const engine::SceneObject& object,
                                    engine::Vec2 offset = {}) {
        // The offset is in the object's own space, so its scale and position apply to it. Scene
        // coordinates start at the screen centre with y up, the frame's at the top left with y
        // down. World (100, 200) becomes pixel (270 + 50, 480 - 100), that is (320, 380).
        const engine::Vec2 p = engine::ui::ObjectMatrix::World(object).Apply(offset);
        return frame.At(static_cast<int>(kScreen.width / 2 + p.x * 0.5f),
                        static_cast<int>(kScreen.height / 2 - p.y * 0.5f));
    }

    // Members are built in this order and destroyed in reverse, so the SDL system is up before the
    // rasterizer and the renderer and outlasts both.
    engine::sdl::SdlSystem system_;
    engine::sdl::SdlTextRasterizer fonts_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_ = engine::sdl::SdlRenderer::Headless(kScreen);
    MGPSDK::MGPGameManager launcher_{MGPSDK::MGPGameManager::Platform{}};
    // The scene and the painter are optional so that the constructor body can set the static
    // launcher first and the destructor can choose when each one ends.
    std::optional<LudoSceneFixture> scene_;
    std::optional<engine::ui::SceneRenderer> painter_;
};

json Player(const std::string& id, const std::string& name, const std::string& winType, int score, double amount) {
    return {{"userId", id},   {"username", name},    {"avatar", ""},
            {"score", score}, {"winAmount", amount}, {"winType", winType}};
}

TEST_P(ResultScreens, FourPlayerResultBoard) {
    Seat();
    // The JSON library reads a braced list as an object only if each element is a pair starting
    // with a string. The list of Player objects therefore becomes an array, while the pairs around
    // it become objects.
    Push("BATTLE_FINISH", {{"payload",
                            {{"players",
                              {Player("u0", "Amélie", "win", 312, 18.5), Player("u1", "Bastien", "lost", 287, 0),
                               Player("u2", "Chloé", "lost", 240, 0), Player("u3", "Dimitri", "lost", 198, 0)}}}}});
    // The board opens one second after the event, which leaves 0.6 seconds for it to settle before
    // the shot.
    Runtime().Run(1.6);
    const engine::render::Image frame = Shot("result-4");
    LudoNumberWinnerData& board = *Parts().ludoNumberWinnerData;
    // The winner wears the crown in gold; the exit control is red where it shows.
    const engine::render::Rgba8 crown = At(frame, *board.fourPlayerDataList[0]->crown, {0.0f, 12.0f});
    EXPECT_GT(crown.r, 200);
    EXPECT_GT(crown.g, 120);
    EXPECT_LT(crown.b, 120);
    // Beside its caption.
    const engine::render::Rgba8 exit = At(frame, board.exitButton->Object(), {-170.0f, 0.0f});
    EXPECT_GT(exit.r, 150);
    EXPECT_LT(exit.g, 110);
}

TEST_P(ResultScreens, TwoPlayerResultBoardWithATie) {
    Seat();
    // Two entries select the two-column board although four players are seated.
    Push("BATTLE_FINISH",
         {{"payload",
           {{"players", {Player("u0", "Amélie", "tie", 150, 9.25), Player("u2", "Chloé", "tie", 150, 9.25)}}}}});
    Runtime().Run(1.6);
    const engine::render::Image frame = Shot("result-2");
    LudoNumberWinnerData& board = *Parts().ludoNumberWinnerData;
    EXPECT_FALSE(board.twoPlayerDataList[0]->crown->ActiveSelf());
    // The tie label's teal shows on both columns.
    for (LudoNumberResultPlayerData* row : board.twoPlayerDataList) {
        // Below its letters.
        const engine::render::Rgba8 label = At(frame, row->lable->Object(), {0.0f, -30.0f});
        // The bound on red tells the teal from white or another light colour. The cast makes a
        // failure print a number instead of a character.
        EXPECT_LT(label.r, 200) << static_cast<int>(label.r);
    }
}

TEST_P(ResultScreens, TieBreakerLinesAndBanner) {
    Seat();
    Push("TIE_BREAKER", {{"winnerIndex", 2},
                         {"isCancelToken", false},
                         {"userData",
                          {{{"seatIndex", 0}, {"furthestToken", 21}, {"tokenIndex", 0}},
                           {{"seatIndex", 2}, {"furthestToken", 30}, {"tokenIndex", 1}}}}});
    // Both lines drawn (22 and 31 points), the blink over, the banner grown.
    Runtime().Run(2.65 + 1.2 + 0.9);
    const engine::render::Image frame = Shot("tie-breaker");
    EXPECT_TRUE(Parts().ludoNumberGsNew->extraScore->ActiveInHierarchy());
    // Slot 0's line runs red over its path.
    // Box 10 is slot 0's alone: slot 2's line, drawn later, covers boxes 0 to 4 of it.
    const engine::render::Rgba8 line = At(frame, *Parts().homeLines[0]->linePoints[10]);
    EXPECT_GT(line.r, 200);
    EXPECT_LT(line.g, 80);
}

// Each test above runs once per language, and the fixture's constructor reads the value through
// GetParam().
INSTANTIATE_TEST_SUITE_P(Languages, ResultScreens, ::testing::Values("en", "fr"));

}  // namespace
}  // namespace LudoClassic::testing
