#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Small player settings (texts and integers by key) kept in one file.
//
// Every change is written through at once with an atomic replace, so a crash
// loses at most the change being written and never the file. A line of the file
// that cannot be read is skipped with a log line; the rest is kept. Main
// thread only, like the rest of the engine apart from the log.
class StoredSettings {
public:
    explicit StoredSettings(std::filesystem::path file);

    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }
    // False when the last write failed (the values stay in memory).
    bool LastSaveSucceeded() const { return lastSaveOk_; }

    using Value = std::variant<std::string, int>;
    using Values = std::map<std::string, Value, std::less<>>;

    // The file format. Parse keeps every readable line and logs the others,
    // naming `source`; Parse(Serialize(v)) gives v back.
    static std::string Serialize(const Values& values);
    static Values Parse(std::string_view contents, std::string_view source);

private:
    void Load();
    void Save();

    std::filesystem::path file_;
    Values values_;
    bool lastSaveOk_ = true;
};

}  // namespace engine
