#pragma once
// The Ludo sound player: it owns the scene's audio sources and plays every
// effect, the music and the vibration on behalf of the play code, obeying the
// player's stored settings, which it reads at each call and never writes.
//
// Settings are the texts "On" and "Off" under "isSound" (effects), "isMusic"
// (background music) and "isVibrate" (vibration on the player's turn). Only
// "On" exactly counts as on: a missing key, "on" or anything else is off, so
// that a damaged settings file errs on the side of silence.
//
// The turn timer's warning (TimeSound) ignores "isSound" on purpose: it tells
// the player that their turn is about to be lost.
//
// Main thread only. `instance` is the scene's one sound player from its wake
// to its destruction.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class SceneObject;
namespace audio {
class AudioSource;
}
}  // namespace engine

namespace LudoClassic {

class SoundManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;

    static constexpr std::string_view kSoundKey = "isSound";
    static constexpr std::string_view kMusicKey = "isMusic";
    static constexpr std::string_view kVibrateKey = "isVibrate";
    static constexpr std::string_view kOn = "On";
    static constexpr std::string_view kOff = "Off";

    static SoundManager* instance;

    // Adds a sound player to `owner` with its five audio sources (child
    // objects) and the synthesised clips.
    static SoundManager& AddTo(engine::SceneObject& owner);

    engine::audio::AudioSource* musicAudioSource = nullptr;
    engine::audio::AudioSource* soundAudioSource = nullptr;
    engine::audio::AudioSource* timeAudioSource = nullptr;
    engine::audio::AudioSource* tokenKillAudioSource = nullptr;
    engine::audio::AudioSource* emojiSoundAudio = nullptr;

    Clip tokenMoveAudio;
    Clip trunAudio;
    Clip timerAudio;
    Clip killAudio;
    Clip winAudio;
    Clip loseAudio;
    Clip tokenEnterHomeAudio;
    Clip tokenEnterSafeZoneAudio;
    Clip diceAnimationAudio;
    std::vector<Clip> emojiSoundClip;
    // 1: emoji sounds play; any other value stops them.
    int emojiSound = 1;

    void MusicPlay();
    void SoundPlay(const Clip& audioClip);
    void TokenKill(const Clip& audioClip);
    void Vibration();
    void TimeSound(const Clip& timeAudioClip);
    void TimeSoundStop(const Clip& timeStopAudioClip);
    void EmojiSoundPlay(const std::vector<Clip>& emojiSoundList, int number);

    // Whether the stored setting `key` reads exactly "On".
    bool IsOn(std::string_view key) const;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;
};

}  // namespace LudoClassic
