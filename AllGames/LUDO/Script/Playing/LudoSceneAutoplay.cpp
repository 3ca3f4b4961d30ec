// The autoplay of `--autoplay`: the player that taps for the local seat, and
// the witness that writes the board after every move for the checks of whole
// matches.

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Playing/LudoAutoPlayer.h"
#include "LUDO/Script/Playing/LudoBoardWitness.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberWinnerData.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "Scripts/MGPGameManager.h"
#include "engine/SceneObject.h"

namespace LudoClassic {

void LudoSceneBuilder::AddAutoplay(LudoSceneParts& parts) {
    const bool classic = parts.data.IsClassic();
    auto& object = parts.managers->CreateChild("Autoplay");
    auto& player = object.AddComponent<LudoAutoPlayer>();
    auto& witness = object.AddComponent<LudoBoardWitness>();
    player.socketNumberEvnetReceiver = parts.ludoNumberGsNew->socketNumberEvnetReceiver;
    player.gameManager = parts.managers->GetComponent<GameManager>();
    player.myPanel = parts.slots[0];
    player.isNumberMode = parts.data.IsNumber();
    if (parts.ludoNumberWinnerData != nullptr) {
        player.exitControl = parts.ludoNumberWinnerData->exitButton;
        player.rematchControl = parts.ludoNumberWinnerData->rematchButton;
    }
    // The launcher counts the run's rematches, as it outlives the scene each one reloads.
    player.takeRematch = [] { return MGPSDK::MGPGameManager::TakeAutoplayRematch(); };
    witness.socketNumberEvnetReceiver = player.socketNumberEvnetReceiver;
    for (std::size_t slot = 0; slot < parts.slots.size(); ++slot) {
        player.tokens[slot] = classic ? parts.classicTokens[slot] : parts.tokens[slot];
        witness.tokens[slot] = player.tokens[slot];
        witness.panels[slot] = parts.slots[slot];
    }
}

}  // namespace LudoClassic
