#pragma once
// The fruit game's sound player: it owns the two audio channels, the effects
// channel (soundSource, on its first child) and the music channel (bGSource,
// on its second), and plays the named effects that the play components raise
// through AllAction::PlaySoundEvent. Effects play one-shot, so several
// overlap on the one effects channel.
//
// The player's stored settings are those of the whole module: "isSound"
// (effects) and "isMusic" (music), the texts "On" and "Off". A setting of
// exactly "Off" silences its channel; a missing one plays, since the fruit
// game has no settings panel of its own and a first run should not be mute.
// Each is read when a sound starts.
//
// Main thread only. The channels are the scene's from the component's wake
// to its destruction; the static calls do nothing without them.

#include <memory>
#include <string_view>
#include <vector>

#include "Utility/Hook.h"
#include "Utility/SoundEffects.h"
#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class SceneObject;
namespace audio {
class AudioSource;
}
}  // namespace engine

namespace Kalvex {

class SoundMaster : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;

    static constexpr std::string_view kSoundKey = "isSound";
    static constexpr std::string_view kMusicKey = "isMusic";
    static constexpr std::string_view kOff = "Off";

    static inline engine::audio::AudioSource* soundSource = nullptr;
    static inline engine::audio::AudioSource* bGSource = nullptr;
    // Not read: the effect to play travels with each call.
    static inline SoundEffects soundEffects = SoundEffects::ThrowFruit;

    // Adds a sound player to `owner`: its two channel objects and the synthesised clips.
    static SoundMaster& AddTo(engine::SceneObject& owner);

    // --- scene settings ---
    // One clip per SoundEffects value, at the position of its value.
    std::vector<Clip> audioClips;
    std::vector<Clip> bladeSounds;
    std::vector<Clip> splatterSound;

    void PlaySoundEffect(SoundEffects effect);

    // The music channel from its start, looping, unless "isMusic" is "Off".
    static void PlayMusic();
    static void StopMusic();
    // Stops every effect still sounding.
    static void StopEffects();
    static bool IsMusicPlaying();
    // A thrown object's own clip (a fruit's cut) on the effects channel, unless "isSound" is "Off".
    static void PlayEffectClip(const Clip& clip);
    // Whether effects sound ("isSound" is not "Off"): a bomb's own fuse follows it.
    static bool IsSoundOn() { return IsOn(kSoundKey); }

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    static bool IsOn(std::string_view key);
    const Clip& PickOne(const std::vector<Clip>& clips);

    HookRegistration<SoundEffects> soundRegistration_;
    static inline SoundMaster* current_ = nullptr;
};

}  // namespace Kalvex
