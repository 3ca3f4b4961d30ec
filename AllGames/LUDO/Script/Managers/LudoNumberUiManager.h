#pragma once
// The Ludo scene's interface controller: it holds the HUD's panels and the
// parts of it that change with the variant. The scene builder sets every
// link. Its operations are the entry points that the sign-up, turn and popup
// handlers call; each notes the step in the log while the panels' flows are
// being built on them.

#include <memory>
#include <string>
#include <vector>

#include "LUDO/Script/ModelCLass/SignUpResponceClass.h"
#include "LUDO/Script/ModelCLass/UserTimeStart.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

class SocketConnection;
class LudoNumbersAcknowledgementHandler;
class SocketNumberEvnetReceiver;
class LudoNumberGsNew;
class GameManager;
class FTUEManager;
class EmojiHandler;

// A cached profile picture, named by the address it was loaded from.
struct ProfilePicture {
    std::string name;
    std::shared_ptr<engine::render::Picture> picture;
};

class LudoNumberUiManager : public engine::Component {
public:
    SocketConnection* socketConnection = nullptr;
    LudoNumbersAcknowledgementHandler* ludoNumbersAcknowledgementHandler = nullptr;
    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
    LudoNumberGsNew* ludoNumberGsNew = nullptr;
    GameManager* gameManager = nullptr;
    FTUEManager* FTUEmanager = nullptr;
    // Opens and closes the emoji panel.
    EmojiHandler* emojiHandler = nullptr;

    engine::SceneObject* SignUpPopup = nullptr;
    engine::SceneObject* settingPanel = nullptr;
    engine::SceneObject* leavePanel = nullptr;
    engine::SceneObject* helpPanel = nullptr;
    engine::SceneObject* startPanel = nullptr;
    engine::SceneObject* reconnationPanel = nullptr;
    engine::SceneObject* FTUEReconnationPanel = nullptr;
    engine::SceneObject* timerCountScreen = nullptr;
    engine::SceneObject* inviteFrdPanel = nullptr;
    engine::SceneObject* emojiPanel = nullptr;
    engine::SceneObject* greenInfoPanel = nullptr;
    engine::SceneObject* yellowInfoPanel = nullptr;
    engine::SceneObject* blueInfoPanel = nullptr;
    engine::SceneObject* redInfoPanel = nullptr;
    engine::SceneObject* helpPanelContant = nullptr;
    engine::SceneObject* bigViewPart = nullptr;
    engine::SceneObject* smallViewPart = nullptr;
    bool isTieBreaker = false;
    int waitingTimer = 0;
    int FTUECount = 0;
    engine::ui::Text* gameBeginMsgText = nullptr;
    std::vector<ProfilePicture> profilePicSpriteList;
    engine::SceneObject* perFabParent = nullptr;
    engine::SceneObject* perFabParents = nullptr;
    std::vector<engine::ui::Image*> numberListObjects;
    std::vector<engine::ui::Image*> viewMoreListObjects;
    engine::SceneObject* viewPort = nullptr;
    engine::ui::Text* tableCodeText = nullptr;

    // The parts of the HUD that change with the variant: the moves-left
    // counter (NUMBER), the number strip (NUMBER), the match clock (DICE), and
    // per seat panel (slot order) the score box, the dice, the small number box
    // and the moves display.
    engine::SceneObject* moveLeft = nullptr;
    engine::SceneObject* numberView = nullptr;
    engine::SceneObject* timerView = nullptr;
    std::vector<engine::SceneObject*> scoreBoxes;
    std::vector<engine::SceneObject*> diceObjects;
    std::vector<engine::SceneObject*> smallBoxes;
    std::vector<engine::SceneObject*> moveDisplays;

    void ReconntionAnimation();
    void StopReconntionAnimation();
    void CountDownStart(int waitingTime);
    void StopDecreaseCounter();
    void NumberGeneration(const std::vector<int>& Numbers);
    void DisablePreviousNumbersWhenReconnect();
    void NumberAnimation(const UserTimeStart& currentTurnData);
    void InviteFrdPanelDataSet(bool isPrivateTable, const SignUpResponceClass::PrivateTableInfo& info);
    void HighlightCurrentMoveNumber();
    void DisableMyBox();
    // Puts the profile picture at `url` into `winner`: from the cache when it
    // holds the address.
    void SpriteLoder(engine::ui::Image& winner, const std::string& url);
    void OnClickSettingBtn();
    void InviteFrdPopupForcefullyClosed();
    void OnClickExitSetting();
    void LeaveNoBtn();
    void HideOnServerExitPanel();
    void EmojiClose();

private:
    void Note(const std::string& step) const;
};

}  // namespace LudoClassic
