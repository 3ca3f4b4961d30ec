// The Ludo sound player: each effect, the music and the vibration obey their
// stored setting, read exactly as "On" / "Off", and what was played is what
// the audio device heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "LUDO/Script/Managers/SoundManager.h"
#include "Scripts/MGPGameManager.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/HeadlessDeviceServices.h"

namespace LudoClassic {
namespace {

// Runs a real SoundManager in a virtual-clock runtime against a recording audio device and
// headless device services. Each test calls Start to store settings and build the scene, then
// compares what the device or services recorded with what the setting allows.
class SoundManagerTest : public ::testing::Test {
protected:
    // The device, services and launcher are process-wide pointers, so they are set before any
    // scene exists. A settings file left by an earlier run is removed before the runtime is
    // pointed at that path, or its values could leak into the test.
    SoundManagerTest() {
        engine::audio::AudioSource::SetDevice(&device_);
        engine::platform::DeviceServices::SetCurrent(&services_);
        MGPSDK::MGPGameManager::instance = &launcher_;
        std::filesystem::remove(file_);
        runtime_.SetSettingsFile(file_);
    }
    ~SoundManagerTest() override {
        // The empty scene is loaded before the global pointers are cleared, so that the sound
        // scene does not outlive what its sources and player reach through them.
        runtime_.LoadScene("Empty");
        engine::audio::AudioSource::SetDevice(nullptr);
        engine::platform::DeviceServices::SetCurrent(nullptr);
        MGPSDK::MGPGameManager::instance = nullptr;
        std::filesystem::remove(file_);
    }

    // Stores the three settings (nullopt leaves a key missing), then builds the scene's sound player.
    SoundManager& Start(std::optional<std::string> sound, std::optional<std::string> music,
                        std::optional<std::string> vibrate) {
        // Settings must be stored before the scene loads, because the player reads `isMusic` as
        // soon as it starts. A missing value deletes its key, since tests call Start repeatedly on
        // one runtime and the previous round's text would otherwise remain.
        auto& settings = runtime_.GetSettings();
        const std::pair<std::string_view, std::optional<std::string>> values[] = {
            {SoundManager::kSoundKey, sound}, {SoundManager::kMusicKey, music}, {SoundManager::kVibrateKey, vibrate}};
        for (const auto& [key, value] : values) {
            if (value)
                settings.SetString(key, *value);
            else
                settings.DeleteKey(key);
        }
        runtime_.RegisterScene("Empty", [](engine::Scene&) {});
        runtime_.RegisterScene("Sound", [](engine::Scene& scene) { SoundManager::AddTo(scene.CreateObject("Sound")); });
        runtime_.LoadScene("Sound");
        // The step lets the component start, so any music play is already recorded when Start
        // returns.
        runtime_.Step();
        return *SoundManager::instance;
    }

    // Counts over the whole recording, which grows across rounds, so callers subtract a count
    // taken beforehand.
    int PlaysOf(const std::string& clip) const {
        return static_cast<int>(std::count_if(device_.Played().begin(), device_.Played().end(),
                                              [&](const auto& record) { return record.clipName == clip; }));
    }

