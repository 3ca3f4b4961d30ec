// mgp-games: runs the game module, its reference servers and its tools.
#include <cstdio>
#include <string_view>
#include <vector>

#include "Command.h"

namespace {

int PrintHelp() {
    std::printf("usage: mgp-games <command> [options]\n\ncommands:\n");
    for (const auto& command : app::AllCommands()) {
        // A string_view need not end in a null, so its length goes along as the precision, which
        // printf requires as an int. The name is padded to eight columns: "play" gets four blanks.
        std::printf("  %-8.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                    static_cast<int>(command.usage.size()), command.usage.data());
    }
    std::printf("  %-8s %s\n", "help", "this text");
    return 0;
}

// Looks at every position, so "serve ludo --port 1 --help" asks for help, and so does a "-h"
// standing where an option's value would.
bool AsksForHelp(app::Args args) {
    for (const std::string_view arg : args) {
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

// `mgp-games <command> --help`: the command's own line, before it reads any option.
int PrintCommandHelp(const app::Command& command) {
    std::printf("usage: mgp-games %.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                static_cast<int>(command.usage.size()), command.usage.data());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // The empty test must come first, since the others read args[0].
    if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        return PrintHelp();
    }
    for (const auto& command : app::AllCommands()) {
        if (command.name == args[0]) {
            // Drops the command's name; when nothing follows it, the command gets an empty span.
            const app::Args options = app::Args(args).subspan(1);
            return AsksForHelp(options) ? PrintCommandHelp(command) : command.run(options);
        }
    }
    std::fprintf(stderr, "mgp-games: unknown command '%.*s' (try 'mgp-games help')\n", static_cast<int>(args[0].size()),
                 args[0].data());
    return 2;
}
