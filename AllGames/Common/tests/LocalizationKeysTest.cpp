// Keeps the language tables true to the code and the scenes: every key that
// game code or scene data asks for is in both tables of its game, every table
// key is used by something, and the texts follow each language's typography.
//
// A key counts as asked for when it is the first text literal inside a call of
// one of the lookup operations (kLookupCalls) or is assigned to a controller's
// `key`, or when scene data names it in a member called "key" or ending in
// "Key" or "Keys". A table key counts as used when any source of its game
// spells it as a whole text literal (key lists held in arrays included), when
// scene data names it, or while it waits in kNotYetUsed for its screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace GameCommon::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Keys that components ask for in code once their screens exist. Each leaves
// this list in the change that first uses it (the test says so).
const std::map<std::string, std::set<std::string>> kNotYetUsed = {
    {"ludo", {}},
    {"kalvex", {}},
};

// AskedKeys matches these as bare names, so calls through an object, a pointer or a class
// qualifier are all found. A new lookup operation must be added here, or keys asked for only
// through it are not required to be in the tables.
constexpr std::string_view kLookupCalls[] = {"GetDynamicTextString", "AddTextController", "ChangeKeyValue"};
// Texts are searched byte by byte as UTF-8, where this character takes two bytes and the narrow
// one below three, so both are kept as strings and compared by their own length.
constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

// The name also selects the entry in kNotYetUsed, which is read with at(), so a game added to
// Games() without an entry there makes the tests throw.
struct Game {
    std::string name;                     // its folder under content/shared
    std::vector<fs::path> sourceFolders;  // its code (tests excluded)
    std::vector<fs::path> sceneFolders;   // its scene data
};

const fs::path kRoot = MGP_SOURCE_DIR;

std::vector<Game> Games() {
    // The host bridge's stand-in game scenes read both games' tables until the games replace them.
    const fs::path placeholder = kRoot / "MultiGamePlatfromSDK/Scripts/Screens";
    // The placeholder folder is listed for both games, so a key asked for there must be in the
    // tables of both and counts as used in both.
    return {
        {"ludo",
         {kRoot / "AllGames/LUDO", placeholder},
         {kRoot / "content/scenes/ludonumbermode", kRoot / "content/scenes/ludoclassicmode",
          kRoot / "content/scenes/ludodicemode", kRoot / "content/shared/ludo"}},
        {"kalvex",
         {kRoot / "AllGames/Kalvex", placeholder},
         {kRoot / "content/scenes/kalvex", kRoot / "content/shared/kalvex"}},
    };
}

// A file that cannot be opened gives an empty string and no error. For JSON files the parse then
// fails, and the callers report it.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares whole path components, so "AllGames/LUDO/tests/A.cpp" is a test path while a folder
// called "latests" is not.
bool IsTestPath(const fs::path& path) {
    return std::ranges::any_of(path, [](const fs::path& part) { return part == "tests" || part == "testing"; });
}

std::vector<fs::path> FilesUnder(const fs::path& folder, std::initializer_list<std::string_view> extensions) {
    std::vector<fs::path> files;
    // A folder that does not exist counts as empty and is not reported, so a mistyped path in
    // Games() silently drops its keys.
    if (!fs::exists(folder))
        return files;
    const auto wanted = [&](const fs::path& p) {
        return std::ranges::any_of(extensions, [&](std::string_view e) { return p.extension() == e; });
    };
    // An entry in Games() may also name a single file, which is returned if its extension is
    // wanted.
    if (fs::is_regular_file(folder))
        return wanted(folder) ? std::vector<fs::path>{folder} : files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The path is taken relative to the source root, because a checkout that itself lies below
        // a folder called "tests" would otherwise lose all its files.
        if (entry.is_regular_file() && wanted(entry.path()) && !IsTestPath(fs::relative(entry.path(), kRoot)))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes failures appear in the same order on
    // each machine.
    std::ranges::sort(files);
    return files;
}

// A text literal starting at `open` (a quote); returns its contents and moves past it.
std::string ReadLiteral(std::string_view code, std::size_t& at) {
    std::string text;
    for (++at; at < code.size() && code[at] != '"'; ++at) {
        // The backslash is dropped and the next character is kept as it stands, so an escaped
        // quote does not end the literal.
        if (code[at] == '\\' && at + 1 < code.size())
            ++at;
        text += code[at];
    }
    // Steps over the closing quote. If the literal is never closed, the position ends one past the
    // size, which the callers' loop conditions and substr both tolerate.
    ++at;
    return text;
}

