#pragma once
// The Ludo reference server: the Socket.IO front of the lobby and its tables.
//
// Every connection proves its user with a signed token in the handshake's auth
// object; a refused token never gets a session. Each accepted connection gets
// CONNECTION_SUCCESS; a second connection of the same user takes over and the
// older one is sent to the platform with a popup. Requests are read with the
// client's own records and always acknowledged: with the answer, or with an
// error that says why (and changes nothing). Tables push to a Socket.IO room
// named after the table. Everything runs on the Socket.IO server's strand.

#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "ludo_server/Lobby.h"
#include "ludo_server/TableOutbox.h"
#include "net/SocketIoServer.h"
#include "servers/AsioServerClock.h"
#include "servers/HostedServer.h"
#include "servers/LobbyCatalogue.h"
#include "servers/LogThrottle.h"
#include "servers/RequestRateLimiter.h"
#include "servers/UserDirectory.h"

namespace ludo_server {

struct LudoServerConfig {
    // Signs and checks the access tokens of the handshake; without one the server does not start.
    std::string secret;
    double timeScale = 1.0;
    TableTimings timings;
    std::uint32_t seed = std::random_device{}();
    // Unix seconds, for token expiry; tests may fix it.
    std::function<std::int64_t()> unixNow;
    // Scripts every table's dice (tests and benchmarks); empty: real dice.
    std::function<int()> rollDie;
    // Longest message a client may send; a longer one ends its connection.
    // The largest real request, a host's "SIGNUP" with every field at its
    // bound and the platform's access token, takes a few kilobytes.
    std::size_t maxPayload = 64 * 1024;
    // The clock of every table timer and of the request rate limits. Empty:
    // real timers on the server's strand, scaled by timeScale. Tests that
    // bring their own call it only on the server's thread.
    servers::ServerClock* clock = nullptr;
    // What each lobby seats and plays for; a sign-up's own amounts are only checked against it.
    servers::LobbyCatalogue lobbies = servers::LobbyCatalogue::Default("ludo");
    // Most connections at once (net::ServerOptions::maxConnections); 0: what the descriptor limit allows.
    std::size_t maxConnections = 0;
};

class LudoServer final : public servers::HostedServer, private TableOutbox {
public:
    LudoServer(boost::asio::io_context& io, LudoServerConfig config);
    ~LudoServer() override;

    base::Result<std::uint16_t> Start(const std::string& host, std::uint16_t port) override;
    void Stop() override;

    // Only from the server's strand (ServerRunner::RunOnServerThread).
    const Lobby& Tables() const { return *lobby_; }
    Lobby& Tables() { return *lobby_; }

private:
    using Ack = net::Ack;
    using Handler = void (LudoServer::*)(const std::string& userId, const std::string& socket, const std::string& text,
                                         Ack& ack);

    net::Handshake OnConnection(const net::SocketId& socket, const nlohmann::json& auth);
    void OnDisconnect(const net::SocketId& socket, const std::string& reason);
    // `kind` names the request's rate rule.
    void Route(std::string_view event, std::string_view kind, Handler handler);
    // Whether the request is within its kind's rate; answers and logs the excess.
    bool WithinRate(const net::SocketId& socket, const std::string& userId, const std::string& event,
                    std::string_view kind, Ack& ack);

    void SignUp(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack);
    void Reconnect(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack);
    void RollDice(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack);
    void MoveToken(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack);
    void ScoreCheck(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack);
    void Emoji(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack);
    void LeaveTable(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack);
    void HeartBeat(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack);
    // Any name the server does not serve, its own pushes included.
    void Unknown(const net::SocketId& socket, const std::string& event, Ack& ack);
    // A packet that does not decode but asks for an acknowledgement.
    void Malformed(const net::SocketId& socket, const std::string& error, Ack& ack);
    std::string UserOf(const net::SocketId& socket) const;

    void Answer(Ack& ack, const std::string& text);
    void Refuse(Ack& ack, std::string_view event, const std::string& userId, const std::string& reason);
    // A refusal's log line, a few a second per user at most.
    void LogRefusal(const std::string& userId, std::string line);
    // Reads the request's record and hands it to the user's table; acknowledges either way.
    template <class Record>
    void OnTable(std::string_view event, const std::string& userId, const std::string& text, Ack& ack,
                 const std::function<base::Result<void>(Table&, const Record&)>& act);

    void ToUser(std::string_view userId, Event event, const std::string& text) override;
    void ToTable(std::string_view tableId, Event event, const std::string& text) override;
    void EmitTo(const net::SocketId& socket, Event event, const std::string& text);

    LudoServerConfig config_;
    // Made once the server's strand exists (they run on it); never empty after.
    std::unique_ptr<servers::AsioServerClock> ownClock_;  // unless the config brought a clock
    servers::ServerClock* clock_ = nullptr;
    std::optional<servers::RequestRateLimiter> rates_;
    std::optional<Lobby> lobby_;
    servers::UserDirectory users_;
    servers::LogThrottle refusalLog_;
    // Last, so that it goes first: its handlers use everything above.
    net::SocketIoServer server_;
};

}  // namespace ludo_server
