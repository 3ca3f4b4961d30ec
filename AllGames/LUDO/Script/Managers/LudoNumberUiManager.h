#pragma once
// The Ludo scene's interface controller: it holds the HUD's panels and plays
// their pop-in and pop-out, keeps the NUMBER strip of move cards in step with
// the turns, shows the pre-game count-down, loads profile pictures, shows the
// reconnection overlay and the private-table invitation, and carries out the
// settings, help, leave and quit flows. It decides little by itself: the
// sign-up, rejoin, turn and popup handlers call its operations as the server's
// events arrive, and the rest are the handlers of on-screen buttons. The scene
// builder sets every link.
//
// Its parts live in files of their own: panels and their buttons
// (LudoNumberUiManagerPanels.cpp), the count-down (...CountDown.cpp), the
// number strip (...Numbers.cpp), profile pictures (...Profile.cpp) and the
// invitation (...Invite.cpp).
//
// Main thread only: button handlers, the event handlers that call it, its
// 1-s tick, its routines and tween completions, and the completion of a
// picture download (inside the io_context's poll).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LUDO/Script/ModelCLass/SignUpResponceClass.h"
#include "LUDO/Script/ModelCLass/UserTimeStart.h"
#include "base/Result.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/RoutineHandle.h"
#include "engine/render/Image.h"

namespace boost::asio {
class io_context;
}

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
namespace ui {
class Button;
class Canvas;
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
class SpinnerAnimator;
class StartBanner;

// A cached profile picture, named by the address it was loaded from.
struct ProfilePicture {
    std::string name;
    std::shared_ptr<engine::render::Picture> picture;
};

class LudoNumberUiManager : public engine::Component {
public:
    // Popups: the content box (child 1) scales from 0 to 1 and back.
    static constexpr double kPopupSeconds = 0.25;
    static constexpr std::size_t kPopupContentChild = 1;
    // Seat info panels: the green one opens faster and only from closed.
    static constexpr double kGreenInfoOpenSeconds = 0.3;
    static constexpr double kInfoSeconds = 0.5;
    // Count-down: one tick a second; the end waits, then shrinks the count
    // screen and grows the start panel's banner (StartBanner).
    static constexpr double kTickSeconds = 1.0;
    static constexpr double kCountEndWaitSeconds = 0.5;
    static constexpr double kCountScreenOutSeconds = 0.5;
    static constexpr const char* kCountDownCall = "DecreaseCounter";
    // Number strip: eight cards a row in the "view more" list, each row 110
    // units and 10 of margin; the strip slides 115 units a used number.
    static constexpr int kCardsPerRow = 8;
    static constexpr float kCardRowHeight = 110.0f;
    static constexpr float kCardListMargin = 10.0f;
    static constexpr float kCardStep = 115.0f;
    static constexpr float kUsedAlpha = 0.3f;
    static constexpr double kUsedFadeSeconds = 0.2;
    static constexpr double kStripLabelFadeSeconds = 1.0;
    static constexpr double kStripSlideSeconds = 0.5;
    // Back button canvas: above the invitation while it is open.
    static constexpr int kBackButtonOverInvite = 1202;
    static constexpr int kBackButtonNormal = 1;
    // Profile pictures: how long one download may take.
    static constexpr int kPictureTimeoutMs = 8000;
    int pictureTimeoutMs = kPictureTimeoutMs;
    // A picture of 100 pixels a unit, as the avatars are drawn.
    static constexpr float kPicturePixelsPerUnit = 100.0f;

    // Turns a downloaded file's bytes into pixels; the app passes its back
    // end's decoder (nothing is decoded without one).
    using PictureDecoder = std::function<std::optional<engine::render::Image>(const std::string& fileData)>;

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
    // Read by the tutorial: whether it shows its tie-breaker page (a scene setting).
    bool isTieBreaker = false;
    // The reconnection overlay's animation, enabled and disabled as a whole.
    SpinnerAnimator* reconnationAnimator = nullptr;
    int waitingTimer = 0;
    int FTUECount = 0;
    engine::ui::Text* gameBeginMsgText = nullptr;
    std::vector<ProfilePicture> profilePicSpriteList;
    // One move card: an image whose child 0 is its label.
    engine::ObjectTemplate movePerFab;
    engine::SceneObject* perFabParent = nullptr;
    engine::SceneObject* perFabParents = nullptr;
    std::vector<engine::ui::Image*> numberListObjects;
    std::vector<engine::ui::Image*> viewMoreListObjects;
    std::shared_ptr<engine::render::Picture> normalImageForNumbersBG;
    std::shared_ptr<engine::render::Picture> highLightImage;
    engine::SceneObject* viewPort = nullptr;
    engine::ui::Text* tableCodeText = nullptr;
    SignUpResponceClass::PrivateTableInfo privateTableInfo;
    engine::ui::Canvas* backBtnCanvas = nullptr;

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

