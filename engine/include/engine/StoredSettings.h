#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Small player settings (texts and integers by key) kept in one file.
//
// Changes are kept in memory and written by Flush() with an atomic replace, so
// that a crash loses at most the changes not yet flushed and never the file. A
// write syncs the disk, which costs a phone a frame's time: writing once per
// batch of changes, rather than once per change, keeps that out of a frame
// that sets several values. The runtime flushes at the end of every frame
// that changed something, when the app is paused or loses focus, and when it
// is destroyed;
// destruction flushes too. A line of the file that cannot be read is skipped
// with a log line; the rest is kept. Main thread only, like the rest of the
// engine apart from the log.
class StoredSettings {
public:
    explicit StoredSettings(std::filesystem::path file);
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes made since the last flush, if any.
    void Flush();
    bool HasUnsavedChanges() const { return dirty_; }

    const std::filesystem::path& File() const { return file_; }
    // False when the last write failed (the values stay in memory, and the
    // next change writes them again).
    bool LastSaveSucceeded() const { return lastSaveOk_; }

    using Value = std::variant<std::string, int>;
    using Values = std::map<std::string, Value, std::less<>>;

    // The file format. Parse keeps every readable line and logs the others,
    // naming `source`; Parse(Serialize(v)) gives v back.
    static std::string Serialize(const Values& values);
    static Values Parse(std::string_view contents, std::string_view source);

private:
    void Load();
    void Changed() { dirty_ = true; }

    std::filesystem::path file_;
    Values values_;
    bool lastSaveOk_ = true;
    bool dirty_ = false;
};

}  // namespace engine
