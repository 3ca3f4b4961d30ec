/*
 * Turns the number of fruits in one cut into points and combo text. Both share the minimum and the
 * capped size, so the text matches the bonus; the points per fruit are not capped.
 */
#include "kalvex_server/Scoring.h"

#include <algorithm>

#include "Events/FruitKinds.h"

namespace servers::kalvex {

int ReportedComboSize(int cutCount) { return std::min(cutCount, Kalvex::kMaxComboSize); }

int CutPoints(int cutCount) {
    if (cutCount <= 0) {
        return 0;
    }
    const int bonus = cutCount >= kMinComboSize ? ReportedComboSize(cutCount) : 0;
    return cutCount * kPointsPerFruit + bonus;
}

std::string ComboText(int cutCount) {
    if (cutCount < kMinComboSize) {
        return "No combo";
    }
    return std::to_string(ReportedComboSize(cutCount));
}

}  // namespace servers::kalvex
