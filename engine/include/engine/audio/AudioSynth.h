#pragma once
// Makes the game's sounds from code: tones of a few wave shapes, pitch sweeps
// and noise, shaped by an attack-decay-sustain-release envelope, and mixed or
// joined into clips. All at AudioClip::kDefaultSampleRate.

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

enum class Waveform { Sine, Square, Triangle, Sawtooth };

// Times in seconds, sustain as a level 0..1; the release ends the sound.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.08;

    // Gain at `time` of a sound `length` seconds long.
    double GainAt(double time, double length) const;
};

// Shapes that the games' notes share.
// A plucked note: quick attack, no sustain, so that notes in a row stay apart.
inline constexpr Envelope kPluck{0.004, 0.12, 0.0, 0.05};
// A click: a few milliseconds of sound.
inline constexpr Envelope kClick{0.001, 0.02, 0.0, 0.01};

// A sound being put together, as floats -1..1 before they become a clip.
using Signal = std::vector<float>;

class AudioSynth {
public:
    static Signal Tone(double frequency, double seconds, Waveform wave, const Envelope& envelope, float volume = 0.5f);
    // A tone whose pitch glides from `from` to `to` (exponentially, as the ear hears it).
    static Signal Sweep(double from, double to, double seconds, Waveform wave, const Envelope& envelope,
                        float volume = 0.5f);
    // White noise; `seed` makes it repeatable.
    static Signal Noise(double seconds, const Envelope& envelope, float volume = 0.3f, unsigned seed = 1);
    static Signal Silence(double seconds);

    // Equal-tempered pitch of the note `semitones` away from A4 (440 Hz).
    static double Note(int semitones);
    // The notes one after another, each `step` seconds long.
    static Signal Arpeggio(std::initializer_list<int> semitones, double step, Waveform wave, const Envelope& envelope,
                           float volume);
    // The notes sounding together for `seconds`.
    static Signal Chord(std::initializer_list<int> semitones, double seconds, Waveform wave, const Envelope& envelope,
                        float volume);

    // Sums signals sample by sample (the result as long as the longest).
    static Signal Mix(std::span<const Signal> parts);
    static Signal Mix(std::initializer_list<Signal> parts);
    // Plays signals one after the other.
    static Signal Join(std::span<const Signal> parts);
    static Signal Join(std::initializer_list<Signal> parts);

    // Clips the signal to -1..1 and converts it to a clip.
    static std::shared_ptr<AudioClip> ToClip(std::string name, const Signal& signal);
};

}  // namespace engine::audio
