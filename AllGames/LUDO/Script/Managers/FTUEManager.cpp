/*
 * Drives the tutorial as a small state machine: Next_FTUE raises TutorialIndex and RunStep turns
 * the new number into one page, while OnStart and Step0 put it back to 0. Page functions call
 * Set_TutorialMessage, which hides the earlier pages, and then show their own objects, so that
 * order matters. A tap on a token starts a step routine that runs Walk beside itself, waits fixed
 * times, writes the scripted scores and calls Next_FTUE. In DICE a page can hold the next button
 * or the token until TutorialDiceRolled finds which page is showing and frees it. EndTutorial
 * hands the scene back to the game and its connection.
 */
#include "LUDO/Script/Managers/FTUEManager.h"

#include <string>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "Scripts/MGPGameManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Colors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "FTUEManager";
// A box's resting place for tokens is its child number 1.
constexpr std::size_t kRestingPlaceChild = 1;
// The pulse that marks each box of a walk.
constexpr float kPulseScale = 1.15f;
// One way of the pulse. Up and back take 0.2 seconds, just under the 0.21 of a forward box, so the
// next pulse normally starts from the resting scale.
constexpr double kPulseSeconds = 0.1;
// The step scripts wait these fixed times and do not await the walk itself, so a longer path needs
// a longer wait. Two boxes take 2 x 0.21 = 0.42 seconds and fit into 0.6; the third hop would land
// at about 0.62.
constexpr double kStep2WalkSeconds = 0.6;
constexpr double kStep2SettleSeconds = 0.3;
constexpr double kStep5WalkSeconds = 0.8;
constexpr double kStep5CaptureSeconds = 1.8;
constexpr double kStep5SettleSeconds = 0.2;
constexpr double kStep6WalkSeconds = 1.0;
constexpr double kStep6HomeSeconds = 1.0;
constexpr double kPlusPopSeconds = 0.75;
constexpr double kPlusFadeDelaySeconds = 0.5;
constexpr double kPlusFadeSeconds = 0.75;
constexpr std::string_view kDiceHomeAfterRollKey = "Tutorial_Dice_Home_After_Roll";

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// A page counts as showing only while its parents are active too, which is what TutorialDiceRolled
// needs to tell the steps apart.
bool Showing(const engine::SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

engine::SceneObject* RestingPlace(engine::SceneObject* box) {
    // Child number 1 exists only from two children on; a box with fewer has no resting place and
    // Walk passes it without a hop.
    if (box == nullptr || box->ChildCount() <= kRestingPlaceChild)
        return nullptr;
    return &box->Child(kRestingPlaceChild);
}

}  // namespace

FTUEManager* FTUEManager::Instance = nullptr;

FTUEManager::FTUEManager() { Instance = this; }

FTUEManager::~FTUEManager() {
    // Clears the pointer only if it is still this object's, so a tutorial created before this one
    // is destroyed stays registered.
    if (Instance == this)
        Instance = nullptr;
}

// gameModeName must be set by now: the log and later every page read it, and any name other than
// "NUMBER" gives the DICE pages. The first message comes from OnStart, not from here.
void FTUEManager::Begin() {
    Show(display, false);
    SetEnabled(true);
    Show(FTUE_Panel, true);
    engine::Log::Info(kLogName, "Tutorial of " + gameModeName + " begins");
}

void FTUEManager::OnStart() {
    TutorialIndex = 0;
    Set_TutorialMessage();
}

void FTUEManager::Step0() {
    TutorialIndex = 0;
    Set_TutorialMessage();
}

// The index is raised before the step runs, because Set_TutorialMessage reads it to find the text.
// Past step 8 it still rises, but RunStep ignores the number.
void FTUEManager::Next_FTUE() {
    ++TutorialIndex;
    RunStep(TutorialIndex);
}

