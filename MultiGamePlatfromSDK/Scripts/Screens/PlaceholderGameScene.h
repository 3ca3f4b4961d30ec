#pragma once
// Stand-ins for the game scenes until the games themselves arrive: each says
// which game and variant it is, in the launch language, from the scene data of
// its bundle (settings, localization table, emblem), and offers a control that
// ends the module through the launcher's OnClickQuite.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/GameScenes.h"
#include "engine/render/Image.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace MGPSDK {

class PlaceholderGameScene {
public:
    // Turns a picture file's bytes into pixels; the app passes its back end's decoder.
    using PictureDecoder = std::function<std::optional<engine::render::Image>(const std::string& fileData)>;

    // The four game scenes of this module.
    static constexpr auto kSceneNames = GameSceneNames();

    static void RegisterAll(engine::Runtime& runtime, PictureDecoder decoder = nullptr);
    static void Build(engine::Scene& scene, const std::string& sceneName, const PictureDecoder& decoder);
};

}  // namespace MGPSDK
