/*
 * Creates the components that talk to the server and links them to each other, to the controller,
 * to the HUD and to the tokens. All of them sit on the one managers object and hold plain pointers
 * to their peers, many of them in both directions. AddConnection therefore creates the whole group
 * first, then fills in the fields component by component, and touches the tokens and turn widgets
 * last. Settings come from the launcher's asset bundle and are shared out among the socket, the
 * heartbeat, the game manager and the request builder.
 */
#include <string>

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/HeartBeatManager.h"
#include "LUDO/Script/Managers/LudoConnectionSettings.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/MyInternetRechability.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "Scripts/MGPGameManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

// Lends the launcher's bundle without taking ownership. The result is null when there is no
// launcher or it holds no bundle, and that null goes on to LudoConnectionSettings::FromBundle.
const engine::AssetBundle* SceneBundle() {
    const auto* launcher = MGPSDK::MGPGameManager::instance;
    return launcher != nullptr ? launcher->assetBundle.get() : nullptr;
}

// Every token of the seats knows the receiver, the acknowledgements and the game manager.
void LinkTokens(LudoSceneParts& parts, SocketNumberEvnetReceiver& receiver, LudoNumbersAcknowledgementHandler& ack,
                GameManager& game) {
    // Empty seats, null tokens and tokens without a CoockieMovement are passed over, so a partly
    // filled seat does not stop the others from being linked.
    for (LudoNumberPlayerControl* slot : parts.slots) {
        if (slot == nullptr)
            continue;
        // A seat keeps its CLASSIC tokens in a list of their own. Both lists are walked whatever
        // the variant, and through pointers, so that neither is copied.
        for (auto* tokens :
             {&slot->ludoNumbersUserData.playerCoockie, &slot->ludoNumbersUserData.playerCoockieForClassicMode}) {
            for (engine::SceneObject* token : *tokens) {
                auto* movement = token != nullptr ? token->GetComponent<CoockieMovement>() : nullptr;
                if (movement == nullptr)
                    continue;
                movement->socketNumberEvnetReceiver = &receiver;
                movement->ludoNumbersAcknowledgementHandler = &ack;
                movement->gameManager = &game;
            }
        }
    }
}

}  // namespace

// The socket connection, the receiver, the request builder, the
// acknowledgement handler, the heartbeat and the game manager join the scene
// here, on `parts.managers`, linked to what the builder made and set from the
// bundle's connection settings.
void LudoSceneBuilder::AddConnection(LudoSceneParts& parts) {
    engine::SceneObject& managers = *parts.managers;
    // Read once and used for all components below, so they work from the same set of values.
    const LudoConnectionSettings settings = LudoConnectionSettings::FromBundle(SceneBundle());
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    LudoNumberUiManager& hud = *parts.ludoNumberUiManager;

    // All six exist before any field is set because the links form cycles: the socket needs the
    // receiver and the receiver needs the socket. A component added to this group belongs here,
    // ahead of the wiring.
    auto& game = managers.AddComponent<GameManager>();
    auto& socket = managers.AddComponent<SocketConnection>();
    auto& beat = managers.AddComponent<HeartBeatManager>();
    auto& receiver = managers.AddComponent<SocketNumberEvnetReceiver>();
    auto& ack = managers.AddComponent<LudoNumbersAcknowledgementHandler>();
    auto& requests = managers.AddComponent<LudoNumberEventManager>();

    game.gameRunOnSdk = settings.gameRunOnSdk;
    game.socketConnection = &socket;
    game.ludoNumberEventManager = &requests;
    game.ludoNumbersAcknowledgementHandler = &ack;
    game.ludoNumberUiManager = &hud;

    socket.ALLServerURL = settings.ALLServerURL;
    // This address is held by the class and not by a component of this scene, so each build
    // overwrites the value for all users of MyInternetRechability.
    MyInternetRechability::url = settings.reachabilityUrl;
    socket.serverType = static_cast<SocketConnection::ServerType>(settings.serverType);
    socket.socketNumberEvnetReceiver = &receiver;
    socket.heartBeatManager = &beat;
    socket.gameManager = &game;
    socket.ludoNumbersAcknowledgementHandler = &ack;
    socket.noInternetPopUp = parts.noInternetPanel;
    // Both the panel and its text are optional here. The path follows the popup layout, with the
    // message under the content card; if either name changes, the lookup fails and
    // noInternetMsgText is left unassigned.
    if (parts.noInternetPanel != nullptr) {
        if (engine::SceneObject* message = parts.noInternetPanel->FindChild("Content/Message"))
            socket.noInternetMsgText = message->GetComponent<engine::ui::Text>();
    }
    // These pointers are taken as they stand at this moment. A panel assigned to the HUD's fields
    // after this call would not reach the socket, so the HUD has to be built first.
    socket.reconnectionPanel = hud.reconnationPanel;
    socket.tutorialReconnectionPanel = hud.FTUEReconnationPanel;
    socket.signUpPopup = hud.SignUpPopup;
    socket.ludoNumberUiManager = &hud;

    beat.ApplySettings(settings);
    beat.socketConnection = &socket;
    beat.ludoNumberGsNew = &controller;
    // Without an indicator, or with one that has no Image, the sprites are left unset; the latency
    // text below is linked either way.
    if (parts.networkIndicator != nullptr) {
        beat.networkIndicatorImage = parts.networkIndicator->GetComponent<engine::ui::Image>();
        if (beat.networkIndicatorImage != nullptr) {
            // One picture of the bars: coloured by the band, white without a network.
            beat.networkSprite = beat.networkIndicatorImage->GetPicture();
            beat.noNetworkSprite = beat.networkSprite;
        }
    }
    beat.networkLatency = parts.networkLatencyText;

    receiver.socketConnection = &socket;
    receiver.ludoNumberGsNew = &controller;
    receiver.ludoNumbersAcknowledgementHandler = &ack;
    receiver.heartBeatManager = &beat;
    receiver.tokenDefaultParent = parts.tokenDefaultParent;

    ack.socketNumberEvnetReceiver = &receiver;
    ack.ludoNumberUiManager = &hud;
    ack.ludoNumberGsNew = &controller;
    ack.socketConnection = &socket;
    ack.heartBeatManager = &beat;
    // Uses the same slot numbers as the controller's array, so both find the same seat under an
    // index.
    for (std::size_t slot = 0; slot < parts.slots.size(); ++slot)
        ack.ludoNumberPlayerControl[slot] = parts.slots[slot];

    requests.ludoNumberGsNew = &controller;
    requests.socketNumberEvnetReceiver = &receiver;
    requests.settings = settings;

    controller.socketNumberEvnetReceiver = &receiver;
    controller.ludoNumbersAcknowledgementHandler = &ack;
    // Two fields of the controller refer to the one HeartBeatManager; a change to either link has
    // to keep them equal.
    controller.heartBeatManager = &beat;
    controller.heartBeat = &beat;
    controller.socketConnection = &socket;
    hud.socketConnection = &socket;
    hud.gameManager = &game;
    hud.ludoNumbersAcknowledgementHandler = &ack;
    hud.socketNumberEvnetReceiver = &receiver;
    // Reaches the tokens through the seats' own user data and not through parts.tokens, so those
    // lists have to be filled before this call.
    LinkTokens(parts, receiver, ack, game);
    AddTurnWidgets(parts);
}

}  // namespace LudoClassic
