/*
 * Hands out the current wait and doubles the stored one up to the cap: 10, 20, 40 and so on to
 * 640, then 1000 ms.
 */
#include "AcceptPacing.h"

#include <algorithm>

namespace net::detail {

AcceptPacing::Step AcceptPacing::Failed(Clock::time_point now, const std::string& why) {
    const Clock::duration wait = nextWait_;
    nextWait_ = std::min<Clock::duration>(nextWait_ * 2, kLongestWait);
    const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    return {wait, log_.Offer(now, "accept failed: " + why + "; trying again in " + std::to_string(waitMs) + " ms")};
}

}  // namespace net::detail
