#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine::audio {

// Plays clips for its object: one main sound (play, stop, loop, mute, volume,
// play when the component starts) and any number of one-shots on top. Sounds
// go to the app's audio device, set once at start-up; until then a silent
// device stands in, so components work in tests without any setup. The main
// sound stops when the component is disabled; everything stops when it is
// destroyed.
class AudioSource : public Component {
public:
    static void SetDevice(AudioDevice* device);
    static AudioDevice& Device();

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool PlayOnStart() const { return playOnStart_; }
    void SetPlayOnStart(bool play) { playOnStart_ = play; }

    // Restarts the main sound from the beginning.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays `clip` once over whatever is playing, at the source's volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the main sound and every one-shot still sounding.
    void StopAll();
    // Whether the main sound or any one-shot is still sounding.
    bool IsAnyPlaying() const;

protected:
    void OnStart() override;
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override;

private:
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    bool playOnStart_ = false;
    VoiceId voice_ = kNoVoice;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine::audio
