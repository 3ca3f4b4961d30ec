/*
 * Builds shared clips from either raw 16-bit samples or the bytes of an audio file.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine::audio {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->samples_ = std::move(samples);
    // At least one, so that Length cannot divide by zero.
    clip->sampleRate_ = std::max(1, sampleRate);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, std::vector<std::uint8_t> fileData) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->fileData_ = std::move(fileData);
    return clip;
}

// 22050 samples at a rate of 44100 give 0.5; a clip made by FromFile has no samples and reports
// zero.
double AudioClip::Length() const { return static_cast<double>(samples_.size()) / static_cast<double>(sampleRate_); }

}  // namespace engine::audio
