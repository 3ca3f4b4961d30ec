#include "ludo_server/BoardGeometry.h"

namespace ludo_server {

std::optional<int> BoardGeometry::SharedBox(int seat, int pathIndex) {
    if (pathIndex < kStartBox || pathIndex > kLastSharedBox) {
        return std::nullopt;
    }
    return (seat * kBoxesBetweenStarts + pathIndex) % kSharedBoxCount;
}

bool BoardGeometry::IsSafe(int seat, int pathIndex) {
    const auto box = SharedBox(seat, pathIndex);
    if (!box) {
        return true;  // nobody else can stand in the yard, a home column or home
    }
    const int offset = *box % kBoxesBetweenStarts;
    return offset == kStartBox || offset == kStarOffset;
}

}  // namespace ludo_server
