#include "Command.h"

namespace app {

const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands = {
        // Subcommands are added here as their layers land.
    };
    return commands;
}

}  // namespace app
