/*
 * Checks synthesised signals by measurable traits such as length, peak and zero crossings, and the
 * null audio device by its record of plays. Pitch is measured through ZeroCrossingsUp, while
 * arpeggios, chords and mixes are compared with signals built from the same Tone and Noise calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine::audio {
namespace {

// Counts steps from below zero to zero or above, which a plain tone makes once per cycle. A signal
// that starts at 0 gets no count for its first sample.
int ZeroCrossingsUp(const Signal& signal) {
    int count = 0;
    for (std::size_t i = 1; i < signal.size(); ++i)
        count += signal[i - 1] < 0.0f && signal[i] >= 0.0f;
    return count;
}

TEST(AudioSynth, ToneHasItsPitchLengthAndEnvelope) {
    const Envelope envelope{0.01, 0.05, 0.6, 0.1};
    const Signal tone = AudioSynth::Tone(440.0, 0.5, Waveform::Sine, envelope, 0.8f);
    EXPECT_EQ(tone.size(), static_cast<std::size_t>(0.5 * AudioClip::kDefaultSampleRate));
    // 440 Hz for 0.5 s is 220 cycles; the tolerance allows for the cycles cut at either end.
    EXPECT_NEAR(ZeroCrossingsUp(tone), 220, 2);
    EXPECT_FLOAT_EQ(tone.front(), 0.0f);      // attack starts silent
    EXPECT_LT(std::abs(tone.back()), 0.01f);  // release ends silent
    const float peak = *std::max_element(tone.begin(), tone.end());
    EXPECT_NEAR(peak, 0.8f, 0.02f);
}

TEST(AudioSynth, SweepGlidesBetweenPitches) {
    const Signal sweep = AudioSynth::Sweep(200.0, 800.0, 1.0, Waveform::Sine, {0, 0, 1, 0}, 0.5f);
    const std::size_t half = sweep.size() / 2;
    const Signal first(sweep.begin(), sweep.begin() + static_cast<std::ptrdiff_t>(half));
    const Signal second(sweep.begin() + static_cast<std::ptrdiff_t>(half), sweep.end());
    // A linear glide averages 350 Hz in the first half and 650 Hz in the second, a ratio of about
    // 1.86; a glide by equal ratios gives 2. The bound of 1.5 accepts either.
    EXPECT_GT(ZeroCrossingsUp(second), ZeroCrossingsUp(first) * 1.5);
}

TEST(AudioSynth, MixJoinAndClipping) {
    const Signal a = AudioSynth::Tone(300.0, 0.1, Waveform::Square, {0, 0, 1, 0}, 0.9f);
    const Signal b = AudioSynth::Silence(0.2);
    const Signal parts[] = {a, a};
    const Signal loud = AudioSynth::Mix(parts);
    const Signal joined = AudioSynth::Join(std::initializer_list<Signal>{a, b});
    EXPECT_EQ(joined.size(), a.size() + b.size());
    const auto clip = AudioSynth::ToClip("loud", loud);
    EXPECT_EQ(clip->Samples()[10], 32767);  // 1.8 clipped, not wrapped round
    // Still 0.1 s: mixing overlays the two copies, where Join would have doubled the length.
    EXPECT_NEAR(clip->Length(), 0.1, 1e-3);
}

TEST(AudioSynth, NotesAreEqualTemperedFromA4) {
    EXPECT_DOUBLE_EQ(AudioSynth::Note(0), 440.0);
    EXPECT_DOUBLE_EQ(AudioSynth::Note(12), 880.0);
    EXPECT_DOUBLE_EQ(AudioSynth::Note(-12), 220.0);
    // Three semitones up: 440 * 2^(3/12) = 523.2511.
    EXPECT_NEAR(AudioSynth::Note(3), 523.2511, 1e-3);  // C5
}

TEST(AudioSynth, ArpeggioPlaysItsNotesInTurnAndAChordTogether) {
    const Envelope envelope{0.001, 0.01, 0.5, 0.01};
    const Signal low = AudioSynth::Tone(AudioSynth::Note(0), 0.1, Waveform::Triangle, envelope, 0.3f);
    const Signal high = AudioSynth::Tone(AudioSynth::Note(7), 0.1, Waveform::Triangle, envelope, 0.3f);

    const Signal arpeggio = AudioSynth::Arpeggio({0, 7}, 0.1, Waveform::Triangle, envelope, 0.3f);
    Signal inTurn = low;
    inTurn.insert(inTurn.end(), high.begin(), high.end());
    // Exact equality requires each note to start afresh like a separate Tone; carrying the phase
    // over from one note to the next would fail here.
    EXPECT_EQ(arpeggio, inTurn);

    const Signal chord = AudioSynth::Chord({0, 7}, 0.1, Waveform::Triangle, envelope, 0.3f);
    ASSERT_EQ(chord.size(), low.size());
    // A chord is the plain sum of its notes, not scaled down to their average. Every 97th sample
    // is compared.
    for (std::size_t i = 0; i < chord.size(); i += 97)
        EXPECT_FLOAT_EQ(chord[i], low[i] + high[i]) << "sample " << i;
}

TEST(AudioSynth, MixAndJoinTakeBracedListsAsTheyTakeSpans) {
    const Signal a = AudioSynth::Tone(300.0, 0.05, Waveform::Sine, {0, 0, 1, 0}, 0.4f);
    const Signal b = AudioSynth::Noise(0.08, {0, 0, 1, 0}, 0.2f, 9);
    const std::array<Signal, 2> parts = {a, b};
    EXPECT_EQ(AudioSynth::Mix({a, b}), AudioSynth::Mix(parts));
    EXPECT_EQ(AudioSynth::Join({a, b}), AudioSynth::Join(parts));
    // The parts differ in length, 0.05 s and 0.08 s, and the mix lasts as long as the longer one.
    EXPECT_EQ(AudioSynth::Mix({a, b}).size(), b.size());
}

TEST(NullAudioDevice, RemembersPlaysAndEndsShortClips) {
    NullAudioDevice device;
    const auto clip = AudioSynth::ToClip("click", AudioSynth::Silence(0.25));
    const VoiceId once = device.Play(clip, false, 0.5f);
    const VoiceId looped = device.Play(clip, true, 1.0f);
    // Time on this device is moved by hand: 0.3 s passes the end of the 0.25 s clip, which only
    // the looped voice outlasts.
    device.Advance(0.3);
    EXPECT_FALSE(device.IsPlaying(once));
    EXPECT_TRUE(device.IsPlaying(looped));
    device.Stop(looped);
    EXPECT_FALSE(device.IsPlaying(looped));
    // Voices that ended or were stopped stay in the record.
    ASSERT_EQ(device.Played().size(), 2u);
    EXPECT_EQ(device.Played()[0].clipName, "click");
    EXPECT_EQ(device.Play(nullptr, false, 1.0f), kNoVoice);
}

}  // namespace
}  // namespace engine::audio
