#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>

#include <boost/asio/io_context.hpp>

#include "Events/MessageEnvelope.h"
#include "Lobby.h"
#include "Outbox.h"
#include "net/SocketIoServer.h"
#include "servers/HostedServer.h"
#include "servers/LogThrottle.h"
#include "servers/ServerClock.h"

namespace servers {
class AsioServerClock;
}

namespace servers::kalvex {

struct KalvexServerConfig {
    // Signs and checks the access tokens of the handshake.
    std::string secret;
    // Game time runs this many times faster than real time (tests, demos).
    double timeScale = 1.0;
    // Chooses table ids and batches; tests fix it to replay the same matches.
    std::uint64_t seed = std::random_device{}();
    // The clock of every game timer. Empty: real timers on the server's
    // io_context, scaled by timeScale.
    ServerClock* clock = nullptr;
    // Longest message a client may send: every request of the game is small.
    std::size_t maxPayload = 64 * 1024;
};

// The fruit game's server behind Socket.IO. A connection must bring a token
// that this server signed; every message is a "req" event carrying one JSON
// text and every answer a "res" event. Handlers and game timers all run on
// the socket server's strand, so the games need no locks.
class KalvexServer final : public HostedServer, private Outbox {
public:
    KalvexServer(boost::asio::io_context& io, KalvexServerConfig config);
    ~KalvexServer() override;

    std::uint16_t Start(const std::string& host, std::uint16_t port) override;
    void Stop() override;

    // For tests that look at the match from the server's thread.
    const Lobby& Games() const { return *lobby_; }

private:
    struct Session {
        std::string userId;  // from the access token
        bool signedUp = false;
        std::string signupAnswer;  // repeated for repeated sign-ups
    };

    net::Handshake OnConnection(const net::SocketId& socket, const nlohmann::json& auth);
    void OnRequest(const net::SocketId& socket, const net::Args& args);
    void OnDisconnect(const net::SocketId& socket, const std::string& reason);

    void SignUp(const net::SocketId& socket, Session& session, const Kalvex::MessageEnvelope& text);
    void Cut(Session& session, const Kalvex::MessageEnvelope& text);
    void Miss(Session& session, const Kalvex::MessageEnvelope& text);
    void LeaveTable(Session& session, const Kalvex::MessageEnvelope& text);

    // A refused or dropped request's log line, a few a second per key (user) at most.
    void LogRefusal(const std::string& key, std::string line);

    void Send(const std::string& userId, const std::string& text) override;
    void SendToSocket(const net::SocketId& socket, const std::string& text);

    KalvexServerConfig config_;
    // Timers run on the server's strand, so that they never meet a handler.
    std::unique_ptr<AsioServerClock> ownClock_;
    std::unordered_map<net::SocketId, Session> sessions_;
    std::unordered_map<std::string, net::SocketId> userSockets_;
    std::unique_ptr<Lobby> lobby_;
    LogThrottle refusalLog_;
    // Last, so that it stops (and its handlers end) before the games go.
    net::SocketIoServer server_;
};

}  // namespace servers::kalvex
