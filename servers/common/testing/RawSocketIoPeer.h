#pragma once
// A peer of the server tests that writes Socket.IO packets by hand, byte for
// byte, over a real WebSocket on loopback: for what no well-behaved client
// library sends (nesting a hundred thousand levels deep, names and arguments
// of any shape). It answers the server's pings so that it stays connected,
// and keeps every message it receives. Polled by the test thread only.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace servers::testing {

class RawSocketIoPeer {
public:
    // Connects, upgrades and sends the CONNECT packet with {"token": token}.
    RawSocketIoPeer(std::uint16_t port, const std::string& token);
    ~RawSocketIoPeer();
    RawSocketIoPeer(const RawSocketIoPeer&) = delete;
    RawSocketIoPeer& operator=(const RawSocketIoPeer&) = delete;

    // Waits until the server accepted the handshake.
    bool WaitForConnect(std::chrono::milliseconds bound = std::chrono::seconds(10));

    // Sends one Socket.IO packet (its text after the Engine.IO message type).
    void Send(std::string packet);
    // Sends `42<id>[<eventJson>,<argumentJson>]` as written and waits for the
    // acknowledgement; returns its payload text (the JSON array after the id).
    std::optional<std::string> Request(std::uint64_t id, const std::string& eventJson, const std::string& argumentJson,
                                       std::chrono::milliseconds bound = std::chrono::seconds(10));
    std::optional<std::string> WaitForAck(std::uint64_t id, std::chrono::milliseconds bound);

    // Polls until `condition` holds or `bound` passes.
    bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound);
    bool Closed() const { return closed_; }
    // Every Socket.IO packet received, in order.
    const std::vector<std::string>& Received() const { return received_; }
    void ClearReceived() { received_.clear(); }

private:
    void Read();
    void Write();
    void OnMessage(const std::string& message);

    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> socket_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::string> outgoing_;
    bool writing_ = false;
    bool connected_ = false;
    bool closed_ = false;
    std::string token_;
    std::vector<std::string> received_;
};

// `depth` nested arrays around nothing: "[[[...]]]", 2 * depth bytes.
std::string NestedArrays(std::size_t depth);
// A JSON object whose `key` holds `depth` nested arrays.
std::string NestedUnder(const std::string& key, std::size_t depth);

}  // namespace servers::testing
