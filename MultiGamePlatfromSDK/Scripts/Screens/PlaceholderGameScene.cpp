/*
 * Builds a simple screen for a game scene from data in the launcher's asset bundle. RegisterAll
 * stores one builder per scene name; Build first gathers a SceneData through LoadSceneData, then
 * draws backdrop, title, card and quit button from it. The launcher is reached through
 * MGPGameManager::instance, both while building and when the button is clicked. The bundle is read
 * during Build, so it must be loaded by then to have an effect; without launcher or bundle the
 * screen still appears, with built-in defaults and some blank labels.
 */
#include "Scripts/Screens/PlaceholderGameScene.h"

#include <map>
#include <nlohmann/json.hpp>

#include "Scripts/MGPGameManager.h"
#include "Scripts/Screens/GameArt.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace MGPSDK {

namespace {

namespace render = engine::render;
using nlohmann::json;
using render::ArtKit;
using render::FromBytes;
using render::ShapeStyle;

constexpr std::string_view kLogName = "PlaceholderGameScene";

// What the scene's bundle says about it, with readable defaults for a bundle
// that lacks the data.
struct SceneData {
    std::string game;
    std::string titleKey;
    std::string blurbKey;
    std::string emblem;
    engine::Color accent = FromBytes(255, 202, 40);
    std::map<std::string, std::string> texts;

    // A missing key gives an empty string rather than an error, which Build uses as its sign to
    // fall back on other wording.
    std::string Text(const std::string& key) const {
        const auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    }
};

// Gives a null value both for an absent entry and for malformed JSON, but logs only the second.
// Callers test is_object() before use, so null simply means nothing to read.
json ReadJsonEntry(const engine::AssetBundle& bundle, const std::string& entry) {
    const auto text = bundle.ReadEntry(entry);
    if (!text)
        return json();
    // With exceptions off, a syntax error comes back as a discarded value, which must be checked
    // for before the result is used.
    json value = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        engine::Log::Warning(kLogName, "Unreadable scene data " + entry);
        return json();
    }
    return value;
}

// Fills the record in layers: the game from the scene table first, then the bundle's settings over
// it, then the texts. Each layer may be absent, and what was set before it stays.
SceneData LoadSceneData(const std::string& sceneName) {
    SceneData data;
    const GameScene* known = FindGameScene(sceneName);
    // A scene name that is not in the table counts as Ludo.
    data.game = known != nullptr ? std::string(known->game) : "Ludo";
    const MGPGameManager* launcher = MGPGameManager::instance;
    if (launcher == nullptr || !launcher->assetBundle)
        return data;
    const auto& bundle = *launcher->assetBundle;

    const json settings = ReadJsonEntry(bundle, "scenes/" + sceneName + "/settings.json");
    if (settings.is_object()) {
        data.game = settings.value("game", data.game);
        data.titleKey = settings.value("titleKey", "");
        data.blurbKey = settings.value("blurbKey", "");
        data.emblem = settings.value("emblem", "");
        // An accent that cannot be parsed leaves the default colour in place.
        if (const auto accent = render::ParseColor(settings.value("accent", "")))
            data.accent = *accent;
    }
    // The tables are named after the language as the games name it: FR or EN.
    const std::string language = launcher->sdkConfig.data.gameData.language == "fr" ? "FR" : "EN";
    // Only the exact value "fr" selects LudoLocalizedText_FR.json; "FR", "en" or an empty language
    // reads the EN table. Kalvex scenes take their texts from the same file.
    const json table = ReadJsonEntry(bundle, "localization/LudoLocalizedText_" + language + ".json");
    if (table.is_object() && table.contains("textStringList") && table["textStringList"].is_array()) {
        for (const auto& entry : table["textStringList"]) {
            // Entries of the wrong shape are skipped one by one, so a bad row does not cost the
            // rest of the table.
            if (entry.is_object() && entry.contains("k") && entry["k"].is_string() && entry.contains("v") &&
                entry["v"].is_string()) {
                // emplace does not overwrite: when a key occurs twice, the first text wins.
                data.texts.emplace(entry["k"].get<std::string>(), entry["v"].get<std::string>());
            }
        }
    }
    return data;
}

