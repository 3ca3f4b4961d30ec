#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "Events/MessageEnvelope.h"
#include "Events/SignupRequest.h"
#include "kalvex_server/Lobby.h"
#include "kalvex_server/Outbox.h"
#include "net/SocketIoServer.h"
#include "servers/HostedServer.h"
#include "servers/LobbyCatalogue.h"
#include "servers/LogThrottle.h"
#include "servers/RequestRateLimiter.h"
#include "servers/ServerClock.h"
#include "servers/UserDirectory.h"

namespace servers {
class AsioServerClock;
}

namespace servers::kalvex {

struct KalvexServerConfig {
    // Signs and checks the access tokens of the handshake; without one the server does not start.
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
    // What each lobby seats and plays for; a sign-up's own amounts are only checked against it.
    LobbyCatalogue lobbies = LobbyCatalogue::Default("kalvex");
    // Most connections at once (net::ServerOptions::maxConnections); 0: what the descriptor limit allows.
    std::size_t maxConnections = 0;
};

// What a player may send at once and per second, by the request's "EVENT"
// (unknown and unreadable requests share "other").
std::vector<RateRule> KalvexRateRules();

// The fruit game's server behind Socket.IO. A connection must bring a token
// that this server signed; every message is a "req" event carrying one JSON
// text and every answer a "res" event. A request that asks for a Socket.IO
// acknowledgement gets one: {"success":true}, or false with the "error" that
// says why it was refused. A refused cut or miss is also answered with the
// unchanged score or lives. Requests beyond their kind's rate are refused.
// Handlers and game timers all run on the socket server's strand, so the
// games need no locks.
class KalvexServer final : public HostedServer, private Outbox {
public:
    KalvexServer(boost::asio::io_context& io, KalvexServerConfig config);
    ~KalvexServer() override;

    base::Result<std::uint16_t> Start(const std::string& host, std::uint16_t port) override;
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
    // Each answers whether the request was served, or why it was refused.
    void OnRequest(const net::SocketId& socket, const net::Args& args, const net::Ack& ack);
    base::Result<void> Serve(const net::SocketId& socket, Session& session, const net::Args& args);
    void OnDisconnect(const net::SocketId& socket, const std::string& reason);

    base::Result<void> SignUp(const net::SocketId& socket, Session& session, const Kalvex::MessageEnvelope& text);
    // The table a sign-up asks for, on the catalogue's terms, or why it is refused.
    base::Result<SignUpRequest> LobbyRequestFor(const Kalvex::SignupRequestData& data,
                                                const net::SocketId& socket) const;
    base::Result<void> Cut(const net::SocketId& socket, Session& session, const Kalvex::MessageEnvelope& text);
    base::Result<void> Miss(const net::SocketId& socket, Session& session, const Kalvex::MessageEnvelope& text);
    base::Result<void> LeaveTable(Session& session, const Kalvex::MessageEnvelope& text);
    // The score or lives as they stand, for a cut or miss that could not be read.
    void AnswerUnchanged(const net::SocketId& socket, const Session& session, std::string_view event);
    bool WithinRate(const net::SocketId& socket, const Session& session, const std::string& event);

    // A refused or dropped request's log line, a few a second per key (user) at most.
    void LogRefusal(const std::string& key, std::string line);

    void Send(const std::string& userId, const std::string& text) override;
    void SendToSocket(const net::SocketId& socket, const std::string& text);

    KalvexServerConfig config_;
    // Timers run on the server's strand, so that they never meet a handler.
    std::unique_ptr<AsioServerClock> ownClock_;
    std::unique_ptr<RequestRateLimiter> rates_;  // on whichever clock the games use
    std::unordered_map<net::SocketId, Session> sessions_;
    UserDirectory users_;
    std::unique_ptr<Lobby> lobby_;
    LogThrottle refusalLog_;
    // Last, so that it stops (and its handlers end) before the games go.
    net::SocketIoServer server_;
};

}  // namespace servers::kalvex
