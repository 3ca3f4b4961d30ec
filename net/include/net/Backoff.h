#pragma once
// Reconnection delays: delay * 2^attempt capped at a maximum, spread by a
// random factor so that many clients do not come back in lock step.

#include <chrono>
#include <functional>

namespace net {

class Backoff {
public:
    // `random` returns values in [0, 1); injected so that tests are exact.
    Backoff(std::chrono::milliseconds delay, std::chrono::milliseconds maxDelay, double randomizationFactor,
            std::function<double()> random);

    // The wait before the next attempt; each call counts one attempt.
    std::chrono::milliseconds Next();
    int Attempts() const { return attempts_; }
    void Reset() { attempts_ = 0; }

private:
    std::chrono::milliseconds delay_;
    std::chrono::milliseconds maxDelay_;
    double factor_;
    std::function<double()> random_;
    int attempts_ = 0;
};

}  // namespace net
