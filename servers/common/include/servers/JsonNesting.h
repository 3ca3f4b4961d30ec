#pragma once
// How deep a parsed JSON value nests, measured without recursion: the JSON
// library copies, compares and prints values recursively, so a server looks
// before it touches a peer's value in any of those ways.

#include <cstddef>

#include <nlohmann/json.hpp>

namespace servers {

// The depth of arrays and objects in `value` (a scalar is 0, [] is 1), or
// limit + 1 as soon as it is known to go deeper than `limit`.
std::size_t NestingDepth(const nlohmann::json& value, std::size_t limit);

}  // namespace servers
