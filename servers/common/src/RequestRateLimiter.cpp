/*
 * Admits or refuses requests by token bucket, with one bucket per connection and rule. Admit
 * refills the bucket for the time since its last use, then takes a token or refuses. A
 * connection's buckets are made at its first request and stay until Forget.
 */
#include "servers/RequestRateLimiter.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace servers {

RequestRateLimiter::RequestRateLimiter(const ServerClock& clock, std::vector<RateRule> rules)
    : clock_(clock), rules_(std::move(rules)) {}

const RateRule& RequestRateLimiter::RuleOf(std::string_view kind) const {
    const auto rule = std::find_if(rules_.begin(), rules_.end(), [&](const RateRule& r) { return r.kind == kind; });
    if (rule == rules_.end()) {
        throw std::logic_error("no rate rule for requests of kind " + std::string(kind));
    }
    return *rule;
}

RequestRateLimiter::Verdict RequestRateLimiter::Admit(const std::string& connection, std::string_view kind) {
    const RateRule& rule = RuleOf(kind);
    const ServerClock::Duration now = clock_.Now();
    auto [found, fresh] = buckets_.try_emplace(connection);
    if (fresh) {
        for (const auto& each : rules_) {
            found->second.push_back({each.burst, now, false});
        }
    }
    // The buckets were pushed in the order of rules_, so the rule's offset in that vector is also
    // the index of its bucket.
    Bucket& bucket = found->second[static_cast<std::size_t>(&rule - rules_.data())];
    const double elapsed = std::chrono::duration<double>(now - bucket.refilledAt).count();
    // With perSecond 2 and burst 5, an empty bucket holds 3 tokens after 1.5 seconds and is capped
    // at 5 after 10.
    bucket.tokens = std::min(rule.burst, bucket.tokens + elapsed * rule.perSecond);
    bucket.refilledAt = now;
    if (bucket.tokens >= 1) {
        bucket.tokens -= 1;
        bucket.refusing = false;
        return {true, false};
    }
    // True only for the first refusal in a run, so that a caller can tell its start from its
    // repeats.
    const bool starts = !bucket.refusing;
    bucket.refusing = true;
    return {false, starts};
}

void RequestRateLimiter::Forget(const std::string& connection) { buckets_.erase(connection); }

}  // namespace servers
