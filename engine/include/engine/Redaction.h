#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a removed secret is replaced with, so that a reader sees that something was there.
inline constexpr std::string_view kRedactedMark = "***";

// Returns `text` with every occurrence of `secret` replaced by kRedactedMark.
// An empty secret leaves the text as it is.
std::string RedactSecret(std::string_view text, std::string_view secret);

}  // namespace engine
