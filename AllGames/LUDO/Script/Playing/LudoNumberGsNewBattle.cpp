// The end of the match: the board clearing, the result board with its sound
// and particles, the rematch, and the tie breaker's two banners.

#include <algorithm>
#include <string_view>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberWinnerData.h"
#include "LUDO/Script/Playing/LudoSeatReset.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "ModelCLass/BattleFinish.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Colors.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

// Both phrases begin without a space because ShowExtraScoreAnim puts one between the player's name
// and the phrase: the name Ann gives "Ann GETS +5 POINTS".
constexpr std::string_view kGetsFivePointsEn = "GETS +5 POINTS";
constexpr std::string_view kGetsFivePointsFr = "OBTIENT +5 POINTS";

// A null object is skipped, so callers can pass optional scene references without a test of their
// own.
void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

void StopSource(engine::audio::AudioSource* source) {
    if (source != nullptr)
        source->Stop();
}

// The banner's phrase in the language shown; none for another language.
std::string_view FivePointsPhrase() {
    // Without a language handler the banner falls back to English. That differs from a handler set
    // to a third language, which yields an empty phrase and leaves the player's name alone on the
    // banner.
    if (LanguageHandler::instance == nullptr)
        return kGetsFivePointsEn;
    switch (LanguageHandler::instance->selectLanguage) {
        case Langauge::EN:
            return kGetsFivePointsEn;
        case Langauge::FR:
            return kGetsFivePointsFr;
    }
    return {};
}

}  // namespace

void LudoNumberGsNew::Battle() {
    Note("Battle");
    // A repeated BATTLE_FINISH starts the clearing again rather than opening the board twice.
    StopRoutine(battleFinishRoutine);
    // The handle is kept so that a repeated Battle or a call of ShowResultBoard can stop the
    // routine while it still waits.
    battleFinishRoutine = StartRoutine(BattleFinish());
}

// Clears the board at once, waits kResultBoardDelay seconds and then opens the result board. The
// result isn't captured here: BattleFinishBorad reads it from the receiver after the wait, so the
// data stored at that moment is what gets shown.
engine::Routine LudoNumberGsNew::BattleFinish() {
    ClearBoardForResult();
    co_await engine::WaitSeconds{kResultBoardDelay};
    BattleFinishBorad();
}

// The way to the result board without a delay, for a caller that already holds the result. The
// pending routine is stopped first, as it would otherwise open the board again when its wait
// ended.
void LudoNumberGsNew::ShowResultBoard(const BattleFinishData& result) {
    Note("ShowResultBoard");
    StopRoutine(battleFinishRoutine);
    ClearBoardForResult();
    OpenResultBoard(result);
}

// Runs before the board opens on both paths, Battle's delayed one and ShowResultBoard's direct
// one.
void LudoNumberGsNew::ClearBoardForResult() {
    // No turn goes on once the match is over.
    ++turnsStarted_;
    if (ludoNumberUiManager != nullptr)
        Show(ludoNumberUiManager->reconnationPanel, false);
    // The wait panel stays up until OpenResultBoard hides it, so it bridges the delay of
    // BattleFinish.
    Show(waitPanel, true);
    Show(extraMove, false);
    if (timeOverLastTurnAlert != nullptr) {
        // The tween goes first: one still running would write its own scale over the zero set on
        // the next line.
        GetRuntime().GetTweens().KillTweensOf(*timeOverLastTurnAlert);
        timeOverLastTurnAlert->transform.localScale = {0.0f, 0.0f, 1.0f};
    }
    // Goes by slot number because LudoSeatReset takes the controller and a slot, not a panel.
    for (std::size_t slot = 0; slot < ludoNumberPlayerControl.size(); ++slot)
        LudoSeatReset::ClearForResult(*this, slot);
    Show(logoImage, false);
    Show(networkIndicator, false);
}

// Opens the board from the receiver's stored BATTLE_FINISH data. Without a receiver there is no
// result to show and no board opens.
void LudoNumberGsNew::BattleFinishBorad() {
    Note("BattleFinishBorad");
    if (socketNumberEvnetReceiver != nullptr)
        OpenResultBoard(socketNumberEvnetReceiver->battleFinish.data);
}

// Brings each token's walk to its end before the result is shown, then hides the tokens of every
// slot. FinishMoving is called on the tokens of both modes, so the game mode need not be known
// here.
void LudoNumberGsNew::SettleWalksForResult() {
    // Twice over: a walk settled here may start the walk back of a token already passed.
    for (int pass = 0; pass < 2; ++pass) {
        for (LudoNumberPlayerControl* panel : ludoNumberPlayerControl) {
            if (panel == nullptr)
                continue;
            const LudoNumbersUserData& seat = panel->ludoNumbersUserData;
            for (const auto* tokens : {&seat.playerCoockie, &seat.playerCoockieForClassicMode}) {
                for (engine::SceneObject* object : *tokens) {
                    if (auto* token = object != nullptr ? object->GetComponent<CoockieMovement>() : nullptr)
                        token->FinishMoving();
                }
            }
        }
    }
    // Hiding waits until both passes are done, so that a walk back started in the first pass has
    // been ended as well.
    for (std::size_t slot = 0; slot < ludoNumberPlayerControl.size(); ++slot)
        LudoSeatReset::HideTokens(*this, slot);
}

