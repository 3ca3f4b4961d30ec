#pragma once
// Where audio sources send their sounds: a set of voices (mixer channels), each
// playing one clip at a time. The SDL2_mixer back end plays them; the null device
// keeps a record, so that tests can check what was played.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// Identifies one playback; stays valid (and harmless) after the sound ends.
using VoiceId = int;
constexpr VoiceId kNoVoice = -1;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts `clip` on a free voice; kNoVoice when none is free or the clip cannot play.
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine::audio
