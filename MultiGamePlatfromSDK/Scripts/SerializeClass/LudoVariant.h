#pragma once
// The Ludo variant named by the launch configuration's `gameModeName`. The
// comparison is exact and case-sensitive: "number" is not NUMBER, and a value
// that is none of the three takes every comparison's non-matching branch.

#include <string_view>

#include "SDKConfiguration.h"

namespace MGPSDK {

inline constexpr std::string_view kLudoNumberMode = "NUMBER";
inline constexpr std::string_view kLudoClassicMode = "CLASSIC";
inline constexpr std::string_view kLudoDiceMode = "DICE";

enum class LudoVariant { Number, Classic, Dice, Other };

inline LudoVariant LudoVariantOf(const SDKConfiguration::LobbyData& lobby) {
    if (lobby.gameModeName == kLudoNumberMode)
        return LudoVariant::Number;
    if (lobby.gameModeName == kLudoClassicMode)
        return LudoVariant::Classic;
    if (lobby.gameModeName == kLudoDiceMode)
        return LudoVariant::Dice;
    return LudoVariant::Other;
}

}  // namespace MGPSDK
