#pragma once
// Hosts one server on a thread of its own, for embedding (mgp-games play, tests).
//
//   ServerRunner runner("ludo", [&](auto& io) { return std::make_unique<LudoServer>(io, config); });
//   const auto port = runner.Start("127.0.0.1", 0);   // returns once it accepts connections, or why it cannot
//   ...
//   runner.Stop();                                     // or let the destructor do it
//
// Once the server accepts connections the log gets "<name> || <name> server ready on HOST:PORT".
// An exception that escapes a handler of the server is logged, and the server serves on.

#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "servers/HostedServer.h"

namespace servers {

class ServerRunner {
public:
    using Factory = std::function<std::unique_ptr<HostedServer>(boost::asio::io_context& io)>;

    ServerRunner(std::string name, Factory factory);
    ~ServerRunner();
    ServerRunner(const ServerRunner&) = delete;
    ServerRunner& operator=(const ServerRunner&) = delete;

    // Builds and starts the server on the runner's thread: the bound port, or
    // why the server cannot start (then no thread is left running). An
    // exception the factory or the server throws is thrown again here.
    base::Result<std::uint16_t> Start(const std::string& host, std::uint16_t port);

    // Stops the server, lets its io_context run dry and joins the thread. Idempotent.
    void Stop();

    // Runs `work` on the server's thread and waits for it (for tests and tools
    // that must look at server state without racing it).
    void RunOnServerThread(const std::function<void()>& work);

    std::uint16_t Port() const { return port_; }

private:
    // Runs the io_context until it runs dry, through exceptions of its handlers.
    void Serve();

    std::string name_;
    Factory factory_;
    boost::asio::io_context io_;
    std::unique_ptr<HostedServer> server_;
    std::thread thread_;
    std::uint16_t port_ = 0;
};

// The ready line's text, shared with `mgp-games serve`, which prints it itself.
std::string ReadyLine(const std::string& name, const std::string& host, std::uint16_t port);

}  // namespace servers
