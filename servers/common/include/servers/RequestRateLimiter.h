#pragma once
// Per-connection request rates, by kind of request: each connection has a
// bucket per kind that holds up to `burst` requests and refills at
// `perSecond`, so that a player may send a few requests at once but never a
// flood. A refused request is the server's to answer with an error and to
// relay to nobody. The limiter tells when a burst of refusals starts, so
// that the server logs it once, not once per request.
//
// Time is the server clock's (game time: a server run with a time scale of X
// allows X times the rates in real time; tests drive a virtual clock).
// Threads: one strand, like the server it serves.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "servers/ServerClock.h"

namespace servers {

struct RateRule {
    std::string kind;
    double burst = 1;      // requests that may come at once
    double perSecond = 1;  // sustained rate
};

class RequestRateLimiter {
public:
    struct Verdict {
        bool admitted = true;
        // The first refusal since this connection's last admitted request of the kind.
        bool burstStarts = false;
    };

    // Every kind a server asks about must have its rule here.
    RequestRateLimiter(const ServerClock& clock, std::vector<RateRule> rules);

    Verdict Admit(const std::string& connection, std::string_view kind);
    // Drops what is kept for a connection that ended.
    void Forget(const std::string& connection);

    const RateRule& RuleOf(std::string_view kind) const;

private:
    struct Bucket {
        double tokens = 0;
        ServerClock::Duration refilledAt{0};
        bool refusing = false;
    };

    const ServerClock& clock_;
    std::vector<RateRule> rules_;
    // Per connection, one bucket per rule, in the rules' order.
    std::unordered_map<std::string, std::vector<Bucket>> buckets_;
};

}  // namespace servers
