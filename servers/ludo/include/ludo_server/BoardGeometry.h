#pragma once
// The server plays on the board the Ludo scene draws: one geometry for both
// (which shared box each colour's path index is, and which boxes are safe).
// Seat s plays colour s.

#include "BoardGeometry/LudoBoardGeometry.h"

namespace ludo_server {

using BoardGeometry = LudoClassic::LudoBoardGeometry;

}  // namespace ludo_server
