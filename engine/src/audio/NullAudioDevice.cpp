/*
 * Imitates audio output without making sound: it logs each accepted play request and tracks which
 * voices would still be heard. Play appends a voice and returns its index as the id; stopping only
 * marks the voice, so other ids keep their meaning. Playback time moves only when Advance is
 * called.
 */
#include "engine/audio/NullAudioDevice.h"

namespace engine::audio {

VoiceId NullAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip)
        return kNoVoice;
    played_.push_back({clip->Name(), loop, volume});
    // An encoded clip's length is unknown here; it plays until stopped.
    const double length = clip->IsEncoded() ? 1e30 : clip->Length();
    voices_.push_back({length, loop, true, volume});
    return static_cast<VoiceId>(voices_.size() - 1);
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (Voice* v = Find(voice))
        v->playing = false;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice))
        v->volume = volume;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->playing;
}

void NullAudioDevice::Advance(double seconds) {
    for (Voice& v : voices_) {
        // Looping voices are not counted down, so they last until Stop.
        if (!v.playing || v.loop)
            continue;
        // A voice with 0.5 seconds left has 0.2 after a step of 0.3, and a second such step ends
        // it.
        v.remaining -= seconds;
        if (v.remaining <= 0.0)
            v.playing = false;
    }
}

float NullAudioDevice::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? v->volume : 0.0f;
}

// Negative and out-of-range ids give null, which callers treat as a silent, stopped voice. Do not
// keep the pointer across Play, which grows voices_.
NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) {
    return voice >= 0 && static_cast<std::size_t>(voice) < voices_.size() ? &voices_[static_cast<std::size_t>(voice)]
                                                                          : nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
    return voice >= 0 && static_cast<std::size_t>(voice) < voices_.size() ? &voices_[static_cast<std::size_t>(voice)]
                                                                          : nullptr;
}

}  // namespace engine::audio
