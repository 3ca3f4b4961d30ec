/*
 * Each write opens and closes the file under one lock, and text passes through redaction with the
 * secret given at construction. Recreating and rewriting start from an empty file, while appending
 * creates a missing one. A failed write is reported to stderr and the call returns normally, so
 * callers get no error.
 */
#include "Common/Logging/LogFileWriter.h"

#include <cstdio>
#include <fstream>

#include "Scripts/MGPGameManager.h"
#include "engine/Redaction.h"

namespace GameCommon {

LogFileWriter::LogFileWriter(std::filesystem::path path, std::string secret)
    : path_(std::move(path)), secret_(std::move(secret)) {}

void LogFileWriter::Recreate() {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // This overload does not throw, and its error can be ignored: opening with trunc empties a
    // file that could not be deleted.
    std::filesystem::remove(path_, ec);
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    if (!file)
        Report("cannot create");
}

void LogFileWriter::Remove() {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

void LogFileWriter::Append(std::string_view text) {
    // Done before locking, as it reads only the argument and the constant secret; other threads
    // wait just for the disk work.
    const std::string safe = engine::RedactSecret(text, secret_);
    std::lock_guard lock(mutex_);
    std::ofstream file(path_, std::ios::binary | std::ios::app);
    file << safe;
    // Also catches a failed open, because writing to an unopened stream leaves it failed.
    if (!file)
        Report("cannot append to");
}

void LogFileWriter::Rewrite(const std::vector<std::string>& lines) {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        file << engine::RedactSecret(line, secret_) << '\n';
    if (!file)
        Report("cannot write");
}

std::string LogFileWriter::LaunchSecret() {
    const MGPSDK::MGPGameManager* launcher = MGPSDK::MGPGameManager::instance;
    return launcher == nullptr ? std::string() : launcher->sdkConfig.data.accessToken;
}

// The engine's log may be what called us, so a failure goes to stderr only.
void LogFileWriter::Report(std::string_view step) const {
    // The precision passes the length explicitly, since a string_view need not end in a null
    // character.
    std::fprintf(stderr, "[warning] LogFileWriter || %.*s %s\n", static_cast<int>(step.size()), step.data(),
                 path_.c_str());
}

}  // namespace GameCommon
