#pragma once

#include "Command.h"

namespace app {

// `mgp-games serve <game> --port P [--host H] [--time-scale X] [--secret S]`:
// runs a reference game server in the foreground until SIGINT or SIGTERM.
int RunServe(Args args);

}  // namespace app
