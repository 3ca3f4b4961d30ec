// The settings panel's three toggles on the built scene: what they show and
// store one frame after the scene starts, what a press does, that the sound
// player obeys what they stored, and that a language change relabels them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "Common/tests/ShippedTables.h"
#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "LUDO/Script/Playing/MusicOnAndOff.h"
#include "LUDO/Script/Playing/SoundOnAndOff.h"
#include "LUDO/Script/Playing/VibrateOnAndOff.h"
#include "LudoSceneFixture.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/HeadlessDeviceServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

// The scene with the three settings stored as given (nullopt: missing).
class Toggles {
public:
    // Builds the scene with the settings already in place: the callback writes or deletes the
    // three keys before the run below lets the toggles read them. Deleting matters for nullopt,
    // because a missing key and a stored text are different cases.
    explicit Toggles(std::optional<std::string> stored)
        : devices_(*this), scene_("NUMBER", [stored](LudoSceneParts& parts) {
              LanguageHandler::currentLanguage.clear();
              parts.languageHandler->languageTextAssets = {GameCommon::testing::ShippedTable("ludo", "FR"),
                                                           GameCommon::testing::ShippedTable("ludo", "EN")};
              auto& settings = parts.managers->GetRuntime().GetSettings();
              for (const std::string_view key :
                   {SoundManager::kSoundKey, SoundManager::kMusicKey, SoundManager::kVibrateKey}) {
                  if (stored)
                      settings.SetString(key, *stored);
                  else
                      settings.DeleteKey(key);
              }
          }) {
        // Lets the scene start and pass its first frames, so that tests read what the toggles
        // settled on.
        scene_.Runtime().Run(0.1);
    }
    // This body runs before any member is destroyed, so the static pointers are cleared while the
    // two devices still exist, and no later test can reach a device that is gone.
    ~Toggles() {
        LanguageHandler::currentLanguage.clear();
        engine::audio::AudioSource::SetDevice(nullptr);
        engine::platform::DeviceServices::SetCurrent(nullptr);
    }

    template <class T>
    T& Get() {
        // Takes the first match, so the scene must hold at least one T: front() on an empty result
        // is undefined.
        return *scene_.Runtime().FindComponents<T>(true).front();
    }
    // The fallback text tells a key that is absent from one that holds an empty text.
    std::string Stored(std::string_view key) { return scene_.Runtime().GetSettings().GetString(key, "(missing)"); }
    engine::Runtime& Runtime() { return scene_.Runtime(); }
    SoundManager& Sound() { return *SoundManager::instance; }
    // Counts by clip name over everything the device has recorded since it was made, so a second
    // play raises the result from 1 to 2. Clips that share a name are counted together.
    int Plays(const std::shared_ptr<engine::audio::AudioClip>& clip) const {
        return static_cast<int>(std::count_if(device_.Played().begin(), device_.Played().end(),
                                              [&](const auto& record) { return record.clipName == clip->Name(); }));
    }
    int Vibrations() const { return services_.VibrationCount(); }

private:
    // Installed before the scene is built, so that its sources and device calls land here.
    struct Devices {
        explicit Devices(Toggles& t) {
            engine::audio::AudioSource::SetDevice(&t.device_);
            engine::platform::DeviceServices::SetCurrent(&t.services_);
        }
    };
    // Keep this order of members. They are built from top to bottom, so the devices exist when
    // devices_ installs them, and both are installed when scene_ is built. They are destroyed in
    // reverse, so the scene goes before the devices it uses.
    engine::audio::NullAudioDevice device_;
    engine::platform::HeadlessDeviceServices services_;
    Devices devices_;
    LudoSceneFixture scene_;
};

// A stored text, or nullopt for a missing key, and the state that all three toggles must take from
// it.
struct StartCase {
    std::string name;
    std::optional<std::string> stored;
    bool on;
};

class ToggleStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ToggleStart, OneFrameAfterTheStartEachToggleShowsAndStoresItsState) {
    const StartCase& c = GetParam();
    Toggles scene(c.stored);
    const char* stored = c.on ? "On" : "Off";
    // Puts the three toggles side by side, so that one loop can check them all; the icons are
    // fields of the derived types and must be picked here.
    struct Row {
        SettingToggle* toggle;
        std::string_view key;
        std::string label;
        std::shared_ptr<engine::render::Picture> icon;
    };
    auto& music = scene.Get<MusicOnAndOff>();
    auto& sound = scene.Get<SoundOnAndOff>();
    auto& vibrate = scene.Get<VibrateOnAndOff>();
    const std::string state = c.on ? "_On" : "_Off";
    const Row rows[] = {
        {&music, SoundManager::kMusicKey, "Music" + state, c.on ? music.musicOn : music.musicOff},
        {&sound, SoundManager::kSoundKey, "Sound" + state, c.on ? sound.soundOn : sound.soundOff},
        {&vibrate, SoundManager::kVibrateKey, "Vibrate" + state, c.on ? vibrate.vibrateOn : vibrate.vibrateOff},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // The start also rewrites the setting: a missing key ends up as "On", while "on" and "yes"
        // end up as "Off".
        EXPECT_EQ(scene.Stored(row.key), stored);
        EXPECT_EQ(row.toggle->ShowsOn(), c.on);
        EXPECT_EQ(row.toggle->toggleImage->GetPicture(), c.on ? row.toggle->onToggle : row.toggle->offToggle);
        EXPECT_EQ(row.toggle->iconImage->GetPicture(), row.icon);
        // The label is a key into the language table, such as "Music_On", and not the shown text
        // itself.
        EXPECT_EQ(row.toggle->lblText->GetText(), LanguageHandler::GetDynamicTextString(row.label));
        // The comparison above would also hold if both sides were empty, so an empty text is ruled
        // out here.
        EXPECT_FALSE(row.toggle->lblText->GetText().empty());
    }
    // Off means muted, hence the negation. Vibration has no audio source to check.
    EXPECT_EQ(scene.Sound().musicAudioSource->Mute(), !c.on);
    EXPECT_EQ(scene.Sound().soundAudioSource->Mute(), !c.on);
}

