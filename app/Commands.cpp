#include "Command.h"
#include "DemoCommand.h"

namespace app {

const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands = {
        // Subcommands are added here as their layers land.
        {"demo", "a screen of the art kit, text and effects [--screenshot FILE --after SECONDS]", RunDemo},
    };
    return commands;
}

}  // namespace app