void FTUEManager::RunStep(int step) {
    if (step < 1 || step > kLastStep)
        return;
    // These are the steps entered by the next button; 3, 6 and 7 follow a token move and get no
    // button sound.
    if (step == 1 || step == 2 || step == 4 || step == 5 || step == 8)
        Play(nextBtnSound);
    switch (step) {
        case 1:
            SetStep1();
            break;
        case 2:
            SetStep2();
            break;
        case 3:
            Step3();
            break;
        case 4:
            Step4();
            break;
        case 5:
            SetStep5();
            break;
        case 6:
            SetStep6();
            break;
        case 7:
            Step7();
            break;
        // The range check above leaves only step 8 for this branch.
        default:
            Step8();
            break;
    }
}

// Hides only the pages and tokens listed here. Arrows, dice, moves-left boxes and score highlights
// are not in the list, so the step that shows one relies on a later step or routine to hide it.
void FTUEManager::ResetStepUIs() {
    for (engine::SceneObject* page : {Step1UI, Step2UI, tokens, TokenForStep2, Step5UI, greenKillType, blueKillToken,
                                      Step6UI, greenInHome, Step8UI, tieBreakerUI}) {
        Show(page, false);
    }
    Show(tutorialTextDisplay, true);
}

void FTUEManager::Set_TutorialMessage() {
    ResetStepUIs();
    // The position in the list is the step number. Steps 0 to 7 ask for a text and step 8 does
    // not, so each list needs eight keys.
    const std::vector<std::string>& keys = IsNumberMode() ? numberModeMsgKey : diceModeMsgKey;
    // The negative test must come first: cast to size_t, -1 would become a huge number. The pages
    // are already hidden when this returns.
    if (TutorialIndex < 0 || static_cast<std::size_t>(TutorialIndex) >= keys.size()) {
        engine::Log::Warning(kLogName, "No message for step " + std::to_string(TutorialIndex));
        return;
    }
    ShowMessage(keys[static_cast<std::size_t>(TutorialIndex)]);
}

void FTUEManager::ShowMessage(const std::string& key) {
    if (TutorialTextMessage != nullptr)
        TutorialTextMessage->SetText(LanguageHandler::GetDynamicTextString(key));
}

void FTUEManager::NextOff() {
    if (NextButton != nullptr)
        NextButton->SetInteractable(false);
    Show(NextArrow, false);
}

// Frees the button only; a caller that wants the arrow back shows NextArrow itself.
void FTUEManager::NextOn() {
    if (NextButton != nullptr)
        NextButton->SetInteractable(true);
}

void FTUEManager::SetStep1() {
    Set_TutorialMessage();
    Show(Step1UI, true);
    const bool number = IsNumberMode();
    // In DICE the player has to roll first; TutorialDiceRolled turns the button on again.
    if (!number)
        NextOff();
    Show(numnerviewPanal, number);
    Show(num, number);
    Show(dice, !number);
    Show(step1Arrow, !number);
}

void FTUEManager::SetStep2() {
    Set_TutorialMessage();
    for (engine::SceneObject* shown : {Step2UI, tokens, TokenForStep2, Step_2_Arrow, tokenParent})
        Show(shown, true);
    // This page is left by tapping the token: MoveTokenStep2 goes on to step 3 and then turns the
    // button on.
    NextOff();
    Show(num2, IsNumberMode());
    Show(dice2, !IsNumberMode());
}

void FTUEManager::ShowMovesLeftOnTop() {
    engine::SceneObject* box = IsNumberMode() ? Moves_Left_BG_ForNumberMode : Moves_Left_BG;
    Show(box, true);
    if (box != nullptr)
        box->SetAsLastSibling();
}

void FTUEManager::Step3() {
    ShowMovesLeftOnTop();
    Set_TutorialMessage();
    ScoreMakeHighlight();
}

void FTUEManager::ScoreMakeHighlight() {
    if (CaptureStep == nullptr)
        return;
    // An existing canvas is reused, so running the step again does not add a second one.
    auto* canvas = CaptureStep->GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr)
        canvas = &CaptureStep->AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kLiftedSortingOrder);
}

