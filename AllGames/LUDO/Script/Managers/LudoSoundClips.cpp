/*
 * Builds the game's music and sound effects from synthesised notes, sweeps and noise, so no audio
 * files are read here. Each sound is put together from short signals, either joined one after
 * another or mixed on top of each other, and then turned into a named clip. Every accessor keeps
 * its result in a function-local static: the first call does the synthesis and later calls return
 * the same clip. A first call in the middle of play therefore bears the cost of building that
 * sound.
 */
#include "LUDO/Script/Managers/LudoSoundClips.h"

#include <array>
#include <string>

#include "engine/audio/AudioSynth.h"

namespace LudoClassic {

namespace {

// Written in the synthesiser's own terms.
using namespace engine::audio;

// A held note for chords and the music's pad.
constexpr Envelope kPad{0.08, 0.2, 0.6, 0.3};

// Each bar mixes a held chord with an eight-note tune. The four bars of 2 seconds are then joined
// into an 8-second clip.
LudoSoundClips::Clip MakeMusic() {
    // Four bars of I-vi-IV-V under a slow pluck: long enough not to tire on a loop.
    constexpr double kBar = 2.0;
    // Pitches are in semitones. Gaps of 4 and then 3, as in 3, 7, 10, make a major chord; 3 and
    // then 4, as in 0, 3, 7, a minor one.
    constexpr std::array<std::array<int, 3>, 4> kChords = {{{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}}};
    std::vector<Signal> bars;
    for (const auto& chord : kChords) {
        // The pad lies an octave, 12 semitones, below the tune: 3, 7, 10 becomes -9, -5, -2.
        const Signal pad =
            AudioSynth::Chord({chord[0] - 12, chord[1] - 12, chord[2] - 12}, kBar, Waveform::Sine, kPad, 0.08f);
        // Eight notes of 2.0 / 8 = 0.25 seconds fill the bar exactly, so tune and pad end
        // together. The first bar plays 3, 7, 10, 7, 15, 10, 7, 10; a change in the number of
        // notes needs a new divisor.
        const Signal tune =
            AudioSynth::Arpeggio({chord[0], chord[1], chord[2], chord[1], chord[0] + 12, chord[2], chord[1], chord[2]},
                                 kBar / 8, Waveform::Triangle, kPluck, 0.07f);
        const std::array<Signal, 2> layers = {pad, tune};
        bars.push_back(AudioSynth::Mix(layers));
    }
    return AudioSynth::ToClip("ludoMusic", AudioSynth::Join(bars));
}

LudoSoundClips::Clip MakeDiceRoll() {
    // Dice rattling in a cup: bursts of noise, each with a small knock.
    std::vector<Signal> hits;
    // The knock cycles through pitches -5, -3 and -1, and the pauses alternate between 0.025 and
    // 0.031 seconds, which keeps the rattle uneven. Seven hits of 0.03 seconds and their pauses
    // last about 0.4 seconds.
    for (unsigned i = 0; i < 7; ++i) {
        const Signal knock =
            AudioSynth::Tone(AudioSynth::Note(-5 + static_cast<int>(i % 3) * 2), 0.03, Waveform::Square, kClick, 0.12f);
        const Signal rattle = AudioSynth::Noise(0.03, kClick, 0.35f, i + 1);
        const std::array<Signal, 2> layers = {knock, rattle};
        hits.push_back(AudioSynth::Mix(layers));
        hits.push_back(AudioSynth::Silence(0.025 + 0.006 * (i % 2)));
    }
    return AudioSynth::ToClip("diceAnimationAudio", AudioSynth::Join(hits));
}

}  // namespace

LudoSoundClips::Clip LudoSoundClips::Music() {
    static const Clip clip = MakeMusic();
    return clip;
}

// A quick upward glide of seven semitones, short enough at 0.08 seconds to be repeated step by
// step.
LudoSoundClips::Clip LudoSoundClips::TokenMove() {
    static const Clip clip = AudioSynth::ToClip(
        "tokenMoveAudio",
        AudioSynth::Sweep(AudioSynth::Note(3), AudioSynth::Note(10), 0.08, Waveform::Sine, kPluck, 0.45f));
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::Turn() {
    static const Clip clip =
        AudioSynth::ToClip("trunAudio", AudioSynth::Arpeggio({7, 14}, 0.11, Waveform::Triangle, kPluck, 0.45f));
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::Timer() {
    // One tick and its pause make a half-second loop, a clock that urges.
    static const Clip clip = [] {
        const std::array<Signal, 2> parts = {
            AudioSynth::Tone(AudioSynth::Note(15), 0.05, Waveform::Square, kClick, 0.25f), AudioSynth::Silence(0.45)};
        return AudioSynth::ToClip("timerAudio", AudioSynth::Join(parts));
    }();
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::Kill() {
    static const Clip clip = [] {
        // The parts are mixed, not joined: the noise lasts 0.2 seconds and the falling two-octave
        // sweep 0.35, so the sweep is heard alone at the end.
        const std::array<Signal, 2> parts = {
            AudioSynth::Sweep(AudioSynth::Note(0), AudioSynth::Note(-24), 0.35, Waveform::Sawtooth, kPad, 0.3f),
            AudioSynth::Noise(0.2, kPluck, 0.25f, 7)};
        return AudioSynth::ToClip("killAudio", AudioSynth::Mix(parts));
    }();
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::Win() {
    static const Clip clip = [] {
        // Joined, so the rising notes come first, 4 x 0.12 = 0.48 seconds, and the same four
        // pitches then sound together for 0.8 seconds.
        const std::array<Signal, 2> parts = {
            AudioSynth::Arpeggio({3, 7, 10, 15}, 0.12, Waveform::Triangle, kPluck, 0.4f),
            AudioSynth::Chord({3, 7, 10, 15}, 0.8, Waveform::Sine, kPad, 0.15f)};
        return AudioSynth::ToClip("winAudio", AudioSynth::Join(parts));
    }();
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::Lose() {
    // Four falling notes of 0.22 seconds each, slower than the winning figure.
    static const Clip clip =
        AudioSynth::ToClip("loseAudio", AudioSynth::Arpeggio({7, 6, 5, 2}, 0.22, Waveform::Triangle, kPluck, 0.35f));
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::TokenEnterHome() {
    static const Clip clip = AudioSynth::ToClip(
        "tokenEnterHomeAudio", AudioSynth::Arpeggio({10, 14, 17, 22}, 0.07, Waveform::Sine, kPluck, 0.45f));
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::TokenEnterSafeZone() {
    static const Clip clip =
        AudioSynth::ToClip("tokenEnterSafeZoneAudio", AudioSynth::Chord({12, 16, 19}, 0.3, Waveform::Sine, kPad, 0.2f));
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::DiceRoll() {
    static const Clip clip = MakeDiceRoll();
    return clip;
}

// The position in the list is the emoji's index, and the list has kEmojiCount entries. The
// reference stays valid because the list is static and is not changed after it is built.
const std::vector<LudoSoundClips::Clip>& LudoSoundClips::Emoji() {
    // One little figure per emoji, each on its own pitch so that they tell apart.
    static const std::vector<Clip> clips = [] {
        std::vector<Clip> made;
        for (int i = 0; i < kEmojiCount; ++i) {
            // Each emoji starts two semitones above the one before: index 0 plays 0, 4, 7 and
            // index 2 plays 4, 8, 11.
            const Signal figure =
                AudioSynth::Arpeggio({i * 2, i * 2 + 4, i * 2 + 7}, 0.08, Waveform::Triangle, kPluck, 0.35f);
            made.push_back(AudioSynth::ToClip("emojiSound" + std::to_string(i), figure));
        }
        return made;
    }();
    return clips;
}

}  // namespace LudoClassic
