// The Ludo language panel switching the scene's language at run time.

#include "Common/tests/LocalizationFixture.h"
#include "LUDO/Script/LanguageHandler/LanguageSelectPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace GameCommon::testing {
namespace {

// Supplies a small French and English table and a way to press buttons by path. The tests build
// the real panel on a bare object and drive it through clicks, so they cover the listeners as well
// as the handler.
class LanguageSelectPanelTest : public LocalizationTest<LudoGame> {
protected:
    // The language names are the same in both tables, so the options read alike whichever language
    // is active.
    const Entries french = {
        {"Title", "Réglages"},           {"Language_Title", "Langue"},      {"Language_French", "Français"},
        {"Language_English", "English"}, {"Help_Content_Dice", "Aide dés"}, {"Help_Content_Number", "Aide nombres"}};
    const Entries english = {
        {"Title", "Settings"},           {"Language_Title", "Language"},     {"Language_French", "Français"},
        {"Language_English", "English"}, {"Help_Content_Dice", "Dice help"}, {"Help_Content_Number", "Number help"}};

    // The path is relative to `root`, with slashes stepping down through children, as in
    // "Card/English".
    engine::ui::Button& ButtonAt(engine::SceneObject& root, std::string_view path) {
        engine::SceneObject* object = root.FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<engine::ui::Button>();
    }
};

TEST_F(LanguageSelectPanelTest, ChoosingALanguageRewritesTheFixedLabels) {
    launch.SetLanguage("fr");
    launch.SetMode("DICE");
    auto& handler = MakeHandler(french, english);
    engine::SceneObject& hud = runtime.CreateObject("Hud");
    const auto parts = LudoClassic::LanguageSelectPanel::Build(hud, handler, {400, 860});
    auto [title, titleController] = MakeLabel(handler, "Title");
    auto [help, helpController] = MakeLabel(handler, "Help");
    // The mark must be set before the scene starts, because the key is chosen when the controller
    // finds its widget. In DICE mode it turns "Help" into "Help_Content_Dice".
    helpController->keyChangeTextName = "HelpContentText";
    int rebuilds = 0;
    LudoClassic::LanguageHandler::forceDynamicTextStrAct.Add([&] { ++rebuilds; });
    StartScene();
    ASSERT_EQ(title->GetText(), "Réglages");
    EXPECT_EQ(help->GetText(), "Aide dés");
    EXPECT_EQ(handler.langText->GetText(), "FR");
    EXPECT_EQ(handler.langIcon->GetPicture(), handler.french);
    EXPECT_FALSE(parts.panel->ActiveSelf());
    // Drops whatever notifications start-up raised, so the counts below come from the choices
    // alone.
    rebuilds = 0;

    ButtonAt(hud, "LanguageButton").Click();
    ASSERT_TRUE(parts.panel->ActiveSelf());
    ButtonAt(*parts.panel, "Card/English").Click();
    // Nothing here presses close: showing the selected language hides the panel as its last step.
    EXPECT_FALSE(parts.panel->ActiveSelf());
    EXPECT_EQ(title->GetText(), "Settings");
    EXPECT_EQ(help->GetText(), "Dice help");
    // The panel's own title must change too, although the panel is hidden by now.
    EXPECT_EQ(hud.FindChild("LanguagePanel/Card/Title")->GetComponent<engine::ui::Text>()->GetText(), "Language");
    EXPECT_EQ(handler.langText->GetText(), "EN");
    EXPECT_EQ(handler.langIcon->GetPicture(), handler.english);
    EXPECT_EQ(LudoClassic::LanguageHandler::currentLanguage, "EN");
    EXPECT_EQ(LudoClassic::LanguageHandler::GetDynamicTextString("Title"), "Settings");
    // One choice must notify the code-built texts exactly once; the switch back to French then
    // makes it two.
    EXPECT_EQ(rebuilds, 1);

    ButtonAt(hud, "LanguageButton").Click();
    ButtonAt(*parts.panel, "Card/French").Click();
    EXPECT_EQ(title->GetText(), "Réglages");
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(LanguageSelectPanelTest, CloseAndTheCoverHideThePanelWithoutAChange) {
    launch.SetLanguage("en");
    auto& handler = MakeHandler(french, english);
    engine::SceneObject& hud = runtime.CreateObject("Hud");
    const auto parts = LudoClassic::LanguageSelectPanel::Build(hud, handler, {400, 860});
    auto [title, titleController] = MakeLabel(handler, "Title");
    StartScene();
    // Both controls must behave alike, and the second pass also shows that the panel can be
    // reopened after closing.
    for (const char* control : {"Card/Close", "Cover"}) {
        SCOPED_TRACE(control);
        ButtonAt(hud, "LanguageButton").Click();
        ASSERT_TRUE(parts.panel->ActiveSelf());
        ButtonAt(*parts.panel, control).Click();
        EXPECT_FALSE(parts.panel->ActiveSelf());
        // The title would read "Réglages" had either control switched the language.
        EXPECT_EQ(title->GetText(), "Settings");
    }
}

TEST_F(LanguageSelectPanelTest, HelpLabelFollowsTheGameMode) {
    // The match is exact, so an unknown mode and the lower-case "dice" both keep the label's
    // original key "Help".
    const std::pair<const char*, const char*> modes[] = {
        {"CLASSIC", "Help_Content_Classic"},
        {"NUMBER", "Help_Content_Number"},
        {"DICE", "Help_Content_Dice"},
        {"TOURNAMENT", "Help"},
        {"dice", "Help"},
    };
    for (const auto& [mode, key] : modes) {
        SCOPED_TRACE(mode);
        launch.SetMode(mode);
        // Each mode gets its own handler, destroyed at the end of the pass so that none carries
        // over into the next.
        auto& handler = MakeHandler(french, english);
        auto [help, controller] = MakeLabel(handler, "Help");
        controller->keyChangeTextName = "HelpContentText";
        // Starting the controller directly is enough to pick the key. The mode has to be set
        // before this call, since it is read here.
        controller->CustomStart();
        EXPECT_EQ(controller->key, key);
        handler.Object().Destroy();
    }
}

}  // namespace
}  // namespace GameCommon::testing
