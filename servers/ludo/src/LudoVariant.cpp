/*
 * Translates between the three variant names used on the wire and the enum; the match is exact and
 * case-sensitive, so "dice" gives nullopt, and VariantName's views point at string literals that
 * never expire.
 */
#include "ludo_server/LudoVariant.h"

namespace ludo_server {

std::optional<LudoVariant> ParseVariant(std::string_view name) {
    if (name == "NUMBER")
        return LudoVariant::Number;
    if (name == "DICE")
        return LudoVariant::Dice;
    if (name == "CLASSIC")
        return LudoVariant::Classic;
    return std::nullopt;
}

std::string_view VariantName(LudoVariant variant) {
    switch (variant) {
        case LudoVariant::Number:
            return "NUMBER";
        case LudoVariant::Dice:
            return "DICE";
        case LudoVariant::Classic:
            return "CLASSIC";
    }
    return "";
}

}  // namespace ludo_server
