/*
 * Generates sounds as float samples and converts them into clips. Sweep makes the pitched sounds,
 * with Tone as its constant-pitch case, and Noise draws from a seeded generator; both shape their
 * samples with Envelope::GainAt. Mix overlays signals and Join puts them end to end, which turns a
 * set of Tones into a chord or an arpeggio. Sums may pass 1 on the way, since limiting happens
 * only in ToClip.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine::audio {

namespace {

constexpr double kRate = AudioClip::kDefaultSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds down to whole samples; a negative time gives an empty signal.
std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }

// One period of the wave at phase 0..1.
float Wave(Waveform wave, double phase) {
    switch (wave) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Climbs from -1 at phase 0 to 1 at phase 0.5 and falls back, crossing zero at 0.25
            // and 0.75.
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Sawtooth:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

// One tone per note, each `seconds` long, for an arpeggio to join or a chord to mix.
std::vector<Signal> Tones(std::initializer_list<int> semitones, double seconds, Waveform wave, const Envelope& envelope,
                          float volume) {
    std::vector<Signal> tones;
    for (int note : semitones)
        tones.push_back(AudioSynth::Tone(AudioSynth::Note(note), seconds, wave, envelope, volume));
    return tones;
}

}  // namespace

double Envelope::GainAt(double time, double length) const {
    if (time < 0.0 || time >= length)
        return 0.0;
    double gain = sustain;
    if (time < attack) {
        gain = time / attack;
    } else if (time < attack + decay) {
        // Falls from 1 to the sustain level: with attack 0.1, decay 0.2 and sustain 0.5, time 0.2
        // gives 0.75. A zero attack or decay never reaches its division, because its time test
        // fails first.
        gain = 1.0 - (1.0 - sustain) * (time - attack) / decay;
    }
    const double releaseStart = length - release;
    // The release scales the current gain instead of replacing it, so a sound too short to finish
    // its decay still fades out without a jump.
    if (release > 0.0 && time > releaseStart)
        gain *= (length - time) / release;
    return std::clamp(gain, 0.0, 1.0);
}

Signal AudioSynth::Tone(double frequency, double seconds, Waveform wave, const Envelope& envelope, float volume) {
    return Sweep(frequency, frequency, seconds, wave, envelope, volume);
}

Signal AudioSynth::Sweep(double from, double to, double seconds, Waveform wave, const Envelope& envelope,
                         float volume) {
    Signal out(SampleCount(seconds));
    double phase = 0.0;
    // A constant ratio moves the pitch by equal intervals in equal times: 220 to 880 passes 440
    // halfway. If either end is not positive, the pitch stays at its start value.
    const double ratio = (from > 0.0 && to > 0.0) ? to / from : 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double progress = seconds > 0.0 ? t / seconds : 0.0;
        const double frequency = from * std::pow(ratio, progress);
        out[i] = Wave(wave, phase) * volume * static_cast<float>(envelope.GainAt(t, seconds));
        // Integrating the frequency keeps the wave continuous while the pitch moves.
        phase += frequency / kRate;
        // Wave expects a phase from 0 to 1, so whole periods are dropped.
        phase -= std::floor(phase);
    }
    return out;
}

Signal AudioSynth::Noise(double seconds, const Envelope& envelope, float volume, unsigned seed) {
    Signal out(SampleCount(seconds));
    // Seeding a new generator on each call makes the same arguments give the same noise.
    std::minstd_rand random(seed);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = sample(random) * volume * static_cast<float>(envelope.GainAt(static_cast<double>(i) / kRate, seconds));
    }
    return out;
}

Signal AudioSynth::Silence(double seconds) { return Signal(SampleCount(seconds), 0.0f); }

// Semitones count from the A at 440 Hz: 12 gives 880 and -12 gives 220.
double AudioSynth::Note(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

Signal AudioSynth::Arpeggio(std::initializer_list<int> semitones, double step, Waveform wave, const Envelope& envelope,
                            float volume) {
    return Join(Tones(semitones, step, wave, envelope, volume));
}

Signal AudioSynth::Chord(std::initializer_list<int> semitones, double seconds, Waveform wave, const Envelope& envelope,
                         float volume) {
    return Mix(Tones(semitones, seconds, wave, envelope, volume));
}

// The result is as long as the longest part, and shorter ones simply end early. Levels are added
// without scaling, so two peaks of 0.8 make 1.6, which ToClip cuts to 1.
Signal AudioSynth::Mix(std::span<const Signal> parts) {
    std::size_t length = 0;
    for (const Signal& part : parts)
        length = std::max(length, part.size());
    Signal out(length, 0.0f);
    for (const Signal& part : parts) {
        for (std::size_t i = 0; i < part.size(); ++i)
            out[i] += part[i];
    }
    return out;
}

Signal AudioSynth::Mix(std::initializer_list<Signal> parts) {
    // The span only borrows the list's array, which lives until the call returns.
    return Mix(std::span<const Signal>(parts.begin(), parts.size()));
}

Signal AudioSynth::Join(std::span<const Signal> parts) {
    Signal out;
    for (const Signal& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Signal AudioSynth::Join(std::initializer_list<Signal> parts) {
    return Join(std::span<const Signal>(parts.begin(), parts.size()));
}

std::shared_ptr<AudioClip> AudioSynth::ToClip(std::string name, const Signal& signal) {
    std::vector<std::int16_t> samples(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // Clamping first keeps the product within 16 bits: 1.5 becomes 32767 and -1 becomes
        // -32767.
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(signal[i], -1.0f, 1.0f) * 32767.0f));
    }
    return AudioClip::FromSamples(std::move(name), std::move(samples));
}

}  // namespace engine::audio