// The code without its comments (examples in comments use no key), literals kept.
std::string WithoutComments(std::string_view code) {
    std::string out;
    for (std::size_t at = 0; at < code.size();) {
        // Comment marks are only looked for outside literals, because the branches below copy a
        // literal whole: the slashes in "a//b" are never examined here.
        if (code.compare(at, 2, "//") == 0) {
            // Stops at the line break without consuming it, so the break is copied and the code on
            // either side of the comment stays apart.
            at = code.find('\n', at);
            at = at == std::string_view::npos ? code.size() : at;
        } else if (code.compare(at, 2, "/*") == 0) {
            at = code.find("*/", at + 2);
            at = at == std::string_view::npos ? code.size() : at + 2;
        } else if (code[at] == '\'' && at + 2 < code.size()) {
            // Covers 'x' with three characters and '\n' with four. Without this branch the
            // character literal '"' would look like the start of a text and turn everything after
            // it inside out.
            const std::size_t length = code[at + 1] == '\\' ? 4 : 3;
            out += code.substr(at, length);
            at += length;
        } else if (code[at] == '"') {
            const std::size_t start = at;
            ReadLiteral(code, at);
            // Copies the original spelling, quotes and escapes included, because AskedKeys and
            // AllLiterals read these literals again.
            out += code.substr(start, at - start);
        } else {
            out += code[at++];
        }
    }
    return out;
}

// Collects each text literal whether or not it is a key. That lets keys held in arrays count as
// used, and the extra strings do no harm since they are only compared with table keys.
std::set<std::string> AllLiterals(std::string_view code) {
    std::set<std::string> literals;
    for (std::size_t at = 0; at < code.size();) {
        if (code[at] == '\'' && at + 2 < code.size()) {  // a character literal such as '"'
            at += code[at + 1] == '\\' ? 4 : 3;
            continue;
        }
        if (code[at] != '"') {
            ++at;
            continue;
        }
        literals.insert(ReadLiteral(code, at));
    }
    return literals;
}

// The cast is needed because isalnum is undefined for negative values, which the bytes of accented
// letters have where char is signed.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The first literal inside each call of `name`, and each literal assigned to `key`.
std::set<std::string> AskedKeys(std::string_view code) {
    std::set<std::string> keys;
    for (const std::string_view name : kLookupCalls) {
        for (std::size_t at = code.find(name); at != std::string_view::npos; at = code.find(name, at + 1)) {
            // Skips a name that is only the tail of a longer identifier. A longer name on the
            // other side is skipped below, since its next character is not an opening parenthesis.
            if (at > 0 && IsIdentifierChar(code[at - 1]))
                continue;
            std::size_t p = at + name.size();
            while (p < code.size() && std::isspace(static_cast<unsigned char>(code[p])))
                ++p;
            if (p >= code.size() || code[p] != '(')
                continue;
            // Walks the arguments until the call closes and takes the first literal directly
            // inside it. In AddTextController(Find("A"), "B") the "A" sits at depth 2 and is
            // passed over, and "B" is taken. A call or declaration without a literal adds nothing.
            for (int depth = 1, i = static_cast<int>(p) + 1; depth > 0 && i < static_cast<int>(code.size());) {
                const char c = code[i];
                if (c == '"' && depth == 1) {
                    std::size_t literalAt = static_cast<std::size_t>(i);
                    keys.insert(ReadLiteral(code, literalAt));
                    break;
                }
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                ++i;
            }
        }
    }
    for (std::size_t at = code.find("key"); at != std::string_view::npos; at = code.find("key", at + 1)) {
        // Accepts only the whole word, so `controller.key` passes while `monkey` and `keys` do
        // not.
        if ((at > 0 && (IsIdentifierChar(code[at - 1]) && code[at - 1] != '.')) ||
            (at + 3 < code.size() && IsIdentifierChar(code[at + 3])))
            continue;
        std::size_t p = at + 3;
        while (p < code.size() && code[p] == ' ')
            ++p;
        // Requires an assignment: `key = "Go"` asks for a key, whereas the comparison `key ==
        // "Go"` does not.
        if (p + 1 >= code.size() || code[p] != '=' || code[p + 1] == '=')
            continue;
        ++p;
        while (p < code.size() && code[p] == ' ')
            ++p;
        if (p < code.size() && code[p] == '"')
            keys.insert(ReadLiteral(code, p));
    }
    return keys;
}

// The test is case-sensitive: "titleKey" and "hintKeys" name keys, but a member called plain
// "keys" does not.
bool NamesAKey(const std::string& member) {
    return member == "key" || member.ends_with("Key") || member.ends_with("Keys");
}

