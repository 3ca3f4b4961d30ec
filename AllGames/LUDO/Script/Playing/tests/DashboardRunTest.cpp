// A tester's run (`--dashboard`) on the virtual clock, the scene built as the
// launcher builds it, against a scripted server on loopback: the scene opens
// on the dashboard and connects to nothing; touches on the mode buttons
// choose the mode (the chosen button's look swaps); play hides the dashboard
// and the one sign-up names the chosen mode and its test lobby. Play of
// another variant than the scene's builds the scene anew for it. With
// autoplay, the dashboard is tapped through by itself.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include "LUDO/Script/Managers/DashBoardManager.h"
#include "LUDO/Script/Playing/LudoAutoPlayer.h"
#include "LUDO/Script/Playing/LudoDashboardAutoPlayer.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Socket/tests/LudoConnectionFixture.h"
#include "Scripts/MGPGameManager.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "servers/LobbyCatalogue.h"

namespace LudoClassic::testing {
namespace {

constexpr double kFrame = 0.02;
// Long past the connection's start (0.1 s) and its sign-up (2 s after the server's confirmation).
constexpr double kLongAfterStart = 4.0;
constexpr double kSignUpBound = 10.0;

bool Shown(const engine::SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

class DashboardRun {
public:
    DashboardRun(const std::string& sceneName, const std::string& configuredMode, bool autoplay)
        : peer_(io_, runtime_), launcher_(Platform(autoplay)) {
        runtime_.SetSettingsFile(settingsFile_);
        runtime_.SetFrameStep(kFrame);
        runtime_.SetPollHook([this] { io_.run_for(std::chrono::microseconds(300)); });
        launcher_.sdkConfig = HostConfig(peer_.port, configuredMode);
        MGPSDK::MGPGameManager::instance = &launcher_;
        runtime_.RegisterScene(sceneName, [this, sceneName](engine::Scene& scene) {
            parts_ = LudoSceneBuilder::Build(scene, sceneName);
            ++builds_;
        });
        runtime_.LoadScene(sceneName);
        runtime_.Step();
    }
    ~DashboardRun() {
        MGPSDK::MGPGameManager::instance = nullptr;
        std::error_code ec;
        std::filesystem::remove(settingsFile_, ec);
    }
    DashboardRun(const DashboardRun&) = delete;
    DashboardRun& operator=(const DashboardRun&) = delete;

    engine::Runtime& Runtime() { return runtime_; }
    LudoSceneParts& Parts() { return parts_; }
    DashBoardManager& Dashboard() { return *parts_.dashBoardManager; }
    LudoConnectionScene::Peer& Server() { return peer_; }
    const MGPSDK::SDKConfiguration::SDKConfigData& Config() const { return launcher_.sdkConfig.data; }
    int Builds() const { return builds_; }

    void Run(double seconds) { runtime_.Run(seconds); }
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        return runtime_.RunUntil(condition, seconds);
    }

    // A finger's touch at a place of `control` that it reaches.
    void Tap(engine::SceneObject& control) {
        const auto point = LudoAutoPlayer::VisiblePoint(control);
        ASSERT_TRUE(point.has_value()) << control.Name() << " cannot be touched";
        auto& input = runtime_.GetInput();
        input.MouseDown(*point);
        runtime_.Step();
        input.MouseUp(*point);
        runtime_.Step();
    }
    engine::SceneObject& Control(const std::string& name) {
        engine::SceneObject* control = Dashboard().dashBordPanal->FindChild("Content/" + name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    // Which mode buttons show the chosen look, as "CLASSIC NUMBER DICE" flags.
    std::vector<bool> ChosenLook() {
        std::vector<bool> chosen;
        for (const engine::ui::Image* button :
             {Dashboard().classicButton, Dashboard().numberButton, Dashboard().diceButton})
            chosen.push_back(button->GetPicture() == Dashboard().yesButtonSprite);
        return chosen;
    }

private:
    MGPSDK::MGPGameManager::Platform Platform(bool autoplay) {
        MGPSDK::MGPGameManager::Platform platform;
        platform.network = &io_;
        platform.dashboard = true;
        platform.autoplay = autoplay;
        return platform;
    }

    std::filesystem::path settingsFile_ =
        std::filesystem::temp_directory_path() /
        ("ludo-dashboard-run-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".settings");
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_ = boost::asio::make_work_guard(io_);
    engine::Runtime runtime_{engine::ClockMode::Virtual};
    LudoConnectionScene::Peer peer_;
    MGPSDK::MGPGameManager launcher_;
    LudoSceneParts parts_;
    int builds_ = 0;
};

const std::vector<bool> kClassicLook{true, false, false};
const std::vector<bool> kNumberLook{false, true, false};
const std::vector<bool> kDiceLook{false, false, true};

struct ChoiceCase {
    std::string name;
    std::string tapped;  // the mode button the tester touches
    std::string mode;
    std::vector<bool> look;
    bool buildsAnew;  // the scene was built for NUMBER
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class DashboardChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DashboardChoice, TouchesChooseTheModeAndPlaySignsUpInItsTestLobby) {
    const ChoiceCase& c = GetParam();
    DashboardRun run("LudoNumberMode", "NUMBER", false);
    run.Run(kLongAfterStart);
    ASSERT_TRUE(Shown(run.Dashboard().dashBordPanal)) << "the run opens on the dashboard";
    EXPECT_TRUE(run.Server().sockets.empty()) << "nothing connects before play";
    EXPECT_EQ(run.ChosenLook(), kNumberLook) << "the configured mode shows as chosen";

    // A first choice, then the case's: each touch moves the chosen look.
    run.Tap(run.Control("ClassicBtn"));
    EXPECT_EQ(run.ChosenLook(), kClassicLook);
    EXPECT_EQ(run.Config().lobbyData.gameModeName, "CLASSIC");
    run.Tap(run.Control(c.tapped));
    EXPECT_EQ(run.ChosenLook(), c.look);
    EXPECT_EQ(run.Config().lobbyData.gameModeName, c.mode);
    run.Run(1.0);
    EXPECT_TRUE(run.Server().sockets.empty()) << "a choice connects nothing";

    run.Tap(run.Control("PlayBtn"));
    ASSERT_TRUE(run.RunUntil([&] { return !run.Server().Named("SIGNUP").empty(); }, kSignUpBound))
        << "no sign-up after play";
    run.Run(kLongAfterStart);
    EXPECT_FALSE(Shown(run.Dashboard().dashBordPanal)) << "play hides the dashboard";
    EXPECT_EQ(run.Builds(), c.buildsAnew ? 2 : 1);
    EXPECT_EQ(run.Parts().data.gameModeName, c.mode) << "the scene shown is built for the mode played";
    ASSERT_EQ(run.Server().sockets.size(), 1u) << "one connection";
    const auto signUps = run.Server().Named("SIGNUP");
    ASSERT_EQ(signUps.size(), 1u);
    const auto request = nlohmann::json::parse(signUps.front().text)["data"];
    EXPECT_EQ(request["lobbyId"], DashBoardManager::LobbyIdOf(c.mode));
    EXPECT_EQ(request["gameModeName"], c.mode);
    EXPECT_EQ(request["gameType"], c.mode);
    EXPECT_EQ(run.Config().lobbyData._id, DashBoardManager::LobbyIdOf(c.mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, DashboardChoice,
                         ::testing::Values(ChoiceCase{"TheScenesOwnMode", "NumberBtn", "NUMBER", kNumberLook, false},
                                           ChoiceCase{"Dice", "DiceBtn", "DICE", kDiceLook, true},
                                           ChoiceCase{"Classic", "ClassicBtn", "CLASSIC", kClassicLook, true}),
                         [](const auto& info) { return info.param.name; });

TEST(DashboardRunScene, ASceneBuiltForAnotherModeShowsThatModeAndNeverTheDashboardAgain) {
    DashboardRun run("LudoNumberMode", "NUMBER", false);
    run.Run(1.0);
    run.Tap(run.Control("ClassicBtn"));
    run.Tap(run.Control("PlayBtn"));
    ASSERT_TRUE(run.RunUntil([&] { return !run.Server().Named("SIGNUP").empty(); }, kSignUpBound));
    ASSERT_EQ(run.Builds(), 2);
    EXPECT_FALSE(Shown(run.Dashboard().dashBordPanal));
    // The HUD of CLASSIC: neither NUMBER's moves count nor DICE's match clock.
    EXPECT_FALSE(Shown(run.Parts().ludoNumberUiManager->moveLeft));
    EXPECT_FALSE(Shown(run.Parts().ludoNumberUiManager->timerView));

    // A rematch loads the scene again: it plays the same lobby at once.
    run.Runtime().LoadScene("LudoNumberMode");
    run.Run(kLongAfterStart);
    EXPECT_EQ(run.Builds(), 3);
    EXPECT_FALSE(Shown(run.Dashboard().dashBordPanal));
    EXPECT_EQ(run.Server().sockets.size(), 2u) << "the rebuilt scene connects by itself";
}

TEST(DashboardRunScene, TheAutoplayTapsTheConfiguredModeThenPlay) {
    std::vector<std::string> lines;
    LogWatch watch([&lines](const engine::LogMessage& message) {
        for (const std::string component : {"DashBoardManager || ", "LudoDashboardAutoPlayer || "}) {
            if (message.text.starts_with(component))
                lines.push_back(message.text.substr(component.size()));
        }
    });
    DashboardRun run("LudoDiceMode", "DICE", true);
    run.Run(LudoDashboardAutoPlayer::kThinkSeconds / 2.0);
    EXPECT_TRUE(Shown(run.Dashboard().dashBordPanal)) << "a watcher sees the dashboard first";
    ASSERT_TRUE(run.RunUntil([&] { return !run.Server().Named("SIGNUP").empty(); }, kSignUpBound))
        << "the autoplay never played";
    EXPECT_FALSE(Shown(run.Dashboard().dashBordPanal));
    EXPECT_EQ(run.Builds(), 1);
    const std::vector<std::string> expected{"Taps DiceBtn", "Chooses DICE", "Taps PlayBtn"};
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), expected);
    const auto request = nlohmann::json::parse(run.Server().Named("SIGNUP").front().text)["data"];
    EXPECT_EQ(request["lobbyId"], DashBoardManager::kDiceLobbyId);
}

// The run is configured with the terms of one test lobby and plays whichever
// is chosen, so the server must hold all three, with one set of terms.
TEST(DashboardTestLobbies, TheReferenceServerHoldsEveryModesLobbyOnTheSameTerms) {
    const auto catalogue = servers::LobbyCatalogue::Default("ludo");
    const servers::CataloguedLobby* number = catalogue.Find(DashBoardManager::kNumberLobbyId);
    ASSERT_NE(number, nullptr);
    for (const char* id : {DashBoardManager::kDiceLobbyId, DashBoardManager::kClassicLobbyId}) {
        const servers::CataloguedLobby* lobby = catalogue.Find(id);
        ASSERT_NE(lobby, nullptr) << id;
        EXPECT_EQ(lobby->seats, number->seats) << id;
        EXPECT_EQ(lobby->useBots, number->useBots) << id;
        EXPECT_DOUBLE_EQ(lobby->entryFee, number->entryFee) << id;
        EXPECT_DOUBLE_EQ(lobby->winningAmount, number->winningAmount) << id;
    }
}

}  // namespace
}  // namespace LudoClassic::testing
