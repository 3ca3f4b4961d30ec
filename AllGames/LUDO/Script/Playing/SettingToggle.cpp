/*
 * Drives a stored on/off setting through hooks supplied by the derived toggle. Start-up, a
 * language change and a click all end in TurnOn or TurnOff, which are expected to call
 * ShowAndStore, so picture, label and stored value change together. CustomStart must run for the
 * toggle to follow language changes.
 */
#include "LUDO/Script/Playing/SettingToggle.h"

#include <string>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/SoundManager.h"
#include "engine/Runtime.h"
#include "engine/StoredSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

// The callback captures this object, so it must be removed before the object goes. An id of 0
// means none was added.
SettingToggle::~SettingToggle() {
    if (languageCallback_ != 0)
        LanguageHandler::forceDynamicTextStrAct.Remove(languageCallback_);
}

void SettingToggle::CustomStart() {
    // A language change relabels the toggle for as long as it exists.
    if (languageCallback_ == 0)
        languageCallback_ = LanguageHandler::forceDynamicTextStrAct.Add([this] { Initialize(); });
    Initialize();
}

void SettingToggle::Initialize() {
    // Deferred by one frame, on real time, so that the language handler and
    // the sound player have finished their own start-up.
    CallAfter(
        kInitializeCall, 0.0,
        [this] {
            const auto& settings = GetRuntime().GetSettings();
            const std::string_view key = Describe().settingKey;
            // A missing key is told apart from a stored "Off" here. TurnOn comes before
            // StoredFirstTime so that the hook finds the value already written.
            if (!settings.HasKey(key)) {
                TurnOn();
                StoredFirstTime();
            } else if (IsStoredOn()) {
                TurnOn();
            } else {
                TurnOff();
            }
        },
        engine::TimeKind::Real);
}

bool SettingToggle::IsStoredOn() const {
    return GetRuntime().GetSettings().GetString(Describe().settingKey) == SoundManager::kOn;
}

void SettingToggle::ClickOnToggle() {
    // Decides by the stored value, not by showsOn_, which stays false until the deferred
    // Initialize has run.
    if (IsStoredOn()) {
        TurnOff();
    } else {
        TurnOn();
    }
}

void SettingToggle::ShowAndStore(bool on, const Sprite& icon) {
    // Must be set before Relabel, which picks the label from it.
    showsOn_ = on;
    if (iconImage != nullptr)
        iconImage->SetPicture(icon);
    if (toggleImage != nullptr)
        toggleImage->SetPicture(on ? onToggle : offToggle);
    Relabel();
    GetRuntime().GetSettings().SetString(Describe().settingKey, on ? SoundManager::kOn : SoundManager::kOff);
}

// Takes a pointer to a SoundManager member, so the source is looked up at the moment of the call;
// without a player or source nothing happens.
void SettingToggle::Mute(engine::audio::AudioSource* SoundManager::*source, bool mute) {
    SoundManager* sound = SoundManager::instance;
    if (sound != nullptr && sound->*source != nullptr)
        (sound->*source)->SetMute(mute);
}

void SettingToggle::Relabel() {
    if (lblText == nullptr)
        return;
    const Labels labels = Describe();
    lblText->SetText(LanguageHandler::GetDynamicTextString(showsOn_ ? labels.onKey : labels.offKey));
}

}  // namespace LudoClassic
