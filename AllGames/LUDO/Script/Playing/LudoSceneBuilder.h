#pragma once
// The Ludo scene, one builder for the three scenes "LudoNumberMode",
// "LudoDiceMode" and "LudoClassicMode": the board with its boxes, paths and
// tokens, the four seat panels, the HUD, the network indicator and the
// no-internet panel, built from the scene bundle's data and the art kit, with
// every component linked. What differs by variant follows the launch
// configuration's `gameModeName`.
//
// Layout: canvas units of the 1080 x 1920 portrait reference, origin at the
// centre, y up. The board is 15 cells of 1040 / 15 units; slot 0, the local
// player, has the bottom-left corner and the slots follow clockwise.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoSceneData.h"
#include "engine/Vec2.h"

namespace engine {
class Runtime;
class Scene;
class SceneObject;
namespace render {
class Picture;
}  // namespace render
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

struct BoardCell;
class LanguageHandler;
class LudoNumberGsNew;
class LudoNumberUiManager;
class LudoNumberPlayerControl;
class LudoNumbersPlayerHome;
class LudoNumberPlayerHome;
class CoockieMovement;
class LudoNumberServerPopups;
class EmojiHandler;
class EmojiAnimate;
class LudoNumberTostMessage;
class DashBoardManager;
class LudoNumberWinnerData;

// What the builder made, for the parts that are wired after it.
struct LudoSceneParts {
    LudoSceneData data;
    engine::SceneObject* canvas = nullptr;     // the board's canvas
    engine::SceneObject* hudCanvas = nullptr;  // panels drawn over the board
    engine::SceneObject* board = nullptr;
    // The object that carries the scene's managers: the connection, receiver,
    // requests, acknowledgements, heartbeat and game manager.
    engine::SceneObject* managers = nullptr;
    LanguageHandler* languageHandler = nullptr;
    LudoNumberGsNew* ludoNumberGsNew = nullptr;
    LudoNumberUiManager* ludoNumberUiManager = nullptr;
    std::array<LudoNumberPlayerControl*, 4> slots{};
    std::array<LudoNumbersPlayerHome*, 4> paths{};
    std::array<LudoNumberPlayerHome*, 4> homeLines{};
    // The tokens' home parent, where the NUMBER and DICE tokens wait before
    // the seating puts them on their start boxes.
    engine::SceneObject* tokenDefaultParent = nullptr;
    // Each slot's tokens: NUMBER and DICE, and CLASSIC.
    std::array<std::vector<CoockieMovement*>, 4> tokens;
    std::array<std::vector<CoockieMovement*>, 4> classicTokens;
    // Each slot's yard (the CLASSIC tokens' container) and the token
    // container of its start box.
    std::array<engine::SceneObject*, 4> yards{};
    std::array<engine::SceneObject*, 4> startContainers{};
    engine::SceneObject* networkIndicator = nullptr;  // image tinted by the latency band
    engine::ui::Text* networkLatencyText = nullptr;
    engine::SceneObject* noInternetPanel = nullptr;
    LudoNumberServerPopups* ludoNumberServerPopups = nullptr;
    LudoNumberTostMessage* ludoNumberTostMessage = nullptr;
    EmojiHandler* emojiHandler = nullptr;
    EmojiAnimate* emojiAnimate = nullptr;
    DashBoardManager* dashBoardManager = nullptr;
    LudoNumberWinnerData* ludoNumberWinnerData = nullptr;
};

class LudoSceneBuilder {
public:
    static constexpr std::array<std::string_view, 3> kSceneNames = {"LudoNumberMode", "LudoDiceMode",
                                                                    "LudoClassicMode"};
    // Canvas units per board cell: the board is 1040 units wide.
    static constexpr float kCell = 1040.0f / 15.0f;
    // Pixels of the scene's pictures per canvas unit (a 540 x 960 screen).
    static constexpr float kPixelsPerUnit = 0.5f;

