#pragma once
// A subcommand of mgp-games: `mgp-games <name> [args...]`.

#include <span>
#include <string_view>
#include <vector>

namespace app {

using Args = std::span<const std::string_view>;

struct Command {
    std::string_view name;
    std::string_view usage;  // one line, shown by `mgp-games help`
    int (*run)(Args args);   // returns the process exit status
};

// Every subcommand, in the order `help` lists them.
const std::vector<Command>& AllCommands();

}  // namespace app
