#pragma once
// The display rule both games share for player names: a name longer than
// kDisplayNameLength characters shows its first kDisplayNameLength characters
// followed by "...". Characters are counted as UTF-8 code points, so that a
// name is never cut inside a letter.

#include <cstddef>
#include <string>
#include <string_view>

namespace MGPSDK {

inline constexpr std::size_t kDisplayNameLength = 6;

std::string ShortDisplayName(std::string_view name);

}  // namespace MGPSDK
