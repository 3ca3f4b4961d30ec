/*
 * Plays one main sound at a time plus any number of overlapping one-shots, through a device shared
 * by all sources. The main voice is kept in voice_ and can be replaced or stopped alone, while
 * oneShots_ remembers the rest so that StopAll can end them too.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioDevice.h"

namespace engine::audio {

namespace {

AudioDevice* g_device = nullptr;

}  // namespace

// The pointer is not owned; the device must outlive its use here, and null brings back the silent
// fallback.
void AudioSource::SetDevice(AudioDevice* device) { g_device = device; }

AudioDevice& AudioSource::Device() {
    static NullAudioDevice silent;
    return g_device != nullptr ? *g_device : silent;
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Only the main voice follows the change; one-shots keep the volume they started with.
    Device().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetVolume(float volume) {
    // Clamping would let NaN through, so non-finite values become silence.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Device().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
    // Comes before the checks, so the old sound ends even when no new one can start.
    Stop();
    if (!clip_ || !IsActiveAndEnabled())
        return;
    voice_ = Device().Play(clip_, loop_, EffectiveVolume());
}

void AudioSource::Stop() {
    if (voice_ == kNoVoice)
        return;
    Device().Stop(voice_);
    voice_ = kNoVoice;
}

bool AudioSource::IsPlaying() const { return voice_ != kNoVoice && Device().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled())
        return;
    // Finished voices are dropped here, which keeps the list from growing with each one-shot.
    std::erase_if(oneShots_, [](VoiceId voice) { return !Device().IsPlaying(voice); });
    const VoiceId voice = Device().Play(clip, false, EffectiveVolume() * std::clamp(volumeScale, 0.0f, 1.0f));
    if (voice != kNoVoice)
        oneShots_.push_back(voice);
}

void AudioSource::OnStart() {
    if (playOnStart_)
        Play();
}

void AudioSource::StopAll() {
    Stop();
    for (VoiceId voice : oneShots_)
        Device().Stop(voice);
    oneShots_.clear();
}

bool AudioSource::IsAnyPlaying() const {
    if (IsPlaying())
        return true;
    for (VoiceId voice : oneShots_) {
        if (Device().IsPlaying(voice))
            return true;
    }
    return false;
}

void AudioSource::OnDestroyed() { StopAll(); }

}  // namespace engine::audio
