#pragma once
// One diagnostic log file, written whole block by whole block.
//
// Threading: every operation may be called from any thread; they are
// serialised, so a block is complete in the file before the next begins. The
// file is opened and closed for each write, so that what was logged before a
// crash is on disk. The launch configuration's access token never reaches the
// file: every text is redacted, in each spelling the engine's helper knows,
// before it is written.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace GameCommon {

class LogFileWriter {
public:
    LogFileWriter(std::filesystem::path path, std::string secret);

    const std::filesystem::path& Path() const { return path_; }

    // Deletes the file if it exists and creates it empty.
    void Recreate();
    void Remove();
    void Append(std::string_view text);
    // Replaces the file with `lines`, each followed by a line feed.
    void Rewrite(const std::vector<std::string>& lines);

    // The launch configuration's access token, or empty when no launcher runs.
    static std::string LaunchSecret();

private:
    void Report(std::string_view step) const;

    std::mutex mutex_;
    const std::filesystem::path path_;
    const std::string secret_;
};

}  // namespace GameCommon