void FTUEManager::Step4() {
    Show(CaptureStepHighLight, true);
    if (CaptureStep != nullptr)
        CaptureStep->SetAsLastSibling();
    Set_TutorialMessage();
    const bool number = IsNumberMode();
    if (number) {
        Show(Moves_Left_BG_ForNumberMode, false);
        Show(numnerviewPanal, false);
    } else {
        // The DICE page waits for a roll. TutorialDiceRolled recognises it by
        // CaptureStepHighLight, since the pages it tests before that are hidden here.
        NextOff();
        Show(Moves_Left_BG, false);
    }
    Show(scoreStep4, number);
    Show(score2Step4, number);
    Show(arrowStep4, !number);
    Show(logoStpe4, !number);
    Show(diceStep4, !number);
}

void FTUEManager::SetScores(const std::string& mine, const std::string& opponent) {
    if (Score_Txt != nullptr)
        Score_Txt->SetText(mine);
    if (OpponentScore_Txt != nullptr)
        OpponentScore_Txt->SetText(opponent);
}

void FTUEManager::SetStep5() {
    Show(CaptureStepHighLight, false);
    Show(diceStep4, false);
    Show(Step_5_Arrow, true);
    // The scores before the capture. MoveTokenStep5 then writes 49 and 37: the player gains 9 and
    // the opponent loses the same 9.
    SetScores("40", "46");
    Set_TutorialMessage();
    ResetStepUIs();
    // Must follow ResetStepUIs, which hides these same three objects.
    for (engine::SceneObject* shown : {Step5UI, blueKillToken, greenKillType})
        Show(shown, true);
    NextOff();
    const bool number = IsNumberMode();
    Show(numberViewPanalStep5, number);
    Show(num5, number);
    Show(dice5, !number);
}

void FTUEManager::SetStep6() {
    Set_TutorialMessage();
    // The starting point for the home move: MoveTokenStep6 later writes 116, which is 60 + 56.
    SetScores("60", "46");
    Show(Step6UI, true);
    Show(greenInHome, true);
    NextOff();
    const bool number = IsNumberMode();
    Show(num6, number);
    Show(Step_6_Arrow, number);
    Show(numberViewPanalStep6, number);
    Show(dice6, !number);
    Show(arrow6, !number);
    // In DICE the token waits for the roll.
    if (Step_6_Token_Btn != nullptr)
        Step_6_Token_Btn->SetInteractable(number);
}

void FTUEManager::Step7() {
    ShowMovesLeftOnTop();
    if (IsNumberMode())
        Show(numnerviewPanal, false);
    Show(CaptureStepHighLightSecond, true);
    Show(arrowOnHighLightScoreOnFTUE, true);
    Set_TutorialMessage();
}

void FTUEManager::Step8() {
    Show(arrowOnHighLightScoreOnFTUE, false);
    Show(Moves_Left_BG, false);
    Show(CaptureStepHighLightSecond, false);
    // Undoes the lift of ShowMovesLeftOnTop, which made the DICE box the last of its siblings.
    if (Moves_Left_BG != nullptr)
        Moves_Left_BG->SetSiblingIndex(1);
    if (ludoNumberUiManager != nullptr && ludoNumberUiManager->isTieBreaker)
        ShowTieBreaker();
}

void FTUEManager::HideRings(const std::vector<engine::SceneObject*>& rings) {
    for (engine::SceneObject* ring : rings)
        Show(ring, false);
}

void FTUEManager::Play(engine::audio::AudioSource* source) {
    // The tutorial's effects obey the player's sound setting like the game's.
    if (source == nullptr || GetRuntime().GetSettings().GetString(SoundManager::kSoundKey) != SoundManager::kOn)
        return;
    source->Play();
}

// The flag is set before the routine starts, so a second tap during the walk cannot start another
// one and advance the tutorial twice.
void FTUEManager::Step2TokenClick() {
    if (step2TokenMoved)
        return;
    if (TokenForStep2 != nullptr) {
        engine::Vec3 position = TokenForStep2->transform.localPosition;
        position.x = kStep2TapTargetX;
        TokenForStep2->transform.localPosition = position;
    }
    step2TokenMoved = true;
    HideRings(Step2_Token_Rings);
    StartRoutine(MoveTokenStep2());
}

