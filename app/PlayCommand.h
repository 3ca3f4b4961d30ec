#pragma once

#include "Command.h"

namespace app {

// `mgp-games play [--game number|dice|classic|kalvex] [--language en|fr]
// [--players 2..4 (kalvex: 1|2)] [--port P --secret S] [--user ID] [--time-scale X] [--headless]
// [--screenshot FILE --after SECONDS] [--screenshots DIR --every SECONDS] [--exit-after SECONDS]
// [--result-file FILE] [--autoplay [--rematches N]] [--private host|CODE]`: the one-command demo. Starts the game's
// reference server on loopback, builds a launch configuration for it and runs the module against it, as `run` does.
// With --port, a second `play` on the same port (and secret) joins the first one's server, so two instances meet at one
// table. `--private host` opens a private Ludo table (the server logs its code) and `--private CODE` joins it.
// `--rematches N`: the Ludo autoplay presses the result board's rematch on the first N boards, and leaves through the
// exit of the next.
// `--dashboard` starts the Ludo scene on its dashboard, unconnected, configured for the variant's test lobby: the
// tester picks a mode and plays, and the module signs up in that mode's test lobby.
int RunPlay(Args args);

}  // namespace app