void CollectSceneKeys(const json& value, std::set<std::string>& keys) {
    if (value.is_array()) {
        for (const auto& item : value)
            CollectSceneKeys(item, keys);
        return;
    }
    if (!value.is_object())
        return;
    for (const auto& [member, item] : value.items()) {
        if (NamesAKey(member) && item.is_string())
            keys.insert(item.get<std::string>());
        // Only the strings lying directly in the list are taken here; objects in it are left to
        // the recursive call below.
        if (NamesAKey(member) && item.is_array()) {
            for (const auto& k : item) {
                if (k.is_string())
                    keys.insert(k.get<std::string>());
            }
        }
        // Goes into each member whatever its name, so keys are found at any depth. Plain values
        // end the recursion at the two type checks above.
        CollectSceneKeys(item, keys);
    }
}

struct Uses {
    std::set<std::string> asked;     // must be in both tables
    std::set<std::string> literals;  // count as uses
};

Uses UsesOf(const Game& game) {
    Uses uses;
    for (const auto& folder : game.sourceFolders) {
        for (const auto& file : FilesUnder(folder, {".h", ".cpp"})) {
            // Comments go first, so that a call shown as an example in one neither asks for a key
            // nor counts as a use.
            const std::string code = WithoutComments(ReadFile(file));
            uses.asked.merge(AskedKeys(code));
            uses.literals.merge(AllLiterals(code));
        }
    }
    for (const auto& folder : game.sceneFolders) {
        for (const auto& file : FilesUnder(folder, {".json"})) {
            // With exceptions off, broken JSON comes back as a discarded value. It is reported
            // with its file name, and since it is neither array nor object the collection then
            // adds nothing and the other files are still read.
            const json data = json::parse(ReadFile(file), nullptr, false);
            EXPECT_FALSE(data.is_discarded()) << file;
            CollectSceneKeys(data, uses.asked);
        }
    }
    return uses;
}

using Table = std::vector<std::pair<std::string, std::string>>;

// Returns the entries in file order with repeats kept, which BothTablesOfAGameHoldTheSameKeysOnce
// needs to notice a key written twice. A missing or broken file is reported as a failure and gives
// an empty table.
Table ReadTable(const std::string& game, std::string_view language) {
    const fs::path path =
        kRoot / "content/shared" / game / "localization" / ("LudoLocalizedText_" + std::string(language) + ".json");
    const json data = json::parse(ReadFile(path), nullptr, false);
    Table table;
    if (!data.is_object() || !data.contains("textStringList")) {
        ADD_FAILURE() << path << " is not a language table";
        return table;
    }
    for (const auto& entry : data["textStringList"])
        table.emplace_back(entry.value("k", ""), entry.value("v", ""));
    return table;
}

std::set<std::string> KeysOf(const Table& table) {
    std::set<std::string> keys;
    for (const auto& [k, v] : table)
        keys.insert(k);
    return keys;
}

TEST(LocalizationKeys, EveryAskedKeyIsInBothTablesOfItsGame) {
    for (const Game& game : Games()) {
        const Uses uses = UsesOf(game);
        for (const char* language : {"FR", "EN"}) {
            const std::set<std::string> keys = KeysOf(ReadTable(game.name, language));
            for (const std::string& key : uses.asked)
                EXPECT_TRUE(keys.contains(key))
                    << game.name << " asks for \"" << key << "\", missing from " << language;
            // Keys waiting for their screen must already have texts in both languages, so the
            // screen can use them as soon as it exists.
            for (const std::string& key : kNotYetUsed.at(game.name))
                EXPECT_TRUE(keys.contains(key))
                    << game.name << " will ask for \"" << key << "\", missing from " << language;
        }
    }
}

TEST(LocalizationKeys, EveryTableKeyIsUsed) {
    for (const Game& game : Games()) {
        const Uses uses = UsesOf(game);
        const auto& waiting = kNotYetUsed.at(game.name);
        // Reading the English table is enough, because another test requires both tables to hold
        // the same keys.
        for (const std::string& key : KeysOf(ReadTable(game.name, "EN"))) {
            const bool used = uses.asked.contains(key) || uses.literals.contains(key);
            EXPECT_TRUE(used || waiting.contains(key))
                << game.name << " table key \"" << key << "\" is used by nothing: remove it from both tables";
            // Keeps the waiting list honest: a key that is used but still listed fails, since its
            // entry would hide the key falling out of use later.
            EXPECT_FALSE(used && waiting.contains(key))
                << game.name << " now uses \"" << key << "\": take it out of kNotYetUsed";
        }
    }
}

