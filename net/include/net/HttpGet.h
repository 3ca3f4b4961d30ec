#pragma once
// One HTTP GET over http or https (system trust store plus an optional extra
// CA file, host-name verification), with an overall timeout. Used for profile
// pictures and the reachability check. Redirects are not followed: a 3xx is
// returned as it came.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include <boost/asio/io_context.hpp>

namespace net {

struct HttpResponse {
    int status = 0;  // 0 when no response arrived
    std::string body;
    std::string error;  // empty on success; otherwise why the request failed

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpGetOptions {
    std::chrono::milliseconds timeout{10000};  // resolve, connect, TLS, send and receive together
    std::string caFile;                        // extra trusted CAs (PEM) for https
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
};

// Starts the request; `done` runs once, inside the io_context's poll()/run().
void HttpGet(boost::asio::io_context& io, const std::string& url, HttpGetOptions options,
             std::function<void(HttpResponse)> done);

}  // namespace net