    // `decoder` reads the profile pictures the HUD downloads (the app passes
    // its back end's; without one the placeholder avatars stay).
    static void RegisterAll(engine::Runtime& runtime, LudoNumberUiManager::PictureDecoder decoder = nullptr);
    static LudoSceneParts Build(engine::Scene& scene, const std::string& sceneName);
    // Builds from data already read (tests give the variant this way).
    static LudoSceneParts Build(engine::Scene& scene, LudoSceneData data);

    // A size in canvas units as pixels of a picture drawn for it.
    static int Pixels(float units);
    // Hides an object as it is built.
    static engine::SceneObject& Hidden(engine::SceneObject& object);
    // Where a board cell's centre lies, in canvas units from the board's
    // centre: the board and the tutorial's mock board lay their boxes out alike
    // (LudoSceneBoard.cpp).
    static engine::Vec2 CellCentre(BoardCell cell);
    // The picture of a box's trail, which lights while a token walks through.
    static std::shared_ptr<engine::render::Picture> TrailPicture();
    // A hidden popup of `cardSize`: the dimming shade on the panel itself and
    // its content card as child 1, the child that its animations scale.
    static engine::SceneObject& Popup(engine::SceneObject& parent, const std::string& name, engine::Vec2 cardSize);

    // The connection and the scene's managers (LudoSceneConnection.cpp).
    static void AddConnection(LudoSceneParts& parts);
    // The sound player, the seats' turn rings and dice (LudoSceneTurnWidgets.cpp),
    // once the connection's components exist.
    static void AddTurnWidgets(LudoSceneParts& parts);
    // The server's toasts, popup and alert, and the waiting toast (LudoScenePopups.cpp).
    static void BuildPopups(LudoSceneParts& parts);
    // The emoji panel, sending and showing (LudoSceneEmoji.cpp).
    static void BuildEmoji(LudoSceneParts& parts);
    // The autoplay of the local seat and the board witness (LudoSceneAutoplay.cpp);
    // the registered scenes add them when the launcher asks for autoplay.
    static void AddAutoplay(LudoSceneParts& parts);
    // The turn labels, six marks, points labels, bursts and away popups (LudoSceneTurnPlay.cpp).
    static void AddTurnPlay(LudoSceneParts& parts);
    // The first-time tutorial of NUMBER and DICE, once the connection exists (LudoSceneTutorial.cpp).
    static void BuildTutorial(LudoSceneParts& parts);
    // The autoplay that taps through the tutorial (LudoSceneTutorial.cpp).
    static void AddTutorialAutoplay(LudoSceneParts& parts);
    // The result board, the wait card, the confetti, the tie breaker's
    // title, banners and lines (LudoSceneResult.cpp).
    static void BuildResult(LudoSceneParts& parts);

    // The HUD's own panels: settings, leave, help, invitation, sign-up,
    // reconnection, count-down, seat information (LudoSceneHudPanels.cpp).
    static void BuildHudPanels(LudoSceneParts& parts);
    // The NUMBER strip and its "view more" grid under `bar` (LudoSceneNumberStrip.cpp).
    static void BuildNumberStrip(LudoSceneParts& parts, engine::SceneObject& bar);
    // The dashboard of a run without host (LudoSceneDashboard.cpp).
    static void BuildDashboard(LudoSceneParts& parts);
    // A tester's run (`--dashboard`, LudoSceneDashboard.cpp): the scene opens
    // on the dashboard and connects at its play, without the tutorial; with
    // `autoplay` a player taps the configured mode and play. A scene loaded
    // after that play (built anew for another variant, a rematch) keeps the
    // chosen lobby and connects at once.
    static void AddDashboardRun(LudoSceneParts& parts, bool autoplay);

private:
    static void BuildBoard(LudoSceneParts& parts);  // LudoSceneBoard.cpp
    static void BuildSeats(LudoSceneParts& parts);  // LudoSceneSeats.cpp
    static void BuildHud(LudoSceneParts& parts);    // LudoSceneHud.cpp
};

}  // namespace LudoClassic
