#pragma once
// The first-time tutorial of the NUMBER and DICE variants: eight scripted
// pages over a mock board, before the player's first online match. Nothing in
// it comes from the server: every roll, move and score is fixed here and in
// the scene. The connection start-up enters it (Begin) instead of connecting
// when the host says the player is new; its end connects, so that the sign-up
// that follows reports the player as no longer new.
//
// Steps: TutorialIndex runs 0 to 8, one per Next_FTUE; steps 3, 6 and 7 are
// entered by the scripted token moves rather than by the next button. Each
// scripted move runs at most once per scene. "Next off" below means the next
// button does not take taps and its arrow is hidden.
//
// The scene builder sets every link. Main thread only; the walks and the step
// scripts are routines of this component.

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace audio {
class AudioSource;
}
namespace ui {
class Button;
class LineRenderer;
class ParticleEffect;
class Text;
}  // namespace ui
}  // namespace engine

namespace LudoClassic {

class LudoNumberUiManager;
class SocketConnection;

class FTUEManager : public engine::Component {
public:
    static constexpr int kLastStep = 8;
    static constexpr std::string_view kCountKey = "FTUECount";
    // One box of a scripted walk every kBoxSeconds; each hop takes kHopSeconds.
    static constexpr double kBoxSeconds = 0.21;
    static constexpr double kHopSeconds = 0.2;
    // The captured token's way back is a quick slide.
    static constexpr double kOpponentBoxSeconds = 0.01;
    static constexpr double kOpponentHopSeconds = 0.005;
    static constexpr double kTrailFadeSeconds = 1.0;
    static constexpr float kWalkScale = 1.5f;
    static constexpr double kLineStepSeconds = 0.03;
    static constexpr double kLetsPlayDelaySeconds = 0.5;
    // The score box lifted over the tutorial's pages from step 3 on.
    static constexpr int kLiftedSortingOrder = 700;
    static constexpr float kStep2TapTargetX = -67.9f;

    // The scene's one tutorial, from its creation to its destruction.
    static FTUEManager* Instance;

    FTUEManager();
    ~FTUEManager() override;

    // The variant as the launch configuration names it ("NUMBER" or "DICE").
    std::string gameModeName;

    engine::SceneObject* FTUE_Panel = nullptr;
    engine::SceneObject* display = nullptr;
    std::vector<std::string> diceModeMsgKey;
    std::vector<std::string> numberModeMsgKey;
    engine::ui::Text* TutorialTextMessage = nullptr;
    engine::SceneObject* tutorialTextDisplay = nullptr;
    int TutorialIndex = 0;
    engine::ui::Text* Score_Txt = nullptr;
    engine::ui::Text* OpponentScore_Txt = nullptr;
    engine::ui::Button* NextButton = nullptr;
    engine::SceneObject* NextArrow = nullptr;

    engine::SceneObject* Step1UI = nullptr;
    engine::SceneObject* Step2UI = nullptr;
    engine::SceneObject* Step5UI = nullptr;
    engine::SceneObject* Step6UI = nullptr;
    engine::SceneObject* Step8UI = nullptr;
    engine::SceneObject* tieBreakerUI = nullptr;

