// What the turns drive on every seat: the turn ring round the avatar, the
// dice on the seat's tile, and the scene's sound player.

#include <array>
#include <string>

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/DiceAnimation.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/UserTimer.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Colors.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

namespace render = engine::render;

// The faces and frames are drawn for the dice's rolling size, its largest.
constexpr float kDicePictureSize = DiceAnimation::kRollingSize.x;
constexpr float kRollFrameSeconds = 0.05f;
// A tumble: the faces it passes and the tilt of each. The list is two frames
// longer than the roll shows, as every roll list is.
constexpr std::array<int, 8> kRollFaces = {3, 5, 2, 6, 1, 4, 2, 5};
constexpr std::array<float, 6> kRollTilts = {-18.0f, 14.0f, -9.0f, 21.0f, -13.0f, 7.0f};

constexpr engine::Color kPipColour = render::FromBytes(33, 33, 48);
// A tumbling dice catches less light than one at rest.
constexpr engine::Color kTumblingBody = render::FromBytes(226, 230, 242);

DiceAnimation::Sprite Face(int value) {
    return LudoArtCache::Get("diceFace:" + std::to_string(value), [value] {
        return render::ArtKit::DiceFace(LudoSceneBuilder::Pixels(kDicePictureSize), value, render::kWhite, kPipColour);
    });
}

DiceAnimation::Sprite RollFrame(int value) {
    return LudoArtCache::Get("diceRoll:" + std::to_string(value), [value] {
        return render::ArtKit::DiceFace(LudoSceneBuilder::Pixels(kDicePictureSize), value, kTumblingBody, kPipColour);
    });
}

void NoTouches(engine::SceneObject* object) {
    if (object == nullptr)
        return;
    if (auto* image = object->GetComponent<engine::ui::Image>())
        image->SetAcceptsTouches(false);
}

void AddTimer(LudoNumberGsNew& controller, std::size_t slot) {
    LudoNumbersUserData& seat = controller.ludoNumberPlayerControl[slot]->ludoNumbersUserData;
    if (seat.timeImage == nullptr)
        return;
    engine::SceneObject& holder = seat.timeImage->Object();
    auto& timer = holder.AddComponent<UserTimer>();
    timer.AllPlayerTimerImage = holder.FindChild("Ring");
    timer.socketNumberEvnetReceiver = controller.socketNumberEvnetReceiver;
    controller.userTimer[slot] = &timer;
}

void AddDice(LudoNumberGsNew& controller, LudoNumberPlayerControl& panel, GameManager* game) {
    LudoNumbersUserData& seat = panel.ludoNumbersUserData;
    if (seat.dice == nullptr || seat.dice->Parent() == nullptr)
        return;
    engine::SceneObject& tile = *seat.dice->Parent();
    auto& dice = tile.AddComponent<DiceAnimation>();
    dice.dice = seat.dice;
    dice.animTime = kRollFrameSeconds;
    for (int face = 1; face <= DiceAnimation::kFaces; ++face)
        dice.diceList.push_back(Face(face));
    for (const int face : kRollFaces)
        dice.diceAnimtion.push_back(RollFrame(face));
    dice.frameTilts.assign(kRollTilts.begin(), kRollTilts.end());
    dice.socketNumberEvnetReceiver = controller.socketNumberEvnetReceiver;
    dice.gameManager = game;
    dice.ludoNumberGsNew = &controller;
    dice.playerControl = &panel;
    seat.diceAnimation = &dice;
    // Only the dice itself takes taps, and only when the turn lets it.
    NoTouches(&tile);
    NoTouches(seat.quorinLogo);
    dice.SetTappable(false);
}

}  // namespace

void LudoSceneBuilder::AddTurnWidgets(LudoSceneParts& parts) {
    SoundManager::AddTo(*parts.managers);
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    GameManager* game = parts.managers->GetComponent<GameManager>();
    for (std::size_t slot = 0; slot < parts.slots.size(); ++slot) {
        LudoNumberPlayerControl* panel = controller.ludoNumberPlayerControl[slot];
        if (panel == nullptr)
            continue;
        AddTimer(controller, slot);
        AddDice(controller, *panel, game);
    }
}

}  // namespace LudoClassic
