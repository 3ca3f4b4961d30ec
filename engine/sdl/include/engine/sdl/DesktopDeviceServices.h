#pragma once

#include "engine/platform/DeviceServices.h"

struct SDL_Window;

namespace engine {
class StoredSettings;
}

namespace engine::sdl {

// Device services on a desktop: the system clipboard through SDL, vibration
// as a log line (a desktop cannot buzz), keep-awake as the screen saver held
// off, the window's size and shape as the screen (turning the orientation
// swaps the window's sides), reachability as any network interface other than
// loopback being up, and the identifier kept in the stored settings.
class DesktopDeviceServices : public platform::DeviceServices {
public:
    // `window` may be null (headless): the screen is then `headlessSize`.
    DesktopDeviceServices(StoredSettings& settings, SDL_Window* window, render::PixelSize headlessSize = {1080, 1920});

    void SetClipboardText(std::string_view text) override;
    std::string ClipboardText() const override;
    void Vibrate() override;
    void SetKeepAwake(bool keepAwake) override;
    bool KeepAwake() const override { return keepAwake_; }
    render::PixelSize ScreenSize() const override;
    platform::ScreenOrientation Orientation() const override;
    void SetOrientation(platform::ScreenOrientation orientation) override;
    bool IsNetworkReachable() const override;
    std::string DeviceUniqueIdentifier() override;
    void ShareText(std::string_view text, std::string_view subject) override;

private:
    StoredSettings& settings_;
    SDL_Window* window_;
    render::PixelSize headlessSize_;
    bool keepAwake_ = false;
};

}  // namespace engine::sdl
