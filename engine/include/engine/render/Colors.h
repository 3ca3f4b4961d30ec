#pragma once
// Colour helpers of the drawing layer: the 8-bit form that pixels and vertices
// carry, a few constants, and the parser of rich-text colour values.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Color.h"

namespace engine::render {

// Eight bits per channel, straight alpha.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color FromBytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// Channel-wise product: a tint applied to another colour.
constexpr Color Tint(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

Rgba8 ToRgba8(Color c);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("yellow", "red", ...), the
// forms a rich-text colour tag may carry, quoted or not. Nothing for anything else.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine::render
