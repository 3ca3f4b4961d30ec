// UIManager: the end of a match. The own game over and the three results
// (winner, single winner, tie) are timed flows: a first screen, a wait, the
// result screen, and after a last wait the controls to leave or play again.
// The connection is already closed when a result flow starts.

#include "Gameplay/GameMaster.h"
#include "Gameplay/Imageloader.h"
#include "Gameplay/UIManager.h"
#include "LanguageHandler/LanguageHandler.h"
#include "Scripts/Screens/DisplayName.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wire/NumberText.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "UIManager";
constexpr std::string_view kFranc = "\u20A3 ";
// Compared letter for letter with the server's message in SingleWinningFlow, so it is not a text
// to translate.
constexpr std::string_view kGameTie = "Game Tie";
// Where each slot shows its result: name, score and avatar positions.
constexpr std::size_t kResultName = 2;
constexpr std::size_t kResultScore = 1;
constexpr std::size_t kResultAvatar = 2;
// The solo layout has its own positions, each one further on than its two-player counterpart: 3,
// 2, 3 against 2, 1, 2.
constexpr std::size_t kSoloName = 3;
constexpr std::size_t kSoloScore = 2;
constexpr std::size_t kSoloAvatar = 3;
// The solo result's controls pop in again each time it shows.
constexpr double kSoloButtonsPopSeconds = 0.35;

// Null when the list has no such position. With three pictures, the solo avatar at position 3
// gives null and LoadImage leaves at once.
template <class T>
T* At(const std::vector<T*>& list, std::size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

bool IsFrench() {
    // Without a language handler the English wording is used.
    return LanguageHandler::instance != nullptr && LanguageHandler::instance->selectLanguage == Langauge::FR;
}

}  // namespace

// Hides all four banners before showing one, so two results never stand side by side. None only
// hides.
void UIManager::SetGameResultState(GameResultState state) {
    for (engine::SceneObject* banner : {waitingOpponent, youWon, youLost, gameTie}) {
        if (banner != nullptr)
            banner->SetActive(false);
    }
    // A solo game has no opponent to compare with, so it stops once the banners are hidden,
    // whatever state was asked for.
    if (gameMaster != nullptr && gameMaster->gameplayMode == GameMaster::GameplayMode::solo)
        return;
    engine::SceneObject* shown = nullptr;
    switch (state) {
        case GameResultState::WaitingOpponent:
            shown = waitingOpponent;
            break;
        case GameResultState::Won:
            shown = youWon;
            break;
        case GameResultState::Lost:
            shown = youLost;
            break;
        case GameResultState::Tie:
            shown = gameTie;
            break;
        case GameResultState::None:
            break;
    }
    if (shown != nullptr)
        shown->SetActive(true);
}

// Reads the state back from the banners themselves, so there is no separate value to keep in step.
// It looks at a banner's own switch, so one under a hidden panel still counts.
GameResultState UIManager::ShownResultState() const {
    const std::pair<engine::SceneObject*, GameResultState> banners[] = {
        {waitingOpponent, GameResultState::WaitingOpponent},
        {youWon, GameResultState::Won},
        {youLost, GameResultState::Lost},
        {gameTie, GameResultState::Tie}};
    for (const auto& [banner, state] : banners) {
        if (banner != nullptr && banner->ActiveSelf())
            return state;
    }
    return GameResultState::None;
}

void UIManager::GameOverDataSet(const GameOverMain& message) {
    engine::Log::Info(kLogName, "GameOverDataSet: final score " + std::to_string(message.data.final_score));
    StartRoutine(GameOverFlow(message));
}

void UIManager::WinningDataSet(const WinningRootMain& message) {
    engine::Log::Info(kLogName, "WinningDataSet: winner " + message.data.userId + " of " +
                                    std::to_string(message.data.playerDetails.size()) + " player(s)");
    StartRoutine(WinningFlow(message));
}

void UIManager::SingleWinningDataSet(const SingleWinnerMain& message) {
    engine::Log::Info(kLogName,
                      "SingleWinningDataSet: winner " + message.data.userId + " (" + message.data.message + ")");
    StartRoutine(SingleWinningFlow(message));
}

void UIManager::TieDataSet(const TieResMain& message) {
    engine::Log::Info(kLogName,
                      "TieDataSet: " + std::to_string(message.data.playerDetails.size()) + " player(s) level");
    StartRoutine(TieFlow(message));
}

