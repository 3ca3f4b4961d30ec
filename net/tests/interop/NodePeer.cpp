/*
 * Forks a node process whose stdout is a pipe, and gathers what it prints in a list of JSON
 * values. The constructor starts the first asynchronous read and each completed read starts the
 * next, so new lines are taken in only while somebody runs the io_context. Find and Count look
 * through what has arrived; WaitFor runs the io_context until the event is among it.
 */
#include "NodePeer.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <istream>
#include <stdexcept>

#include <boost/asio/read_until.hpp>

#include "../Poll.h"

namespace net::test {

NodePeer::NodePeer(boost::asio::io_context& io, const std::string& script, const std::vector<std::string>& args)
    : state_(std::make_shared<State>(io)) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const std::string path = std::string(NET_INTEROP_SCRIPTS) + "/" + script;
    // The node program takes its own name first, then the script, then the caller's arguments. The
    // strings must stay alive until execvp, because raw only points into them.
    std::vector<std::string> argv = {"node", path};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv("NODE_PATH", NET_INTEROP_MODULES, 1);
        std::vector<char*> raw;
        for (auto& arg : argv) {
            raw.push_back(arg.data());
        }
        raw.push_back(nullptr);
        execvp("node", raw.data());
        // Reached only when execvp fails. _exit skips the exit handlers and stream flushing
        // inherited from the parent, which would otherwise run twice.
        _exit(127);
    }
    // The read end reports end of file only once every write end is closed, so the parent has to
    // give up its copy.
    close(pipeEnds[1]);
    if (pid_ < 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("fork failed");
    }
    state_->out.assign(pipeEnds[0]);
    ReadLine(state_);
}

NodePeer::~NodePeer() {
    boost::system::error_code ignored;
    // Closing aborts the pending read; its handler then gets an error and ends the chain, on a
    // State it still co-owns.
    state_->out.close(ignored);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

const nlohmann::json* NodePeer::Find(const std::string& event) const {
    for (const auto& line : state_->lines) {
        // value() throws on anything but an object, and a line that was not JSON is stored as a
        // string, hence the check first.
        if (line.is_object() && line.value("event", "") == event) {
            return &line;
        }
    }
    return nullptr;
}

std::size_t NodePeer::Count(const std::string& event) const {
    std::size_t count = 0;
    for (const auto& line : state_->lines) {
        count += line.is_object() && line.value("event", "") == event;
    }
    return count;
}

const nlohmann::json& NodePeer::WaitFor(boost::asio::io_context& io, const std::string& event) {
    if (!PollUntil(
            io, [&] { return Find(event) != nullptr; }, std::chrono::seconds(15))) {
        std::string seen;
        for (const auto& line : state_->lines) {
            seen += line.dump() + "\n";
        }
        throw std::runtime_error("the Node peer never printed \"" + event + "\"; it printed:\n" + seen);
    }
    // The reference points into the lines vector, so a line that arrives later may move the
    // element away from under it.
    return *Find(event);
}

void NodePeer::ReadLine(std::shared_ptr<State> state) {
    auto& self = *state;
    // A read may bring in more than one line; the surplus stays in the buffer and serves the next
    // call.
    boost::asio::async_read_until(self.out, self.buffer, '\n',
                                  [state](const boost::system::error_code& ec, std::size_t) {
                                      if (ec) {
                                          return;
                                      }
                                      std::istream stream(&state->buffer);
                                      std::string line;
                                      std::getline(stream, line);
                                      auto parsed = nlohmann::json::parse(line, nullptr, false);
                                      state->lines.push_back(parsed.is_discarded() ? nlohmann::json(line) : parsed);
                                      ReadLine(state);
                                  });
}

}  // namespace net::test