TEST(LocalizationKeys, BothTablesOfAGameHoldTheSameKeysOnce) {
    for (const Game& game : Games()) {
        const Table french = ReadTable(game.name, "FR");
        const Table english = ReadTable(game.name, "EN");
        EXPECT_EQ(KeysOf(french), KeysOf(english)) << game.name;
        for (const Table* table : {&french, &english}) {
            // The set drops repeats and the table does not: entries Go, Go and Title give 2
            // against 3, and the test fails.
            EXPECT_EQ(KeysOf(*table).size(), table->size()) << game.name << ": a key is repeated";
            for (const auto& [k, v] : *table) {
                EXPECT_FALSE(v.empty()) << game.name << " " << k;
                // The test for emptiness comes first because front() and back() may not be called
                // on an empty string.
                EXPECT_FALSE(!v.empty() && (std::isspace(static_cast<unsigned char>(v.front())) != 0 ||
                                            std::isspace(static_cast<unsigned char>(v.back())) != 0))
                    << game.name << " " << k << ": text starts or ends with a space";
            }
        }
    }
}

bool EndsWith(std::string_view text, std::size_t end, std::string_view tail) {
    return end >= tail.size() && text.substr(end - tail.size(), tail.size()) == tail;
}

// What is wrong with the typography of one text, or empty.
std::string TypographyFault(std::string_view language, std::string_view markup) {
    // Tags are removed first, so marks inside them are not judged, and a mark after a closing tag
    // is judged by the visible character before it.
    const std::string text = engine::ui::RichText::StripTags(markup);
    if (text.find('\'') != std::string::npos)
        return "a straight apostrophe: write \u2019";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Going byte by byte is enough, since these four marks are ASCII and never occur inside a
        // multi-byte UTF-8 character.
        if (c != '!' && c != '?' && c != ':' && c != ';')
            continue;
        const bool noBreak = EndsWith(text, i, kNoBreakSpace) || EndsWith(text, i, kNarrowNoBreakSpace);
        const bool plainSpace = i > 0 && text[i - 1] == ' ';
        // In "?!" the second mark follows the first directly and needs no space of its own; only
        // the first mark of such a run must have one.
        const bool afterPunctuation = i > 0 && std::string_view("!?").find(text[i - 1]) != std::string_view::npos;
        if (language == "EN" && (noBreak || plainSpace))
            return std::string("a space before ") + c;
        // A plain space leaves noBreak false, so "Partez !" is faulted just like "Partez!" with no
        // space at all.
        if (language == "FR" && !noBreak && !afterPunctuation)
            return std::string("no no-break space before ") + c;
    }
    if (language == "FR") {
        for (std::size_t at = text.find("\u00AB"); at != std::string::npos; at = text.find("\u00AB", at + 1)) {
            // The opening quote mark takes two bytes in UTF-8, hence the offset of 2. If the text
            // ends right there, the comparison sees nothing and reports the fault. Inside these
            // marks only the full no-break space is accepted, not the narrow one.
            if (text.compare(at + 2, kNoBreakSpace.size(), kNoBreakSpace) != 0)
                return "no no-break space after \u00AB";
        }
        for (std::size_t at = text.find("\u00BB"); at != std::string::npos; at = text.find("\u00BB", at + 1)) {
            // Here `at` is where the closing mark begins, so the bytes directly before it are the
            // ones checked.
            if (!EndsWith(text, at, kNoBreakSpace))
                return "no no-break space before \u00BB";
        }
    }
    return {};
}

TEST(LocalizationKeys, TextsFollowTheTypographyOfTheirLanguage) {
    for (const Game& game : Games()) {
        for (const char* language : {"FR", "EN"}) {
            for (const auto& [k, v] : ReadTable(game.name, language))
                EXPECT_EQ(TypographyFault(language, v), "") << game.name << " " << language << " " << k << ": " << v;
        }
    }
}

// Tests the checker itself: if TypographyFault returned empty for everything, the test above would
// pass on any table. A new typography rule needs a row that must pass and one that must fail.
TEST(LocalizationKeys, TypographyCheckCatchesTheUsualSlips) {
    struct Case {
        const char* language;
        const char* text;
        bool fine;
    };
    const Case cases[] = {
        {"FR", "Partez\u00A0!", true},
        {"FR", "Partez !", false},
        {"FR", "Partez!", false},
        {"FR", "Prêt\u202F?", true},
        {"FR", "Quoi\u00A0?!", true},
        {"FR", "L'arène", false},
        {"FR", "L\u2019arène", true},
        {"FR", "\u00AB\u00A0Oui\u00A0\u00BB", true},
        {"FR", "\u00ABOui\u00BB", false},
        {"EN", "Go!", true},
        {"EN", "Go !", false},
        {"EN", "Go\u00A0!", false},
        {"FR", "<color=yellow>3</color>\u00A0!", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypographyFault(c.language, c.text).empty(), c.fine) << c.language << " " << c.text;
}

}  // namespace
}  // namespace GameCommon::testing
