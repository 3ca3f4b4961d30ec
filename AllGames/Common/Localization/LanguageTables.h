#pragma once
// The parts of localization that do not depend on a game: reading a table,
// looking a key up, naming and parsing languages, finding the tables in a
// scene bundle and the launch language in the configuration.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Localization/LanguageKeyAndValue.h"
#include "Common/Localization/TextAsset.h"

namespace engine {
class AssetBundle;
}

namespace GameCommon {

class LanguageTables {
public:
    // Both games name a language's table "LudoLocalizedText_" + the language's name.
    static constexpr std::string_view kAssetPrefix = "LudoLocalizedText_";
    // Where a scene bundle keeps its tables.
    static constexpr std::string_view kBundleFolder = "localization/";
    static constexpr std::string_view kFileExtension = ".json";

    static std::string AssetName(std::string_view languageName);
    static std::string BundleEntry(std::string_view languageName);

    // Reads a table text. Malformed text gives an empty table and a log line
    // naming the asset and the fault; entries keep their file order.
    static LanguageKeyAndValue Parse(const TextAsset& asset, std::string_view logName);

    // The text of the first entry with exactly this key, or null.
    static const std::string* FirstText(const std::vector<TextString>& table, std::string_view key);
    // The text of the last entry with exactly this key, or null: what a label
    // that applies every matching entry in turn ends up showing.
    static const std::string* LastText(const std::vector<TextString>& table, std::string_view key);

    // The index of `text` among `names`, ignoring case. A region-tagged form
    // ("fr-FR", "en_GB") counts by its language part. Nothing for other texts.
    static std::optional<std::size_t> ParseName(std::string_view text, std::span<const std::string_view> names);

    // One text asset per name, in the order of `names`, read from the bundle's
    // localization folder. A missing table is logged and left empty, so that the
    // index of every other language stays right.
    static std::vector<TextAsset> Load(const engine::AssetBundle& bundle, std::span<const std::string_view> names,
                                       std::string_view logName);
    // The same from the scene bundle the launcher loaded; nothing without one.
    static std::vector<TextAsset> LoadFromSceneBundle(std::span<const std::string_view> names,
                                                      std::string_view logName);

    // The launch configuration's `gameData.language`, or empty when no launcher runs.
    static std::string LaunchLanguage();
};

}  // namespace GameCommon
