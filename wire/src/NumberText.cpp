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

std::string NonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string Printed(double value, std::chars_format format, int precision = -1) {
    char text[kTextCapacity];
    const auto result = precision < 0 ? std::to_chars(text, text + sizeof text, value, format)
                                      : std::to_chars(text, text + sizeof text, value, format, precision);
    return std::string(text, result.ptr);
}

}  // namespace

std::string ShortestDecimal(double value) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0)
        return "0";
    const double magnitude = std::fabs(value);
    if (magnitude >= kPlainDigitsFrom && magnitude < kPlainDigitsBelow) {
        return Printed(value, std::chars_format::fixed);
    }
    return Printed(value, std::chars_format::scientific);
}

std::string GeneralNumber(double value) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0)
        return "0";
    std::string text = Printed(value, std::chars_format::general, kGeneralPrecision);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

}  // namespace wire
