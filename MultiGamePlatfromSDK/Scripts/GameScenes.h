#pragma once
// The module's game scenes, listed once: each scene's name (the launch
// configuration's `game`), its game, the Ludo variant it plays, the scene
// bundle it is packed in and the resource bundle that holds its assets. The
// resource container, the placeholder scenes, the launcher's splashes and the
// play command all read this table.
//
// Its order is the launcher's splash order, which a run without host reads by
// index: the first scene of each game stands at that game's number (Ludo 0,
// Kalvex 1), the other Ludo variants after them.

#include <array>
#include <optional>
#include <string_view>

#include "ModelCLass/LudoVariant.h"

namespace MGPSDK {

struct GameScene {
    std::string_view name;                            // "LudoNumberMode"
    std::string_view game;                            // "Ludo" or "Kalvex"
    std::optional<LudoClassic::LudoVariant> variant;  // none for the fruit game
    std::string_view sceneBundle;                     // in the streaming-assets folder
    std::string_view resourceBundle;                  // likewise
};

inline constexpr std::array<GameScene, 4> kGameScenes = {{
    {"LudoNumberMode", "Ludo", LudoClassic::LudoVariant::Number, "ludonumbermode", "ludonumberresources"},
    {"Kalvex", "Kalvex", std::nullopt, "kalvex", "kalvexresources"},
    {"LudoClassicMode", "Ludo", LudoClassic::LudoVariant::Classic, "ludoclassicmode", "ludoclassicresources"},
    {"LudoDiceMode", "Ludo", LudoClassic::LudoVariant::Dice, "ludodicemode", "ludodiceresources"},
}};
// The game numbers of the launcher (Game::Ludo, Game::Kalvex) index these two.
static_assert(kGameScenes[0].game == "Ludo" && kGameScenes[1].game == "Kalvex",
              "each game's first scene stands at the game's number");

// The scene of that exact name, or null.
constexpr const GameScene* FindGameScene(std::string_view name) {
    for (const GameScene& scene : kGameScenes) {
        if (scene.name == name)
            return &scene;
    }
    return nullptr;
}

constexpr bool IsGameScene(std::string_view name) {
    for (const GameScene& scene : kGameScenes) {
        if (scene.name == name)
            return true;
    }
    return false;
}

// The names alone, in table order.
constexpr std::array<std::string_view, kGameScenes.size()> GameSceneNames() {
    std::array<std::string_view, kGameScenes.size()> names{};
    for (std::size_t i = 0; i < kGameScenes.size(); ++i)
        names[i] = kGameScenes[i].name;
    return names;
}

}  // namespace MGPSDK
