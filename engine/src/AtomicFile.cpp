/*
 * Replaces a file as a whole: the new contents go to a temporary file in the same folder, are
 * synced to disk, and are then renamed over the target, so a reader sees the old contents or the
 * new ones but no mixture. Any failure up to the rename is logged and returns false with the
 * target untouched. Reading is a separate, plain load of the whole file.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

// Reads errno, so it has to run before any close or unlink that could overwrite it.
bool Fail(const std::filesystem::path& file, const char* step) {
    Log::Error("AtomicFile", std::string(step) + " failed for " + file.string() + ": " + std::strerror(errno));
    return false;
}

// write may take fewer bytes than asked: if 4 of 10 go out, the next round starts at offset 4. The
// observer gets the running total after each write, and is not called for empty contents.
bool WriteAll(int fd, std::string_view contents, const AtomicFile::ChunkObserver& observer) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const std::size_t chunk = std::min(AtomicFile::kChunkSize, contents.size() - written);
        const ssize_t n = ::write(fd, contents.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
        if (observer)
            observer(written);
    }
    return true;
}

// Makes the rename itself durable: the directory entry lives in the folder.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty folder, which means the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& file, long processId) {
    std::filesystem::path tmp = file;
    // Appends without a separator: save.json in process 42 becomes save.json.tmp.42, beside the
    // target, because rename cannot cross file systems.
    tmp += ".tmp." + std::to_string(processId);
    return tmp;
}

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& file) {
    return TemporaryPathFor(file, static_cast<long>(::getpid()));
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents, const ChunkObserver& observer) {
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        // The error is not examined here; a missing folder shows up as a failed open below.
        std::filesystem::create_directories(folder, ec);
    }
    const std::filesystem::path tmp = TemporaryPathFor(file);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(tmp, "open");
    // The sync must come before the rename, or a crash could leave the final name on data that
    // never reached the disk.
    if (!WriteAll(fd, contents, observer) || ::fsync(fd) != 0) {
        Fail(tmp, "write");
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        Fail(tmp, "close");
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        Fail(file, "rename");
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

// An empty file gives an empty string, not nullopt: copying no characters sets the fail bit on the
// output stream, not on the input.
std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return contents.str();
}

}  // namespace engine
