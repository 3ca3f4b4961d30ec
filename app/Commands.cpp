/*
 * Holds the table that ties each subcommand's name to its one-line usage and the function that
 * runs it. The names and usages are views of string literals, so they stay valid for the whole
 * run. The options common to `play` and `run` are a macro because only literals join with their
 * neighbours at compile time.
 */
#include "Command.h"
#include "DemoCommand.h"
#include "PlayCommand.h"
#include "RunCommand.h"
#include "ServeCommand.h"
#include "TokenCommand.h"

namespace app {

// What `run` and `play` take to choose a window or none, and to take screenshots.
#define SCREEN_OPTIONS \
    " [--headless] [--screenshot FILE --after SECONDS] [--screenshots DIR --every SECONDS] [--exit-after SECONDS]"

const std::vector<Command>& AllCommands() {
    // Built on the first call and kept until exit, so callers may hold on to the returned
    // reference.
    static const std::vector<Command> commands = {
        // Subcommands are added here as their layers land.
        {"demo", "a screen of the art kit, text and effects [--screenshot FILE --after SECONDS]", RunDemo},
        {"play",
         "a match against bots on an embedded server: [--game number|dice|classic|kalvex] [--language en|fr]"
         " [--players 2..4 (kalvex: 1|2)] [--port P --secret S] [--user ID] [--time-scale X] [--result-file "
         "FILE] [--first-time] [--private host|CODE (Ludo)] [--autoplay [--rematches N (Ludo: press the result"
         " board's rematch N times, then its exit)]] [--dashboard (Ludo)]" SCREEN_OPTIONS,
         RunPlay},
        {"run",
         "start the module as the host would: --data JSON | --data-file FILE [--result-file FILE] [--autoplay]"
         " [--dashboard]" SCREEN_OPTIONS,
         RunModule},
        {"serve", "run a reference game server: ludo|kalvex --port P [--host H] [--time-scale X] [--secret S]",
         RunServe},
        {"token", "print an access token for a user: --user ID [--ttl SECONDS] [--secret S]", RunToken},
    };
    return commands;
}

#undef SCREEN_OPTIONS

}  // namespace app
