// Audio sources on the null device (what was played) and on SDL2_mixer with
// the dummy driver (channels really play and stop).
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/sdl/SdlMixerAudio.h"
#include "engine/sdl/SdlSystem.h"

namespace engine::audio {
namespace {

std::shared_ptr<AudioClip> Beep(const char* name, double seconds = 0.2) {
    return AudioSynth::ToClip(name, AudioSynth::Tone(660.0, seconds, Waveform::Sine, {}));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { AudioSource::SetDevice(&device_); }
    ~AudioSourceTest() override { AudioSource::SetDevice(nullptr); }

    AudioSource& MakeSource() { return runtime_.CreateObject("Speaker").AddComponent<AudioSource>(); }

    NullAudioDevice device_;
    Runtime runtime_;
};

TEST_F(AudioSourceTest, PlayOnStartLoopMuteAndStop) {
    AudioSource& music = MakeSource();
    music.SetClip(Beep("music"));
    music.SetLoop(true);
    music.SetPlayOnStart(true);
    music.SetVolume(0.8f);
    runtime_.Step();
    ASSERT_EQ(device_.Played().size(), 1u);
    EXPECT_TRUE(device_.Played()[0].loop);
    EXPECT_FLOAT_EQ(device_.Played()[0].volume, 0.8f);
    EXPECT_TRUE(music.IsPlaying());

    music.SetMute(true);
    EXPECT_FLOAT_EQ(device_.VolumeOf(0), 0.0f);
    music.SetMute(false);
    EXPECT_FLOAT_EQ(device_.VolumeOf(0), 0.8f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndDisablingStopsTheMainSound) {
    AudioSource& sfx = MakeSource();
    sfx.SetClip(Beep("turn", 5.0));
    runtime_.Step();
    sfx.Play();
    sfx.PlayOneShot(Beep("dice"), 0.5f);
    sfx.PlayOneShot(Beep("dice"), 0.5f);
    EXPECT_EQ(device_.Played().size(), 3u);
    EXPECT_FLOAT_EQ(device_.Played()[1].volume, 0.5f);
    sfx.Object().SetActive(false);
    EXPECT_FALSE(sfx.IsPlaying());
    sfx.Play();  // an inactive source stays silent
    EXPECT_EQ(device_.Played().size(), 3u);
}

TEST(SdlMixerAudio, PlaysSynthesisedClipsOnChannelsWithTheDummyDriver) {
    sdl::SdlSystem system;
    sdl::SdlMixerAudio mixer;
    const auto clip = Beep("long", 3.0);
    const VoiceId first = mixer.Play(clip, false, 1.0f);
    ASSERT_NE(first, kNoVoice);
    EXPECT_TRUE(mixer.IsPlaying(first));
    mixer.Stop(first);
    EXPECT_FALSE(mixer.IsPlaying(first));
    // The channel is free again; an old id must not stop the new sound on it.
    const VoiceId second = mixer.Play(clip, true, 1.0f);
    ASSERT_NE(second, kNoVoice);
    mixer.Stop(first);
    EXPECT_TRUE(mixer.IsPlaying(second));
    // A file that is not audio plays nothing and reports so.
    EXPECT_EQ(mixer.Play(AudioClip::FromFile("junk", {1, 2, 3, 4}), false, 1.0f), kNoVoice);
}

}  // namespace
}  // namespace engine::audio
