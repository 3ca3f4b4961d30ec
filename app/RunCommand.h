#pragma once

#include "Command.h"

namespace app {

// `mgp-games run`: starts the module as the host would, with a launch
// configuration as the launching Intent's extra "data".
int RunModule(Args args);

}  // namespace app
