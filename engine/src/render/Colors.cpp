#include "engine/render/Colors.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "base/HexDigit.h"

namespace engine::render {

namespace {

// The names that rich-text colour tags accept, as the common markup defines them.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 17> kNamedColors = {{
    {"aqua", 0x00ffffff},
    {"black", 0x000000ff},
    {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},
    {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff},
    {"green", 0x008000ff},
    {"grey", 0x808080ff},
    {"lightblue", 0xadd8e6ff},
    {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},
    {"orange", 0xffa500ff},
    {"purple", 0x800080ff},
    {"red", 0xff0000ff},
    {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
}};

std::optional<Color> ParseHex(std::string_view digits) {
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    std::array<int, 8> values{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int digit = base::HexDigitValue(digits[i]);
        if (digit < 0)
            return std::nullopt;
        values[i] = digit;
    }
    if (digits.size() == 3)
        return FromBytes(values[0] * 17, values[1] * 17, values[2] * 17);
    auto byte = [&](int i) { return values[2 * i] * 16 + values[2 * i + 1]; };
    return FromBytes(byte(0), byte(1), byte(2), digits.size() == 8 ? byte(3) : 255);
}

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Rgba8 ToRgba8(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

std::optional<Color> ParseColor(std::string_view text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    if (!text.empty() && text.front() == '#')
        return ParseHex(text.substr(1));
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "gray")
        lower = "grey";
    for (const auto& [name, rgba] : kNamedColors) {
        if (name == lower) {
            return FromBytes(static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff),
                             static_cast<int>((rgba >> 8) & 0xff), static_cast<int>(rgba & 0xff));
        }
    }
    return std::nullopt;
}

}  // namespace engine::render
