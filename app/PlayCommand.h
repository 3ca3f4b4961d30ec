#pragma once

#include "Command.h"

namespace app {

// `mgp-games play [--game number|dice|classic|kalvex] [--language en|fr]
// [--players 2..4] [--time-scale X] [--headless] [--screenshot FILE --after SECONDS]
// [--screenshots DIR --every SECONDS] [--exit-after SECONDS] [--result-file FILE]`: the one-command demo. Starts the
// game's reference server on loopback, builds a launch configuration for it and runs the module against it, as `run`
// does.
int RunPlay(Args args);

}  // namespace app
