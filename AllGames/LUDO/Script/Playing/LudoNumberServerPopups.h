#pragma once
// The three surfaces the Ludo server writes on through "SHOW_POPUP" (a toast
// at the top, a toast in the centre, a common popup with up to two buttons
// whose actions the server names) and the blocking "ALERT_POPUP" that ends
// play for this client. LudoNumberGsNew hands both events here.
//
// Each surface shows one message at a time: a new one replaces the text and
// restarts the tweens and the auto-hide wait, so an earlier toast's timer can
// never cut a newer toast short. A popup whose button lists do not cover its
// button count, or whose count the scene has no buttons for, is dropped with
// a log line before anything on screen changes.
//
// Main thread only. The toasts' waits count real time, so a changed time
// scale does not stretch them.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LUDO/Script/ModelCLass/AlertMessage.h"
#include "LUDO/Script/ModelCLass/PopUp.h"
#include "engine/Component.h"
#include "engine/Ease.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

class LudoNumberGsNew;
class LudoNumberUiManager;
class HeartBeatManager;
class GameManager;

class LudoNumberServerPopups : public engine::Component {
public:
    static constexpr const char* kTopToast = "topToastPopup";
    static constexpr const char* kCenterToast = "toastPopup";
    static constexpr const char* kCommonPopup = "commonPopup";
    static constexpr const char* kOkMethod = "OkBtn";
    static constexpr const char* kCloseMethod = "PopupClose";
    static constexpr const char* kGreen = "green";
    static constexpr const char* kRed = "red";

    static constexpr double kTopToastIn = 0.3;
    static constexpr double kTopToastStay = 6.5;
    static constexpr double kTopToastOut = 0.3;
    static constexpr double kCenterToastIn = 0.4;
    static constexpr double kCenterToastStay = 6.0;
    static constexpr double kCenterToastOut = 0.2;
    static constexpr double kCommonPopupIn = 0.5;
    static constexpr double kAlertIn = 0.25;
    // Where the buttons sit: two side by side, or one in the middle.
    static constexpr float kButtonRowY = -163.6f;
    static constexpr float kLeftButtonX = -150.0f;

    LudoNumberGsNew* ludoNumberGsNew = nullptr;
    LudoNumberUiManager* ludoNumberUiManager = nullptr;
    HeartBeatManager* heartBeat = nullptr;
    GameManager* gameManager = nullptr;

    engine::SceneObject* serverTopToast = nullptr;
    engine::ui::Text* serverTopToastText = nullptr;
    engine::SceneObject* serverCenterToast = nullptr;
    engine::ui::Text* serverCenterToastText = nullptr;
    engine::SceneObject* serverCommonPopup = nullptr;
    engine::SceneObject* serverCommonPopupContent = nullptr;
    engine::ui::Text* serverCommonPopupTitle = nullptr;
    engine::ui::Text* serverCommonPopupMessage = nullptr;
    std::vector<engine::ui::Button*> serverCommonPopupButtons;
    std::vector<engine::ui::Text*> serverCommonPopupButtonsText;
    std::shared_ptr<engine::render::Picture> greenBtn;
    std::shared_ptr<engine::render::Picture> RedBtn;
    engine::SceneObject* alertPanel = nullptr;
    engine::SceneObject* alertContent = nullptr;
    engine::ui::Text* alertText = nullptr;
    std::string alert;

    // Drops a malformed popup (logged) and otherwise shows it on its surface.
    void ShowPopUp(const PopUp& dataobject);
    void ShowServer_TopToast(const PopUpData& popupData, bool isAutoHide);
    void HideServer_TopToast(double time);
    void ShowServer_CenterToast(const PopUpData& popupData, bool isAutoHide);
    void HideServer_CenterToast();
    void ShowServer_CommonPopup(const PopUpData& popupData);
    void SetButtonSprite(engine::ui::Button& button, std::string_view buttonSpriteColor);
    // Runs the named action on the next frame; an unknown name does nothing.
    void PopupButtonClick(const std::string& method);
    void CloseGenericPopup();
    void Alert(const AlertMessage& alertMessage);

    // Why a popup cannot be shown, or empty when it can.
    std::string PopupFault(const PopUpData& popupData) const;

private:
    void CloseHudPanels();
    void LeaveThroughServerExit();
    void StopHeartBeat();
    void BuildButtons(const PopUpData& popupData, bool french);
    void PopIn(engine::SceneObject& box, double duration, engine::Ease ease);
    // The actions a button may name: the game's operations without arguments.
    std::map<std::string, std::function<void()>, std::less<>> ButtonActions();
};

}  // namespace LudoClassic