// --- the flows ---

engine::Routine UIManager::GameOverFlow(GameOverMain message) {
    // The message is passed by value and lives in the routine, so this reference stays valid
    // across the wait. The other flows rely on the same.
    const GameOverData& data = message.data;
    RestartNewBattleFill();
    // This flow never enables the button again; that is left to the flow that brings the final
    // result.
    if (playBattle != nullptr)
        playBattle->SetInteractable(false);
    isWin = true;
    SetText(gameoverScoreText, std::to_string(data.final_score));
    // Set before the wait, so that a WinningFlow running meanwhile finds the own game over already
    // announced.
    isGameOver = true;
    StopMusic();
    KeepOwnFinalScore(data.final_score);
    co_await engine::WaitSeconds{kGameOverWaitSeconds};

    OnlyOnePanelOn(GamePanels::ResultScreen);
    PlayerData& own = playerDetails[0];
    SetText(At(own.playerNameText, kResultName), MGPSDK::ShortDisplayName(data.user_Name));
    SetText(At(own.playerScoreText, kResultScore), std::to_string(data.final_score));
    SetProfile(At(own.userProfilesPics, kResultAvatar), data.user_profile_pic);
    // The solo positions are filled in addition to the two-player ones above.
    if (gameMaster != nullptr && gameMaster->gameplayMode == GameMaster::GameplayMode::solo)
        FillSoloResult(data.user_Name, data.final_score, data.user_profile_pic);
    // In a solo game this only clears the banners.
    SetGameResultState(GameResultState::WaitingOpponent);
    for (engine::ui::Image* frame : {playerOneFrame, playerTwoFrame}) {
        if (frame != nullptr)
            frame->SetPicture(frameSprite);
    }
}

engine::Routine UIManager::WinningFlow(WinningRootMain message) {
    const WinningData& data = message.data;
    // A solo win takes the short way: first wait, result, controls. A two-player one adds a reveal
    // wait before the result and another before the controls.
    const bool solo = gameMaster != nullptr && gameMaster->gameplayMode == GameMaster::GameplayMode::solo;
    if (playBattle != nullptr)
        playBattle->SetInteractable(false);
    isWin = true;
    // Hidden until ShowResultButtons, so the player cannot leave through it while the result is
    // still unfolding.
    if (backToLobby != nullptr)
        backToLobby->Object().SetActive(false);
    StopMusic();
    co_await engine::WaitSeconds{kResultFirstWaitSeconds};

    // Points into the routine's own message, so it stays valid across waits. It remains null when
    // the server's list has no entry for this player.
    const PlayerDetail* ownEntry = nullptr;
    for (const PlayerDetail& entry : data.playerDetails) {
        if (entry.userId == userOwnId)
            ownEntry = &entry;
    }
    // Without an own entry the text is blanked and the kept score is left as it was.
    SetText(gameoverScoreText, ownEntry != nullptr ? std::to_string(ownEntry->final_score) : std::string());
    if (ownEntry != nullptr)
        KeepOwnFinalScore(ownEntry->final_score);
    const bool ownWin = data.userId == userOwnId;
    // True when the own game over came first, either through its flow or through a rejoin to a
    // finished game.
    const bool gameOverShown = isGameOver;
    // The beaten-score screen is for a two-player winner who has not yet seen a game over screen.
    if (ownWin && !gameOverShown && !solo)
        ShowBeatenScoreScreen(data.playerDetails);
    // Gives the screen now showing time to be read. A solo game without an earlier game over has
    // none, so it goes straight on.
    if (!solo || gameOverShown)
        co_await engine::WaitSeconds{kResultRevealSeconds};

    OnlyOnePanelOn(GamePanels::ResultScreen);
    for (const PlayerDetail& entry : data.playerDetails) {
        // Entries with another id are passed over in a solo game; the own one fills the solo
        // layout and ends the flow.
        if (solo && entry.userId == userOwnId) {
            FillSoloResult(entry.user_Name, entry.final_score, entry.user_profile_pic);
            ShowResultButtons();
            co_return;
        }
        if (!solo)
            FillResultSlot(entry, true);
    }
    if (solo) {
        // A solo result without the own entry still lets the player leave.
        ShowResultButtons();
        co_return;
    }
    SetGameResultState(ownWin ? GameResultState::Won : GameResultState::Lost);
    // The fill lasts exactly as long as the wait below, so the button is full at the moment it can
    // be pressed.
    RestartNewBattleFill();
    co_await engine::WaitSeconds{kResultRevealSeconds};
    ShowResultButtons();
}

