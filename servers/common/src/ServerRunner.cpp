/*
 * Runs a server and its event loop on a thread of their own. Start blocks until the server has
 * bound its port or failed, and the outcome crosses over through a promise. While the loop runs,
 * RunOnServerThread and Stop reach the server by posting work to it.
 */
#include "servers/ServerRunner.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

#include <exception>
#include <future>

#include "servers/PeerText.h"
#include "servers/ServerLog.h"

namespace servers {

std::string ReadyLine(const std::string& name, const std::string& host, std::uint16_t port) {
    return name + " server ready on " + host + ":" + std::to_string(port);
}

ServerRunner::ServerRunner(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

ServerRunner::~ServerRunner() { Stop(); }

base::Result<std::uint16_t> ServerRunner::Start(const std::string& host, std::uint16_t port) {
    std::promise<base::Result<std::uint16_t>> started;
    auto ready = started.get_future();
    thread_ = std::thread([this, host, port, &started] {
        // Keeps run() alive between Start() and the first accepted connection.
        auto work = boost::asio::make_work_guard(io_);
        try {
            server_ = factory_(io_);
            auto bound = server_->Start(host, port);
            const bool serving = bound.has_value();
            if (!serving) {
                server_.reset();
            }
            started.set_value(std::move(bound));
            if (!serving) {
                return;
            }
        } catch (...) {
            server_.reset();
            started.set_exception(std::current_exception());
            return;
        }
        // With the guard still held, run() would not return after the server's work has ended, and
        // the join in Stop would wait forever.
        work.reset();
        Serve();
    });
    auto bound = [&] {
        try {
            return ready.get();
        } catch (...) {
            // After a failed start the thread ends by itself, but it must still be joined:
            // destroying a joinable std::thread terminates the process.
            thread_.join();
            throw;
        }
    }();
    if (!bound) {
        thread_.join();
        return bound;
    }
    port_ = *bound;
    ServerLog::Write(name_, ReadyLine(name_, host, port_));
    return port_;
}

void ServerRunner::Serve() {
    // An exception that escapes one handler must not end the server, nor (in
    // mgp-games play) the process with the player's game in it: it is logged
    // and the loop goes on with the work that is left.
    for (;;) {
        try {
            // A normal return means that no work is left. After an exception the loop is not
            // stopped, so run() can be called again without restart().
            io_.run();
            return;
        } catch (const std::exception& error) {
            ServerLog::Write(name_, "an exception escaped the server's work, serving on: " +
                                        PeerText(error.what(), ServerLog::kMaxLineBytes / 2));
        } catch (...) {
            ServerLog::Write(name_, "an exception of unknown type escaped the server's work, serving on");
        }
    }
}

// Blocks until the work has run on the loop's thread, and rethrows here what it threw. It needs a
// running loop and must not be called from that loop's own thread, which would then wait for
// itself.
void ServerRunner::RunOnServerThread(const std::function<void()>& work) {
    std::promise<void> done;
    auto finished = done.get_future();
    boost::asio::post(io_, [&] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    finished.get();
}

void ServerRunner::Stop() {
    // Covers a runner that was not started, failed to start or has already stopped, so the
    // destructor can follow an explicit Stop.
    if (!thread_.joinable()) {
        return;
    }
    boost::asio::post(io_, [this] {
        if (server_) {
            server_->Stop();
        }
    });
    thread_.join();
    // Comes after the join because handlers may use the server until run() has returned.
    server_.reset();
}

}  // namespace servers
