/*
 * Turns score, miss and timer calls into what the player sees, and puts the interface back between
 * matches. Hooks attached while the component is enabled lead into its methods; a combo even
 * leaves through a hook and comes back by it to be drawn. The own score sits in the static
 * `currentScore`, from which UpdateScore refreshes the stored best and its labels. Delayed work
 * runs under named calls and tweens, and both resets go through ClearMatchInterface to stop it
 * before they set up their own screen.
 */
#include "Gameplay/UIManager.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "Gameplay/BladeSpawn.h"
#include "Gameplay/GameMaster.h"
#include "Gameplay/MatchmakingHandler.h"
#include "Gameplay/SoundMaster.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/UiRandom.h"
#include "LanguageHandler/LanguageHandler.h"
#include "Utility/AllAction.h"
#include "Utility/StaticData.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "UIManager";
// A scheduled call is cancelled by its name, so scheduling and cancelling must use the same
// constant.
constexpr std::string_view kReduceTimerCall = "ReduceTimer";
constexpr std::string_view kGameOverPanelCall = "GameOverPanel";
constexpr std::string_view kCowndownCall = "CowndownTimer";
constexpr std::string_view kNoCombo = "No combo";
constexpr std::string_view kNoComboFruits = "No combo Fruits";
constexpr std::string_view kYou = "You";
constexpr std::string_view kOpponentPlaceholder = "...";
constexpr std::string_view kBestPrefix = "BEST : ";
constexpr std::string_view kShareTitle = "invite Your Friend";
// Where a combo picture may appear: whole numbers in these ranges (the
// combo placement maps them onto the visible play area).
constexpr int kComboMinX = -8;
constexpr int kComboMaxX = 7;
constexpr int kComboMinY = -2;
constexpr int kComboMaxY = 3;
// A used miss mark shakes about its own centre.
constexpr double kMissShakeSeconds = 1.0;
constexpr float kMissShakeDegrees = 50.0f;
constexpr int kMissShakeVibrato = 40;

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

}  // namespace

void UIManager::OnWake() { instance = this; }

void UIManager::OnStart() {
    currentScore = 0;
    isWin = false;
    // Read before UpdateScore writes to the settings, so that a later score is compared with the
    // best from before the match.
    bestBeforeMatch_ = StaticData::HighScore(GetRuntime().GetSettings());
    UpdateScore();
}

// Each callback captures `this`, so OnDisabled detaches every one of them; a disabled manager
// hears none of these hooks.
void UIManager::OnEnabled() {
    wrongImageRegistration_.Attach(AllAction::WrongImageShow, [this](std::int32_t index) { WrongImageShow(index); });
    soloRegistration_.Attach(AllAction::SoloUISet, [this] { SetSoloGameplayUI(); });
    comboRegistration_.Attach(AllAction::ComboSprites,
                              [this](engine::Vec2 position, std::int32_t size) { ComboSpriteShow(position, size); });
    splashRegistration_.Attach(AllAction::SpawnSplash, [this](engine::SceneObject& fruit, engine::Color color,
                                                              float angle) { CreateSplash(fruit, color, angle); });
    resetRegistration_.Attach(AllAction::ResetAll, [this] { ResetAllGame(); });
}

void UIManager::OnDisabled() {
    wrongImageRegistration_.Detach();
    soloRegistration_.Detach();
    comboRegistration_.Detach();
    splashRegistration_.Detach();
    resetRegistration_.Detach();
}

void UIManager::OnDestroyed() {
    // Another manager may have woken since and taken the pointer; clearing it then would cut off
    // the live one.
    if (instance == this)
        instance = nullptr;
}

void UIManager::OnUpdate() {
    if (realTimeText == nullptr)
        return;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    // The clock is read on every update but has one-second steps, so the label is written only
    // when its text differs.
    if (realTimeText->GetText() != text)
        realTimeText->SetText(text);
}

void UIManager::SetText(engine::ui::Text* text, std::string value) {
    if (text != nullptr)
        text->SetText(std::move(value));
}

// --- panels ---

void UIManager::OnlyOnePanelOn(GamePanels panel) {
    // Everything is hidden first, the wanted panel included, so OnePanelOn finds it closed and its
    // content pops in even if it was open before.
    for (engine::SceneObject* each : allGamePanels) {
        if (each != nullptr)
            each->SetActive(false);
    }
    OnePanelOn(panel);
}

