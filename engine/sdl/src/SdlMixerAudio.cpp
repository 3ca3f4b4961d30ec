/*
 * Plays audio clips through SDL_mixer and hands out voice ids to control them afterwards. A clip
 * is decoded into a mixer chunk on its first play and the chunk is kept for later ones; raw
 * samples are wrapped as an in-memory WAV file first, so both kinds of clip take the same loading
 * path. Stopping, volume changes and playing checks all go through ChannelOf, which turns down ids
 * whose channel has since been given to another sound.
 */
#include "engine/sdl/SdlMixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/Log.h"

namespace engine::sdl {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;
// A voice id carries its channel in the low bits and the channel's playback
// count above them, so that an old id never stops a newer sound.
constexpr int kChannelBits = 6;
// Every channel number must fit in the low bits: six bits leave room for channels 0 to 63.
static_assert((1 << kChannelBits) >= SdlMixerAudio::kChannels);

// Writes the lowest byte first whatever the machine's own byte order, as WAV requires: 44100
// (0xAC44) in four bytes becomes 44 AC 00 00.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A RIFF/WAVE file of mono 16-bit PCM.
std::vector<std::uint8_t> WavFile(const audio::AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // This size leaves out the tag and the size field itself, 8 of the 44 header bytes. For 100
    // samples, dataBytes is 200, this field is 236 and the file is 244 bytes long.
    PutLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);        // format chunk size
    PutLe(out, 1, 2);         // PCM
    PutLe(out, 1, 2);         // mono
    PutLe(out, rate, 4);      // frames per second
    PutLe(out, rate * 2, 4);  // bytes per second
    PutLe(out, 2, 2);         // bytes per frame
    PutLe(out, 16, 2);        // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataBytes, 4);
    for (std::int16_t sample : clip.Samples())
        PutLe(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

// Volumes outside 0 to 1 are clamped before scaling to the mixer's range, so 0.5 gives 64 of 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlMixerAudio::SdlMixerAudio() : generations_(kChannels, 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("audio: ") + SDL_GetError());
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames) != 0) {
        // The message is copied before the cleanup, which could replace it. The subsystem is
        // released here because the destructor does not run when a constructor throws.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("audio: " + reason);
    }
    Mix_AllocateChannels(kChannels);
}

SdlMixerAudio::~SdlMixerAudio() {
    // Channels must stop before the chunks they read from are freed, and the chunks must go before
    // the device closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) {
        if (chunk != nullptr)
            Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::Chunk(const std::shared_ptr<audio::AudioClip>& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end())
        return it->second;
    const std::vector<std::uint8_t> wav = clip->IsEncoded() ? std::vector<std::uint8_t>{} : WavFile(*clip);
    const std::vector<std::uint8_t>& file = clip->IsEncoded() ? clip->FileData() : wav;
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (stream == nullptr)
        return nullptr;
    // The mixer does not free the stream when it fails to recognise the data, so
    // we always close it ourselves.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    // A clip that failed stays remembered as unplayable, logged once.
    chunks_[clip] = chunk;
    if (chunk == nullptr) {
        Log::Warning("SdlMixerAudio", "clip \"" + clip->Name() + "\" is not playable audio: " + Mix_GetError());
    }
    return chunk;
}

audio::VoiceId SdlMixerAudio::Play(const std::shared_ptr<audio::AudioClip>& clip, bool loop, float volume) {
    if (!clip)
        return audio::kNoVoice;
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr)
        return audio::kNoVoice;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels)
        return audio::kNoVoice;
    // A channel keeps the volume of its previous sound, so it is set on every play, once the mixer
    // has picked the channel.
    Mix_Volume(channel, MixVolume(volume));
    const int generation = ++generations_[static_cast<std::size_t>(channel)];
    // The second sound on channel 3 gets (2 << 6) | 3 = 131. ChannelOf(131) splits that back into
    // channel 3 and count 2, and returns -1 once a third sound has started there.
    return (generation << kChannelBits) | channel;
}

int SdlMixerAudio::ChannelOf(audio::VoiceId voice) const {
    if (voice < 0)
        return -1;
    const int channel = voice & ((1 << kChannelBits) - 1);
    if (channel >= kChannels)
        return -1;
    return generations_[static_cast<std::size_t>(channel)] == (voice >> kChannelBits) ? channel : -1;
}

void SdlMixerAudio::Stop(audio::VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlMixerAudio::SetVolume(audio::VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixVolume(volume));
}

bool SdlMixerAudio::IsPlaying(audio::VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine::sdl
