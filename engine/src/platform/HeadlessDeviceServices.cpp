#include "engine/platform/HeadlessDeviceServices.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/StoredSettings.h"
#include "engine/platform/DeviceIdentifier.h"

namespace engine::platform {

void HeadlessDeviceServices::Vibrate() {
    ++vibrations_;
    Log::Info("DeviceServices", "vibrate");
}

ScreenOrientation HeadlessDeviceServices::Orientation() const {
    return screen_.width > screen_.height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

void HeadlessDeviceServices::SetOrientation(ScreenOrientation orientation) {
    if (Orientation() != orientation)
        std::swap(screen_.width, screen_.height);
}

std::string HeadlessDeviceServices::DeviceUniqueIdentifier() {
    if (settings_ != nullptr)
        return DeviceIdentifier::GetOrCreate(*settings_);
    if (memoryId_.empty())
        memoryId_ = DeviceIdentifier::Make();
    return memoryId_;
}

void HeadlessDeviceServices::ShareText(std::string_view text, std::string_view subject) {
    SetClipboardText(text);
    Log::Info("DeviceServices", "share sheet: " + std::to_string(text.size()) + " characters" +
                                    (subject.empty() ? "" : " (\"" + std::string(subject) + "\")") +
                                    " copied to the clipboard");
}

}  // namespace engine::platform
