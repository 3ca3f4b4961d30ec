#pragma once
// The fruit scene's start-up interface: GameMaster calls CustomStart() on
// every component that implements it (GameCommon::IStartable::CustomStartAll).

#include "Common/IStartable.h"

namespace Kalvex {
using IStartable = GameCommon::IStartable;
}
