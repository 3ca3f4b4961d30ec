#include "wire/NumberText.h"

#include <charconv>
#include <cmath>

namespace wire {

namespace {

// The range JavaScript prints without an exponent.
constexpr double kPlainDigitsFrom = 1e-6;
constexpr double kPlainDigitsBelow = 1e21;

// Fifteen significant digits always survive a round trip through a double.
constexpr int kGeneralPrecision = 15;

// Long enough for a fixed-notation double up to 1e21 with all its decimals.
constexpr int kTextCapacity = 400;

std::string nonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string printed(double value, std::chars_format format, int precision = -1) {
    char text[kTextCapacity];
    const auto result = precision < 0 ? std::to_chars(text, text + sizeof text, value, format)
                                      : std::to_chars(text, text + sizeof text, value, format, precision);
    return std::string(text, result.ptr);
}

}  // namespace

std::string shortestDecimal(double value) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return "0";
    const double magnitude = std::fabs(value);
    if (magnitude >= kPlainDigitsFrom && magnitude < kPlainDigitsBelow) {
        return printed(value, std::chars_format::fixed);
    }
    return printed(value, std::chars_format::scientific);
}

std::string generalNumber(double value) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return "0";
    std::string text = printed(value, std::chars_format::general, kGeneralPrecision);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

}  // namespace wire
