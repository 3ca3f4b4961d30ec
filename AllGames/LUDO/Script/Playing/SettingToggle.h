#pragma once
// The shape the three toggles of the settings panel share (sound effects,
// music, vibration): an icon, a label and a switch picture showing one stored
// setting, "On" or "Off". A missing key reads as "On" and is stored so one
// frame after every scene start; a language change relabels the toggle
// without changing it. Each toggle says which key and labels are its own and
// what its On and Off do besides (MusicOnAndOff, SoundOnAndOff,
// VibrateOnAndOff).
//
// Main thread only.

#include <memory>
#include <string_view>

#include "Common/CallbackList.h"
#include "LUDO/Script/Managers/IStartable.h"
#include "engine/Component.h"

namespace engine {
namespace render {
class Picture;
}
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace engine::audio {
class AudioSource;
}

namespace LudoClassic {

class SoundManager;

class SettingToggle : public engine::Component, public IStartable {
public:
    using Sprite = std::shared_ptr<engine::render::Picture>;
    static constexpr const char* kInitializeCall = "Initialize";

    Sprite onToggle;
    Sprite offToggle;
    engine::ui::Text* lblText = nullptr;
    engine::ui::Image* iconImage = nullptr;
    engine::ui::Image* toggleImage = nullptr;

    ~SettingToggle() override;

    void CustomStart() override;
    // One frame later, shows and stores the stored state.
    void Initialize();
    // The toggle's button: from "On" to off, from anything else to on.
    void ClickOnToggle();
    // Whether the stored value reads exactly "On".
    bool IsStoredOn() const;
    // Whether the toggle shows its on state.
    bool ShowsOn() const { return showsOn_; }

protected:
    struct Labels {
        std::string_view settingKey;
        std::string_view onKey;
        std::string_view offKey;
    };
    virtual Labels Describe() const = 0;
    virtual void TurnOn() = 0;
    virtual void TurnOff() = 0;
    // After the first On of a device that had no value stored yet.
    virtual void StoredFirstTime() {}

    // Shows a state with its icon and stores it.
    void ShowAndStore(bool on, const Sprite& icon);
    // Mutes or unmutes one of the sound player's sources, leaving it playing
    // or stopped as it was, so that unmuting resumes it where it is.
    static void Mute(engine::audio::AudioSource* SoundManager::*source, bool mute);

private:
    void Relabel();

    GameCommon::CallbackList<>::Id languageCallback_ = 0;
    bool showsOn_ = false;
};

}  // namespace LudoClassic
