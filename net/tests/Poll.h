#pragma once
// Steps an io_context until a condition holds, with a bound, as the engine
// steps it once a frame. Tests that cross a real socket wait only this way.

#include <chrono>
#include <functional>
#include <thread>

#include <boost/asio/io_context.hpp>

namespace net::test {

inline bool PollUntil(boost::asio::io_context& io, const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        io.restart();
        if (io.poll() == 0) {
            io.restart();
            io.run_one_for(std::chrono::milliseconds(5));
        }
    }
    return true;
}

}  // namespace net::test
