#pragma once

// The three ways a Ludo match plays, named as the lobby and the launch
// configuration name them. One enumeration for the host bridge, the game and
// the reference server, so that a variant means the same thing on both ends
// of the wire. Names compare exactly and case-sensitively: "number" is no
// variant.

#include <optional>
#include <string_view>

namespace LudoClassic {

enum class LudoVariant { Number, Dice, Classic };

inline constexpr std::string_view kLudoNumberMode = "NUMBER";
inline constexpr std::string_view kLudoDiceMode = "DICE";
inline constexpr std::string_view kLudoClassicMode = "CLASSIC";

constexpr std::optional<LudoVariant> ParseVariant(std::string_view name) {
    if (name == kLudoNumberMode)
        return LudoVariant::Number;
    if (name == kLudoDiceMode)
        return LudoVariant::Dice;
    if (name == kLudoClassicMode)
        return LudoVariant::Classic;
    return std::nullopt;
}

constexpr std::string_view VariantName(LudoVariant variant) {
    switch (variant) {
        case LudoVariant::Number:
            return kLudoNumberMode;
        case LudoVariant::Dice:
            return kLudoDiceMode;
        case LudoVariant::Classic:
            return kLudoClassicMode;
    }
    return {};
}

// Dice variants decide a roll per turn; the number variant walks a dealt list.
constexpr bool UsesDice(LudoVariant variant) { return variant != LudoVariant::Number; }

}  // namespace LudoClassic
