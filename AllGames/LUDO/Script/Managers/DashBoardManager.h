#pragma once
// The dashboard of a run without host: the tester picks one of the three
// variants and presses play; the choice is written into the launch
// configuration record, which then plays the part the host's configuration
// plays in normal use, with a fixed test lobby for that variant, and the
// connection starts. Nothing else opens or closes the panel.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "LUDO/Script/ModelCLass/LudoVariant.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
namespace ui {
class Image;
}
}  // namespace engine

namespace LudoClassic {

class SocketConnection;
class LudoNumberGsNew;
class LudoNumberEventManager;

class DashBoardManager : public engine::Component {
public:
    using Sprite = std::shared_ptr<engine::render::Picture>;

    // The test server's lobbies, one per variant (NUMBER serves any other name).
    static constexpr const char* kClassicLobbyId = "64f0c0ffee00000000000011";
    static constexpr const char* kDiceLobbyId = "64f0c0ffee00000000000012";
    static constexpr const char* kNumberLobbyId = "64f0c0ffee00000000000001";

    // The test lobby that `gameModeName` plays in.
    static constexpr const char* LobbyIdOf(std::string_view gameModeName) {
        if (gameModeName == kLudoClassicMode)
            return kClassicLobbyId;
        if (gameModeName == kLudoDiceMode)
            return kDiceLobbyId;
        return kNumberLobbyId;
    }

    Sprite noButtonSprite;
    Sprite yesButtonSprite;
    engine::ui::Image* classicButton = nullptr;
    engine::ui::Image* numberButton = nullptr;
    engine::ui::Image* diceButton = nullptr;
    LudoClassic::SocketConnection* SocketConnection = nullptr;
    engine::SceneObject* dashBordPanal = nullptr;
    LudoNumberGsNew* ludoNumberGsNew = nullptr;
    // A run without host signs up with the request builder's guest lobby,
    // so the chosen lobby is written there too.
    LudoNumberEventManager* ludoNumberEventManager = nullptr;
    // The variant the scene was built for, when it was built from the launch
    // configuration: play of another variant loads the scene again, so that
    // the board, the seats and the HUD are built for it (the rebuilt scene
    // connects at once). Empty: the scene plays whatever is chosen as it is.
    std::string builtGameModeName;

    void ClickOnClassicButton();
    void ClickOnNumberButton();
    void ClickOnDiceButton();
    void ClickOnPLayButton();

    void ResetButton();
    void ChangeLobbyId();
    void SetCookiePosition();

    // The mode button of `gameModeName`; null for a name that is no variant.
    engine::ui::Image* ButtonOf(std::string_view gameModeName) const;
    // Shows the configuration's mode as the chosen one, without writing it:
    // what play takes when nothing is tapped.
    void ShowConfiguredMode();

private:
    void Highlight(engine::ui::Image* button);
    void Choose(engine::ui::Image* button, const char* gameModeName);
};

}  // namespace LudoClassic