engine::Routine FTUEManager::MoveTokenStep2() {
    Show(Step_2_Arrow, false);
    // Started and not awaited: the walk runs beside this script, which keeps its own time.
    StartRoutine(Walk(Step_2_Token, Step2_Way_Points, Step2_Token_ScaleAnimator, Hop::Vertical));
    co_await engine::WaitSeconds{kStep2WalkSeconds};
    if (Score_Txt != nullptr)
        Score_Txt->SetText("3");
    Show(NextArrow, true);
    // The button is still off during this wait. A tap here would raise TutorialIndex, and the call
    // below would then raise it again and skip a step.
    co_await engine::WaitSeconds{kStep2SettleSeconds};
    Next_FTUE();
    NextOn();
}

void FTUEManager::Step5TokenClick() {
    if (step5TokenMoved)
        return;
    step5TokenMoved = true;
    HideRings(Step5_Token_Rings);
    StartRoutine(MoveTokenStep5());
}

engine::Routine FTUEManager::MoveTokenStep5() {
    Show(Step_5_Arrow, false);
    StartRoutine(Walk(Step_5_Token, Step5_Way_Points, Step5_Token_ScaleAnimator, Hop::Horizontal));
    co_await engine::WaitSeconds{kStep5WalkSeconds};
    Play(tokenMoveSound);
    SetScores("49", "37");
    StartRoutine(Walk(Step_5_OpponentToken, Step5_Opponent_Way_Points, Step5_OpponentToken_ScaleAnimator, Hop::Back));
    co_await engine::WaitSeconds{kStep5CaptureSeconds};
    co_await engine::WaitSeconds{kStep5SettleSeconds};
    // No NextOn follows, because step 6 turns the button off and waits for its own token tap.
    Next_FTUE();
}

void FTUEManager::Step6TokenClick() {
    if (step6TokenMoved)
        return;
    // In DICE the token takes no tap before the roll.
    if (Step_6_Token_Btn != nullptr && !Step_6_Token_Btn->Interactable())
        return;
    // Set only after the roll check, so a tap that came too early does not use up the one move.
    step6TokenMoved = true;
    HideRings(Step6_Token_Rings);
    StartRoutine(MoveTokenStep6());
}

engine::Routine FTUEManager::MoveTokenStep6() {
    Show(Step_6_Arrow, false);
    StartRoutine(Walk(Step_6_Token, Step6_Way_Points, Step6_Token_ScaleAnimator, Hop::Vertical));
    co_await engine::WaitSeconds{kStep6WalkSeconds};
    // The last hop may have just started the move sound; both effects are stopped so that they do
    // not run into the home sound.
    for (engine::audio::AudioSource* source : {tokenMoveSound, tokenKillSound}) {
        if (source != nullptr)
            source->Stop();
    }
    if (tokenAtHomePartical != nullptr)
        tokenAtHomePartical->Play();
    Play(tokenAtHomeSound);
    PopPlus56();
    co_await engine::WaitSeconds{kStep6HomeSeconds};
    if (Score_Txt != nullptr)
        Score_Txt->SetText("116");
    Next_FTUE();
    NextOn();
}

void FTUEManager::PopPlus56() {
    if (Plus56PointsMessage == nullptr)
        return;
    engine::SceneObject& message = *Plus56PointsMessage;
    message.SetActive(true);
    // Starts at zero width and height so that the tween below can pop it up to full size.
    message.transform.localScale = {0.0f, 0.0f, 1.0f};
    auto* text = message.GetComponent<engine::ui::Text>();
    if (text != nullptr)
        text->SetColor(engine::render::WithAlpha(text->GetColor(), 1.0f));
    engine::Tweens& tweens = GetRuntime().GetTweens();
    tweens.Scale(message, {1.0f, 1.0f, 1.0f}, kPlusPopSeconds).SetEase(engine::Ease::InOutBack);
    if (text != nullptr) {
        // The delay counts from now, like the pop: the fade starts at 0.75 + 0.5 = 1.25 seconds
        // and ends at 2.0, when the message is hidden.
        tweens.Fade(*text, 0.0f, kPlusFadeSeconds)
            .SetDelay(kPlusPopSeconds + kPlusFadeDelaySeconds)
            .OnComplete([&message] { message.SetActive(false); });
    }
}

