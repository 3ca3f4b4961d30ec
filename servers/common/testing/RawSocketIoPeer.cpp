/*
 * A small Socket.IO client that sends packets as given, well-formed or not. The constructor
 * connects and shakes hands in blocking calls; after that, reads and writes are handlers on io_,
 * which complete only while the caller is in WaitFor. The server's open message triggers the
 * sign-in, and arriving packets collect in received_, where WaitForAck looks for its answer.
 */
#include "RawSocketIoPeer.h"

#include <boost/asio/connect.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <nlohmann/json.hpp>

namespace servers::testing {

namespace websocket = boost::beast::websocket;

RawSocketIoPeer::RawSocketIoPeer(std::uint16_t port, const std::string& token) : socket_(io_), token_(token) {
    // Generous on purpose: the peer must be able to carry what the server refuses.
    socket_.read_message_max(64 * 1024 * 1024);
    // The connect and handshake calls throw on failure. Once they succeed the WebSocket is open,
    // but the Socket.IO sign-in is still to come: it takes a WaitForConnect.
    socket_.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
    // Small packets one after another: without this each waits for the last one's acknowledgement.
    socket_.next_layer().set_option(boost::asio::ip::tcp::no_delay(true));
    socket_.handshake("127.0.0.1:" + std::to_string(port), "/socket.io/?EIO=4&transport=websocket");
    socket_.text(true);
    Read();
}

RawSocketIoPeer::~RawSocketIoPeer() {
    boost::system::error_code ignored;
    // Closes the TCP socket without a WebSocket closing handshake, so the destructor does not wait
    // for the server.
    socket_.next_layer().close(ignored);
}

bool RawSocketIoPeer::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        // The condition is tested before the deadline, so something already true succeeds even
        // with a bound of zero.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Handle what is ready; else wait for the next thing to happen, a little at most.
        io_.restart();
        // A context that has run out of work is stopped and runs nothing more until restart(),
        // hence the call before each attempt.
        if (io_.poll() == 0) {
            io_.restart();
            io_.run_one_for(std::chrono::milliseconds(2));
        }
    }
    return true;
}

bool RawSocketIoPeer::WaitForConnect(std::chrono::milliseconds bound) {
    // A refusal or a lost connection ends the wait early, and the second test then turns it into
    // false.
    return WaitFor([this] { return connected_ || closed_; }, bound) && connected_;
}

void RawSocketIoPeer::Send(std::string packet) {
    // The "4" is the Engine.IO type for a message: the packet 27["a"] goes out as 427["a"].
    outgoing_.push_back("4" + std::move(packet));
    Write();
}

std::optional<std::string> RawSocketIoPeer::Request(std::uint64_t id, const std::string& eventJson,
                                                    const std::string& argumentJson, std::chrono::milliseconds bound) {
    std::string packet = "2" + std::to_string(id) + "[" + eventJson;
    if (!argumentJson.empty()) {
        packet += "," + argumentJson;
    }
    packet += "]";
    Send(std::move(packet));
    return WaitForAck(id, bound);
}

std::optional<std::string> RawSocketIoPeer::WaitForAck(std::uint64_t id, std::chrono::milliseconds bound) {
    // The bracket closes off the id, so that waiting for id 1 does not match 312[...], the answer
    // to id 12.
    const std::string head = "3" + std::to_string(id) + "[";
    std::optional<std::string> answer;
    WaitFor(
        [&] {
            for (const auto& packet : received_) {
                if (packet.rfind(head, 0) == 0) {
                    // Starts at the bracket, so 37[true] gives the whole JSON array [true].
                    answer = packet.substr(head.size() - 1);
                    return true;
                }
            }
            // Closing ends the wait with no answer. Packets are searched first, so an answer that
            // came before the close is still found.
            return closed_;
        },
        bound);
    return answer;
}

void RawSocketIoPeer::Read() {
    socket_.async_read(buffer_, [this](boost::system::error_code ec, std::size_t) {
        if (ec) {
            closed_ = true;
            return;
        }
        const std::string message = boost::beast::buffers_to_string(buffer_.data());
        // async_read appends to the buffer, so without this the next message would start with the
        // old one.
        buffer_.consume(buffer_.size());
        OnMessage(message);
        Read();
    });
}

void RawSocketIoPeer::OnMessage(const std::string& message) {
    if (message.empty()) {
        return;
    }
    switch (message[0]) {
        case '0':  // open: now the Socket.IO handshake
            outgoing_.push_back("40" + nlohmann::json{{"token", token_}}.dump());
            Write();
            return;
        case '2':  // ping
            // Queued directly, as Send would put the message type in front. A server drops a
            // client that leaves its pings unanswered.
            outgoing_.push_back("3");
            Write();
            return;
        case '4': {
            const std::string packet = message.substr(1);
            if (packet.rfind('0', 0) == 0) {  // CONNECT: accepted
                connected_ = true;
            } else if (packet.rfind('4', 0) == 0) {  // CONNECT_ERROR: refused
                // A refused sign-in counts as closed even if the WebSocket is still open, which
                // ends the waits and stops further writes.
                closed_ = true;
            }
            received_.push_back(packet);
            return;
        }
        default:
            return;
    }
}

void RawSocketIoPeer::Write() {
    // A WebSocket stream allows one asynchronous write at a time. The buffer points into the front
    // entry, which therefore stays queued until the handler pops it; the handler then calls Write
    // again to send what was added meanwhile.
    if (writing_ || outgoing_.empty() || closed_) {
        return;
    }
    writing_ = true;
    socket_.async_write(boost::asio::buffer(outgoing_.front()), [this](boost::system::error_code ec, std::size_t) {
        writing_ = false;
        outgoing_.pop_front();
        if (ec) {
            closed_ = true;
            return;
        }
        Write();
    });
}

std::string NestedArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// NestedUnder("a", 2) gives {"a":[[]]}. The arrays are put together as text, so no JSON value of
// that depth has to be built.
std::string NestedUnder(const std::string& key, std::size_t depth) {
    return "{" + nlohmann::json(key).dump() + ":" + NestedArrays(depth) + "}";
}

}  // namespace servers::testing