engine::Routine UIManager::SingleWinningFlow(SingleWinnerMain message) {
    const SingleWinnerData& data = message.data;
    if (playBattle != nullptr)
        playBattle->SetInteractable(false);
    isWin = true;
    // Unlike WinningFlow, this flow marks the own game as over itself and has no solo branch or
    // beaten-score screen.
    isGameOver = true;
    if (backToLobby != nullptr)
        backToLobby->Object().SetActive(false);
    StopMusic();
    co_await engine::WaitSeconds{kResultFirstWaitSeconds};

    const PlayerDetail* ownEntry = nullptr;
    for (const PlayerDetail& entry : data.playerDetails) {
        if (entry.userId == userOwnId)
            ownEntry = &entry;
    }
    SetText(gameoverScoreText, ownEntry != nullptr ? std::to_string(ownEntry->final_score) : std::string());
    if (ownEntry != nullptr)
        KeepOwnFinalScore(ownEntry->final_score);
    // Leaves the final score on screen for a while before the result panel replaces it.
    co_await engine::WaitSeconds{kSingleWinnerScoreSeconds};

    OnlyOnePanelOn(GamePanels::ResultScreen);
    for (const PlayerDetail& entry : data.playerDetails)
        FillResultSlot(entry, true);
    // The message text alone decides a tie; the winner's id is then not looked at.
    if (data.message == kGameTie) {
        SetGameResultState(GameResultState::Tie);
        // Must follow the loop above, which has just given each slot a winner's or an ordinary
        // frame.
        for (engine::ui::Image* frame : {playerOneFrame, playerTwoFrame}) {
            if (frame != nullptr)
                frame->SetPicture(tieFrameSprite);
        }
    } else {
        SetGameResultState(data.userId == userOwnId ? GameResultState::Won : GameResultState::Lost);
    }
    RestartNewBattleFill();
    co_await engine::WaitSeconds{kResultRevealSeconds};
    ShowResultButtons();
}

engine::Routine UIManager::TieFlow(TieResMain message) {
    const Data& data = message.data;
    if (playBattle != nullptr)
        playBattle->SetInteractable(false);
    isWin = true;
    StopMusic();
    // The own score is stored before the wait here, not after it as in the winning flows.
    for (const PlayerTiieDetails& entry : data.playerDetails) {
        if (entry.userId == userOwnId)
            KeepOwnFinalScore(entry.final_score);
    }
    co_await engine::WaitSeconds{kResultRevealSeconds};

    OnlyOnePanelOn(GamePanels::ResultScreen);
    for (const PlayerTiieDetails& entry : data.playerDetails) {
        // Tie entries have their own type, so each is copied into the one FillResultSlot takes.
        // The winner mark is not filled in, which is why the frame is left out of that call.
        PlayerDetail line;
        line.userId = entry.userId;
        line.final_score = entry.final_score;
        line.user_Name = entry.user_Name;
        line.user_profile_pic = entry.user_profile_pic;
        line.amount = entry.amount;
        FillResultSlot(line, false);
    }
    for (engine::ui::Image* frame : {playerOneFrame, playerTwoFrame}) {
        if (frame != nullptr)
            frame->SetPicture(tieFrameSprite);
    }
    // The banner comes after the panel and both slots are filled, and the controls follow one
    // reveal wait later.
    SetGameResultState(GameResultState::Tie);
    RestartNewBattleFill();
    co_await engine::WaitSeconds{kResultRevealSeconds};
    ShowResultButtons();
}

// --- the steps they share ---

void UIManager::ShowBeatenScoreScreen(const std::vector<PlayerDetail>& players) {
    // The second entry is the player whose score was beaten.
    const std::string beaten = players.size() > 1 ? MGPSDK::ShortDisplayName(players[1].user_Name) : std::string();
    const std::string lead = LanguageHandler::GetDynamicTextString("Beaten_Players");
    // The name's place depends on the language. For a beaten player Sam, French ends in "SCORE DE
    // Sam" and an exclamation mark, English in "Sam'S SCORE!". With fewer than two entries the
    // name is empty.
    SetText(reasonTxt, IsFrench() ? lead + " SCORE DE " + beaten + "\u00A0!" : lead + " " + beaten + "'S SCORE!");
    SetGameResultState(GameResultState::Won);
    OnlyOnePanelOn(GamePanels::GameOver);
}

