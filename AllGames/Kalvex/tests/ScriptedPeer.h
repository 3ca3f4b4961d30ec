#pragma once
// A fruit-game server that a test scripts: our Socket.IO server on loopback,
// on the test's own io_context, recording every "req" text and sending the
// "res" texts the test asks for. It answers heartbeats while told to and
// nothing else unless the test says so.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "net/SocketIoServer.h"

namespace Kalvex::testing {

class ScriptedPeer {
public:
    explicit ScriptedPeer(boost::asio::io_context& io);
    ~ScriptedPeer();

    std::uint16_t Port() const { return port_; }

    // Every request text received, in order, and those of one name.
    const std::vector<std::string>& Requests() const { return requests_; }
    std::vector<std::string> Requests(std::string_view event) const;
    int Count(std::string_view event) const;

    // Sends one "res" text to every connected client.
    void Send(const std::string& text);
    // Ends every connection from the server's side.
    void DropAll();

    int Connections() const { return connections_; }
    int OpenConnections() const;
    // The auth tokens the handshakes brought, in order.
    const std::vector<std::string>& Tokens() const { return tokens_; }

    bool answerHeartBeats = true;

private:
    net::SocketIoServer server_;
    std::uint16_t port_ = 0;
    std::vector<std::string> requests_;
    std::vector<net::SocketId> sockets_;
    std::vector<std::string> tokens_;
    int connections_ = 0;
};

}  // namespace Kalvex::testing
