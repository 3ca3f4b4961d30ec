#pragma once

#include "Command.h"

namespace app {

// `mgp-games demo`: a screen of the engine's art kit, text and effects.
int RunDemo(Args args);

}  // namespace app
