#pragma once

#include <string>
#include <string_view>

namespace engine {
class StoredSettings;
}

namespace engine::platform {

// The device's unique identifier: 32 lowercase hexadecimal digits (128 random
// bits), made on first use and kept in the stored settings. A stored value that
// is not of that form (a hand-edited or torn file) is replaced, with a log line.
class DeviceIdentifier {
public:
    static constexpr std::string_view kSettingsKey = "deviceUniqueIdentifier";

    static std::string GetOrCreate(StoredSettings& settings);
    // A fresh identifier.
    static std::string Make();
    static bool IsWellFormed(std::string_view id);
};

}  // namespace engine::platform
