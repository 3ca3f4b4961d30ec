#pragma once

#include <filesystem>

namespace engine {

// Where the module keeps its files on a desktop.
class DataFolders {
public:
    // The persistent data folder: $MGP_PERSISTENT_DATA_DIR when set, otherwise
    // $XDG_DATA_HOME/mgp-games, otherwise ~/.local/share/mgp-games (made on demand).
    static std::filesystem::path Persistent();
};

}  // namespace engine
