#pragma once
// A sound: either mono 16-bit samples (what our synthesiser makes) or a
// compressed file from a bundle (WAV, OGG) that the audio back end decodes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int sampleRate = kDefaultSampleRate);
    static std::shared_ptr<AudioClip> FromFile(std::string name, std::vector<std::uint8_t> fileData);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    const std::vector<std::uint8_t>& FileData() const { return fileData_; }
    bool IsEncoded() const { return !fileData_.empty(); }
    // Length in seconds; zero for an encoded clip (known only once decoded).
    double Length() const;

private:
    AudioClip() = default;

    std::string name_;
    int sampleRate_ = kDefaultSampleRate;
    std::vector<std::int16_t> samples_;
    std::vector<std::uint8_t> fileData_;
};

}  // namespace engine::audio
