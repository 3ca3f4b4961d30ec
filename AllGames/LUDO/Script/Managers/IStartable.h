#pragma once
// The Ludo scene's start-up interface: GameManager calls CustomStart() on
// every component that implements it (GameCommon::IStartable::CustomStartAll).

#include "Common/IStartable.h"

namespace LudoClassic {
using IStartable = GameCommon::IStartable;
}
