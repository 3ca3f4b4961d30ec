#pragma once

#include <functional>

#include "engine/platform/DeviceServices.h"

namespace engine {
class StoredSettings;
}

namespace engine::platform {

// Device services without a device: the clipboard and the flags live in
// memory, vibration is a log line, the screen is a fixed size (portrait
// 1080 x 1920 unless told otherwise), the network is reachable unless told
// otherwise. The identifier is kept in the stored settings given, or in memory
// when none are.
class HeadlessDeviceServices : public DeviceServices {
public:
    explicit HeadlessDeviceServices(StoredSettings* settings = nullptr) : settings_(settings) {}

    void SetClipboardText(std::string_view text) override { clipboard_ = std::string(text); }
    std::string ClipboardText() const override { return clipboard_; }
    void Vibrate() override;
    void SetKeepAwake(bool keepAwake) override { keepAwake_ = keepAwake; }
    bool KeepAwake() const override { return keepAwake_; }
    render::PixelSize ScreenSize() const override { return screen_; }
    void SetScreenSize(render::PixelSize size) { screen_ = size; }
    ScreenOrientation Orientation() const override;
    void SetOrientation(ScreenOrientation orientation) override;
    bool IsNetworkReachable() const override { return reachable_; }
    void SetNetworkReachable(bool reachable) { reachable_ = reachable; }
    std::string DeviceUniqueIdentifier() override;
    void ShareText(std::string_view text, std::string_view subject) override;

    int VibrationCount() const { return vibrations_; }

private:
    StoredSettings* settings_;
    std::string clipboard_;
    bool keepAwake_ = false;
    render::PixelSize screen_{1080, 1920};
    bool reachable_ = true;
    std::string memoryId_;
    int vibrations_ = 0;
};

}  // namespace engine::platform
