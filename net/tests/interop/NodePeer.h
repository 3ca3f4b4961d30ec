#pragma once
// A reference Socket.IO peer: one of the Node scripts of this folder, run as
// a child process. Its JSON lines on stdout are read on the test's
// io_context; the child is stopped when the peer goes away.

#include <sys/types.h>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/streambuf.hpp>
#include <nlohmann/json.hpp>

namespace net::test {

class NodePeer {
public:
    NodePeer(boost::asio::io_context& io, const std::string& script, const std::vector<std::string>& args);
    ~NodePeer();
    NodePeer(const NodePeer&) = delete;
    NodePeer& operator=(const NodePeer&) = delete;

    // Every line printed so far, parsed (a line that is not JSON becomes a string).
    const std::vector<nlohmann::json>& Lines() const { return state_->lines; }
    // The first line whose "event" is `event`, or null.
    const nlohmann::json* Find(const std::string& event) const;
    std::size_t Count(const std::string& event) const;
    // Polls `io` until a line with this event arrives (bounded).
    const nlohmann::json& WaitFor(boost::asio::io_context& io, const std::string& event);

private:
    // Shared with the pending read, which may complete after we are gone.
    struct State {
        explicit State(boost::asio::io_context& io) : out(io) {}
        boost::asio::posix::stream_descriptor out;
        boost::asio::streambuf buffer;
        std::vector<nlohmann::json> lines;
    };
    static void ReadLine(std::shared_ptr<State> state);

    pid_t pid_ = -1;
    std::shared_ptr<State> state_;
};

}  // namespace net::test
