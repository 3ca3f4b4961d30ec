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

// Why the request failed; the test fails if it got an answer.
std::string FailureOf(boost::asio::io_context& io, const std::string& url, HttpGetOptions options = {}) {
    // The callback writes into this local, so the request has to finish while the function is
    // still polling.
    std::optional<HttpResult> result;
    HttpGet(io, url, options, [&](HttpResult r) { result = std::move(r); });
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns a string. The test of `result` below then keeps an empty one
    // from being read.
    EXPECT_TRUE(test::PollUntil(io, [&] { return result.has_value(); }));
    if (!result)
        return "(no call)";
    EXPECT_FALSE(result->has_value()) << url << " answered " << result->value().status;
    return result->has_value() ? "(answered)" : result->error().Message();
}

TEST(HttpGet, GivesUpOnASilentServerAtTheTimeout) {
    boost::asio::io_context io;
    // Listens but never accepts. The system still completes the connection from the listen queue,
    // so the client gets through to a peer that says nothing.
    boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    HttpGetOptions options;
    options.timeout = 200ms;
    const auto start = std::chrono::steady_clock::now();
    const std::string failure =
        FailureOf(io, "http://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/", options);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_EQ(failure, "timed out after 200 ms");
}

TEST(HttpGet, ReportsUnusableUrlsAndRefusedConnections) {
    boost::asio::io_context io;
    std::uint16_t port;
    {
        // Port 0 makes the system pick a free port. The acceptor closes at the end of the block,
        // so that nothing listens on that port when the request below tries it.
        boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        port = probe.local_endpoint().port();
    }
    EXPECT_EQ(FailureOf(io, "ftp://127.0.0.1/"), "unsupported URL scheme: ftp");
    const std::string refused = FailureOf(io, "http://127.0.0.1:" + std::to_string(port) + "/");
    // rfind with position 0 tests for a prefix; what follows it is left open.
    EXPECT_EQ(refused.rfind("cannot connect to 127.0.0.1:" + std::to_string(port), 0), 0u) << refused;
    HttpGetOptions badCa;
    badCa.caFile = "/nonexistent/ca.pem";
    EXPECT_EQ(FailureOf(io, "https://127.0.0.1/", badCa).rfind("cannot load CA file /nonexistent/ca.pem", 0), 0u);
}

// Needs no network, since SuccessfulBody judges finished results. 200 and 299 are the edges of the
// accepted range; 199, 302 and 404 fail although they carry a body, and an error keeps its own
// message.
TEST(HttpGet, OnlyATwoHundredAnswerGivesABody) {
    struct Case {
        HttpResult result;
        std::optional<std::string> body;  // nullopt: fails
        std::string failure;
    };
    const auto answer = [](int status) { return HttpResult(HttpResponse{status, "content"}); };
    const Case cases[] = {
        {answer(200), "content", ""},
        {answer(204), "content", ""},
        {answer(299), "content", ""},
        {answer(199), std::nullopt, "status 199"},
        {answer(302), std::nullopt, "status 302"},
        {answer(404), std::nullopt, "status 404"},
        {HttpResult(base::Error("timed out after 5 ms")), std::nullopt, "timed out after 5 ms"},
    };
    for (const Case& c : cases) {
        const auto body = SuccessfulBody(c.result);
        // Fatal, so that below either both bodies or neither can be read.
        ASSERT_EQ(body.has_value(), c.body.has_value()) << c.failure;
        if (body)
            EXPECT_EQ(*body, *c.body);
        else
            EXPECT_EQ(body.error().Message(), c.failure);
    }
}

}  // namespace
}  // namespace net
