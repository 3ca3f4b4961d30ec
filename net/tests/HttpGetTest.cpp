// The HTTP GET's own failures. Its successes over http and https are shown
// against our server (LoopbackTest, interop TLS test).

#include <gtest/gtest.h>

#include <optional>

#include <boost/asio/ip/tcp.hpp>

#include "Poll.h"
#include "net/HttpGet.h"

namespace net {
namespace {

using namespace std::chrono_literals;

HttpResponse Get(boost::asio::io_context& io, const std::string& url, HttpGetOptions options = {}) {
    std::optional<HttpResponse> response;
    HttpGet(io, url, options, [&](HttpResponse r) { response = std::move(r); });
    EXPECT_TRUE(test::PollUntil(io, [&] { return response.has_value(); }));
    return response.value_or(HttpResponse{});
}

TEST(HttpGet, GivesUpOnASilentServerAtTheTimeout) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    HttpGetOptions options;
    options.timeout = 200ms;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response =
        Get(io, "http://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/", options);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_EQ(response.error, "timed out after 200 ms");
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.Ok());
}

TEST(HttpGet, ReportsUnusableUrlsAndRefusedConnections) {
    boost::asio::io_context io;
    std::uint16_t port;
    {
        boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        port = probe.local_endpoint().port();
    }
    EXPECT_EQ(Get(io, "ftp://127.0.0.1/").error, "unsupported URL scheme: ftp");
    const HttpResponse refused = Get(io, "http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(refused.error.rfind("cannot connect to 127.0.0.1:" + std::to_string(port), 0), 0u) << refused.error;
    HttpGetOptions badCa;
    badCa.caFile = "/nonexistent/ca.pem";
    EXPECT_EQ(Get(io, "https://127.0.0.1/", badCa).error.rfind("cannot load CA file /nonexistent/ca.pem", 0), 0u);
}

}  // namespace
}  // namespace net
