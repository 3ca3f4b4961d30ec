/*
 * Takes a language from its name to searchable texts: the name gives an asset name, that gives a
 * bundle entry, and the entry's text is later parsed as JSON into a list that lookups scan.
 * Loading and parsing are separate steps, so every language's raw text can be held while one table
 * is parsed. No state is kept here. Failures are logged under the caller's log name and give an
 * empty result.
 */
#include "Common/Localization/LanguageTables.h"

#include <algorithm>
#include <cctype>

#include "Scripts/MGPGameManager.h"
#include "engine/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "wire/Reader.h"

namespace GameCommon {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts are needed because std::tolower is undefined for negative char values, which
        // bytes outside ASCII can have.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string LanguageTables::AssetName(std::string_view languageName) {
    return std::string(kAssetPrefix) + std::string(languageName);
}

// For "EN" this gives "localization/LudoLocalizedText_EN.json".
std::string LanguageTables::BundleEntry(std::string_view languageName) {
    return std::string(kBundleFolder) + AssetName(languageName) + std::string(kFileExtension);
}

LanguageKeyAndValue LanguageTables::Parse(const TextAsset& asset, std::string_view logName) {
    auto table = wire::Read<LanguageKeyAndValue>(asset.text);
    if (!table) {
        engine::Log::Error(logName, "Unreadable language table " + asset.name + ": " + table.error().Message());
        return {};
    }
    return std::move(*table);
}

// The result points into `table`, so it is valid only until that table is changed or destroyed.
const std::string* LanguageTables::FirstText(const std::vector<TextString>& table, std::string_view key) {
    const auto it = std::ranges::find(table, key, &TextString::k);
    return it == table.end() ? nullptr : &it->v;
}

const std::string* LanguageTables::LastText(const std::vector<TextString>& table, std::string_view key) {
    // Walks backwards, so for the entries Go=A, Go=B this finds B where FirstText finds A.
    const auto it = std::ranges::find(table.rbegin(), table.rend(), key, &TextString::k);
    return it == table.rend() ? nullptr : &it->v;
}

std::optional<std::size_t> LanguageTables::ParseName(std::string_view text, std::span<const std::string_view> names) {
    // With the names {"FR", "EN"}, "en_GB" is cut at position 2 to "en" and gives index 1. Only
    // the text is cut, so a listed name containing '-' or '_' would never match.
    const std::size_t region = text.find_first_of("-_");
    if (region != std::string_view::npos)
        text = text.substr(0, region);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (EqualsIgnoringCase(text, names[i]))
            return i;
    }
    return std::nullopt;
}

std::vector<TextAsset> LanguageTables::Load(const engine::AssetBundle& bundle, std::span<const std::string_view> names,
                                            std::string_view logName) {
    std::vector<TextAsset> assets;
    for (const std::string_view name : names) {
        TextAsset asset{AssetName(name), {}};
        if (auto text = bundle.ReadEntry(BundleEntry(name))) {
            asset.text = std::move(*text);
        } else {
            engine::Log::Error(logName, "Language table " + asset.name + " is missing from the scene bundle");
        }
        assets.push_back(std::move(asset));
    }
    return assets;
}

std::vector<TextAsset> LanguageTables::LoadFromSceneBundle(std::span<const std::string_view> names,
                                                           std::string_view logName) {
    const MGPSDK::MGPGameManager* launcher = MGPSDK::MGPGameManager::instance;
    // Both are checked because the launcher can exist without holding a bundle.
    if (launcher == nullptr || !launcher->assetBundle) {
        engine::Log::Error(logName, "No scene bundle to read the language tables from");
        return {};
    }
    return Load(*launcher->assetBundle, names, logName);
}

std::string LanguageTables::LaunchLanguage() {
    const MGPSDK::MGPGameManager* launcher = MGPSDK::MGPGameManager::instance;
    return launcher == nullptr ? std::string() : launcher->sdkConfig.data.gameData.language;
}

}  // namespace GameCommon