// Both ways to the result end here. Walks are settled first, then the old sounds stop, the panels
// change over and the winner data is filled in; the local player's own outcome picks the sound and
// the particles last.
void LudoNumberGsNew::OpenResultBoard(const BattleFinishData& result) {
    SettleWalksForResult();
    // Refreshed from the sign-up reply because the loop over the players below finds the local
    // player by this id.
    if (socketNumberEvnetReceiver != nullptr)
        userId = socketNumberEvnetReceiver->signUpResponce.userId;
    SoundManager* sound = SoundManager::instance;
    if (sound != nullptr) {
        // The sources are stopped before the win or lose sound is started further down; in the
        // opposite order the stop could silence it.
        StopSource(sound->musicAudioSource);
        StopSource(sound->soundAudioSource);
        StopSource(sound->timeAudioSource);
    }
    Show(winPanel, true);
    Show(waitPanel, false);
    // Switched off whatever the outcome, so that particles left from an earlier opening don't show
    // on a loss or a tie. The win branch below turns them on again.
    if (winningPartical != nullptr)
        winningPartical->Object().SetActive(false);
    if (ludoNumberUiManager != nullptr)
        Show(ludoNumberUiManager->moveLeft, false);

    if (ludoNumberWinnerData != nullptr)
        ludoNumberWinnerData->SetWinnerData(result);

    // Entries of other players are passed over. A tie shares the losing sound, and a winType other
    // than these three plays nothing.
    for (const Player& player : result.payload.players) {
        if (player.userId != userId)
            continue;
        if (player.winType == LudoNumberWinnerData::kWin) {
            if (winningPartical != nullptr) {
                // The object was switched off above and has to be active again before the effect
                // plays.
                winningPartical->Object().SetActive(true);
                winningPartical->Play();
            }
            if (sound != nullptr)
                sound->SoundPlay(sound->winAudio);
        } else if (player.winType == LudoNumberWinnerData::kLost || player.winType == LudoNumberWinnerData::kTie) {
            if (sound != nullptr)
                sound->SoundPlay(sound->loseAudio);
        }
    }
}

void LudoNumberGsNew::ClickOnRematch() {
    Note("ClickOnRematch");
    // The flag is static, so it outlives this component and can still be read after the scene has
    // been loaded again. It has to be set before the load.
    LudoNumberEventManager::isPrivateTableRematch = true;
    // The scene goes with this component: nothing may follow the load.
    engine::Runtime& runtime = GetRuntime();
    runtime.LoadScene(runtime.CurrentScene().Name());
}

// Grows the banner from nothing, holds it for kBannerStay, shrinks it and then hides it. Each
// stage is started or ended by the completion of the one before.
void LudoNumberGsNew::ShowExtraScoreAnim(const std::string& userName) {
    if (extraScore == nullptr)
        return;
    engine::Tweens& tweens = GetRuntime().GetTweens();
    // An earlier run that is still waiting or shrinking would otherwise hide the banner in the
    // middle of this one.
    tweens.KillTweensOf(*extraScore);
    extraScore->SetActive(true);
    extraScore->transform.localScale = {0.0f, 0.0f, 1.0f};
    if (extraScoreText != nullptr)
        extraScoreText->SetText(userName + " " + std::string(FivePointsPhrase()));
    engine::SceneObject* banner = extraScore;
    tweens.Scale(*banner, {1.0f, 1.0f, 1.0f}, kBannerIn).SetEase(engine::Ease::OutBack).OnComplete([banner, &tweens] {
        // The delay is the banner's time at full size: the shrink is set up as soon as the growing
        // ends, but starts moving only after kBannerStay.
        tweens.Scale(*banner, {0.0f, 0.0f, 1.0f}, kExtraScoreOut)
            .SetDelay(kBannerStay)
            .SetEase(engine::Ease::InBack)
            .OnComplete([banner] { banner->SetActive(false); });
    });
}

// Comes in like the extra score banner but leaves by fading instead of shrinking. It ends at full
// scale and zero opacity, which is why both are set anew at the start of each run.
void LudoNumberGsNew::ShowTokenHomeAnim() {
    if (tokenHome == nullptr)
        return;
    engine::Tweens& tweens = GetRuntime().GetTweens();
    tweens.KillTweensOf(*tokenHome);
    tokenHome->SetActive(true);
    tokenHome->transform.localScale = {0.0f, 0.0f, 1.0f};
    auto* image = tokenHome->GetComponent<engine::ui::Image>();
    // The banner's words fade with its picture, so that no text hangs on after it.
    engine::SceneObject* wordsObject = tokenHome->FindChild("Text");
    auto* words = wordsObject != nullptr ? wordsObject->GetComponent<engine::ui::Text>() : nullptr;
    const auto opacity = [image, words](float alpha) {
        // The fade uses OutBack, which overshoots its target: on the way from 1 to 0 it dips below
        // 0 before it settles. The clamp turns a value such as -0.1 into 0.
        alpha = std::clamp(alpha, 0.0f, 1.0f);
        if (image != nullptr)
            image->SetColor(engine::render::WithAlpha(image->GetColor(), alpha));
        if (words != nullptr)
            words->SetColor(engine::render::WithAlpha(words->GetColor(), alpha));
    };
    // The last run faded picture and words to 0; without this the banner would grow unseen.
    opacity(1.0f);
    engine::SceneObject* banner = tokenHome;
    tweens.Scale(*banner, {1.0f, 1.0f, 1.0f}, kBannerIn)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([banner, opacity, &tweens] {
            // The opacity function is captured by value, as the fade runs long after this method
            // has returned. It holds just the two widget pointers, either of which may be null.
            tweens.Value(*banner, 1.0f, 0.0f, kTokenHomeOut, opacity)
                .SetDelay(kBannerStay)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([banner] { banner->SetActive(false); });
        });
}

}  // namespace LudoClassic
