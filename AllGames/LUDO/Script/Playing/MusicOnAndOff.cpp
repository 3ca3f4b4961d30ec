#include "LUDO/Script/Playing/MusicOnAndOff.h"

#include "LUDO/Script/Managers/SoundManager.h"
#include "engine/audio/AudioSource.h"

namespace LudoClassic {

SettingToggle::Labels MusicOnAndOff::Describe() const { return {SoundManager::kMusicKey, "Music_On", "Music_Off"}; }

void MusicOnAndOff::MusicOn() {
    ShowAndStore(true, musicOn);
    Mute(&SoundManager::musicAudioSource, false);
}

void MusicOnAndOff::MusicOff() {
    ShowAndStore(false, musicOff);
    Mute(&SoundManager::musicAudioSource, true);
}

// The sound player looked for the setting before it existed on a new device
// and left the music off; now that it reads "On" the first run has music too.
void MusicOnAndOff::StoredFirstTime() {
    SoundManager* sound = SoundManager::instance;
    if (sound != nullptr && sound->musicAudioSource != nullptr && !sound->musicAudioSource->IsPlaying())
        sound->MusicPlay();
}

}  // namespace LudoClassic
