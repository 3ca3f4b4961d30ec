#include "net/Backoff.h"

#include <algorithm>
#include <cmath>

namespace net {

Backoff::Backoff(std::chrono::milliseconds delay, std::chrono::milliseconds maxDelay, double randomizationFactor,
                 std::function<double()> random)
    : delay_(delay),
      maxDelay_(std::max(maxDelay, delay)),
      factor_(std::clamp(randomizationFactor, 0.0, 1.0)),
      random_(std::move(random)) {}

std::chrono::milliseconds Backoff::Next() {
    // Capping the exponent keeps the power finite however long we have failed.
    const double exponent = std::min(attempts_, 62);
    ++attempts_;
    const double base =
        std::min(static_cast<double>(delay_.count()) * std::pow(2.0, exponent), static_cast<double>(maxDelay_.count()));
    // Spread uniformly over base * [1 - factor, 1 + factor].
    const double spread = base * factor_ * (2.0 * random_() - 1.0);
    const double wait = std::clamp(base + spread, 0.0, static_cast<double>(maxDelay_.count()));
    return std::chrono::milliseconds(static_cast<long long>(wait));
}

}  // namespace net
