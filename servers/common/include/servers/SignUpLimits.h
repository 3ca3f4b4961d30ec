#pragma once
// Bounds on what a sign-up may name, shared by both servers: a name or an id
// is shown to other players and written to the log, so none may be long.

#include <cstddef>

namespace servers {

// A player's display name, in bytes of UTF-8 (the games show six characters of it).
inline constexpr std::size_t kLongestPlayerName = 64;
// Every other text of a sign-up: ids, codes, the avatar's address.
inline constexpr std::size_t kLongestSignUpField = 256;

}  // namespace servers
