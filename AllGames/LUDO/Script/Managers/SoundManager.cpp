/*
 * Builds the scene's five audio sources, fills in the clips and plays them when the game asks.
 * AddTo wires up the component, waking publishes it through `instance`, and the start triggers
 * MusicPlay. The effect methods leave early when their source is missing or the setting is off;
 * otherwise they set the clip and play it. Music, effects, timer, kills and emoji each have their
 * own source, so one kind does not replace another's clip.
 */
#include "LUDO/Script/Managers/SoundManager.h"

#include <string>

#include "LUDO/Script/Managers/LudoSoundClips.h"
#include "Scripts/MGPGameManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/DeviceServices.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "SoundManager";
// The music sits under the effects.
constexpr float kMusicVolume = 0.45f;

engine::audio::AudioSource& AddSource(engine::SceneObject& owner, const std::string& name) {
    return owner.CreateChild(name).AddComponent<engine::audio::AudioSource>();
}

// A missing launcher counts as no tutorial, so the stored setting alone then decides about the
// music.
bool TutorialRuns() {
    const auto* launcher = MGPSDK::MGPGameManager::instance;
    return launcher != nullptr && launcher->sdkConfig.data.lobbyData.IsFTUE;
}

}  // namespace

SoundManager* SoundManager::instance = nullptr;

// The music source gets its clip, loop and volume here because MusicPlay only calls Play. The
// other sources start without a clip and receive one at each call.
SoundManager& SoundManager::AddTo(engine::SceneObject& owner) {
    auto& sound = owner.AddComponent<SoundManager>();
    sound.musicAudioSource = &AddSource(owner, "MusicAudioSource");
    sound.musicAudioSource->SetClip(LudoSoundClips::Music());
    sound.musicAudioSource->SetLoop(true);
    sound.musicAudioSource->SetVolume(kMusicVolume);
    sound.soundAudioSource = &AddSource(owner, "SoundAudioSource");
    sound.timeAudioSource = &AddSource(owner, "TimeAudioSource");
    sound.tokenKillAudioSource = &AddSource(owner, "TokenKillAudioSource");
    sound.emojiSoundAudio = &AddSource(owner, "EmojiSoundAudio");

    sound.tokenMoveAudio = LudoSoundClips::TokenMove();
    sound.trunAudio = LudoSoundClips::Turn();
    sound.timerAudio = LudoSoundClips::Timer();
    sound.killAudio = LudoSoundClips::Kill();
    sound.winAudio = LudoSoundClips::Win();
    sound.loseAudio = LudoSoundClips::Lose();
    sound.tokenEnterHomeAudio = LudoSoundClips::TokenEnterHome();
    sound.tokenEnterSafeZoneAudio = LudoSoundClips::TokenEnterSafeZone();
    sound.diceAnimationAudio = LudoSoundClips::DiceRoll();
    sound.emojiSoundClip = LudoSoundClips::Emoji();
    return sound;
}

void SoundManager::OnWake() { instance = this; }

// The audio sources wake after the component that owns them, so the music
// waits for the start, once every part of the scene is awake.
void SoundManager::OnStart() { MusicPlay(); }

void SoundManager::OnDestroyed() {
    // Clears the pointer only if it still names this player: if a newer one has already woken,
    // destroying the older one must not hide it.
    if (instance == this)
        instance = nullptr;
}

bool SoundManager::IsOn(std::string_view key) const { return GetRuntime().GetSettings().GetString(key) == kOn; }

void SoundManager::MusicPlay() {
    // While the tutorial runs no music plays; its end starts the music itself.
    if (musicAudioSource == nullptr || TutorialRuns() || !IsOn(kMusicKey))
        return;
    musicAudioSource->Play();
}

void SoundManager::SoundPlay(const Clip& audioClip) {
    if (soundAudioSource == nullptr || !IsOn(kSoundKey))
        return;
    // All ordinary effects share this source, so it keeps only the clip of the latest call.
    soundAudioSource->SetClip(audioClip);
    soundAudioSource->Play();
}

void SoundManager::TokenKill(const Clip& audioClip) {
    if (tokenKillAudioSource == nullptr || !IsOn(kSoundKey))
        return;
    tokenKillAudioSource->SetClip(audioClip);
    tokenKillAudioSource->Play();
}

void SoundManager::Vibration() {
    if (!IsOn(kVibrateKey))
        return;
    engine::platform::DeviceServices::Current().Vibrate();
}

void SoundManager::TimeSound(const Clip& timeAudioClip) {
    if (timeAudioSource == nullptr)
        return;
    timeAudioSource->SetClip(timeAudioClip);
    timeAudioSource->SetLoop(true);
    timeAudioSource->Play();
}

// Stops before swapping the clip and clears the loop that TimeSound switched on. Like TimeSound it
// reads no setting, so a running warning can be ended whatever the player has stored.
void SoundManager::TimeSoundStop(const Clip& timeStopAudioClip) {
    if (timeAudioSource == nullptr)
        return;
    timeAudioSource->Stop();
    timeAudioSource->SetClip(timeStopAudioClip);
    timeAudioSource->SetLoop(false);
}

void SoundManager::EmojiSoundPlay(const std::vector<Clip>& emojiSoundList, int number) {
    if (emojiSoundAudio == nullptr)
        return;
    if (!emojiSoundList.empty()) {
        // The emoji number comes from the server: one outside the list has no sound.
        if (number < 0 || static_cast<std::size_t>(number) >= emojiSoundClip.size()) {
            engine::Log::Warning(kLogName, "No emoji sound " + std::to_string(number));
            return;
        }
        // The range check above must come first: with eight clips, 0 to 7 reach this index, while
        // -1 and 8 are logged and dropped.
        emojiSoundAudio->SetClip(emojiSoundClip[static_cast<std::size_t>(number)]);
    }
    if (!IsOn(kSoundKey))
        return;
    if (emojiSound == 1) {
        emojiSoundAudio->SetPlayOnStart(false);
        emojiSoundAudio->SetLoop(false);
        emojiSoundAudio->Play();
    } else {
        emojiSoundAudio->Stop();
        emojiSoundAudio->SetPlayOnStart(false);
    }
}

}  // namespace LudoClassic
