#pragma once
// What the fruit scene's builder files share while they build: the
// components made so far and the helpers that place widgets. Internal to the
// scene builder.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/Image.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
}  // namespace engine

namespace Kalvex {

class BladeSpawn;
class GameMaster;
class LanguageHandler;
class MatchmakingHandler;
class SocketEventSender;
class SocketMaster;
class Spawner;
class UIManager;

struct KalvexSceneParts {
    engine::SceneObject* canvas = nullptr;
    LanguageHandler* language = nullptr;
    UIManager* ui = nullptr;
    GameMaster* gameMaster = nullptr;
    MatchmakingHandler* matchmaking = nullptr;
    Spawner* spawner = nullptr;
    SocketEventSender* sender = nullptr;
    SocketMaster* socketMaster = nullptr;
    BladeSpawn* blade = nullptr;
    // The world layer that juice splashes land on, behind the thrown objects.
    engine::SceneObject* splashLayer = nullptr;
    std::shared_ptr<engine::render::Picture> ownAvatar;
    std::shared_ptr<engine::render::Picture> opponentAvatar;
};

// The caption object of a pill button, for its text controller.
engine::SceneObject& Caption(engine::ui::Button& button);

// The scene's pictures are drawn once per process and shared by every build
// of the scene: drawing them is the slow part of a build. Main thread only.
std::shared_ptr<engine::render::Picture> DrawnOnce(const std::string& key,
                                                   const std::function<engine::render::Image()>& draw);

// Pictures are drawn at half the canvas size, the desktop window's scale.
int ArtPixels(float canvasUnits);

// The spawner's templates: every thrown kind, the miss marker, the explosion ray.
void AddThrownTemplates(KalvexSceneParts& parts);

// The touch blade's collector on the scene's systems, with its blade template.
void BuildBlade(KalvexSceneParts& parts, engine::SceneObject& systems);

// The player that plays the scene by itself through its input (`--autoplay`).
void AddAutoPlayer(KalvexSceneParts& parts, engine::SceneObject& systems);

// Every panel of GamePanels, under the canvas, linked into the interface.
void BuildKalvexPanels(KalvexSceneParts& parts);

// The combo pictures, juice splashes and bomb flash, once the panels exist.
void BuildKalvexEffects(KalvexSceneParts& parts);

}  // namespace Kalvex
