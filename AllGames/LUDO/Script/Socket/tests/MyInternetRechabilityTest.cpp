// The reachability fetch against a one-answer HTTP server on loopback: which
// statuses count as reachable, and what no answer gives.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "LUDO/Script/Playing/MyInternetRechability.h"

namespace LudoClassic {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Answers one request on loopback with `status` and an empty body.
class OneAnswerServer {
public:
    // Port 0 lets the system pick a free port, which Url() reads back from the acceptor.
    // Construction only starts listening: the handlers run once io is run, and they capture this,
    // so the object must stay in place and alive for as long as io runs.
    OneAnswerServer(asio::io_context& io, int status) : acceptor_(io, {asio::ip::make_address("127.0.0.1"), 0}) {
        acceptor_.async_accept([this, status](boost::system::error_code ec, tcp::socket socket) {
            if (ec)
                return;
            // Kept as a member because the socket passed in would close when this handler returns,
            // before the request is read.
            socket_ = std::make_unique<tcp::socket>(std::move(socket));
            asio::async_read_until(
                *socket_, request_, "\r\n\r\n", [this, status](boost::system::error_code, std::size_t) {
                    // async_write does not copy its buffer, so the text lives in a member until
                    // the write is done.
                    answer_ = "HTTP/1.1 " + std::to_string(status) +
                              " Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                    asio::async_write(*socket_, asio::buffer(answer_), [](boost::system::error_code, std::size_t) {});
                });
        });
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/"; }

private:
    tcp::acceptor acceptor_;
    std::unique_ptr<tcp::socket> socket_;
    asio::streambuf request_;
    std::string answer_;
};

std::string Fetch(asio::io_context& io, const std::string& url) {
    std::optional<std::string> answer;
    MyInternetRechability::GetHtmlFromUri(io, url, [&](std::string text) { answer = std::move(text); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Runs io in 20 ms slices until the callback fires or 10 s pass. An io_context that has run
    // out of work stays stopped, and without restart() the next run_for would return at once.
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        io.restart();
        io.run_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(answer.has_value()) << "no answer from " << url;
    // The placeholder differs from the empty text, which is itself an expected answer below.
    return answer.value_or("(none)");
}

TEST(MyInternetRechability, GoodStatusesGiveTheResultOthersNameTheStatus) {
    struct Case {
        int status;
        std::string answer;
    };
    // 298 and 299 sit on either side of the upper bound: 298 still gives "pong", 299 is already
    // named as unreachable.
    const Case cases[] = {
        {200, "pong"},
        {204, "pong"},
        {298, "pong"},
        {299, "unreachable: status 299"},
        {302, "unreachable: status 302"},
        {404, "unreachable: status 404"},
        {503, "unreachable: status 503"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        asio::io_context io;
        OneAnswerServer server(io, c.status);
        EXPECT_EQ(Fetch(io, server.Url()), c.answer);
    }
}

TEST(MyInternetRechability, NoAnswerGivesTheEmptyText) {
    asio::io_context io;
    std::uint16_t port;
    {
        // Binding to port 0 finds a free port, and leaving the block closes the acceptor, so the
        // fetch meets a port where nothing listens.
        tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
        port = probe.local_endpoint().port();
    }
    EXPECT_EQ(Fetch(io, "http://127.0.0.1:" + std::to_string(port) + "/"), "");
    // Both still answer true straight after a failed fetch, so neither follows its outcome.
    EXPECT_TRUE(MyInternetRechability::IsInternetAvailable());
    EXPECT_TRUE(MyInternetRechability::CheckForInternetAvailability());
}

}  // namespace
}  // namespace LudoClassic
