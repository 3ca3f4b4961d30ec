#pragma once
// The settings panel's toggle of the vibration on the player's turn ("isVibrate").
//
// Main thread only.

#include "LUDO/Script/Playing/SettingToggle.h"

namespace LudoClassic {

class VibrateOnAndOff : public SettingToggle {
public:
    Sprite vibrateOn;
    Sprite vibrateOff;

    void VibrateOn();
    void VibrateOff();

protected:
    Labels Describe() const override;
    void TurnOn() override { VibrateOn(); }
    void TurnOff() override { VibrateOff(); }
};

}  // namespace LudoClassic
