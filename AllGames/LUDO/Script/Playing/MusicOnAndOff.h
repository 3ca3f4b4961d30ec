#pragma once
// The settings panel's toggle of the background music ("isMusic").
//
// Main thread only.

#include "LUDO/Script/Playing/SettingToggle.h"

namespace LudoClassic {

class MusicOnAndOff : public SettingToggle {
public:
    Sprite musicOn;
    Sprite musicOff;

    void MusicOn();
    void MusicOff();

protected:
    Labels Describe() const override;
    void TurnOn() override { MusicOn(); }
    void TurnOff() override { MusicOff(); }
    void StoredFirstTime() override;
};

}  // namespace LudoClassic