    // Step 1.
    engine::SceneObject* numnerviewPanal = nullptr;
    engine::SceneObject* num = nullptr;
    engine::SceneObject* dice = nullptr;
    engine::SceneObject* step1Arrow = nullptr;
    // Step 2. The token's scale animator is the object its "scaleup" pulses.
    engine::SceneObject* Step_2_Token = nullptr;
    std::vector<engine::SceneObject*> Step2_Token_Rings;
    std::vector<engine::SceneObject*> Step2_Way_Points;
    engine::SceneObject* Step2_Token_ScaleAnimator = nullptr;
    bool step2TokenMoved = false;
    engine::SceneObject* dice2 = nullptr;
    engine::SceneObject* num2 = nullptr;
    engine::SceneObject* Step_2_Arrow = nullptr;
    engine::SceneObject* TokenForStep2 = nullptr;
    engine::SceneObject* tokens = nullptr;
    engine::SceneObject* tokenParent = nullptr;
    // Step 4 decorations. The DICE variant rolls a dice on this page.
    engine::SceneObject* arrowStep4 = nullptr;
    engine::SceneObject* logoStpe4 = nullptr;
    engine::SceneObject* scoreStep4 = nullptr;
    engine::SceneObject* score2Step4 = nullptr;
    engine::SceneObject* diceStep4 = nullptr;
    // Step 5: the capture.
    engine::SceneObject* Step_5_Token = nullptr;
    std::vector<engine::SceneObject*> Step5_Token_Rings;
    std::vector<engine::SceneObject*> Step5_Way_Points;
    engine::SceneObject* Step5_Token_ScaleAnimator = nullptr;
    engine::SceneObject* Step_5_OpponentToken = nullptr;
    std::vector<engine::SceneObject*> Step5_Opponent_Way_Points;
    engine::SceneObject* Step5_OpponentToken_ScaleAnimator = nullptr;
    bool step5TokenMoved = false;
    engine::SceneObject* dice5 = nullptr;
    engine::SceneObject* num5 = nullptr;
    engine::SceneObject* numberViewPanalStep5 = nullptr;
    engine::SceneObject* Step_5_Arrow = nullptr;
    engine::SceneObject* greenKillType = nullptr;
    engine::SceneObject* blueKillToken = nullptr;
    // Step 6: home.
    engine::SceneObject* Step_6_Token = nullptr;
    engine::ui::Button* Step_6_Token_Btn = nullptr;
    std::vector<engine::SceneObject*> Step6_Token_Rings;
    std::vector<engine::SceneObject*> Step6_Way_Points;
    engine::SceneObject* Step6_Token_ScaleAnimator = nullptr;
    bool step6TokenMoved = false;
    engine::SceneObject* Plus56PointsMessage = nullptr;
    engine::SceneObject* dice6 = nullptr;
    engine::SceneObject* num6 = nullptr;
    engine::SceneObject* arrow6 = nullptr;
    engine::SceneObject* numberViewPanalStep6 = nullptr;
    engine::SceneObject* Step_6_Arrow = nullptr;
    engine::SceneObject* greenInHome = nullptr;
    // The moves-left boxes of DICE and of NUMBER.
    engine::SceneObject* Moves_Left_BG = nullptr;
    engine::SceneObject* Moves_Left_BG_ForNumberMode = nullptr;
    // The score box and its highlights.
    engine::SceneObject* CaptureStep = nullptr;
    engine::SceneObject* CaptureStepHighLight = nullptr;
    engine::SceneObject* CaptureStepHighLightSecond = nullptr;
    engine::SceneObject* arrowOnHighLightScoreOnFTUE = nullptr;
    // The tie-breaker page.
    engine::SceneObject* tieNextButton = nullptr;
    engine::SceneObject* tieArrow = nullptr;
    engine::ui::LineRenderer* line1 = nullptr;
    engine::ui::LineRenderer* line2 = nullptr;
    std::vector<engine::SceneObject*> redPath;
    std::vector<engine::SceneObject*> yellowPath;
    engine::SceneObject* Step7LetsPlayBtn = nullptr;

    engine::ui::ParticleEffect* killPartical = nullptr;
    engine::ui::ParticleEffect* tokenAtHomePartical = nullptr;
    engine::audio::AudioSource* tokenMoveSound = nullptr;
    engine::audio::AudioSource* tokenKillSound = nullptr;
    engine::audio::AudioSource* tokenAtHomeSound = nullptr;
    engine::audio::AudioSource* nextBtnSound = nullptr;
    engine::Color greenColor{0.26f, 0.63f, 0.28f, 1.0f};

    LudoNumberUiManager* ludoNumberUiManager = nullptr;
    SocketConnection* socketConnection = nullptr;

    // The connection start-up's entry: hides the game's display, enables the
    // tutorial and shows its panel.
    void Begin();
    void Next_FTUE();
    void Step0();
    void Step2TokenClick();
    void Step5TokenClick();
    void Step6TokenClick();
    // Ends the tutorial and connects (under the host) or offers the sign-up
    // (without host). Once: a second call changes nothing.
    void EndTutorial();
    void ShowTieBreaker();
    // A tutorial dice has settled; `arrowFirstStep` is the arrow at it.
    void TutorialDiceRolled(engine::SceneObject* arrowFirstStep);

    bool IsNumberMode() const { return gameModeName == "NUMBER"; }
    bool HasEnded() const { return ended_; }

protected:
    void OnStart() override;

private:
    enum class Hop { Vertical, Horizontal, Back };

    void RunStep(int step);
    void Set_TutorialMessage();
    void ShowMessage(const std::string& key);
    void ResetStepUIs();
    void NextOff();
    void NextOn();
    void SetStep1();
    void SetStep2();
    void Step3();
    void Step4();
    void SetStep5();
    void SetStep6();
    void Step7();
    void Step8();
    void ShowMovesLeftOnTop();
    void ScoreMakeHighlight();
    void SetScores(const std::string& mine, const std::string& opponent);
    void HideRings(const std::vector<engine::SceneObject*>& rings);
    void Play(engine::audio::AudioSource* source);

    engine::Routine MoveTokenStep2();
    engine::Routine MoveTokenStep5();
    engine::Routine MoveTokenStep6();
    engine::Routine Walk(engine::SceneObject* token, std::vector<engine::SceneObject*> path,
                         engine::SceneObject* scaleAnimator, Hop hop);
    engine::Routine StartAnimateLine(engine::ui::LineRenderer* line, std::vector<engine::SceneObject*> path);
    void PopPlus56();

    bool ended_ = false;
};

}  // namespace LudoClassic
