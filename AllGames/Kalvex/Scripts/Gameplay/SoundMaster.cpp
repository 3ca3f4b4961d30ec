/*
 * Builds the two sound channels, finds them again by child position and sends effects and music to
 * them. AddTo makes the children and loads the clips, OnWake stores the sources in static members,
 * and enabling hooks PlaySoundEffect to AllAction::PlaySoundEvent until disabling detaches it. The
 * static calls share those sources, so the player that woke last serves every caller.
 */
#include "Gameplay/SoundMaster.h"

#include "Gameplay/KalvexSoundClips.h"
#include "Gameplay/UiRandom.h"
#include "Utility/AllAction.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/audio/AudioSource.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "SoundMaster";
// The music sits under the effects.
constexpr float kMusicVolume = 0.4f;

}  // namespace

SoundMaster& SoundMaster::AddTo(engine::SceneObject& owner) {
    auto& sound = owner.AddComponent<SoundMaster>();
    // The owner must bring no children of its own: OnWake takes child 0 for effects and child 1
    // for music, so the order of these two creations matters.
    owner.CreateChild("SoundSource").AddComponent<engine::audio::AudioSource>();
    auto& music = owner.CreateChild("BGSource").AddComponent<engine::audio::AudioSource>();
    music.SetClip(KalvexSoundClips::Music());
    music.SetLoop(true);
    music.SetVolume(kMusicVolume);
    sound.audioClips = KalvexSoundClips::Effects();
    sound.bladeSounds = KalvexSoundClips::BladeSounds();
    sound.splatterSound = KalvexSoundClips::SplatterSounds();
    return sound;
}

void SoundMaster::OnWake() {
    current_ = this;
    // The channels are the audio sources of the first two children.
    const engine::SceneObject& owner = Object();
    soundSource = owner.ChildCount() > 0 ? owner.Child(0).GetComponent<engine::audio::AudioSource>() : nullptr;
    bGSource = owner.ChildCount() > 1 ? owner.Child(1).GetComponent<engine::audio::AudioSource>() : nullptr;
}

void SoundMaster::OnEnabled() {
    soundRegistration_.Attach(AllAction::PlaySoundEvent, [this](SoundEffects effect) { PlaySoundEffect(effect); });
}

void SoundMaster::OnDisabled() { soundRegistration_.Detach(); }

void SoundMaster::OnDestroyed() {
    // A player that woke later has already put its own sources in the shared pointers, and an
    // older one must leave them alone as it goes.
    if (current_ == this) {
        current_ = nullptr;
        soundSource = nullptr;
        bGSource = nullptr;
    }
}

bool SoundMaster::IsOn(std::string_view key) {
    return current_ == nullptr || current_->GetRuntime().GetSettings().GetString(key) != kOff;
}

// Needs a non-empty list, as the upper bound would otherwise be -1; the callers test for that
// first.
const SoundMaster::Clip& SoundMaster::PickOne(const std::vector<Clip>& clips) {
    return clips[static_cast<std::size_t>(UiRandom::Between(0, static_cast<int>(clips.size()) - 1))];
}

void SoundMaster::PlaySoundEffect(SoundEffects effect) {
    if (soundSource == nullptr || !IsOn(kSoundKey))
        return;
    // With no splatter or blade variants, the effect falls through to its numbered clip below.
    if (effect == SoundEffects::Splatter && !splatterSound.empty()) {
        soundSource->PlayOneShot(PickOne(splatterSound));
        return;
    }
    if (effect == SoundEffects::Blade && !bladeSounds.empty()) {
        soundSource->PlayOneShot(PickOne(bladeSounds));
        return;
    }
    // A negative value would become a huge index here, so the one range test covers both ends.
    const auto index = static_cast<std::size_t>(effect);
    if (index >= audioClips.size() || !audioClips[index]) {
        engine::Log::Warning(kLogName, "No clip for effect " + std::to_string(static_cast<int>(effect)));
        return;
    }
    soundSource->PlayOneShot(audioClips[index]);
}

void SoundMaster::PlayMusic() {
    if (bGSource == nullptr || !IsOn(kMusicKey))
        return;
    bGSource->Play();
}

void SoundMaster::StopMusic() {
    if (bGSource != nullptr)
        bGSource->Stop();
}

void SoundMaster::StopEffects() {
    if (soundSource != nullptr)
        soundSource->StopAll();
}

void SoundMaster::PlayEffectClip(const Clip& clip) {
    if (soundSource != nullptr && clip && IsOn(kSoundKey))
        soundSource->PlayOneShot(clip);
}

bool SoundMaster::IsMusicPlaying() { return bGSource != nullptr && bGSource->IsPlaying(); }

}  // namespace Kalvex