// Prefers the bundle's picture and falls back on the drawn art. `pixels` sizes only the drawn art;
// a decoded picture keeps its own resolution, and the caller's box scales either one.
render::Image Emblem(const SceneData& data, const PlaceholderGameScene::PictureDecoder& decoder, int pixels) {
    const MGPGameManager* launcher = MGPGameManager::instance;
    if (decoder && launcher != nullptr && launcher->assetBundle && !data.emblem.empty()) {
        if (const auto file = launcher->assetBundle->ReadEntry(data.emblem)) {
            if (auto picture = decoder(*file))
                return ArtKit::WithShadow(*picture, 10, 0, 8, FromBytes(0, 0, 0, 110));
        }
        // Reached when the named entry is absent or the decoder rejects it. Having no decoder or
        // no emblem name is a normal case and logs nothing.
        engine::Log::Warning(kLogName, "Emblem " + data.emblem + " not shown; drawing the game's own");
    }
    // The default is the reverse of the launcher's: here a game other than "Kalvex" gets the Ludo
    // board.
    return data.game == "Kalvex" ? GameArt::Watermelon(pixels) : GameArt::LudoBoard(pixels);
}

}  // namespace

void PlaceholderGameScene::RegisterAll(engine::Runtime& runtime, PictureDecoder decoder) {
    for (const auto name : kSceneNames) {
        // Name and decoder are copied into the builder, since it runs after this loop and its
        // variables are gone.
        runtime.RegisterScene(std::string(name), [name = std::string(name), decoder](engine::Scene& scene) {
            Build(scene, name, decoder);
        });
    }
}

void PlaceholderGameScene::Build(engine::Scene& scene, const std::string& sceneName, const PictureDecoder& decoder) {
    const SceneData data = LoadSceneData(sceneName);
    const bool kalvex = data.game == "Kalvex";
    auto& canvas = ScreenBuilder::Canvas(scene, sceneName + "Canvas");
    ScreenBuilder::Picture(canvas, "Backdrop",
                           kalvex ? GameArt::Backdrop(FromBytes(120, 60, 24), FromBytes(40, 18, 6))
                                  : GameArt::Backdrop(FromBytes(16, 86, 104), FromBytes(8, 24, 44)),
                           {0, 0}, {1600, 2600});
    ScreenBuilder::Picture(canvas, "Glow", GameArt::Glow(256, render::WithAlpha(data.accent, 0.35f)), {0, 420},
                           {1200, 1200});

    // The localized name wins; without one the raw game id, such as "Kalvex", is the title.
    const std::string gameName = data.Text("game_name").empty() ? data.game : data.Text("game_name");
    ScreenBuilder::Label(canvas, "GameName", gameName, {0, 790}, {1000, 140}, {104, render::kWhite, true});

    auto& card = ScreenBuilder::Group(canvas, "Card", {0, 40});
    ScreenBuilder::Picture(
        card, "Panel",
        ArtKit::RoundedRect(460, 560, 40,
                            ShapeStyle::Gradient(FromBytes(255, 255, 255, 40), FromBytes(255, 255, 255, 14))
                                .WithOutline(FromBytes(255, 255, 255, 80), 2.0f)),
        {0, 0}, {920, 1120});
    ScreenBuilder::Picture(card, "Emblem", Emblem(data, decoder, 220), {0, 250}, {460, 460});
    ScreenBuilder::Label(card, "Variant", data.Text(data.titleKey), {0, -60}, {860, 110}, {72, data.accent, true});
    ScreenBuilder::Label(card, "Blurb", data.Text(data.blurbKey), {0, -160}, {840, 90},
                         {40, render::WithAlpha(render::kWhite, 0.88f), false});
    const MGPGameManager* launcher = MGPGameManager::instance;
    // Without a launcher the name is empty, and the chip is drawn with no text in it.
    const std::string player = launcher != nullptr ? launcher->sdkConfig.data.selfUserDetails.displayName : "";
    ScreenBuilder::Picture(card, "PlayerChip",
                           ArtKit::RoundedRect(260, 48, 24, ShapeStyle::Solid(FromBytes(0, 0, 0, 80))), {0, -290},
                           {520, 96});
    ScreenBuilder::Label(card, "Player", player, {0, -287}, {500, 96}, {40, render::kWhite, true});
    // Has no fallback wording, unlike the title and the button: without the key the line stays
    // blank.
    ScreenBuilder::Label(card, "Status", data.Text("coming_soon"), {0, -440}, {840, 80},
                         {36, render::WithAlpha(render::kWhite, 0.7f), false});

    const std::string back = data.Text("back_to_lobby").empty() ? "Back to lobby" : data.Text("back_to_lobby");
    // The handler looks the launcher up at the click instead of capturing the pointer from above,
    // so it acts on the instance that exists then, or logs a warning if there is none.
    ScreenBuilder::PillButton(canvas, "QuitButton", back, {0, -720}, {700, 150}, FromBytes(255, 138, 101),
                              FromBytes(229, 57, 53), [] {
                                  if (MGPGameManager::instance != nullptr) {
                                      MGPGameManager::instance->OnClickQuite();
                                  } else {
                                      engine::Log::Warning(kLogName, "No launcher to quit through");
                                  }
                              });
}

}  // namespace MGPSDK
