/*
 * Synthesises the game's sounds from noise, sweeps, tones and chords, and hands them out as shared
 * clips. Small recipes build signals, which the public getters turn into named clips and keep in
 * function-local statics. The first call of a getter therefore pays for the synthesis of its whole
 * set, and later calls return the same clips. Noise seeds are fixed numbers, so a recipe has no
 * source of chance of its own.
 */
#include "Gameplay/KalvexSoundClips.h"

#include <array>
#include <string>

#include "engine/audio/AudioSynth.h"

namespace Kalvex {

namespace {

// Written in the synthesiser's own terms.
using namespace engine::audio;

// A held note for chords and the music's pad.
constexpr Envelope kPad{0.06, 0.2, 0.6, 0.25};
// Air moving: a soft rise and a longer fall, the shape of a swish or a throw.
constexpr Envelope kAir{0.03, 0.08, 0.3, 0.12};
// A hit: sudden, then a long tail.
constexpr Envelope kHit{0.002, 0.25, 0.2, 0.4};

// A blade through the air: a noise breath over a fast falling whistle.
Signal Swish(double from, double to, double seconds, unsigned seed) {
    // The whistle glides from the first pitch to the second, so the order of the arguments sets
    // its direction: a thrown fruit rises from 220 to 520, the blade falls from 1400 to 500. Both
    // layers share length and envelope, so they swell and fade together.
    return AudioSynth::Mix({AudioSynth::Noise(seconds, kAir, 0.22f, seed),
                            AudioSynth::Sweep(from, to, seconds, Waveform::Sine, kAir, 0.12f)});
}

// Juice hitting the screen: a wet burst with a low thump under it.
Signal Squish(double pitch, unsigned seed) {
    // The thump drops to half its starting pitch, one octave: 180 ends at 90. It is slightly
    // shorter than the noise, 0.14 s against 0.16 s.
    return AudioSynth::Mix({AudioSynth::Noise(0.16, kPluck, 0.3f, seed),
                            AudioSynth::Sweep(pitch, pitch * 0.5, 0.14, Waveform::Sine, kPluck, 0.35f)});
}

// The switch has no default, so a compiler that checks enum switches can point out a new effect
// without a recipe.
Signal Effect(SoundEffects effect) {
    switch (effect) {
        case SoundEffects::ThrowFruit:
            return Swish(220.0, 520.0, 0.22, 3);
        case SoundEffects::ThrowBomb:
            return AudioSynth::Mix({Swish(140.0, 300.0, 0.26, 5),
                                    AudioSynth::Tone(AudioSynth::Note(-27), 0.26, Waveform::Square, kAir, 0.06f)});
        case SoundEffects::BombExplode:
            return AudioSynth::Mix({AudioSynth::Noise(0.9, kHit, 0.55f, 11),
                                    AudioSynth::Sweep(AudioSynth::Note(-24), AudioSynth::Note(-40), 0.8,
                                                      Waveform::Sawtooth, kHit, 0.35f)});
        case SoundEffects::Blade:
            return Swish(1400.0, 500.0, 0.14, 13);
        case SoundEffects::BombFuse: {
            // A crackling hiss: short bursts, each a little different.
            std::vector<Signal> crackle;
            // Loudness cycles through 0.18, 0.22 and 0.26 while the gaps alternate between 0.015
            // and 0.025 s, so the two patterns drift against each other. Ten bursts of 0.04 s with
            // their gaps come to 0.6 s.
            for (unsigned i = 0; i < 10; ++i) {
                crackle.push_back(AudioSynth::Noise(0.04, kClick, 0.18f + 0.04f * static_cast<float>(i % 3), 20 + i));
                crackle.push_back(AudioSynth::Silence(0.015 + 0.01 * (i % 2)));
            }
            return AudioSynth::Join(crackle);
        }
        case SoundEffects::MissFruit:
            return AudioSynth::Join(
                {AudioSynth::Sweep(AudioSynth::Note(-2), AudioSynth::Note(-14), 0.28, Waveform::Triangle, kPad, 0.4f)});
        case SoundEffects::GameStart:
            return AudioSynth::Join({AudioSynth::Arpeggio({0, 4, 7}, 0.1, Waveform::Triangle, kPluck, 0.4f),
                                     AudioSynth::Chord({12, 16, 19}, 0.5, Waveform::Sine, kPad, 0.2f)});
        case SoundEffects::Combo:
            return AudioSynth::Join({AudioSynth::Arpeggio({7, 12, 16, 19}, 0.06, Waveform::Square, kPluck, 0.18f),
                                     AudioSynth::Chord({19, 24}, 0.3, Waveform::Sine, kPad, 0.2f)});
        case SoundEffects::GameOver:
            return AudioSynth::Join(
                {AudioSynth::Arpeggio({5, 4, 2}, 0.2, Waveform::Triangle, kPluck, 0.38f),
                 AudioSynth::Sweep(AudioSynth::Note(-1), AudioSynth::Note(-13), 0.6, Waveform::Triangle, kPad, 0.35f)});
        case SoundEffects::Splatter:
            return Squish(180.0, 31);
        case SoundEffects::CounDown:
            return AudioSynth::Mix({AudioSynth::Tone(AudioSynth::Note(12), 0.09, Waveform::Square, kPluck, 0.22f),
                                    AudioSynth::Tone(AudioSynth::Note(24), 0.09, Waveform::Sine, kPluck, 0.15f)});
    }
    // Reached for a value without a case above; a short silence still gives the caller a signal to
    // make a clip from.
    return AudioSynth::Silence(0.05);
}

// The names must stand in the order of the SoundEffects values, since Effects uses one index for
// both name and recipe. The index is not checked and must lie from 0 to kEffectCount - 1. A name
// too few would leave a null pointer at the end.
const char* EffectName(int index) {
    static constexpr std::array<const char*, KalvexSoundClips::kEffectCount> kNames = {
        "ThrowFruit", "ThrowBomb", "BombExplode", "Blade",    "BombFuse", "MissFruit",
        "GameStart",  "Combo",     "GameOver",    "Splatter", "CounDown"};
    return kNames[static_cast<std::size_t>(index)];
}

KalvexSoundClips::Clip MakeMusic() {
    // Eight bars of a bouncing pentatonic line over a I-V-vi-IV pad: bright
    // enough for a fast game, long enough not to tire on a loop.
    constexpr double kBar = 1.6;
    // Each row is one bar's chord and its first number the root, which also shifts the tune below.
    // Two tunes over four chords give the eight bars, 12.8 s in all.
    constexpr std::array<std::array<int, 3>, 4> kChords = {{{0, 4, 7}, {-5, -1, 2}, {-3, 0, 4}, {-7, -3, 0}}};
    constexpr std::array<std::array<int, 8>, 2> kTunes = {
        {{12, 14, 16, 19, 16, 14, 12, 9}, {12, 16, 19, 21, 19, 16, 14, 16}}};
    std::vector<Signal> bars;
    for (std::size_t round = 0; round < kTunes.size(); ++round) {
        for (const auto& chord : kChords) {
            // The pad sits twelve steps below the written chord, so 0, 4, 7 sounds as -12, -8, -5,
            // clear of the tune.
            const Signal pad =
                AudioSynth::Chord({chord[0] - 12, chord[1] - 12, chord[2] - 12}, kBar, Waveform::Sine, kPad, 0.07f);
            std::vector<Signal> notes;
            // The tune follows the chord by half its root, in whole numbers rounded towards zero:
            // a root of -5 shifts by -2, so note 12 becomes 10. Eight notes of 0.2 s fill the bar.
            for (int note : kTunes[round])
                notes.push_back(AudioSynth::Tone(AudioSynth::Note(note + chord[0] / 2), kBar / 8, Waveform::Triangle,
                                                 kPluck, 0.06f));
            std::vector<Signal> beat;
            // Four ticks, each 0.03 s of noise and 0.37 s of silence, also add up to 1.6 s.
            for (unsigned i = 0; i < 4; ++i) {
                beat.push_back(AudioSynth::Noise(0.03, kClick, 0.06f, 40 + i));
                beat.push_back(AudioSynth::Silence(kBar / 4 - 0.03));
            }
            // All three layers must last one bar; a change to the note or tick count needs
            // matching lengths, or the layers drift apart where bars are joined.
            bars.push_back(AudioSynth::Mix({pad, AudioSynth::Join(notes), AudioSynth::Join(beat)}));
        }
    }
    return AudioSynth::ToClip("kalvexMusic", AudioSynth::Join(bars));
}

}  // namespace

const std::vector<KalvexSoundClips::Clip>& KalvexSoundClips::Effects() {
    // A clip's position is the number of its effect, so the enum must run from 0 without gaps and
    // kEffectCount must grow with it.
    static const std::vector<Clip> clips = [] {
        std::vector<Clip> made;
        for (int i = 0; i < kEffectCount; ++i)
            made.push_back(AudioSynth::ToClip(EffectName(i), Effect(static_cast<SoundEffects>(i))));
        return made;
    }();
    return clips;
}

const std::vector<KalvexSoundClips::Clip>& KalvexSoundClips::BladeSounds() {
    static const std::vector<Clip> clips = [] {
        std::vector<Clip> made;
        for (int i = 0; i < kBladeSoundCount; ++i) {
            // Each swish starts higher and lasts longer than the one before: 1200, 1450 and 1700,
            // over 0.12, 0.14 and 0.16 s. Each falls to 35 percent of its start, the first to 420.
            const double top = 1200.0 + 250.0 * i;
            made.push_back(AudioSynth::ToClip("blade" + std::to_string(i),
                                              Swish(top, top * 0.35, 0.12 + 0.02 * i, 50 + static_cast<unsigned>(i))));
        }
        return made;
    }();
    return clips;
}

const std::vector<KalvexSoundClips::Clip>& KalvexSoundClips::SplatterSounds() {
    static const std::vector<Clip> clips = [] {
        std::vector<Clip> made;
        // Starting pitches are 150, 190 and 230, and a different seed for each keeps the noise
        // from being identical.
        for (int i = 0; i < kSplatterCount; ++i)
            made.push_back(AudioSynth::ToClip("splatter" + std::to_string(i),
                                              Squish(150.0 + 40.0 * i, 60 + static_cast<unsigned>(i))));
        return made;
    }();
    return clips;
}

KalvexSoundClips::Clip KalvexSoundClips::Music() {
    // Callers get their own pointer to the one shared loop.
    static const Clip clip = MakeMusic();
    return clip;
}

}  // namespace Kalvex