    // Where profile pictures are fetched (the module's io_context; tests give
    // their own) and how their bytes are read.
    boost::asio::io_context* network = nullptr;
    PictureDecoder pictureDecoder;

    // Reconnection overlay.
    void ReconntionAnimation();
    void StopReconntionAnimation();
    bool IsReconnectionShown() const;

    // Pre-game count-down (LudoNumberUiManagerCountDown.cpp).
    void CountDownStart(int waitingTime);
    void DecreaseCounter();
    void StopDecreaseCounter();
    bool IsCountDownTicking() const;
    // The turn start's farewell to the start panel's banner: a count-down that
    // the server's first turn overtook ends here and its banner plays at once;
    // the banner leaves once it has been seen whole.
    void CloseStartPanel();
    // The banner on `startPanel`, if the scene gave it one.
    StartBanner* StartPanelBanner() const;

    // Number strip (LudoNumberUiManagerNumbers.cpp).
    void NumberGeneration(const std::vector<int>& Numbers);
    void DisablePreviousNumbersWhenReconnect();
    void NumberAnimation(const UserTimeStart& currentTurnData);
    void DisableTakenMoveNumber(int k);
    void HighlightCurrentMoveNumber();
    void DisableMyBox();
    void NormalExtraMoveNumber();
    void NormalExtraMoveNumberReconnect();
    // Slides the strip to show card `userTurnCount` first (the rejoin's restore).
    void SlideStripTo(int userTurnCount, double seconds = kStripSlideSeconds);
    void BigToSmall();
    void SmallToBig();

    // Puts the profile picture at `url` into `winner`: from the cache when it
    // holds the address, otherwise once downloaded. A failed download leaves
    // the image as it was and caches nothing; an image destroyed before its
    // picture arrives is skipped (LudoNumberUiManagerProfile.cpp).
    void SpriteLoder(engine::ui::Image& winner, const std::string& url);
    // How many downloads are under way.
    std::size_t PendingPictures() const { return pendingPictures_.size(); }

    // Private-table invitation (LudoNumberUiManagerInvite.cpp).
    void InviteFrdPanelDataSet(bool isPrivateTable, const SignUpResponceClass::PrivateTableInfo& info);
    void InviteFrdPopupShow(bool show);
    void InviteFrdPopupForcefullyClosed();
    void NativeShare();
    void CopyText();

    // Panels and their buttons (LudoNumberUiManagerPanels.cpp).
    void OpenPopup(engine::SceneObject* panel);
    void ClosePopup(engine::SceneObject* panel);
    void SendSignUp();
    void OnClickSettingBtn();
    void OnClickExitSetting();
    void ExitNoBtn();
    void ExitYesBtn();
    void LeaveNoBtn();
    void LeaveTable();
    void QuitButton();
    void Help();
    void HelpCloseBtn();
    void GreenInfoBtn();
    void YellowInfoBtn();
    void BlueInfoBtn();
    void RedInfoBtn();
    void GreenCloseBtn();
    void YellowCloseBtn();
    void BLueCloseBtn();
    void RedCloseBtn();
    void EmojiOpen();
    void EmojiClose();
    void HideOnServerExitPanel();
    void SocketResetOnResultScreen();

    ~LudoNumberUiManager() override;

protected:
    void OnStart() override;

private:
    struct PendingPicture;

    engine::Routine CountDownEnd();
    void WriteCountDown();
    void RestoreCards(int k);
    int UserTurnCount() const;
    void ScalePanel(engine::SceneObject* panel, float scale, double seconds);
    // Hands the picture at `url` (or why there is none) to every image waiting for it.
    void FinishPicture(const std::string& url, const base::Result<std::string>& body);

    engine::RoutineHandle countDownEnd_;
    // Downloads under way: the address and the images waiting for it.
    std::vector<std::shared_ptr<PendingPicture>> pendingPictures_;
    // Shared with download callbacks, so that one finishing after the scene
    // is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace LudoClassic
