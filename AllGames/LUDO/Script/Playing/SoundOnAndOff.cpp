/*
 * Ties the shared toggle to the sound effects source: each state is shown and stored first, then
 * the source is muted or unmuted to match.
 */
#include "LUDO/Script/Playing/SoundOnAndOff.h"

#include "LUDO/Script/Managers/SoundManager.h"

namespace LudoClassic {

SettingToggle::Labels SoundOnAndOff::Describe() const { return {SoundManager::kSoundKey, "Sound_On", "Sound_Off"}; }

void SoundOnAndOff::SoundOn() {
    ShowAndStore(true, soundOn);
    Mute(&SoundManager::soundAudioSource, false);
}

void SoundOnAndOff::SoundOff() {
    ShowAndStore(false, soundOff);
    Mute(&SoundManager::soundAudioSource, true);
}

}  // namespace LudoClassic
