#include "LUDO/Script/Playing/VibrateOnAndOff.h"

#include "LUDO/Script/Managers/SoundManager.h"

namespace LudoClassic {

SettingToggle::Labels VibrateOnAndOff::Describe() const {
    return {SoundManager::kVibrateKey, "Vibrate_On", "Vibrate_Off"};
}

// The sound player reads the stored value at each turn; nothing else to switch.
void VibrateOnAndOff::VibrateOn() { ShowAndStore(true, vibrateOn); }

void VibrateOnAndOff::VibrateOff() { ShowAndStore(false, vibrateOff); }

}  // namespace LudoClassic
