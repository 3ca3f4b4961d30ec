/*
 * Drives ServerRunner with small servers of its own: one that accepts and counts TCP connections,
 * and one that refuses to start. The runner gets a factory, calls it with its io_context and
 * serves that context on a thread of its own. Tests therefore learn about progress through an
 * atomic counter and through work passed to RunOnServerThread. Log lines are collected to check
 * what was reported.
 */
#include "servers/ServerRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "servers/ServerLog.h"

namespace servers {
namespace {

using boost::asio::ip::tcp;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// Accepts one connection at a time and counts them; enough to see that the
// runner's thread serves the io_context.
class CountingServer final : public HostedServer {
public:
    // The counter is held by reference and has to outlive the server, so the tests declare it
    // before the runner.
    CountingServer(boost::asio::io_context& io, std::atomic<int>& accepted) : acceptor_(io), accepted_(accepted) {}

    // Throws (as boost does) when it cannot bind: the runner passes that on.
    base::Result<std::uint16_t> Start(const std::string& host, std::uint16_t port) override {
        const tcp::endpoint endpoint(boost::asio::ip::make_address(host), port);
        acceptor_.open(endpoint.protocol());
        acceptor_.bind(endpoint);
        acceptor_.listen();
        Accept();
        // Read back from the socket because port 0 lets the system pick a free one.
        return acceptor_.local_endpoint().port();
    }
    // Closing makes the pending accept complete with an error, which ends the chain in Accept.
    void Stop() override { acceptor_.close(); }

private:
    // One accept is pending at a time, and its handler starts the next. The accepted socket is an
    // unnamed parameter, so the connection closes when the handler returns.
    void Accept() {
        acceptor_.async_accept([this](boost::system::error_code error, tcp::socket) {
            if (error) {
                return;
            }
            ++accepted_;
            Accept();
        });
    }
    tcp::acceptor acceptor_;
    std::atomic<int>& accepted_;
};

// Returns once the connection is made and closes it on leaving. The system completes it from the
// listen queue, so the server's handler may not have run yet.
void Connect(std::uint16_t port) {
    boost::asio::io_context client;
    tcp::socket socket(client);
    socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
}

class ServerRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerLog::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    // The sink captures this fixture. Runners are locals of the test bodies and are gone by the
    // time this runs.
    void TearDown() override { ServerLog::SetSink({}); }
    std::vector<std::string> lines_;  // the sink is called under the log's own lock
};

TEST_F(ServerRunnerTest, StartsServesAndStops) {
    std::atomic<int> accepted{0};
    ServerRunner runner("demo",
                        [&](boost::asio::io_context& io) { return std::make_unique<CountingServer>(io, accepted); });
    const auto port = runner.Start("127.0.0.1", 0).value();
    ASSERT_NE(port, 0);
    EXPECT_THAT(lines_.back(), EndsWith(" demo || demo server ready on 127.0.0.1:" + std::to_string(port)));

    boost::asio::io_context client;
    tcp::socket socket(client);
    socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    // Connecting does not mean that the accept handler has run. Each round passes empty work
    // through the server's thread to give it a turn, and 200 rounds bound the wait if nothing is
    // ever accepted.
    for (int i = 0; i < 200 && accepted.load() == 0; ++i) {
        std::this_thread::yield();
        runner.RunOnServerThread([] {});
    }
    EXPECT_EQ(accepted.load(), 1);

    runner.Stop();
    // A second Stop must do nothing, as callers may stop a runner that is already stopped.
    runner.Stop();
    boost::system::error_code error;
    tcp::socket late(client);
    late.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port), error);
    EXPECT_TRUE(error) << "the port must be closed after Stop()";
}

TEST_F(ServerRunnerTest, AnExceptionEscapingAHandlerIsLoggedAndTheServerServesOn) {
    std::atomic<int> accepted{0};
    boost::asio::io_context* serverIo = nullptr;
    ServerRunner runner("demo", [&](boost::asio::io_context& io) {
        serverIo = &io;
        return std::make_unique<CountingServer>(io, accepted);
    });
    const auto port = runner.Start("127.0.0.1", 0).value();
    // Posted straight to the io_context, so the exception comes out of the runner's own loop and
    // not out of RunOnServerThread.
    boost::asio::post(*serverIo, [] { throw std::runtime_error("a handler broke"); });
    runner.RunOnServerThread([] {});  // runs after the throwing work, so the loop went on

    Connect(port);
    for (int i = 0; i < 200 && accepted.load() == 0; ++i) {
        std::this_thread::yield();
        runner.RunOnServerThread([] {});
    }
    EXPECT_EQ(accepted.load(), 1);
    EXPECT_THAT(lines_,
                Contains(HasSubstr("demo || an exception escaped the server's work, serving on: a handler broke")));
    runner.Stop();
}

TEST_F(ServerRunnerTest, StartRethrowsWhatTheServerThrew) {
    std::atomic<int> accepted{0};
    ServerRunner first("one",
                       [&](boost::asio::io_context& io) { return std::make_unique<CountingServer>(io, accepted); });
    const auto port = first.Start("127.0.0.1", 0).value();
    ServerRunner second("two",
                        [&](boost::asio::io_context& io) { return std::make_unique<CountingServer>(io, accepted); });
    // The first runner still listens on this port, so bind throws inside CountingServer::Start.
    // The exception has to reach the thread that called Start.
    EXPECT_THROW((void)second.Start("127.0.0.1", port), boost::system::system_error);
}

// Says why it will not serve, as a server without a secret or a free port does.
class RefusingServer final : public HostedServer {
public:
    base::Result<std::uint16_t> Start(const std::string&, std::uint16_t) override {
        return base::Error("no secret to sign with");
    }
    void Stop() override {}
};

// A refusal comes back as an error value and not as an exception. Port() stays 0 and no ready line
// is written.
TEST_F(ServerRunnerTest, AServerThatWillNotStartSaysWhyAndLeavesNothingRunning) {
    ServerRunner runner("shy", [](boost::asio::io_context&) { return std::make_unique<RefusingServer>(); });
    const auto port = runner.Start("127.0.0.1", 0);
    ASSERT_FALSE(port.has_value());
    EXPECT_EQ(port.error().Message(), "no secret to sign with");
    EXPECT_THAT(lines_, Not(Contains(HasSubstr("server ready"))));
    EXPECT_EQ(runner.Port(), 0);
    runner.Stop();  // nothing to stop, and no thread left to join
}

}  // namespace
}  // namespace servers
