// The dashboard of a run without host on the built scene: the mode buttons
// write the variant into the launch configuration and show which is chosen;
// play hides the panel, picks the variant's test lobby and, outside CLASSIC,
// lines the tokens up on their start boxes.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "LUDO/Script/Managers/DashBoardManager.h"
#include "LUDO/Script/Playing/CookieStartPositions.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LudoSceneFixture.h"
#include "Scripts/MGPGameManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic::testing {
namespace {

// Each test gets its own launcher, which the constructor installs as the global instance before a
// scene exists. A test then calls Start, which fills the launch configuration and builds the scene
// on it, and reads the result back through Lobby.
class Dashboard : public ::testing::Test {
protected:
    Dashboard() { MGPSDK::MGPGameManager::instance = &launcher_; }
    ~Dashboard() override {
        // The scene is reset by hand because the members are destroyed only after this body:
        // without it the scene would be torn down with the launcher instance already null.
        scene_.reset();
        MGPSDK::MGPGameManager::instance = nullptr;
    }
    DashBoardManager& Start(const std::string& configured) {
        launcher_.sdkConfig.data.lobbyData.gameModeName = configured;
        // The lobby id starts as a value of the host's, so the check after play shows whether play
        // replaced it.
        launcher_.sdkConfig.data.lobbyData._id = "host-lobby";
        // The configuration is complete before the scene is built. The returned dashboard belongs
        // to scene_ and lives until that is reset.
        scene_.emplace(configured);
        return *scene_->Parts().dashBoardManager;
    }
    const auto& Lobby() const { return launcher_.sdkConfig.data.lobbyData; }

    MGPSDK::MGPGameManager launcher_{MGPSDK::MGPGameManager::Platform{}};
    std::optional<LudoSceneFixture> scene_;
};

// `configured` is the mode before the press, `mode` the one expected after it and `lobby` the id
// expected after play. Where a button is pressed the two modes differ, so a press that wrote
// nothing fails.
struct ModeCase {
    std::string name;
    std::function<void(DashBoardManager&)> press;  // nothing: play without choosing
    std::string configured;
    std::string mode;
    std::string lobby;
    bool tokensLinedUp;
};

class DashboardModes : public Dashboard, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DashboardModes, PlayTakesTheChosenModesLobby) {
    const ModeCase& c = GetParam();
    DashBoardManager& dashboard = Start(c.configured);
    dashboard.dashBordPanal->SetActive(true);
    // Tokens somewhere else than their start row, to see whether play moves them.
    auto& token = *scene_->Parts().slots[1]->ludoNumbersUserData.playerCoockie[2];
    // Slot 1's token 2 stands for the whole board. CLASSIC must leave this place and scale as they
    // are.
    token.transform.localPosition = {1.0f, 2.0f, 0.0f};
    token.transform.localScale = {1.0f, 1.0f, 1.0f};
    if (c.press) {
        c.press(dashboard);
        // A sum of 1 also proves that the button chosen earlier lost its look; it does not tell
        // which button has it now.
        int chosen = 0;
        for (engine::ui::Image* button : {dashboard.classicButton, dashboard.numberButton, dashboard.diceButton})
            chosen += button->GetPicture() == dashboard.yesButtonSprite ? 1 : 0;
        EXPECT_EQ(chosen, 1) << "one button shows the choice";
    }
    // Checked before play, so the press alone accounts for the new mode. Without a press the
    // configured name must still stand, even an unknown one.
    EXPECT_EQ(Lobby().gameModeName, c.mode);

    dashboard.ClickOnPLayButton();
    EXPECT_FALSE(dashboard.dashBordPanal->ActiveSelf());
    EXPECT_EQ(Lobby()._id, c.lobby);
    EXPECT_EQ(dashboard.ludoNumberEventManager->settings.guestLobbyId, c.lobby) << "the guest sign-up's lobby";
    // Indexed by slot, then token, to match the token moved above.
    const engine::Vec2 row = CookieStartPositions::kPositions[1][2];
    if (c.tokensLinedUp) {
        EXPECT_FLOAT_EQ(token.transform.localPosition.x, row.x);
        EXPECT_FLOAT_EQ(token.transform.localPosition.y, row.y);
        EXPECT_FLOAT_EQ(token.transform.localScale.x, CookieStartPositions::kScale);
    } else {
        EXPECT_FLOAT_EQ(token.transform.localPosition.x, 1.0f);
        EXPECT_FLOAT_EQ(token.transform.localScale.x, 1.0f);
    }
}

// TURBO falls back to the NUMBER lobby but keeps its name, and its tokens are lined up because it
// is not CLASSIC.
INSTANTIATE_TEST_SUITE_P(Modes, DashboardModes,
                         ::testing::Values(ModeCase{"Number", [](DashBoardManager& d) { d.ClickOnNumberButton(); },
                                                    "DICE", "NUMBER", DashBoardManager::kNumberLobbyId, true},
                                           ModeCase{"Dice", [](DashBoardManager& d) { d.ClickOnDiceButton(); },
                                                    "NUMBER", "DICE", DashBoardManager::kDiceLobbyId, true},
                                           ModeCase{"Classic", [](DashBoardManager& d) { d.ClickOnClassicButton(); },
                                                    "NUMBER", "CLASSIC", DashBoardManager::kClassicLobbyId, false},
                                           ModeCase{"NoChoiceKeepsTheConfiguredMode", nullptr, "DICE", "DICE",
                                                    DashBoardManager::kDiceLobbyId, true},
                                           ModeCase{"AnUnknownModeTakesTheNumberLobby", nullptr, "TURBO", "TURBO",
                                                    DashBoardManager::kNumberLobbyId, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace LudoClassic::testing
