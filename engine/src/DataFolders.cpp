/*
 * Chooses the folder for persistent data from the first environment variable that is set and not
 * empty, falling back to the current directory, and creates it.
 */
#include "engine/DataFolders.h"

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace engine {

std::filesystem::path DataFolders::Persistent() {
    std::filesystem::path folder;
    if (const char* own = std::getenv("MGP_PERSISTENT_DATA_DIR"); own != nullptr && *own != '\0') {
        // Used exactly as given, without the subfolder the other choices add.
        folder = own;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        folder = std::filesystem::path(xdg) / "mgp-games";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = std::filesystem::path(home) / ".local" / "share" / "mgp-games";
    } else {
        folder = std::filesystem::current_path() / "mgp-games-data";
    }
    std::error_code ec;
    // A folder that already exists is no error. After a failure the path is still returned.
    std::filesystem::create_directories(folder, ec);
    if (ec)
        Log::Error("DataFolders", "cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

}  // namespace engine
