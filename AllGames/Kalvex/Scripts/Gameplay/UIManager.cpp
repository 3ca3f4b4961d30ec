#include "Gameplay/UIManager.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <random>

#include "Gameplay/GameMaster.h"
#include "Gameplay/MatchmakingHandler.h"
#include "Gameplay/Spawner.h"
#include "LanguageHandler/LanguageHandler.h"
#include "Utility/AllAction.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "UIManager";
constexpr std::string_view kReduceTimerCall = "ReduceTimer";
constexpr std::string_view kGameOverPanelCall = "GameOverPanel";
constexpr std::string_view kNoCombo = "No combo";
constexpr std::string_view kNoComboFruits = "No combo Fruits";
constexpr std::string_view kYou = "You";
// Where a combo picture may appear, in world units around the centre.
constexpr int kComboMinX = -8;
constexpr int kComboMaxX = 7;
constexpr int kComboMinY = -2;
constexpr int kComboMaxY = 3;
constexpr double kMissShakeSeconds = 1.0;
constexpr float kMissShakeStrength = 12.0f;
constexpr int kMissShakeVibrato = 40;

std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace

void UIManager::OnWake() { instance = this; }

void UIManager::OnStart() {
    currentScore = 0;
    isWin = false;
}

void UIManager::OnEnabled() {
    wrongImageRegistration_.Attach(AllAction::WrongImageShow, [this](std::int32_t index) { WrongImageShow(index); });
    soloRegistration_.Attach(AllAction::SoloUISet, [this] { SetSoloGameplayUI(); });
}

void UIManager::OnDisabled() {
    wrongImageRegistration_.Detach();
    soloRegistration_.Detach();
}

void UIManager::OnDestroyed() {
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
    if (realTimeText->GetText() != text)
        realTimeText->SetText(text);
}

void UIManager::SetText(engine::ui::Text* text, std::string value) {
    if (text != nullptr)
        text->SetText(std::move(value));
}

// --- panels ---

void UIManager::OnlyOnePanelOn(GamePanels panel) {
    for (engine::SceneObject* each : allGamePanels) {
        if (each != nullptr)
            each->SetActive(false);
    }
    OnePanelOn(panel);
}

void UIManager::OnePanelOn(GamePanels panel) {
    engine::SceneObject* object = allGamePanels.at(static_cast<std::size_t>(panel));
    if (object != nullptr)
        object->SetActive(true);
}

bool UIManager::IsPanelActive(GamePanels panel) const {
    const engine::SceneObject* object = allGamePanels.at(static_cast<std::size_t>(panel));
    return object != nullptr && object->ActiveInHierarchy();
}

// --- scores and marks ---

void UIManager::UpdatePlayerScore(std::int32_t score, const std::string& comboText) {
    SetText(currentScoreText, std::to_string(score));
    SetText(playerDetails[0].playerScoreText.empty() ? nullptr : playerDetails[0].playerScoreText[0],
            std::to_string(score));
    if (comboText == kNoCombo || comboText == kNoComboFruits)
        return;
    std::int32_t size = 0;
    const auto [end, error] = std::from_chars(comboText.data(), comboText.data() + comboText.size(), size);
    if (error != std::errc() || end != comboText.data() + comboText.size()) {
        engine::Log::Warning(kLogName, "Combo \"" + comboText + "\" is not a number; no combo shown");
        return;
    }
    combo = size;
    if (combo >= 2) {
        std::uniform_int_distribution<int> x(kComboMinX, kComboMaxX);
        std::uniform_int_distribution<int> y(kComboMinY, kComboMaxY);
        AllAction::ComboSprites.Invoke({static_cast<float>(x(Random())), static_cast<float>(y(Random()))}, combo);
    }
}

void UIManager::UpdateOpponentScore(std::int32_t score) {
    auto& texts = playerDetails[1].playerScoreText;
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
        GetRuntime().GetTweens().ShakePosition(mark->Object(), kMissShakeSeconds, kMissShakeStrength,
                                               kMissShakeVibrato);
    }
    if (index == 0) {
        // The last life is gone: the player's own game is over.
        isWin = true;
        SetText(reasonTxt, LanguageHandler::GetDynamicTextString("Fruit_Miss"));
        if (gameoverScoreText != nullptr && currentScoreText != nullptr)
            gameoverScoreText->SetText(currentScoreText->GetText());
        CallAfter(std::string(kGameOverPanelCall), kGameOverPanelDelaySeconds,
                  [this] { OnePanelOn(GamePanels::GameOver); });
    }
}

// --- timers, invite, solo ---

void UIManager::MatchmakingTimerStart(std::int32_t time) {
    isWin = false;
    matchmakingSeconds_ = time;
    if (time > 0)
        ShowMatchmakingSeconds();
    CancelCall(kReduceTimerCall);
    CallRepeating(std::string(kReduceTimerCall), kMatchmakingTickSeconds, kMatchmakingTickSeconds,
                  [this] { ReduceTimer(); });
}

void UIManager::ReduceTimer() {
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
    privateTableInfo = info;
    SetText(tableCodeText, info.code);
    if (info.isHost) {
        if (matchmaking != nullptr && matchmaking->pwfCancelButton != nullptr)
            matchmaking->pwfCancelButton->SetInteractable(true);
        OnePanelOn(GamePanels::InviteFrdPanel);
    }
}

void UIManager::SetSoloGameplayUI() {
    for (engine::SceneObject* hidden : {opponentPlayer, vrsIcon, resultButtonSlot, resultScreen, waitingOpponentText}) {
        if (hidden != nullptr)
            hidden->SetActive(false);
    }
    // The header's own score moves to its solo place on the right.
    auto& ownScores = playerDetails[0].playerScoreText;
    if (!ownScores.empty() && ownScores[0] != nullptr)
        ownScores[0]->Object().SetActive(false);
    for (engine::SceneObject* shown : {soloResultScreen, soloScore}) {
        if (shown != nullptr)
            shown->SetActive(true);
    }
}

void UIManager::ResetData() {
    OnlyOnePanelOn(GamePanels::LoadingScreen);
    StopAllRoutines();
    CancelCall(kReduceTimerCall);
    CancelCall(kGameOverPanelCall);

    auto& own = playerDetails[0];
    for (std::size_t i = 0; i < own.playerNameText.size(); ++i)
        SetText(own.playerNameText[i], i == 1 ? std::string() : std::string(kYou));
    for (auto& slot : playerDetails) {
        for (engine::ui::Text* score : slot.playerScoreText)
            SetText(score, "");
    }
    for (engine::ui::Text* name : playerDetails[1].playerNameText)
        SetText(name, "");
    SetText(matchmakingTimertxt, "");

    isWin = false;
    isRejoin = false;
    isGameOver = false;
    isFruitUnavailable = false;
    isBladeShow = false;
    if (backToLobby != nullptr)
        backToLobby->Object().SetActive(false);
    if (playBattle != nullptr)
        playBattle->SetInteractable(false);
    if (matchmaking != nullptr) {
        matchmaking->isStop = false;
        matchmaking->ShowSearching();
    }
    if (gameMaster != nullptr)
        gameMaster->isPlay = false;
    for (engine::ui::Image* mark : wrongImages) {
        if (mark != nullptr)
            mark->SetPicture(writeSprite);
    }
    if (gameMaster != nullptr) {
        gameMaster->TitleFadeOff();
        if (gameMaster->titleObject != nullptr)
            gameMaster->titleObject->SetActive(true);
    }
    if (cowndownObj != nullptr)
        cowndownObj->SetActive(false);
}

}  // namespace Kalvex
