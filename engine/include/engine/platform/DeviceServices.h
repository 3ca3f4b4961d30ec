#pragma once

#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine::platform {

enum class ScreenOrientation { Portrait, Landscape };

// What the module asks of the device it runs on. The app installs the desktop
// implementation at start-up; until then (and in logic tests) a headless one
// with the same behaviour in memory answers.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    static DeviceServices& Current();
    // Null puts the headless stand-in back.
    static void SetCurrent(DeviceServices* services);

    virtual void SetClipboardText(std::string_view text) = 0;
    virtual std::string ClipboardText() const = 0;
    // A short buzz with the platform's default pattern.
    virtual void Vibrate() = 0;
    // Whether the screen may dim and lock while the game runs.
    virtual void SetKeepAwake(bool keepAwake) = 0;
    virtual bool KeepAwake() const = 0;
    virtual render::PixelSize ScreenSize() const = 0;
    virtual ScreenOrientation Orientation() const = 0;
    virtual void SetOrientation(ScreenOrientation orientation) = 0;
    // Whether any network other than this machine itself can be reached.
    virtual bool IsNetworkReachable() const = 0;
    // The same text on every run on this device (made on first use, then stored).
    virtual std::string DeviceUniqueIdentifier() = 0;
    // Offers `text` to the system's share sheet. A desktop has none: the text
    // goes to the clipboard and a log line says so (without the text itself).
    virtual void ShareText(std::string_view text, std::string_view subject) = 0;
};

}  // namespace engine::platform
