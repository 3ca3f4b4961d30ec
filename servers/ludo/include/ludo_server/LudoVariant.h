#pragma once
// The three ways a Ludo table can play, named as the lobby names them.

#include <optional>
#include <string_view>

namespace ludo_server {

enum class LudoVariant { Number, Dice, Classic };

std::optional<LudoVariant> ParseVariant(std::string_view name);  // "NUMBER", "DICE", "CLASSIC"
std::string_view VariantName(LudoVariant variant);

// Dice variants decide a roll per turn; the number variant walks a dealt list.
constexpr bool UsesDice(LudoVariant variant) { return variant != LudoVariant::Number; }

}  // namespace ludo_server
