// The shared localization design, checked through both games' instantiations.

#include <filesystem>
#include <memory>

#include "Common/tests/LocalizationFixture.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"

namespace GameCommon::testing {
namespace {

// Runs one set of checks against both games' language handlers, with TypeParam supplying the
// handler type, the index of each language and the scene bundle. A typical test sets the launch
// language, builds a handler with two small tables, starts it with CustomStart or with StartScene,
// which also steps one frame, and reads texts back through the static lookup or from labels. The
// handlers keep their current language, instance and rebuild callbacks in statics, so the fixture
// clears the language and callbacks around each typed test. Tests that loop over languages must do
// so again for each round.
template <class Game>
using LanguageHandlerTest = LocalizationTest<Game>;
// The two games number the languages the opposite way round, French 0 and English 1 in LudoGame
// but 1 and 0 in KalvexGame, so a check that hard-codes an index fails for one of them.
TYPED_TEST_SUITE(LanguageHandlerTest, BothGames);

// Each key has a different text in each language, so a returned text shows which table was read.
// TableText pastes entries into JSON unescaped, so they must hold no double quote or backslash.
const Entries kFrench = {{"Go", "Partez !"}, {"Title", "Réglages"}};
const Entries kEnglish = {{"Go", "Go!"}, {"Title", "Settings"}};

TYPED_TEST(LanguageHandlerTest, LaunchLanguageSelectsTheGamesOwnValueAndTable) {
    struct Case {
        const char* launch;
        bool french;
        const char* current;
    };
    // Letter case and a region suffix must not matter for French, while an unlisted language such
    // as "de" and an empty setting both end up as English.
    const Case cases[] = {
        {"fr", true, "FR"},  {"FR", true, "FR"},  {"Fr", true, "FR"},  {"fr-FR", true, "FR"},
        {"en", false, "EN"}, {"EN", false, "EN"}, {"de", false, "EN"}, {"", false, "EN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launch);
        // Without this the language kept from the previous round would win over the launch
        // setting, as LanguageLastChosenOutlivesTheScene shows.
        this->ResetProcessState();
        this->launch.SetLanguage(c.launch);
        auto& handler = this->MakeHandler(kFrench, kEnglish);
        handler.CustomStart();
        // The enum value is compared as a number because it is also the position of that
        // language's table in languageTextAssets.
        EXPECT_EQ(static_cast<int>(handler.selectLanguage),
                  c.french ? TypeParam::kFrenchValue : TypeParam::kEnglishValue);
        EXPECT_EQ(TypeParam::Handler::currentLanguage, c.current);
        EXPECT_EQ(handler.GetFileName(), std::string("LudoLocalizedText_") + c.current);
        EXPECT_EQ(TypeParam::Handler::GetDynamicTextString("Go"), c.french ? "Partez !" : "Go!");
        handler.Object().Destroy();
    }
}

TYPED_TEST(LanguageHandlerTest, LaunchReadsTheGamesTablesFromItsSceneBundle) {
    const auto bundle =
        engine::AssetBundle::LoadFromFile(std::filesystem::path(MGP_STREAMING_ASSETS_DIR) / TypeParam::kSceneBundle);
    // Has to be an assertion, because the next line dereferences the result.
    ASSERT_TRUE(bundle) << bundle.error().Message();
    this->launch.manager.assetBundle = *bundle;
    for (const char* language : {"fr", "en"}) {
        SCOPED_TRACE(language);
        this->ResetProcessState();
        this->launch.SetLanguage(language);
        // MakeHandler is not used here: it would fill in test tables, and the load from the bundle
        // would then prove nothing.
        auto& handler = this->runtime.CreateObject("Handler").template AddComponent<typename TypeParam::Handler>();
        handler.LoadTextAssetsFromSceneBundle();
        // Stops the test before the next line indexes the list. With a French value of 1, as in
        // Kalvex, a single loaded table would be read past its end.
        ASSERT_EQ(handler.languageTextAssets.size(), 2u);
        EXPECT_EQ(handler.languageTextAssets[TypeParam::kFrenchValue].name, "LudoLocalizedText_FR");
        handler.CustomStart();
        EXPECT_EQ(TypeParam::Handler::GetDynamicTextString("back_to_lobby"),
                  std::string(language) == "fr" ? "Retour au lobby" : "Back to lobby");
        handler.Object().Destroy();
    }
}

TYPED_TEST(LanguageHandlerTest, MissingKeyGivesTheEmptyTextAndIsLoggedOnce) {
    this->launch.SetLanguage("fr");
    this->MakeHandler(kFrench, kEnglish).CustomStart();
    // Created after start-up so that only warnings from the lookups are counted. Count matches any
    // part of a line, so neither missing key may contain the other's name.
    WarningRecorder warnings;
    EXPECT_EQ(TypeParam::Handler::GetDynamicTextString("No_Such_Key"), "");
    EXPECT_EQ(TypeParam::Handler::GetDynamicTextString("No_Such_Key"), "");
    EXPECT_EQ(warnings.Count("No_Such_Key"), 1u);
    // A second missing key still gets its own warning, so the limit is once per key and not once
    // per handler.
    EXPECT_EQ(TypeParam::Handler::GetDynamicTextString("Other_Missing"), "");
    EXPECT_EQ(warnings.Count("Other_Missing"), 1u);
}

TYPED_TEST(LanguageHandlerTest, LabelsAreRewrittenOneFrameAfterStartUp) {
    this->launch.SetLanguage("fr");
    auto& handler = this->MakeHandler(kFrench, kEnglish);
    auto [title, controller] = this->MakeLabel(handler, "Title");
    auto [unknown, unknownController] = this->MakeLabel(handler, "Not_In_Table", "kept");
    // Called directly instead of through StartScene, which would also step the frame and hide the
    // moment when start-up is done but the labels still show their scene text.
    GameCommon::IStartable::CustomStartAll(this->runtime);
    EXPECT_EQ(title->GetText(), "scene text") << "every controller must find its widget first";
    this->runtime.Step();
    EXPECT_EQ(title->GetText(), "Réglages");
    EXPECT_EQ(unknown->GetText(), "kept");
    EXPECT_EQ(controller->tmpText, title) << "a label with rich text on is the rich-text widget";
}

TYPED_TEST(LanguageHandlerTest, RepeatedKeyLookupTakesTheFirstTextLabelShowsTheLast) {
    this->launch.SetLanguage("en");
    // The same key twice in one table makes the two paths visible: the lookup by code answers with
    // the first entry, while a label ends up with the last.
    auto& handler = this->MakeHandler(kFrench, {{"Go", "first"}, {"Go", "second"}});
    auto [label, controller] = this->MakeLabel(handler, "Go");
    this->StartScene();
    EXPECT_EQ(TypeParam::Handler::GetDynamicTextString("Go"), "first");
    EXPECT_EQ(label->GetText(), "second");
}

TYPED_TEST(LanguageHandlerTest, SecondHandlerReplacesTheFirstAndAnswersLookups) {
    this->launch.SetLanguage("en");
    auto& first = this->MakeHandler(kFrench, {{"Go", "from the first"}}, "First");
    first.CustomStart();
    auto& second = this->MakeHandler(kFrench, {{"Go", "from the second"}}, "Second");
    second.CustomStart();
    EXPECT_EQ(TypeParam::Handler::instance, &second);
    // The first handler is marked destroyed at once but its memory stays until the next Step, so
    // the reference may still be read here and not after that.
    EXPECT_TRUE(first.IsDestroyed());
    EXPECT_EQ(TypeParam::Handler::GetDynamicTextString("Go"), "from the second");
    this->runtime.Step();  // the first one's memory goes at the end of a frame
    // Checked again after the release, because the first handler's teardown must not clear an
    // instance that already points to the second.
    EXPECT_EQ(TypeParam::Handler::instance, &second);
    second.Object().Destroy();
    EXPECT_EQ(TypeParam::Handler::instance, nullptr);
    EXPECT_EQ(TypeParam::Handler::GetDynamicTextString("Go"), "");
}

TYPED_TEST(LanguageHandlerTest, SwitchingLanguageRewritesLabelsAndRebuildsCodeTexts) {
    this->launch.SetLanguage("fr");
    auto& handler = this->MakeHandler(kFrench, kEnglish);
    auto [title, controller] = this->MakeLabel(handler, "Title");
    int rebuilds = 0;
    // The callback refers to a local counter. The fixture's destructor clears the callback list
    // before its runtime member is torn down, so nothing calls it during that teardown.
    TypeParam::Handler::forceDynamicTextStrAct.Add([&] { ++rebuilds; });
    this->StartScene();
    ASSERT_EQ(title->GetText(), "Réglages");
    // Start-up may already have called the callback, so counting restarts here to measure the
    // switch alone.
    rebuilds = 0;

    handler.SelectLanguage("EN");
    EXPECT_EQ(title->GetText(), "Settings") << "after start-up the rewrite is immediate";
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(TypeParam::Handler::currentLanguage, "EN");
    EXPECT_EQ(TypeParam::Handler::GetDynamicTextString("Go"), "Go!");

    // A marker text found in neither table: any rewrite of the label would replace it with
    // "Settings".
    title->SetText("touched");
    handler.SelectLanguage("EN");
    EXPECT_EQ(title->GetText(), "touched") << "the language already shown rewrites nothing";
    EXPECT_EQ(rebuilds, 1);
}

TYPED_TEST(LanguageHandlerTest, LanguageLastChosenOutlivesTheScene) {
    this->launch.SetLanguage("fr");
    auto& handler = this->MakeHandler(kFrench, kEnglish);
    this->StartScene();
    // The choice differs from the launch language on purpose. If the next handler read the launch
    // setting again it would come up in French, and the last check would fail.
    handler.SelectLanguage("en");
    handler.Object().Destroy();
    auto& next = this->MakeHandler(kFrench, kEnglish, "NextScene");
    this->StartScene();
    EXPECT_EQ(next.selectLanguage, TypeParam::Handler::instance->selectLanguage);
    EXPECT_EQ(static_cast<int>(next.selectLanguage), TypeParam::kEnglishValue);
}

TYPED_TEST(LanguageHandlerTest, PictureShowsTheLanguagesSpriteOnlyWhenBothAreSet) {
    this->launch.SetLanguage("fr");
    auto& handler = this->MakeHandler(kFrench, kEnglish);
    // All three pictures are made from the same blank image, so the checks below can only tell
    // them apart by identity, not by content.
    const auto sceneSprite = engine::render::Picture::Make(engine::render::Image());
    const auto french = engine::render::Picture::Make(engine::render::Image());
    const auto english = engine::render::Picture::Make(engine::render::Image());
    auto makePicture = [&](const char* name, bool withEnglish) {
        engine::SceneObject& object = this->runtime.CreateObject(name);
        auto& image = object.template AddComponent<engine::ui::Image>();
        image.SetPicture(sceneSprite);
        auto& controller = handler.AddTextController(object, "Logo");
        controller.sprite_Fr = french;
        controller.sprite_En = withEnglish ? english : nullptr;
        return &image;
    };
    engine::ui::Image* both = makePicture("Both", true);
    engine::ui::Image* onlyFrench = makePicture("OnlyFrench", false);
    this->StartScene();
    EXPECT_EQ(both->GetPicture(), french);
    // The French sprite is set and French is the language shown, yet the missing English one is
    // enough to keep the scene's own sprite.
    EXPECT_EQ(onlyFrench->GetPicture(), sceneSprite);
    handler.SelectLanguage("EN");
    EXPECT_EQ(both->GetPicture(), english);
}

TYPED_TEST(LanguageHandlerTest, DestroyedLabelLeavesTheHandlersList) {
    this->launch.SetLanguage("fr");
    auto& handler = this->MakeHandler(kFrench, kEnglish);
    // Both labels use the same key, so the one that stays shows that the handler still rewrites it
    // after the other has left.
    auto [gone, goneController] = this->MakeLabel(handler, "Title");
    auto [kept, keptController] = this->MakeLabel(handler, "Title");
    this->StartScene();
    gone->Object().Destroy();
    this->runtime.Step();  // its memory is released here
    EXPECT_EQ(handler.allGameText.size(), 1u);
    handler.SelectLanguage("EN");
    EXPECT_EQ(kept->GetText(), "Settings");
}

TYPED_TEST(LanguageHandlerTest, LabelThatNeverWokeLeavesTheListWhenReleased) {
    this->launch.SetLanguage("fr");
    auto& handler = this->MakeHandler(kFrench, kEnglish);
    engine::SceneObject& hidden = this->runtime.CreateObject("HiddenPanel");
    // The parent is switched off before the child exists, so the label's components never wake and
    // cannot rely on having woken to leave the list.
    hidden.SetActive(false);
    engine::SceneObject& label = hidden.CreateChild("Label");
    label.template AddComponent<engine::ui::Text>();
    handler.AddTextController(label, "Title");
    this->StartScene();
    // Shows that a label which never woke is listed all the same; otherwise the empty list below
    // would prove nothing.
    ASSERT_EQ(handler.allGameText.size(), 1u);
    hidden.Destroy();
    this->runtime.Step();  // released without ever waking
    EXPECT_TRUE(handler.allGameText.empty());
    // Has no expectation of its own: a released label left in the list would be touched by this
    // rewrite.
    handler.SelectLanguage("EN");
}

TYPED_TEST(LanguageHandlerTest, MalformedTableGivesEmptyTextsAndIsLogged) {
    this->launch.SetLanguage("en");
    auto& handler = this->MakeHandler(kFrench, kEnglish);
    // This is valid JSON with the wrong shape, a number for the key and no text, so it tests the
    // reading of entries rather than the JSON parser. It is put in place before CustomStart, which
    // reads the table.
    handler.languageTextAssets[TypeParam::kEnglishValue].text = R"({"textStringList":[{"k":1}]})";
    WarningRecorder warnings;
    handler.CustomStart();
    EXPECT_EQ(TypeParam::Handler::GetDynamicTextString("Go"), "");
    EXPECT_GE(warnings.Count("Unreadable language table LudoLocalizedText_EN"), 1u);
}

TEST(LanguageHandlersOfBothGames, ShareNoState) {
    ScopedLaunch launch;
    launch.SetLanguage("fr");
    engine::Runtime runtime;
    // This test does not use the fixture, so it clears both games' languages itself; one left by
    // an earlier test would override the launch setting.
    LudoClassic::LanguageHandler::currentLanguage.clear();
    Kalvex::LanguageHandler::currentLanguage.clear();
    auto& ludo = runtime.CreateObject("Ludo").AddComponent<LudoClassic::LanguageHandler>();
    ludo.languageTextAssets = {{"LudoLocalizedText_FR", TableText({{"Go", "Ludo"}})}, {"LudoLocalizedText_EN", "{}"}};
    ludo.CustomStart();
    // Only the Ludo handler has been started, so a Kalvex static that is no longer empty would
    // mean the two share storage.
    EXPECT_EQ(Kalvex::LanguageHandler::instance, nullptr);
    EXPECT_EQ(Kalvex::LanguageHandler::currentLanguage, "");
    EXPECT_EQ(Kalvex::LanguageHandler::GetDynamicTextString("Go"), "");
    EXPECT_EQ(LudoClassic::LanguageHandler::GetDynamicTextString("Go"), "Ludo");
    LudoClassic::LanguageHandler::currentLanguage.clear();
}

}  // namespace
}  // namespace GameCommon::testing
