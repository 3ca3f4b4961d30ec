#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a removed secret is replaced with, so that a reader sees that something was there.
inline constexpr std::string_view kRedactedMark = "***";

// Returns `text` with every occurrence of `secret` replaced by kRedactedMark,
// in every spelling a JSON writer may give it: each character as itself, as a
// two-letter escape ("\/" for "/", "\"" for a quote), or as \uXXXX in either
// case of hex digits (a surrogate pair beyond the first plane), mixed freely.
// Log lines carry request and configuration texts that another program wrote,
// so the secret cannot be expected in one spelling. An empty secret leaves the
// text as it is.
std::string RedactSecret(std::string_view text, std::string_view secret);

}  // namespace engine
