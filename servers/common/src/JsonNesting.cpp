/*
 * Walks the value with a stack of its own instead of the call stack. For [[1], []] it gives 2,
 * with a limit of 1 as well, where 2 means too deep.
 */
#include "servers/JsonNesting.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace servers {

std::size_t NestingDepth(const nlohmann::json& value, std::size_t limit) {
    std::size_t deepest = 0;
    // Each container still to look into, with its own depth.
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [container, depth] = pending.back();
        pending.pop_back();
        // Only the root can be a scalar here, since children are filtered before they are pushed.
        if (!container->is_structured()) {
            continue;
        }
        if (depth > limit) {
            return limit + 1;
        }
        deepest = std::max(deepest, depth);
        for (const auto& child : *container) {
            if (child.is_structured()) {
                pending.emplace_back(&child, depth + 1);
            }
        }
    }
    return deepest;
}

}  // namespace servers
