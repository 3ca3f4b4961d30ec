#pragma once
// One HTTP GET over http or https (system trust store plus an optional extra
// CA file, host-name verification), with an overall timeout. Used for profile
// pictures and the reachability check. Redirects are not followed: a 3xx is
// returned as it came.
//
// A request that got an answer succeeds whatever its status (a 404 is an
// answer); a request that got none (bad URL, refused, timed out, TLS refused,
// body too large) fails with the reason.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include <boost/asio/io_context.hpp>

#include "base/Result.h"

namespace net {

struct HttpResponse {
    int status = 0;
    std::string body;

    bool Ok() const { return status >= 200 && status < 300; }
};

using HttpResult = base::Result<HttpResponse>;

// The body of a 2xx answer; any other status fails as "status N", and a
// request that got no answer keeps its reason. For callers that want content
// and treat every other outcome alike (pictures, say).
base::Result<std::string> SuccessfulBody(HttpResult result);

struct HttpGetOptions {
    std::chrono::milliseconds timeout{10000};  // resolve, connect, TLS, send and receive together
    std::string caFile;                        // extra trusted CAs (PEM) for https
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
};

// Starts the request; `done` runs once, inside the io_context's poll()/run().
void HttpGet(boost::asio::io_context& io, const std::string& url, HttpGetOptions options,
             std::function<void(HttpResult)> done);

}  // namespace net
