#pragma once

#include "Command.h"

namespace app {

// `mgp-games token --user ID [--ttl S] [--secret S]`: prints an access token
// that the reference servers sharing the secret accept.
int RunToken(Args args);

}  // namespace app