    engine::audio::NullAudioDevice device_;
    engine::platform::HeadlessDeviceServices services_;
    MGPSDK::MGPGameManager launcher_{MGPSDK::MGPGameManager::Platform{}};
    std::filesystem::path file_ = std::filesystem::temp_directory_path() / "ludo-sound-manager-test.settings";
    // Declared last and therefore destroyed first, while the device, services and launcher above
    // still exist.
    engine::Runtime runtime_{engine::ClockMode::Virtual};
};

struct SettingCase {
    const char* name;
    std::optional<std::string> stored;
    bool on;
};

// Only the first row counts as on; the others cover the explicit off text, wrong case, an absent
// key and unrelated text.
const SettingCase kSettingCases[] = {
    {"On", "On", true},
    {"Off", "Off", false},
    {"lowercase on", "on", false},
    {"missing", std::nullopt, false},
    {"other text", "true", false},
};

TEST_F(SoundManagerTest, EffectsFollowIsSound) {
    for (const SettingCase& c : kSettingCases) {
        SCOPED_TRACE(c.name);
        SoundManager& sound = Start(c.stored, "Off", "Off");
        // Taken after Start, so only the four calls below are counted.
        const int before = static_cast<int>(device_.Played().size());
        sound.SoundPlay(sound.trunAudio);
        sound.SoundPlay(sound.diceAnimationAudio);
        sound.TokenKill(sound.killAudio);
        sound.EmojiSoundPlay(sound.emojiSoundClip, 3);
        // Four plays when on: two through SoundPlay, one kill and one emoji. When off, each call
        // returns before Play, giving 0.
        const int expected = c.on ? 4 : 0;
        EXPECT_EQ(static_cast<int>(device_.Played().size()) - before, expected);
        EXPECT_EQ(sound.soundAudioSource->IsPlaying(), c.on);
        EXPECT_EQ(sound.tokenKillAudioSource->IsPlaying(), c.on);
        EXPECT_EQ(sound.emojiSoundAudio->IsPlaying(), c.on);
        if (c.on) {
            // Both SoundPlay calls used the same source, so it holds the second clip. The emoji
            // call came last, and number 3 selects the clip at index 3.
            EXPECT_EQ(sound.soundAudioSource->Clip()->Name(), "diceAnimationAudio");
            EXPECT_EQ(device_.Played().back().clipName, "emojiSound3");
        }
    }
}

TEST_F(SoundManagerTest, TimerWarningIgnoresIsSoundAndLoopsUntilStopped) {
    for (const SettingCase& c : kSettingCases) {
        SCOPED_TRACE(c.name);
        SoundManager& sound = Start(c.stored, "Off", "Off");
        sound.TimeSound(sound.timerAudio);
        ASSERT_FALSE(device_.Played().empty());
        EXPECT_EQ(device_.Played().back().clipName, "timerAudio");
        EXPECT_TRUE(device_.Played().back().loop);
        // Advancing by 5.0 outlasts a single pass of the clip, whose length the last test keeps
        // below 3.0, so it can still be playing only because it loops.
        device_.Advance(5.0);
        EXPECT_TRUE(sound.timeAudioSource->IsPlaying());
        sound.TimeSoundStop(sound.timerAudio);
        EXPECT_FALSE(sound.timeAudioSource->IsPlaying());
        EXPECT_FALSE(sound.timeAudioSource->Loop());
    }
}

// Effects stay on and music off in each round, so a change in the count can come only from
// `isVibrate`.
TEST_F(SoundManagerTest, VibrationFollowsIsVibrate) {
    for (const SettingCase& c : kSettingCases) {
        SCOPED_TRACE(c.name);
        SoundManager& sound = Start("On", "Off", c.stored);
        const int before = services_.VibrationCount();
        sound.Vibration();
        EXPECT_EQ(services_.VibrationCount() - before, c.on ? 1 : 0);
    }
}

// Ten rounds, two tutorial states by five settings, of which only "On" without the tutorial
// expects a play.
TEST_F(SoundManagerTest, MusicStartsWithTheSceneOnlyWhenOnAndNoTutorial) {
    for (const bool tutorial : {false, true}) {
        for (const SettingCase& c : kSettingCases) {
            SCOPED_TRACE(std::string(c.name) + (tutorial ? " in the tutorial" : ""));
            // Must be set before Start, because the tutorial flag is read when the music is about
            // to begin.
            launcher_.sdkConfig.data.lobbyData.IsFTUE = tutorial;
            const int before = PlaysOf("ludoMusic");
            SoundManager& sound = Start("On", c.stored, "On");
            const bool expected = c.on && !tutorial;
            EXPECT_EQ(PlaysOf("ludoMusic") - before, expected ? 1 : 0);
            EXPECT_EQ(sound.musicAudioSource->IsPlaying(), expected);
            if (expected) {
                EXPECT_TRUE(device_.Played().back().loop);
            }
        }
    }
}

TEST_F(SoundManagerTest, EmojiSoundsStopWhenSwitchedOffAndIgnoreUnknownNumbers) {
    SoundManager& sound = Start("On", "Off", "Off");
    sound.EmojiSoundPlay(sound.emojiSoundClip, 1);
    EXPECT_TRUE(sound.emojiSoundAudio->IsPlaying());
    // With the effects setting still on, the next call reaches the branch that stops the source,
    // ending the sound begun above.
    sound.emojiSound = 0;
    sound.EmojiSoundPlay(sound.emojiSoundClip, 2);
    EXPECT_FALSE(sound.emojiSoundAudio->IsPlaying());
    sound.emojiSound = 1;
    const auto before = device_.Played().size();
    // The numbers just outside both ends of the list: with eight clips, -1 and 8. Both return
    // before Play, so the recording must not grow.
    for (const int number : {-1, static_cast<int>(sound.emojiSoundClip.size())})
        sound.EmojiSoundPlay(sound.emojiSoundClip, number);
    EXPECT_EQ(device_.Played().size(), before);
}

TEST_F(SoundManagerTest, EveryClipIsMadeAndAudible) {
    SoundManager& sound = Start("On", "On", "On");
    for (const auto* clip :
         {&sound.tokenMoveAudio, &sound.trunAudio, &sound.timerAudio, &sound.killAudio, &sound.winAudio,
          &sound.loseAudio, &sound.tokenEnterHomeAudio, &sound.tokenEnterSafeZoneAudio, &sound.diceAnimationAudio}) {
        // Asserted rather than expected, because the lines below dereference the clip.
        ASSERT_NE(*clip, nullptr);
        SCOPED_TRACE((*clip)->Name());
        EXPECT_GT((*clip)->Length(), 0.02);
        EXPECT_LT((*clip)->Length(), 3.0);
        const auto& samples = (*clip)->Samples();
        // Compares magnitudes, so a negative peak counts too: of -4000 and 2500 it picks -4000,
        // which passes the 3000 threshold.
        const auto loudest =
            std::max_element(samples.begin(), samples.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 3000);
    }
    // Music is checked apart from the effects because its minimum length exceeds their maximum.
    EXPECT_GE(sound.musicAudioSource->Clip()->Length(), 6.0);
    EXPECT_EQ(static_cast<int>(sound.emojiSoundClip.size()), 8);
}

}  // namespace
}  // namespace LudoClassic
