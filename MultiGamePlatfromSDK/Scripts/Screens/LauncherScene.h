#pragma once
// The launcher scene: the generic splash of the module's games, one splash per
// game scene, the animated loading label and the missing-file warning, with
// the game launcher and the resource container on one surviving object.
//
// Its scene settings: the splash names are the four game scenes, so that
// `game` Ludo (0) picks "LudoNumberMode" and Kalvex (1) picks "Kalvex" for a
// run without host; such a run is portrait.

#include <filesystem>
#include <string_view>

#include "Scripts/MGPGameManager.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace MGPSDK {

class LauncherScene {
public:
    static constexpr std::string_view kName = "Launcher";

    static void Register(engine::Runtime& runtime, MGPGameManager::Platform platform);
    static void Build(engine::Scene& scene, const MGPGameManager::Platform& platform);
};

}  // namespace MGPSDK
