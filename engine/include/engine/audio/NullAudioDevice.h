#pragma once
// An audio device without sound: it remembers every play, so that tests can ask
// what was played, and treats a sound as playing until stopped or, for a clip of
// known length, until that much time has been reported by Advance().

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class NullAudioDevice : public AudioDevice {
public:
    struct PlayRecord {
        std::string clipName;
        bool loop = false;
        float volume = 1.0f;
    };

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    // Lets `seconds` of playback pass.
    void Advance(double seconds);

    const std::vector<PlayRecord>& Played() const { return played_; }
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        double remaining = 0.0;  // seconds left; ignored while looping
        bool loop = false;
        bool playing = false;
        float volume = 1.0f;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> voices_;
    std::vector<PlayRecord> played_;
};

}  // namespace engine::audio
