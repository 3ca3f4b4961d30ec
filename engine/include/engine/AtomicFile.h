#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes.
//
// A write goes to a temporary file beside the target, is flushed to the disk,
// and then renamed over the target; the rename is atomic, so a reader (or the
// next start after a crash) sees either the old file or the new one, never a
// torn or empty one. Each process writes through a temporary file of its own,
// so that two processes saving the same file at once (two module instances on
// one machine share their settings) each replace it whole: the later rename
// wins, and neither write fails or tears the other's.
//
// Threading: one writer per target file within a process.
class AtomicFile {
public:
    static constexpr std::size_t kChunkSize = 4096;
    // Called after each chunk reaches the temporary file, with the bytes written
    // so far; tests use it to crash in the middle of a write.
    using ChunkObserver = std::function<void(std::size_t bytesWritten)>;

    static bool Write(const std::filesystem::path& file, std::string_view contents, const ChunkObserver& observer = {});
    // The file's contents, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // Where process `processId` (this one unless given) writes `file` before the rename.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& file, long processId);
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);
};

}  // namespace engine
