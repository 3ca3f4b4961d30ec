#include "LUDO/Script/Playing/LudoAutoplayChoice.h"

#include <algorithm>

#include "BoardGeometry/LudoBoardGeometry.h"

namespace LudoClassic {

namespace {

// Whether `a` is the better token to move than `b`.
bool Better(const LudoAutoplayCandidate& a, const LudoAutoplayCandidate& b) {
    if (a.captures != b.captures)
        return a.captures;
    if (a.box != b.box)
        return a.box > b.box;
    return a.cookieStaticIndex < b.cookieStaticIndex;
}

}  // namespace

std::optional<int> LudoAutoplayChoice::Pick(std::span<const LudoAutoplayCandidate> candidates) {
    const std::vector<int> ranked = Ranked(candidates);
    if (ranked.empty())
        return std::nullopt;
    return ranked.front();
}

std::vector<int> LudoAutoplayChoice::Ranked(std::span<const LudoAutoplayCandidate> candidates) {
    std::vector<LudoAutoplayCandidate> ordered(candidates.begin(), candidates.end());
    std::ranges::sort(ordered, Better);
    std::vector<int> indexes;
    for (const auto& candidate : ordered)
        indexes.push_back(candidate.cookieStaticIndex);
    return indexes;
}

std::optional<int> LudoAutoplayChoice::CaptureBox(int box, int moveBy) {
    if (box < LudoBoardGeometry::kStartBox || moveBy <= 0)
        return std::nullopt;
    const int landing = box + moveBy;
    if (landing > LudoBoardGeometry::kLastSharedBox)
        return std::nullopt;
    // Which boxes are safe is the same on every colour's path: the start
    // boxes and the stars eight after them are 13 boxes apart on all paths.
    if (LudoBoardGeometry::IsSafe(0, landing))
        return std::nullopt;
    return landing;
}

}  // namespace LudoClassic
