#include "Gameplay/KalvexScene.h"

#include <cmath>
#include <map>

#include "Events/FruitKinds.h"
#include "Gameplay/Bomb.h"
#include "Gameplay/ColiderPos.h"
#include "Gameplay/DestroyFruit.h"
#include "Gameplay/FruitArt.h"
#include "Gameplay/FruitController.h"
#include "Gameplay/GameMaster.h"
#include "Gameplay/KalvexArt.h"
#include "Gameplay/KalvexSceneParts.h"
#include "Gameplay/MatchmakingHandler.h"
#include "Gameplay/SoundMaster.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "LanguageHandler/LanguageHandler.h"
#include "Scripts/MGPGameManager.h"
#include "Socket/SocketEventGetter.h"
#include "Socket/SocketEventSender.h"
#include "Socket/SocketMaster.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/OrthographicCamera.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldSprite.h"

namespace Kalvex {

namespace {

namespace render = engine::render;
using render::FromBytes;

// The backdrop covers the widest phone the scene expects (9:21 and wider
// screens show more wall at the sides).
constexpr float kBackdropAspect = 0.75f;
// Spawn points sit this far below the bottom edge and spread over this share
// of the width; the outer ones lean inwards so that their throws cross.
constexpr float kSpawnDepth = 0.9f;
constexpr float kSpawnSpread = 0.8f;
constexpr float kSpawnLeanDegrees = 12.0f;
// Wood grain is soft: the backdrop is drawn at a third of the screen's size.
constexpr engine::render::PixelSize kBackdropPixels{432, 768};
// Wide enough for any screen shape and any sideways drift, and thin, so that
// an object at a spawn point (kSpawnDepth below the edge) clears it; a fall of
// one physics step is still far shorter than an object and the wall together.
constexpr engine::Vec2 kRemovalWallSize{60.0f, 0.2f};

void BuildWorld(engine::Scene& scene, KalvexSceneParts& parts, const KalvexSceneSettings& settings) {
    auto& world = scene.CreateObject("World");
    auto& cameraObject = world.CreateChild("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::ui::OrthographicCamera>();
    camera.SetHalfHeight(settings.worldHalfHeight);
    camera.SetBackground(FromBytes(40, 20, 8));

    // The play area's backdrop lives in the world, behind everything thrown.
    const float height = settings.worldHalfHeight * 2.0f;
    const float width = height * kBackdropAspect * 1.2f;
    auto& backdrop = world.CreateChild("Backdrop");
    auto& sprite = backdrop.AddComponent<engine::ui::WorldSprite>();
    sprite.SetPicture(
        DrawnOnce("Backdrop", [] { return KalvexArt::DojoBackdrop(kBackdropPixels.width, kBackdropPixels.height); }));
    sprite.SetSize({width, height});
    // Juice lands on the wall, behind everything thrown.
    parts.splashLayer = &world.CreateChild("Splashes");

    // Below the play area, one point per spawn index the server may send.
    auto& points = world.CreateChild("SpawnPoints");
    const float visibleHalfWidth = settings.worldHalfHeight * kBackdropAspect * 0.75f;
    for (int i = 0; i < kSpawnPointCount; ++i) {
        auto& point = points.CreateChild("SpawnPoint" + std::to_string(i));
        const float t = kSpawnPointCount > 1 ? static_cast<float>(i) / (kSpawnPointCount - 1) : 0.5f;
        const float x = (t * 2.0f - 1.0f) * visibleHalfWidth * kSpawnSpread;
        point.transform.localPosition = {x, -settings.worldHalfHeight - kSpawnDepth, 0.0f};
        point.transform.rotation = (0.5f - t) * 2.0f * -kSpawnLeanDegrees;
        parts.spawner->spawnPoints.push_back(&point);
    }

    // The borders, placed just outside the visible screen when the scene starts.
    auto& borders = world.CreateChild("Borders");
    auto& colider = borders.AddComponent<ColiderPos>();
    colider.camera = &camera;
    colider.leftCol = &borders.CreateChild("LeftCol");
    colider.rightCol = &borders.CreateChild("RightCol");
    colider.downCol = &borders.CreateChild("DownCol");
    colider.downCol->AddComponent<engine::physics::BoxCollider>(kRemovalWallSize).SetTrigger(true);
    colider.downCol->AddComponent<DestroyFruit>();
    colider.tempCol = &borders.CreateChild("TempCol");
    // While a bomb explodes, what falls is removed as it leaves the screen.
    colider.tempCol->AddComponent<engine::physics::BoxCollider>(kRemovalWallSize).SetTrigger(true);
    colider.tempCol->AddComponent<DestroyFruit>();
    colider.tempUpCol = &borders.CreateChild("TempUpCol");
    colider.tempCol->SetActive(false);
    parts.spawner->tempCol = colider.tempCol;
    parts.spawner->cam = &cameraObject;
}

}  // namespace

std::shared_ptr<render::Picture> DrawnOnce(const std::string& key, const std::function<render::Image()>& draw) {
    static std::map<std::string, std::shared_ptr<render::Picture>> drawn;
    auto& picture = drawn[key];
    if (!picture)
        picture = render::Picture::Make(draw());
    return picture;
}

int ArtPixels(float canvasUnits) { return std::max(1, static_cast<int>(std::lround(canvasUnits * 0.5f))); }

engine::SceneObject& Caption(engine::ui::Button& button) {
    engine::SceneObject* caption = button.Object().FindChild("Caption");
    return caption != nullptr ? *caption : button.Object();
}

void KalvexScene::Register(engine::Runtime& runtime, Imageloader::PictureDecoder decoder) {
    runtime.RegisterScene(std::string(kName), [decoder = std::move(decoder)](engine::Scene& scene) {
        const MGPSDK::MGPGameManager* launcher = MGPSDK::MGPGameManager::instance;
        Services services;
        services.io = launcher != nullptr ? launcher->Network() : nullptr;
        services.autoplay = MGPSDK::MGPGameManager::AutoplayRequested();
        services.decoder = decoder;
        const KalvexSceneSettings settings =
            KalvexSceneSettings::FromBundle(launcher != nullptr ? launcher->assetBundle.get() : nullptr);
        Build(scene, services, settings, launcher != nullptr ? &launcher->sdkConfig : nullptr);
    });
}

void KalvexScene::Build(engine::Scene& scene, const Services& services, const KalvexSceneSettings& settings,
                        const MGPSDK::SDKConfig* config) {
    KalvexSceneParts parts;

    auto& systems = scene.CreateObject("GameSystems");
    parts.language = &systems.AddComponent<LanguageHandler>();
    if (MGPSDK::MGPGameManager::instance != nullptr && MGPSDK::MGPGameManager::instance->assetBundle)
        parts.language->LoadTextAssetsFromSceneBundle();
    parts.gameMaster = &systems.AddComponent<GameMaster>();
    parts.ui = &systems.AddComponent<UIManager>();
    parts.matchmaking = &systems.AddComponent<MatchmakingHandler>();
    parts.spawner = &systems.AddComponent<Spawner>();
    parts.sender = &systems.AddComponent<SocketEventSender>();
    auto& getter = systems.AddComponent<SocketEventGetter>();
    auto& avatars = systems.AddComponent<Imageloader>();
    avatars.uiManager = parts.ui;
    avatars.io = services.io;
    avatars.decoder = services.decoder;

    // On an object of its own: deactivating it ends the connection.
    auto& socketObject = scene.CreateObject("SocketMaster");
    SocketMaster::Links links;
    links.io = services.io;
    links.config = config;
    links.uiManager = parts.ui;
    links.gameMaster = parts.gameMaster;
    links.spawner = parts.spawner;
    links.sender = parts.sender;
    parts.socketMaster = &socketObject.AddComponent<SocketMaster>(links);
    SocketMaster& socket = *parts.socketMaster;
    socket.isGameRunOnSDK = settings.isGameRunOnSDK;
    socket.allSocketURL = settings.allSocketURL;
    socket.serverType = static_cast<ServerType>(settings.serverType);
    socket.heartBeatPeriod = settings.heartBeatPeriodSeconds;
    socket.missedBeatLimit = settings.missedBeatLimit;

    parts.gameMaster->uiManager = parts.ui;
    parts.ui->gameMaster = parts.gameMaster;
    parts.ui->matchmaking = parts.matchmaking;
    parts.ui->spawner = parts.spawner;
    parts.ui->socketMaster = parts.socketMaster;
    parts.ui->imageloader = &avatars;
    parts.matchmaking->uiManager = parts.ui;
    parts.sender->config = config;
    parts.sender->socketMaster = parts.socketMaster;
    parts.sender->gameMaster = parts.gameMaster;
    parts.sender->uiManager = parts.ui;
    parts.sender->developer = {settings.developer.gameId, settings.developer.lobbyId, settings.developer.entryFee,
                               settings.developer.profilePic};
    getter.socketMaster = parts.socketMaster;
    getter.uiManager = parts.ui;
    getter.gameMaster = parts.gameMaster;
    getter.spawner = parts.spawner;
    getter.matchmaking = parts.matchmaking;
    AddThrownTemplates(parts);
    BuildBlade(parts, systems);
    parts.spawner->bladeSpawn = parts.blade;

    BuildWorld(scene, parts, settings);
    parts.canvas = &MGPSDK::ScreenBuilder::Canvas(scene, "KalvexCanvas");
    BuildKalvexPanels(parts);
    BuildKalvexEffects(parts);
    parts.spawner->bombFlash = [ui = parts.ui] { ui->SplashScreenAnimation(); };
    SoundMaster::AddTo(scene.CreateObject("SoundMaster"));
    if (services.autoplay)
        AddAutoPlayer(parts, systems);
    // The first frame shows the loading state until the connection is under way.
    parts.ui->OnlyOnePanelOn(GamePanels::LoadingScreen);
}

}  // namespace Kalvex
