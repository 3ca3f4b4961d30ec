#pragma once
// The settings panel's toggle of the sound effects ("isSound").
//
// Main thread only.

#include "LUDO/Script/Playing/SettingToggle.h"

namespace LudoClassic {

class SoundOnAndOff : public SettingToggle {
public:
    Sprite soundOn;
    Sprite soundOff;

    void SoundOn();
    void SoundOff();

protected:
    Labels Describe() const override;
    void TurnOn() override { SoundOn(); }
    void TurnOff() override { SoundOff(); }
};

}  // namespace LudoClassic
