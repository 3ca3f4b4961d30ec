/*
 * Keeps text and integer settings in memory and mirrors them in one text file. The file is read
 * once on construction; getters and setters then work on the map alone, and Flush rewrites the
 * whole file when something has changed. Serialize and Parse are each other's inverse and must
 * change together. Damaged lines cost only themselves, never the rest of the file.
 */
#include "engine/StoredSettings.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

// The file: a header line, then one "<type>\t<key>\t<value>" line per setting,
// type "s" for text and "i" for integer; backslash, tab, line feed and carriage
// return are escaped so that any text survives.

namespace {

constexpr std::string_view kHeader = "mgp-settings 1";

// Leaves no raw tab or line break in a key or value, so Parse can cut the file at those characters
// first and unescape afterwards.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Gives nothing for an unknown escape or a lone backslash at the end, which makes Parse reject the
// whole line.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// A final line feed adds no empty line: "a\nb\n" gives two lines, while "a\n\nb" gives three. The
// views point into the given text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos)
            break;
        from = end + 1;
    }
    return lines;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Saves what has changed since the last flush.
StoredSettings::~StoredSettings() { Flush(); }

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    // There is no conversion between types: a key that holds the integer 5 yields the fallback
    // here, just as a missing key does.
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second))
        return std::string(fallback);
    return std::get<std::string>(it->second);
}

int StoredSettings::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second))
        return fallback;
    return std::get<int>(it->second);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    // Replaces an earlier value even if it was an integer, so the type of a key follows the last
    // write.
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    Changed();
}

void StoredSettings::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    Changed();
}

bool StoredSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void StoredSettings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an unknown key is not a change and causes no save.
    if (it == values_.end())
        return;
    values_.erase(it);
    Changed();
}

void StoredSettings::DeleteAll() {
    values_.clear();
    Changed();
}

std::string StoredSettings::Serialize(const std::map<std::string, Value, std::less<>>& values) {
    std::string out(kHeader);
    out += '\n';
    // The map is sorted by key, so equal settings always produce the same text.
    for (const auto& [key, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            out += "s\t" + Escape(key) + '\t' + Escape(*text) + '\n';
        } else {
            out += "i\t" + Escape(key) + '\t' + std::to_string(std::get<int>(value)) + '\n';
        }
    }
    return out;
}

void StoredSettings::Flush() {
    // Makes the call at the end of each frame cheap when nothing has changed.
    if (!dirty_)
        return;
    // Cleared whatever the outcome: a failing disk is retried on the next
    // change, not on every frame.
    dirty_ = false;
    lastSaveOk_ = AtomicFile::Write(file_, Serialize(values_));
    if (!lastSaveOk_)
        Log::Error("StoredSettings", "could not save " + file_.string() + "; values kept in memory");
}

void StoredSettings::Load() {
    const std::optional<std::string> contents = AtomicFile::Read(file_);
    if (contents)
        values_ = Parse(*contents, file_.string());  // no file yet: no settings
}

StoredSettings::Values StoredSettings::Parse(std::string_view contents, std::string_view source) {
    Values values;
    const std::vector<std::string_view> lines = SplitLines(contents);
    if (!lines.empty() && lines.front() != kHeader) {
        Log::Warning("StoredSettings", std::string(source) + " has no header; reading its lines anyway");
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        // The header is skipped only as the very first line; further down it has no tabs and is
        // reported as unreadable.
        if (line.empty() || (n == 0 && line == kHeader))
            continue;
        const std::size_t tab1 = line.find('\t');
        // The search stops if there is no first tab, since npos + 1 wraps to 0 and would start
        // again at the beginning of the line.
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        std::optional<std::string> key;
        std::optional<std::string> text;
        if (tab2 != std::string_view::npos) {
            key = Unescape(line.substr(tab1 + 1, tab2 - tab1 - 1));
            // Everything after the second tab belongs to the value, further tabs included.
            text = Unescape(line.substr(tab2 + 1));
        }
        const std::string_view type = tab1 == std::string_view::npos ? line : line.substr(0, tab1);
        bool ok = key && text && (type == "s" || type == "i");
        if (ok && type == "s") {
            // If a key occurs twice, the later line wins.
            values.insert_or_assign(*key, Value(*text));
        } else if (ok) {
            int number = 0;
            const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), number);
            // The number must fill the whole text: "12x" stops at the x and is refused, as are an
            // empty text and a number too large for an int.
            ok = ec == std::errc() && end == text->data() + text->size();
            if (ok)
                values.insert_or_assign(*key, Value(number));
        }
        if (!ok) {
            Log::Warning("StoredSettings",
                         "skipped unreadable line " + std::to_string(n + 1) + " of " + std::string(source));
        }
    }
    return values;
}

}  // namespace engine