void UIManager::FillResultSlot(const PlayerDetail& entry, bool withFrame) {
    const bool own = entry.userId == userOwnId;
    // The own entry goes to slot 0 and any other to slot 1, whatever order the server lists them
    // in.
    PlayerData& slot = playerDetails[own ? 0 : 1];
    SetText(At(slot.playerNameText, kResultName), MGPSDK::ShortDisplayName(entry.user_Name));
    SetText(At(slot.playerScoreText, kResultScore), std::to_string(entry.final_score));
    SetText(slot.playerWinningText, std::string(kFranc) + wire::GeneralNumber(entry.amount));
    SetProfile(At(slot.userProfilesPics, kResultAvatar), entry.user_profile_pic);
    // A caller that passes false sets the frames itself, as the tie does.
    if (withFrame && slot.userProfilesFrame != nullptr)
        slot.userProfilesFrame->SetPicture(entry.isWinner ? winFrameSprite : frameSprite);
}

// Runs from both the solo game over and the solo win, so the controls can pop in twice within one
// match.
void UIManager::FillSoloResult(const std::string& name, std::int32_t score, const std::string& avatar) {
    PlayerData& own = playerDetails[0];
    SetText(At(own.playerNameText, kSoloName), MGPSDK::ShortDisplayName(name));
    SetText(At(own.playerScoreText, kSoloScore), std::to_string(score));
    SetProfile(At(own.userProfilesPics, kSoloAvatar), avatar);
    if (submitBtnAnimator != nullptr) {
        // Restarted: the controls pop in again.
        submitBtnAnimator->SetActive(false);
        submitBtnAnimator->SetActive(true);
        // The tween grows from the current scale, so it has to start at zero; otherwise controls
        // already at full size would not move.
        submitBtnAnimator->transform.localScale = {0.0f, 0.0f, 1.0f};
        // OutBack goes slightly past full size before it settles at 1.
        GetRuntime()
            .GetTweens()
            .Scale(*submitBtnAnimator, {1.0f, 1.0f, 1.0f}, kSoloButtonsPopSeconds)
            .SetEase(engine::Ease::OutBack);
    }
}

// The server's final score replaces the running one before UpdateScore is called; the rejoin to a
// finished table uses this too.
void UIManager::KeepOwnFinalScore(std::int32_t finalScore) {
    currentScore = finalScore;
    UpdateScore();
}

// Gives back the two controls that the flows switched off at their start, as their last step.
void UIManager::ShowResultButtons() {
    if (playBattle != nullptr)
        playBattle->SetInteractable(true);
    if (backToLobby != nullptr)
        backToLobby->Object().SetActive(true);
}

void UIManager::RestartNewBattleFill() {
    if (newBattleAnim == nullptr)
        return;
    // The new-match button fills while it waits, and wakes when full.
    GetRuntime().GetTweens().KillTweensOf(*newBattleAnim);
    // An earlier fill may still be running, for example from the game over, so it is stopped
    // first; otherwise two tweens would drive the same image.
    newBattleAnim->SetFill(0.0f);
    GetRuntime().GetTweens().Fill(*newBattleAnim, 1.0f, kResultRevealSeconds);
}

void UIManager::SetProfile(engine::ui::Image* profile, const std::string& url) { LoadImage(profile, url); }

void UIManager::LoadImage(engine::ui::Image* profile, const std::string& url) {
    if (profile == nullptr)
        return;
    // Only the picture is given up here; names, scores and the rest of the flow go on without it.
    if (imageloader == nullptr) {
        engine::Log::Info(kLogName, "No avatar download here: the result's picture stays as it is");
        return;
    }
    // Each result image gets its own player's picture; until it arrives, or
    // when it cannot be had, the image keeps what it shows.
    imageloader->Fetch(url, [this, profile](const PicturePtr& picture) {
        // Overwritten by every arrival, so it holds whichever picture came last, while each image
        // keeps its own. The image and this manager must still exist when the callback runs.
        userSprite = picture;
        profile->SetPicture(picture);
    });
}

}  // namespace Kalvex