void UIManager::OnePanelOn(GamePanels panel) {
    // `at` throws for a panel value outside the array, while an unlinked panel is simply skipped.
    engine::SceneObject* object = allGamePanels.at(static_cast<std::size_t>(panel));
    if (object == nullptr)
        return;
    // Must be read before SetActive. A panel that is already open keeps its size instead of
    // popping in a second time.
    const bool wasShown = object->ActiveSelf();
    object->SetActive(true);
    engine::SceneObject* content = object->FindChild("Content");
    if (!wasShown && content != nullptr)
        PopIn(*content);
}

void UIManager::PopIn(engine::SceneObject& content) {
    content.transform.localScale = {0.0f, 0.0f, 1.0f};
    // OutBack runs a little past full size and settles back. Unscaled time lets a dialog open even
    // while game time is slowed or stopped.
    GetRuntime()
        .GetTweens()
        .Scale(content, {1.0f, 1.0f, 1.0f}, kPanelPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaled();
}

// Asks for the whole hierarchy, so a panel switched on under a hidden parent does not count as
// active.
bool UIManager::IsPanelActive(GamePanels panel) const {
    const engine::SceneObject* object = allGamePanels.at(static_cast<std::size_t>(panel));
    return object != nullptr && object->ActiveInHierarchy();
}

// --- scores and marks ---

void UIManager::UpdatePlayerScore(std::int32_t score, const std::string& comboText) {
    // The server has answered the cut: the next cut opens a new window.
    if (BladeSpawn::instance != nullptr)
        BladeSpawn::instance->isFruitCollectionOn = false;
    // The score is stored and shown before the combo text is looked at, so a cut without a combo,
    // or with an unreadable one, still counts.
    currentScore = score;
    SetText(currentScoreText, std::to_string(score));
    SetText(playerDetails[0].playerScoreText.empty() ? nullptr : playerDetails[0].playerScoreText[0],
            std::to_string(score));
    if (comboText == kNoCombo || comboText == kNoComboFruits)
        return;
    std::int32_t size = 0;
    const auto [end, error] = std::from_chars(comboText.data(), comboText.data() + comboText.size(), size);
    // The whole text has to be a number: "3" is accepted, while "3x" stops early and an empty text
    // gives an error, and both show no combo.
    if (error != std::errc() || end != comboText.data() + comboText.size()) {
        engine::Log::Warning(kLogName, "Combo \"" + comboText + "\" is not a number; no combo shown");
        return;
    }
    combo = size;
    // Sizes below 2 have no picture. The position travels as whole steps that ComboSpriteShow
    // scales: a draw of -8 and 3 lands at -320 across and 260 + 270 = 530 up.
    if (combo >= 2) {
        const int x = UiRandom::Between(kComboMinX, kComboMaxX);
        const int y = UiRandom::Between(kComboMinY, kComboMaxY);
        AllAction::ComboSprites.Invoke({static_cast<float>(x), static_cast<float>(y)}, combo);
    }
}

void UIManager::UpdateOpponentScore(std::int32_t score) {
    auto& texts = playerDetails[1].playerScoreText;
    // At most the first two texts are filled; the size check also covers a slot with fewer.
    for (std::size_t i = 0; i < texts.size() && i < 2; ++i)
        SetText(texts[i], std::to_string(score));
}

void UIManager::WrongImageShow(std::int32_t index) {
    if (index < 0 || index >= kMissMarkCount) {
        engine::Log::Warning(kLogName, "No miss mark at " + std::to_string(index) + "; ignored");
        return;
    }
    if (engine::ui::Image* mark = wrongImages[static_cast<std::size_t>(index)]) {
        mark->SetPicture(wrongSprite);
        // A rotation shake that fades out: strong at first, still at the end.
        engine::SceneObject& object = mark->Object();
        // A shake still running would go on writing the same rotation. Killing it can leave the
        // mark tilted, hence the reset to zero before the new one starts.
        GetRuntime().GetTweens().KillTweensOf(object);
        object.transform.rotation = 0.0f;
        GetRuntime().GetTweens().Value(object, 0.0f, 1.0f, kMissShakeSeconds, [&object](float t) {
            // As t goes from 0 to 1 the sine passes 40 half-turns, which is 20 full swings. The
            // factor 1 - t shrinks them: up to 50 degrees at the start, 25 halfway, and exactly 0
            // at the end, so the mark finishes upright.
            const float swing = std::sin(t * static_cast<float>(kMissShakeVibrato) * 3.14159265f);
            object.transform.rotation = kMissShakeDegrees * (1.0f - t) * swing;
        });
    }
    if (index == 0) {
        // The last life is gone: the player's own game is over.
        isWin = true;
        SetText(reasonTxt, LanguageHandler::GetDynamicTextString("Fruit_Miss"));
        if (gameoverScoreText != nullptr && currentScoreText != nullptr)
            gameoverScoreText->SetText(currentScoreText->GetText());
        // The own game is over: its score counts for the best at once.
        UpdateScore();
        // Runs under a name so that a reset within the delay can cancel it; otherwise the game
        // over panel would open on top of the next screen.
        CallAfter(std::string(kGameOverPanelCall), kGameOverPanelDelaySeconds,
                  [this] { OnePanelOn(GamePanels::GameOver); });
    }
}

// Stores the score first and reads the best back, so the labels show what the settings hold.
void UIManager::UpdateScore() {
    auto& settings = GetRuntime().GetSettings();
    StaticData::SetHighScore(settings, currentScore);
    const std::int32_t best = StaticData::HighScore(settings);
    for (engine::ui::Text* text : bestScoreText)
        SetText(text, std::string(kBestPrefix) + std::to_string(best));
    // Compared with the best from before the match, because the stored one may already include
    // this score: with 40 before and 55 now, 55 > 40 shows the badge, while 55 > 55 never would.
    // It also stays on when UpdateScore runs again for the same match.
    const bool newBest = currentScore > 0 && currentScore > bestBeforeMatch_;
    for (engine::SceneObject* badge : newBestObjects)
        SetShown(badge, newBest);
}

// --- timers, invite, solo ---

void UIManager::MatchmakingTimerStart(std::int32_t time) {
    isWin = false;
    matchmakingSeconds_ = time;
    // A time of zero or less shows no number, and the first tick then ends the repeating call.
    if (time > 0)
        ShowMatchmakingSeconds();
    // An earlier count-down still running would take seconds off the same counter.
    CancelCall(kReduceTimerCall);
    CallRepeating(std::string(kReduceTimerCall), kMatchmakingTickSeconds, kMatchmakingTickSeconds,
                  [this] { ReduceTimer(); });
}

void UIManager::ReduceTimer() {
    // The check comes before the decrement, so zero is shown for a full tick: from 3 the label
    // reads 3, 2, 1, 0, and the fourth tick only cancels the call.
    if (matchmakingSeconds_ <= 0) {
        CancelCall(kReduceTimerCall);
        return;
    }
    --matchmakingSeconds_;
    ShowMatchmakingSeconds();
}

void UIManager::ShowMatchmakingSeconds() { SetText(matchmakingTimertxt, std::to_string(matchmakingSeconds_)); }

void UIManager::InviteFrdPanelDataSet(bool isPrivateTable, const PrivateTableInfo& info) {
    if (!isPrivateTable)
        return;
    // Kept for host and guest alike, since NativeShare and CopyText read it later. Only the host
    // gets the invite panel and the cancel button.
    privateTableInfo = info;
    SetText(tableCodeText, info.code);
    if (info.isHost) {
        if (matchmaking != nullptr && matchmaking->pwfCancelButton != nullptr)
            matchmaking->pwfCancelButton->SetInteractable(true);
        OnePanelOn(GamePanels::InviteFrdPanel);
    }
}

void UIManager::NativeShare() {
    engine::platform::DeviceServices::Current().ShareText(privateTableInfo.message, kShareTitle);
}

void UIManager::CopyText() {
    engine::platform::DeviceServices::Current().SetClipboardText(privateTableInfo.code);
    // Shown afresh, so that its timed hiding starts again.
    SetShown(copiedText, false);
    SetShown(copiedText, true);
}

void UIManager::SetSoloGameplayUI() {
    for (engine::SceneObject* hidden : {opponentPlayer, vrsIcon, resultButtonSlot, resultScreen, waitingOpponentText})
        SetShown(hidden, false);
    // The header's own score moves to its solo place on the right.
    auto& ownScores = playerDetails[0].playerScoreText;
    // Hides only the first own score text, the one UpdatePlayerScore writes to; any others in the
    // slot stay as they are.
    if (!ownScores.empty() && ownScores[0] != nullptr)
        ownScores[0]->Object().SetActive(false);
    for (engine::SceneObject* shown : {soloResultScreen, soloScore})
        SetShown(shown, true);
}

// --- resets ---

void UIManager::ResetData() {
    // Unlike ResetAllGame, this leaves `currentScore`, the remembered best and the frozen lists
    // alone, so a match can be taken up again after it.
    OnlyOnePanelOn(GamePanels::LoadingScreen);
    ClearMatchInterface();
    if (BladeSpawn::instance != nullptr) {
        BladeSpawn::instance->isFruitCollectionOn = false;
        BladeSpawn::instance->isBlade = false;
        BladeSpawn::instance->lifeUpdate = 0;
    }
    if (matchmaking != nullptr) {
        matchmaking->isStop = false;
        matchmaking->ShowSearching();
    }
    if (gameMaster != nullptr) {
        gameMaster->isPlay = false;
        gameMaster->TitleFadeOff();
        if (gameMaster->titleObject != nullptr)
            gameMaster->titleObject->SetActive(true);
    }
    if (spawner != nullptr)
        SetShown(spawner->tempCol, false);
    // The frozen lists survive: the rejoin's count-down releases them.
}

void UIManager::ResetAllGame() {
    OnlyOnePanelOn(GamePanels::MatchcMaking);
    ClearMatchInterface();
    // The lists do not own the objects; clearing them drops the pointers and destroys nothing.
    oldFruitList.clear();
    oldBombList.clear();
    // Has to follow ClearMatchInterface, which blanks these names.
    for (engine::ui::Text* name : playerDetails[1].playerNameText)
        SetText(name, std::string(kOpponentPlaceholder));
    for (auto& slot : playerDetails)
        SetText(slot.playerWinningText, "");
    SetText(currentScoreText, "");
    SetText(gameoverScoreText, "");
    SetText(reasonTxt, "");
    SetText(cowndownTimertxt, "");
    // The order matters: with the score at zero and the best read afresh, UpdateScore hides the
    // new-best badges and shows the stored best.
    currentScore = 0;
    bestBeforeMatch_ = StaticData::HighScore(GetRuntime().GetSettings());
    UpdateScore();
    SetGameResultState(GameResultState::WaitingOpponent);
    for (engine::ui::Image* frame : {playerOneFrame, playerTwoFrame}) {
        if (frame != nullptr)
            frame->SetPicture(frameSprite);
    }
}

void UIManager::ClearMatchInterface() {
    // Pending work is stopped before any field is cleared, so that no result flow or delayed call
    // from the old match writes into the clean interface.
    StopAllRoutines();
    CancelCall(kReduceTimerCall);
    CancelCall(kGameOverPanelCall);
    CancelCall(kCowndownCall);
    // The flash's callbacks open the game over panel, and its last one enables the blade again.
    // Stopping it midway would leave that last step undone, so the blade is enabled here directly.
    StopFlash();
    if (BladeSpawn::instance != nullptr)
        BladeSpawn::instance->SetEnabled(true);

    auto& own = playerDetails[0];
    // The second name text is left blank; every other own one reads "You".
    for (std::size_t i = 0; i < own.playerNameText.size(); ++i)
        SetText(own.playerNameText[i], i == 1 ? std::string() : std::string(kYou));
    for (auto& slot : playerDetails) {
        for (engine::ui::Text* score : slot.playerScoreText)
            SetText(score, "");
    }
    for (engine::ui::Text* name : playerDetails[1].playerNameText)
        SetText(name, "");
    SetText(matchmakingTimertxt, "");
    MatchmakingHandler::matchMakingTimer = 0.0f;
    matchmakingSeconds_ = 0;
    StopChannels();

    isWin = false;
    isRejoin = false;
    isGameOver = false;
    isFruitUnavailable = false;
    isBladeShow = false;
    cowndown = 0;
    if (backToLobby != nullptr)
        backToLobby->Object().SetActive(false);
    if (newBattleAnim != nullptr)
        newBattleAnim->SetFill(0.0f);
    if (playBattle != nullptr)
        playBattle->SetInteractable(false);
    SetAllMarks(writeSprite);
    SetShown(cowndownObj, false);
    SetShown(leaveConfirmation, false);
}

// Used with either picture: the resets pass the unused look, the bomb flash the used one. The
// shake is killed before the rotation is cleared, or its next step would tilt the mark again.
void UIManager::SetAllMarks(const PicturePtr& picture) {
    for (engine::ui::Image* mark : wrongImages) {
        if (mark != nullptr) {
            mark->SetPicture(picture);
            GetRuntime().GetTweens().KillTweensOf(mark->Object());
            mark->Object().transform.rotation = 0.0f;
        }
    }
}

void UIManager::StopChannels() {
    SoundMaster::StopEffects();
    SoundMaster::StopMusic();
}

void UIManager::StopMusic() { SoundMaster::StopMusic(); }

void UIManager::StartMusic() { SoundMaster::PlayMusic(); }

void UIManager::PlayCountDownTick() { AllAction::PlaySoundEvent.Invoke(SoundEffects::CounDown); }

}  // namespace Kalvex
