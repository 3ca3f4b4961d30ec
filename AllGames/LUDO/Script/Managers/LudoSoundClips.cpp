#include "LUDO/Script/Managers/LudoSoundClips.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/AudioSynth.h"

namespace LudoClassic {

namespace {

using engine::audio::AudioSynth;
using engine::audio::Envelope;
using engine::audio::Signal;
using engine::audio::Waveform;

// A plucked note: quick attack, no sustain, so that notes in a row stay apart.
constexpr Envelope kPluck{0.004, 0.12, 0.0, 0.05};
// A held note for chords and the music's pad.
constexpr Envelope kPad{0.08, 0.2, 0.6, 0.3};
// A click: a few milliseconds of sound.
constexpr Envelope kClick{0.001, 0.02, 0.0, 0.01};

// Equal-tempered pitch of a note `semitones` away from A4.
double Note(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

// Notes one after another, each `step` seconds long.
Signal Arpeggio(std::initializer_list<int> notes, double step, Waveform wave, float volume) {
    std::vector<Signal> parts;
    for (int note : notes)
        parts.push_back(AudioSynth::Tone(Note(note), step, wave, kPluck, volume));
    return AudioSynth::Join(parts);
}

Signal Chord(std::initializer_list<int> notes, double seconds, Waveform wave, float volume) {
    std::vector<Signal> parts;
    for (int note : notes)
        parts.push_back(AudioSynth::Tone(Note(note), seconds, wave, kPad, volume));
    return AudioSynth::Mix(parts);
}

LudoSoundClips::Clip MakeMusic() {
    // Four bars of I-vi-IV-V under a slow pluck: long enough not to tire on a loop.
    constexpr double kBar = 2.0;
    constexpr std::array<std::array<int, 3>, 4> kChords = {{{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}}};
    std::vector<Signal> bars;
    for (const auto& chord : kChords) {
        const Signal pad = Chord({chord[0] - 12, chord[1] - 12, chord[2] - 12}, kBar, Waveform::Sine, 0.08f);
        const Signal tune =
            Arpeggio({chord[0], chord[1], chord[2], chord[1], chord[0] + 12, chord[2], chord[1], chord[2]}, kBar / 8,
                     Waveform::Triangle, 0.07f);
        const std::array<Signal, 2> layers = {pad, tune};
        bars.push_back(AudioSynth::Mix(layers));
    }
    return AudioSynth::ToClip("ludoMusic", AudioSynth::Join(bars));
}

LudoSoundClips::Clip MakeDiceRoll() {
    // Dice rattling in a cup: bursts of noise, each with a small knock.
    std::vector<Signal> hits;
    for (unsigned i = 0; i < 7; ++i) {
        const Signal knock =
            AudioSynth::Tone(Note(-5 + static_cast<int>(i % 3) * 2), 0.03, Waveform::Square, kClick, 0.12f);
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

LudoSoundClips::Clip LudoSoundClips::TokenMove() {
    static const Clip clip =
        AudioSynth::ToClip("tokenMoveAudio", AudioSynth::Sweep(Note(3), Note(10), 0.08, Waveform::Sine, kPluck, 0.45f));
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::Turn() {
    static const Clip clip = AudioSynth::ToClip("trunAudio", Arpeggio({7, 14}, 0.11, Waveform::Triangle, 0.45f));
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::Timer() {
    // One tick and its pause make a half-second loop, a clock that urges.
    static const Clip clip = [] {
        const std::array<Signal, 2> parts = {AudioSynth::Tone(Note(15), 0.05, Waveform::Square, kClick, 0.25f),
                                             AudioSynth::Silence(0.45)};
        return AudioSynth::ToClip("timerAudio", AudioSynth::Join(parts));
    }();
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::Kill() {
    static const Clip clip = [] {
        const std::array<Signal, 2> parts = {
            AudioSynth::Sweep(Note(0), Note(-24), 0.35, Waveform::Sawtooth, kPad, 0.3f),
            AudioSynth::Noise(0.2, kPluck, 0.25f, 7)};
        return AudioSynth::ToClip("killAudio", AudioSynth::Mix(parts));
    }();
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::Win() {
    static const Clip clip = [] {
        const std::array<Signal, 2> parts = {Arpeggio({3, 7, 10, 15}, 0.12, Waveform::Triangle, 0.4f),
                                             Chord({3, 7, 10, 15}, 0.8, Waveform::Sine, 0.15f)};
        return AudioSynth::ToClip("winAudio", AudioSynth::Join(parts));
    }();
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::Lose() {
    static const Clip clip = AudioSynth::ToClip("loseAudio", Arpeggio({7, 6, 5, 2}, 0.22, Waveform::Triangle, 0.35f));
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::TokenEnterHome() {
    static const Clip clip =
        AudioSynth::ToClip("tokenEnterHomeAudio", Arpeggio({10, 14, 17, 22}, 0.07, Waveform::Sine, 0.45f));
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::TokenEnterSafeZone() {
    static const Clip clip =
        AudioSynth::ToClip("tokenEnterSafeZoneAudio", Chord({12, 16, 19}, 0.3, Waveform::Sine, 0.2f));
    return clip;
}

LudoSoundClips::Clip LudoSoundClips::DiceRoll() {
    static const Clip clip = MakeDiceRoll();
    return clip;
}

const std::vector<LudoSoundClips::Clip>& LudoSoundClips::Emoji() {
    // One little figure per emoji, each on its own pitch so that they tell apart.
    static const std::vector<Clip> clips = [] {
        std::vector<Clip> made;
        for (int i = 0; i < kEmojiCount; ++i) {
            const Signal figure = Arpeggio({i * 2, i * 2 + 4, i * 2 + 7}, 0.08, Waveform::Triangle, 0.35f);
            made.push_back(AudioSynth::ToClip("emojiSound" + std::to_string(i), figure));
        }
        return made;
    }();
    return clips;
}

}  // namespace LudoClassic
