#pragma once
// A Socket.IO server (Engine.IO 4 / Socket.IO 5, WebSocket transport only)
// for the default namespace, as the reference game servers need it.
//
// Threads: all of the server's work and every handler runs on one strand of
// the given io_context, so handlers never run at the same time and need no
// locks, however many threads run the io_context. Emit, EmitToRoom, Join,
// Leave and Disconnect may be called from any thread; the queries (Rooms,
// RoomMembers, SocketCount) only from handlers or from work posted to
// Executor(). Use Executor() for the game's own timers. Destroy the server on
// its strand or while no thread runs the io_context: from its destructor on,
// no handler runs again (the closing of live sessions reports nothing).
//
// A handler that throws ends there: the exception is logged, the connection
// and every other handler go on (its acknowledgement, unless sent, is not). A
// handshake handler that throws refuses the handshake ("server error").
//
//   net::SocketIoServer server(io, options);
//   server.OnConnection([](const net::SocketId& id, const nlohmann::json& auth) {
//     return auth.contains("token") ? net::Handshake::Accept() : net::Handshake::Reject("no token");
//   });
//   server.On("SIGNUP", [&](const net::SocketId& id, const net::Args& args, net::Ack ack) {
//     server.Join(id, "table-1");
//     ack({answerText});
//   });
//   server.OnDisconnect([](const net::SocketId& id, const std::string& reason) { ... });
//   const auto port = server.Listen("127.0.0.1", 0);  // the bound port, or why it cannot listen
//   io.run();
//
// Disconnect reasons: "client namespace disconnect", "server namespace
// disconnect" (Disconnect()), "server shutting down" (Stop()), "ping
// timeout", "transport close", "transport error". A malformed packet from a
// client is dropped with a log line; the connection stays up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include "base/Result.h"
#include "net/Ack.h"
#include "net/ServerOptions.h"
#include "net/Types.h"

namespace net {

// The verdict on a handshake's auth object.
struct Handshake {
    bool accepted = true;
    std::string message;  // why it was refused; the client receives it

    static Handshake Accept() { return {true, {}}; }
    static Handshake Reject(std::string message) { return {false, std::move(message)}; }
};

class SocketIoServer {
public:
    // `auth` is the handshake's auth object (null when the client sent none).
    // Emits and joins made inside it reach the socket right after it is accepted.
    using ConnectionHandler = std::function<Handshake(const SocketId& socket, const nlohmann::json& auth)>;
    using EventHandler = std::function<void(const SocketId& socket, const Args& args, Ack ack)>;
    using AnyEventHandler =
        std::function<void(const SocketId& socket, const std::string& event, const Args& args, Ack ack)>;
    using MalformedEventHandler = std::function<void(const SocketId& socket, const std::string& error, Ack ack)>;
    using DisconnectHandler = std::function<void(const SocketId& socket, const std::string& reason)>;

    explicit SocketIoServer(boost::asio::io_context& io, ServerOptions options = {});
    ~SocketIoServer();  // Stop()s
    SocketIoServer(const SocketIoServer&) = delete;
    SocketIoServer& operator=(const SocketIoServer&) = delete;

    // Register handlers before Listen(). Without this one every handshake is accepted.
    void OnConnection(ConnectionHandler handler);
    // One handler per event name. An event without one goes to the OnAny
    // handler, or without that is logged and dropped (an acknowledgement it
    // asked for is not sent).
    void On(const std::string& event, EventHandler handler);
    // Catches every event that has no handler of its own, so that a server can
    // answer names it does not know.
    void OnAny(AnyEventHandler handler);
    // An EVENT whose packet does not decode (invalid JSON, say) but that asks
    // for an acknowledgement: the handler may answer it with an error. The
    // packet is logged and dropped either way.
    void OnMalformedEvent(MalformedEventHandler handler);
    void OnDisconnect(DisconnectHandler handler);

    // Binds and starts accepting; returns the bound port (useful with port 0),
    // or why it cannot: a bad address, a port it cannot bind, bad TLS files.
    base::Result<std::uint16_t> Listen(const std::string& address, std::uint16_t port);
    // Stops accepting and closes every connection ("server shutting down").
    // Final: a stopped server does not listen again.
    void Stop();

    void Emit(const SocketId& socket, const std::string& event, Args args = {});
    void EmitToRoom(const std::string& room, const std::string& event, Args args = {});
    void Join(const SocketId& socket, const std::string& room);
    void Leave(const SocketId& socket, const std::string& room);
    // Ends one socket's session ("server namespace disconnect").
    void Disconnect(const SocketId& socket);

    std::vector<std::string> Rooms(const SocketId& socket) const;
    std::vector<SocketId> RoomMembers(const std::string& room) const;
    std::size_t SocketCount() const;

    // The strand every handler runs on.
    boost::asio::any_io_executor Executor() const;

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace net
