#pragma once
// The Ludo variant named by the launch configuration's `gameModeName`, in the
// game's own enumeration. A value that is none of the three is no variant.

#include <optional>

#include "ModelCLass/LudoVariant.h"
#include "SDKConfiguration.h"

namespace MGPSDK {

using LudoClassic::kLudoClassicMode;
using LudoClassic::kLudoDiceMode;
using LudoClassic::kLudoNumberMode;
using LudoClassic::LudoVariant;

inline std::optional<LudoVariant> LudoVariantOf(const SDKConfiguration::LobbyData& lobby) {
    return LudoClassic::ParseVariant(lobby.gameModeName);
}

}  // namespace MGPSDK
