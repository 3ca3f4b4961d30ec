/*
 * Provides a random identifier of 32 lowercase hex digits, kept in the settings so that later
 * calls return the same one. A missing or malformed entry is replaced with a new identifier.
 */
#include "engine/platform/DeviceIdentifier.h"

#include <algorithm>
#include <random>

#include "engine/Log.h"
#include "engine/StoredSettings.h"

namespace engine::platform {

namespace {

constexpr std::size_t kDigits = 32;

}  // namespace

std::string DeviceIdentifier::Make() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    id.reserve(kDigits);
    while (id.size() < kDigits) {
        unsigned value = entropy();
        // Each 32-bit draw yields eight digits, lowest four bits first, so four draws fill the
        // identifier.
        for (int nibble = 0; nibble < 8 && id.size() < kDigits; ++nibble, value >>= 4)
            id.push_back(kHex[value & 0xF]);
    }
    return id;
}

// Must accept exactly what Make produces; otherwise GetOrCreate would replace its own identifier
// on each call. Uppercase digits are refused.
bool DeviceIdentifier::IsWellFormed(std::string_view id) {
    return id.size() == kDigits &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string DeviceIdentifier::GetOrCreate(StoredSettings& settings) {
    if (settings.HasKey(kSettingsKey)) {
        std::string stored = settings.GetString(kSettingsKey);
        if (IsWellFormed(stored))
            return stored;
        Log::Warning("DeviceIdentifier", "stored identifier is malformed; making a new one");
    }
    std::string id = Make();
    settings.SetString(kSettingsKey, id);
    return id;
}

}  // namespace engine::platform
