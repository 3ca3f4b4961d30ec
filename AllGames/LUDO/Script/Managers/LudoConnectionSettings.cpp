/*
 * Loads the connection settings in two steps: FromBundle fetches the entry's text and FromText
 * reads it into a record. Failure at either step is logged and yields a default record, so callers
 * get no error to handle.
 */
#include "LUDO/Script/Managers/LudoConnectionSettings.h"

#include "engine/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "wire/Reader.h"

namespace LudoClassic {

namespace {
constexpr const char* kLogName = "LudoConnectionSettings";
}

LudoConnectionSettings LudoConnectionSettings::FromText(const std::string& text) {
    auto settings = wire::Read<LudoConnectionSettings>(text);
    if (!settings) {
        engine::Log::Error(kLogName, "Unreadable connection settings, defaults kept: " + settings.error().Message());
        return {};
    }
    return *settings;
}

LudoConnectionSettings LudoConnectionSettings::FromBundle(const engine::AssetBundle* bundle) {
    // A null bundle takes the same path as a missing entry.
    const auto text = bundle != nullptr ? bundle->ReadEntry(kBundleEntry) : std::nullopt;
    if (!text) {
        engine::Log::Warning(kLogName, std::string("No ") + kBundleEntry + " in the scene bundle; defaults kept");
        return {};
    }
    return FromText(*text);
}

}  // namespace LudoClassic
