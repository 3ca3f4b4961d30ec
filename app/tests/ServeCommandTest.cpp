// `mgp-games serve` when its server cannot start: the exit status and the
// reason, from the failure the server layer answers (no exception crosses it).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "MgpGamesProcess.h"

namespace {

using app::testing::Finished;
using app::testing::RunMgpGames;

constexpr int kCannotStart = 3;

// A port on loopback that this test holds open for listening, so that nobody else can bind it.
class HeldPort {
public:
    // Binding to port 0 lets the kernel pick a free port, and getsockname then writes the chosen
    // one back into the same struct. The && chain stops at the first call that fails, so port_
    // stays 0 unless the socket is really listening.
    HeldPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::listen(socket_, 1) == 0 && ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port_ = ntohs(address.sin_port);
    }
    // Closing gives the port up, so the object has to outlive every run that expects to find the
    // port taken.
    ~HeldPort() {
        if (socket_ >= 0)
            ::close(socket_);
    }
    // A copy would close the same descriptor a second time.
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    int Port() const { return port_; }

private:
    int socket_;
    // 0 means no port is held; the test asserts on this before it starts a process.
    int port_ = 0;
};

TEST(ServeCommand, ExitsThreeWithTheReasonWhenTheServerCannotStart) {
    const HeldPort taken;
    ASSERT_NE(taken.Port(), 0);
    const std::string port = std::to_string(taken.Port());
    // The first two cases collide with the held port. The last two pass --port 0, so a taken port
    // cannot be what stops them and the reason logged must come from the lobby file or the
    // address.
    const struct {
        const char* name;
        std::string arguments;
        std::string said;
    } cases[] = {
        {"a port another socket listens on", "serve ludo --secret s --port " + port,
         "cannot start the ludo server: cannot listen on 127.0.0.1:" + port},
        {"the fruit server on that port", "serve kalvex --secret s --port " + port,
         "cannot start the kalvex server: cannot listen on 127.0.0.1:" + port},
        {"a lobby catalogue that cannot be read", "serve ludo --secret s --port 0 --lobbies /nonexistent/lobbies.json",
         "cannot start the ludo server: cannot read the lobby catalogue /nonexistent/lobbies.json"},
        {"a bad listen address", "serve kalvex --secret s --port 0 --host not-an-address",
         "cannot start the kalvex server: bad listen address not-an-address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished run = RunMgpGames(c.arguments);
        EXPECT_EQ(run.status, kCannotStart) << run.output;
        // A substring search, because the output may hold other lines around the reason.
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
}

}  // namespace