// Moves the token box by box by making it a child of each box's resting place and sliding its
// local position to 0. The path is taken by value, so the coroutine keeps its own copy across the
// waits.
engine::Routine FTUEManager::Walk(engine::SceneObject* token, std::vector<engine::SceneObject*> path,
                                  engine::SceneObject* scaleAnimator, Hop hop) {
    if (token == nullptr)
        co_return;
    // Only a token walking forward is enlarged; the captured one keeps its size on the way back.
    if (hop != Hop::Back)
        token->transform.localScale = {kWalkScale, kWalkScale, 1.0f};
    engine::Tweens& tweens = GetRuntime().GetTweens();
    // Shared with the hops' completions: a box whose predecessor's hop has
    // not landed yet is passed without a hop of its own.
    auto hopping = std::make_shared<bool>(false);
    for (engine::SceneObject* box : path) {
        bool hopped = false;
        engine::SceneObject* place = RestingPlace(box);
        if (!*hopping && place != nullptr) {
            token->SetParent(place, true);
            *hopping = true;
            hopped = true;
            // Read after the change of parent, so it is the offset from the new resting place. The
            // cross axis is set to 0 at once and the other one slides there.
            engine::Vec3 at = token->transform.localPosition;
            if (hop == Hop::Vertical) {
                at.x = 0.0f;
                token->transform.localPosition = at;
                tweens.MoveLocalY(*token, 0.0f, kHopSeconds).OnComplete([this, hopping] {
                    *hopping = false;
                    Play(tokenMoveSound);
                });
            } else if (hop == Hop::Horizontal) {
                at.y = 0.0f;
                token->transform.localPosition = at;
                tweens.MoveLocalX(*token, 0.0f, kHopSeconds).OnComplete([this, hopping] {
                    *hopping = false;
                    Play(tokenMoveSound);
                });
            } else {
                // The way back may turn corners, so both axes slide together and only z is kept.
                tweens.MoveLocal(*token, {0.0f, 0.0f, at.z}, kOpponentHopSeconds).OnComplete([this, hopping] {
                    *hopping = false;
                    if (tokenMoveSound != nullptr)
                        tokenMoveSound->Stop();
                    Play(tokenKillSound);
                    if (killPartical != nullptr)
                        killPartical->Play();
                });
            }
        }
        // On the way back a box passed without a hop gets no pulse either.
        if (scaleAnimator != nullptr && (hop != Hop::Back || hopped)) {
            const engine::Vec3 rest = scaleAnimator->transform.localScale;
            tweens.Scale(*scaleAnimator, {rest.x * kPulseScale, rest.y * kPulseScale, rest.z}, kPulseSeconds)
                .OnComplete([&tweens, scaleAnimator, rest] { tweens.Scale(*scaleAnimator, rest, kPulseSeconds); });
        }
        co_await engine::WaitSeconds{hop == Hop::Back ? kOpponentBoxSeconds : kBoxSeconds};
        // The captured token leaves no trail. A null box is skipped only here, so it still costs
        // its waiting time.
        if (hop == Hop::Back || box == nullptr)
            continue;
        // The box lights up in the token's colour and fades behind it.
        if (auto* property = box->GetComponent<LudoNumbersBoxProperty>(); property != nullptr && property->trail) {
            // Sets the colour with full alpha again before the fade. A fade lasts 1.0 second and a
            // box comes every 0.21, so about five boxes glow at once.
            property->trail->SetColor(greenColor);
            tweens.Fade(*property->trail, 0.0f, kTrailFadeSeconds).SetEase(engine::Ease::OutSine);
        }
    }
}

