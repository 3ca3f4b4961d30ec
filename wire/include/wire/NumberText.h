#pragma once

// Numbers as text, for the request fields that carry an amount as a string.
// Both ignore the process locale: the decimal separator is always '.'.

#include <string>

namespace wire {

// The shortest decimal text that reads back as the same double: 10 gives
// "10", 2.5 gives "2.5", 18.5 gives "18.5", 0.1 + 0.2 gives
// "0.30000000000000004". Plain digits for every magnitude from 1e-6 up to
// 1e21, the range JavaScript also prints plainly, which covers every amount a
// lobby can hold; beyond it the exponent form ("1e+21", "1e-07"). NaN and the infinities give "NaN",
// "Infinity" and "-Infinity"; negative zero gives "0".
std::string ShortestDecimal(double value);

// The fruit game's general number format: at most 15 significant digits,
// trailing zeros dropped (10.0 gives "10", 12.9715987 stays as it is), and
// the exponent form "1E+15" or "1E-05" only when the decimal exponent is at
// least 15 or below -4.
std::string GeneralNumber(double value);

}  // namespace wire