// Only a missing key or exactly "On" counts as on; the comparison is case-sensitive, so "on" is
// off.
INSTANTIATE_TEST_SUITE_P(Stored, ToggleStart,
                         ::testing::Values(StartCase{"FirstRun", std::nullopt, true}, StartCase{"On", "On", true},
                                           StartCase{"Off", "Off", false}, StartCase{"LowerCase", "on", false},
                                           StartCase{"Other", "yes", false}),
                         [](const auto& info) { return info.param.name; });

TEST(SettingToggles, TheFirstRunOfADeviceHasMusic) {
    Toggles scene(std::nullopt);
    EXPECT_TRUE(scene.Sound().musicAudioSource->IsPlaying());
}

// Off mutes the music source but does not stop it. IsPlaying therefore stays true throughout, and
// only the mute flag and the stored text change with each press.
TEST(SettingToggles, MutingTheMusicKeepsItPlayingAndUnmutingResumesIt) {
    Toggles scene("On");
    auto& music = scene.Get<MusicOnAndOff>();
    ASSERT_TRUE(scene.Sound().musicAudioSource->IsPlaying());
    music.ClickOnToggle();
    EXPECT_EQ(scene.Stored(SoundManager::kMusicKey), "Off");
    EXPECT_TRUE(scene.Sound().musicAudioSource->Mute());
    EXPECT_TRUE(scene.Sound().musicAudioSource->IsPlaying());
    music.ClickOnToggle();
    EXPECT_EQ(scene.Stored(SoundManager::kMusicKey), "On");
    EXPECT_FALSE(scene.Sound().musicAudioSource->Mute());
    EXPECT_TRUE(scene.Sound().musicAudioSource->IsPlaying());
}

// One setting seen through three functions: which toggle to press, how to ask the player for the
// effect, and how often it was heard. They take the scene or its sound player as an argument,
// because the scene exists only inside the test body.
struct ObeyCase {
    std::string name;
    std::function<SettingToggle&(Toggles&)> toggle;
    std::function<void(SoundManager&)> play;
    std::function<int(Toggles&)> heard;
};

class SoundPlayerObeys : public ::testing::TestWithParam<ObeyCase> {};

TEST_P(SoundPlayerObeys, WhatTheToggleStored) {
    const ObeyCase& c = GetParam();
    Toggles scene("On");
    c.play(scene.Sound());
    const int whileOn = c.heard(scene);
    // Exactly 1 also shows that the start of the scene did not play this clip or vibrate by
    // itself.
    EXPECT_EQ(whileOn, 1);
    c.toggle(scene).ClickOnToggle();
    c.play(scene.Sound());
    // The count is a running total, so silence shows as an unchanged number: the three readings
    // are 1, 1 and 2.
    EXPECT_EQ(c.heard(scene), whileOn) << "nothing more once off";
    c.toggle(scene).ClickOnToggle();
    c.play(scene.Sound());
    EXPECT_EQ(c.heard(scene), whileOn + 1) << "heard again once on";
}

// The toggle lambdas spell out their reference return type. Without it they would return a
// component by value instead of the one in the scene.
INSTANTIATE_TEST_SUITE_P(
    Settings, SoundPlayerObeys,
    ::testing::Values(ObeyCase{"Sound", [](Toggles& t) -> SettingToggle& { return t.Get<SoundOnAndOff>(); },
                               [](SoundManager& s) { s.SoundPlay(s.trunAudio); },
                               [](Toggles& t) { return t.Plays(t.Sound().trunAudio); }},
                      ObeyCase{"Vibrate", [](Toggles& t) -> SettingToggle& { return t.Get<VibrateOnAndOff>(); },
                               [](SoundManager& s) { s.Vibration(); }, [](Toggles& t) { return t.Vibrations(); }}),
    [](const auto& info) { return info.param.name; });

TEST(SettingToggles, ALanguageChangeRelabelsWithoutChangingTheState) {
    Toggles scene("On");
    auto& sound = scene.Get<SoundOnAndOff>();
    // The sound is switched off first, so that a relabel that fell back to the starting state
    // would be noticed.
    sound.ClickOnToggle();
    auto& language = *LanguageHandler::instance;
    // Picks whichever language the scene did not start in, so the switch is a real change: EN
    // gives FR, anything else gives EN.
    const Langauge other = language.selectLanguage == Langauge::EN ? Langauge::FR : Langauge::EN;
    const std::string before = sound.lblText->GetText();
    language.SelectLanguage(LanguageHandler::LanguageName(other));
    scene.Runtime().Run(0.1);
    // The text must have changed and must also be the new language's text for the same "Sound_Off"
    // key.
    EXPECT_NE(sound.lblText->GetText(), before);
    EXPECT_EQ(sound.lblText->GetText(), LanguageHandler::GetDynamicTextString("Sound_Off"));
    EXPECT_FALSE(sound.ShowsOn());
    EXPECT_EQ(scene.Stored(SoundManager::kSoundKey), "Off");
    // The music toggle was never pressed, so it must still be on.
    EXPECT_TRUE(scene.Get<MusicOnAndOff>().ShowsOn());
}

}  // namespace
}  // namespace LudoClassic::testing