void FTUEManager::TutorialDiceRolled(engine::SceneObject* arrowFirstStep) {
    if (Showing(Step1UI)) {
        Show(NextArrow, true);
        Show(arrowFirstStep, false);
        // Steps 1 and 4 go on by the next button, so the roll frees it; steps 5 and 6 go on by the
        // token and leave it off.
        NextOn();
    } else if (Showing(Step5UI)) {
        Show(Step_5_Arrow, true);
        Show(arrowFirstStep, false);
    } else if (Showing(Step6UI)) {
        Show(Step_6_Arrow, true);
        if (Step_6_Token_Btn != nullptr)
            Step_6_Token_Btn->SetInteractable(true);
        Show(arrowFirstStep, false);
        // Replaces the step's text without touching TutorialIndex or the pages, which
        // Set_TutorialMessage would hide.
        ShowMessage(std::string(kDiceHomeAfterRollKey));
    } else if (Showing(CaptureStepHighLight)) {
        Show(arrowFirstStep, false);
        Show(NextArrow, true);
        NextOn();
    }
}

void FTUEManager::ShowTieBreaker() {
    ResetStepUIs();
    SetScores("100", "100");
    // Must come after ResetStepUIs, which shows the text display.
    Show(tutorialTextDisplay, false);
    Show(NextArrow, false);
    Show(tieBreakerUI, true);
    Show(tieNextButton, true);
    Show(tieArrow, true);
    for (engine::ui::LineRenderer* line : {line1, line2}) {
        if (line != nullptr) {
            line->Object().SetActive(true);
            // Empties both lines, so that each is drawn from its first box again.
            line->SetPoints({});
        }
    }
    StartRoutine(StartAnimateLine(line1, redPath));
    StartRoutine(StartAnimateLine(line2, yellowPath));
    CallAfter(
        "ShowLetsPlay", kLetsPlayDelaySeconds, [this] { Show(Step7LetsPlayBtn, true); }, engine::TimeKind::Real);
}

// Draws the line by adding one box every 0.03 seconds and setting the whole list of points again
// each time; null boxes are left out and take no time.
engine::Routine FTUEManager::StartAnimateLine(engine::ui::LineRenderer* line, std::vector<engine::SceneObject*> path) {
    if (line == nullptr)
        co_return;
    std::vector<engine::Vec2> points;
    for (engine::SceneObject* box : path) {
        if (box == nullptr)
            continue;
        // The line's points are in its own object's frame.
        const engine::Vec3 world = box->WorldPosition();
        const engine::Vec3 origin = line->Object().WorldPosition();
        const engine::Vec3 scale = line->Object().WorldScale();
        // World offset divided by the line's scale: a box at x 30 with the line at 10 and scale 2
        // gives 10. A scale of 0 counts as 1 to avoid dividing by zero.
        points.push_back({(world.x - origin.x) / (scale.x != 0.0f ? scale.x : 1.0f),
                          (world.y - origin.y) / (scale.y != 0.0f ? scale.y : 1.0f)});
        line->SetPoints(points);
        co_await engine::WaitSeconds{kLineStepSeconds};
    }
}

void FTUEManager::EndTutorial() {
    if (ended_)
        return;
    // Set before any other work, so the stored count goes down once and only one connection is
    // made.
    ended_ = true;
    Show(FTUE_Panel, false);
    Show(display, true);
    if (SoundManager* sound = SoundManager::instance;
        sound != nullptr && sound->musicAudioSource != nullptr && sound->IsOn(SoundManager::kMusicKey)) {
        sound->musicAudioSource->Play();
    }
    if (ludoNumberUiManager != nullptr) {
        --ludoNumberUiManager->FTUECount;
        GetRuntime().GetSettings().SetInt(kCountKey, ludoNumberUiManager->FTUECount);
    }
    engine::Log::Info(kLogName, "Tutorial ends");
    // True only with a socketConnection, which is why the call at the end needs no null test of
    // its own.
    const bool underHost = socketConnection != nullptr && socketConnection->GameRunOnSdk();
    if (!underHost) {
        if (ludoNumberUiManager != nullptr)
            Show(ludoNumberUiManager->SignUpPopup, true);
        return;
    }
    // Cleared before CreateSocket, so that the sign-up of the new connection no longer reports a
    // first-time player.
    if (MGPSDK::SDKConfig* config = SocketConnection::Config())
        config->data.lobbyData.IsFTUE = false;
    socketConnection->CreateSocket();
}

}  // namespace LudoClassic
