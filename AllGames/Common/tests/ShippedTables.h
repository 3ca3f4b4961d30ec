#pragma once
// The language tables the games ship, read from the repository's content, for
// tests that check a built scene against them.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Common/Localization/LanguageTables.h"
#include "Common/Localization/TextAsset.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"

namespace GameCommon::testing {

// `game` is the folder under content/shared ("ludo" or "kalvex"); `language` "FR" or "EN".
inline TextAsset ShippedTable(const std::string& game, const std::string& language) {
    std::ifstream in(std::string(MGP_SOURCE_DIR) + "/content/shared/" + game + "/localization/" +
                     LanguageTables::AssetName(language) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return {LanguageTables::AssetName(language), text.str()};
}

inline std::set<std::string> ShippedKeys(const std::string& game, const std::string& language) {
    std::set<std::string> keys;
    for (const TextString& entry : LanguageTables::Parse(ShippedTable(game, language), "test").textStringList)
        keys.insert(entry.k);
    return keys;
}

// Every text controller of the runtime's scenes has its key in both shipped
// tables of `game`, and a controller on a label shows a text.
template <class Controller>
void ExpectEveryLabelInBothTables(const engine::Runtime& runtime, const std::string& game) {
    const auto french = ShippedKeys(game, "FR");
    const auto english = ShippedKeys(game, "EN");
    const auto labels = runtime.FindComponents<Controller>(true);
    EXPECT_FALSE(labels.empty());
    for (const Controller* label : labels) {
        EXPECT_TRUE(french.contains(label->key)) << label->key << " is missing from the French table";
        EXPECT_TRUE(english.contains(label->key)) << label->key << " is missing from the English table";
        const engine::ui::Text* text = label->myText != nullptr ? label->myText : label->tmpText;
        if (text != nullptr) {
            EXPECT_FALSE(text->GetText().empty()) << label->key << " shows nothing";
        }
    }
}

}  // namespace GameCommon::testing
