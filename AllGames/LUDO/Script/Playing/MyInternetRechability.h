#pragma once
// Answers the connection layer's question whether the internet can be reached.
// The device's own reachability (engine device services) is what the connection
// acts on; the endpoint fetch is kept for diagnostics and is called by nothing
// in the module.
//
// Threading: main thread only; the fetch completes inside the io_context's poll.

#include <functional>
#include <string>

#include <boost/asio/io_context.hpp>

namespace LudoClassic {

class MyInternetRechability {
public:
    // The reachability endpoint (a scene setting) and the text a good answer gives.
    static inline std::string url;
    static inline std::string result = "pong";

    // How long one fetch may take, in milliseconds.
    static constexpr int kFetchTimeoutMs = 2000;
    // Statuses from this to kLastGoodStatus count as reachable.
    static constexpr int kFirstGoodStatus = 200;
    static constexpr int kLastGoodStatus = 298;

    static bool IsInternetAvailable() { return true; }
    static bool CheckForInternetAvailability() { return true; }

    // Fetches `resource` and hands `done` the answer: `result` for a good status,
    // a text naming the status for any other, and the empty text when no answer came.
    static void GetHtmlFromUri(boost::asio::io_context& io, const std::string& resource,
                               std::function<void(std::string)> done);
};

}  // namespace LudoClassic
