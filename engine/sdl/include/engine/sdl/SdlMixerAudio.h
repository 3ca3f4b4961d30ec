#pragma once
// Audio sources' voices on SDL2_mixer channels. Synthesised clips are handed to
// the mixer as in-memory WAV data, bundle clips as their files, and the mixer
// converts both to the device's format. With SDL_AUDIODRIVER=dummy (tests, CI)
// everything runs without a sound device.

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlMixerAudio : public audio::AudioDevice {
public:
    static constexpr int kChannels = 16;

    // Throws std::runtime_error when no audio device (not even the dummy) opens.
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    audio::VoiceId Play(const std::shared_ptr<audio::AudioClip>& clip, bool loop, float volume) override;
    void Stop(audio::VoiceId voice) override;
    void SetVolume(audio::VoiceId voice, float volume) override;
    bool IsPlaying(audio::VoiceId voice) const override;

private:
    Mix_Chunk* Chunk(const std::shared_ptr<audio::AudioClip>& clip);
    // The channel a voice plays on while it is still the channel's latest playback.
    int ChannelOf(audio::VoiceId voice) const;

    // Clips stay alive with their chunks: the mixer may still be reading a chunk.
    std::map<std::shared_ptr<audio::AudioClip>, Mix_Chunk*> chunks_;
    std::vector<int> generations_;
};

}  // namespace engine::sdl
