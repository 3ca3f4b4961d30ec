#pragma once
// A Socket.IO client (Engine.IO 4 / Socket.IO 5, WebSocket transport only)
// for the default namespace.
//
// It runs on an io_context that its owner polls (the engine polls once a
// frame on the main thread). Nothing blocks; every callback, acknowledgement
// and event handler runs inside that io_context's poll()/run(), on the
// caller's thread. The client is not thread-safe: use it from that thread.
//
//   net::ClientOptions options;
//   options.reconnection = false;
//   options.auth = [] { return nlohmann::json{{"token", token}}; };
//   net::SocketIoClient client(io, "https://example.test", options);
//   client.OnConnect([] { ... });
//   client.On("res", [](const net::Args& args) { ... });
//   client.EmitVolatileWithAck("SIGNUP", {text}, [](const net::Args& answer) { ... });
//   ... io.poll() every frame ...
//
// Disconnect reasons, as the reference client names them: "io server
// disconnect" (the server ended the session; no reconnection follows), "io
// client disconnect" (Disconnect() or Close()), "ping timeout", "transport
// close", "transport error". A malformed packet from the server is dropped
// with a log line; the connection stays up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>

#include "net/Ack.h"
#include "net/ClientOptions.h"
#include "net/Types.h"

namespace net {

enum class ClientState {
    Disconnected,  // idle: never connected, closed, refused, or given up
    Connecting,    // an attempt (or a wait before the next one) is under way
    Connected,     // the server accepted the handshake
};

class SocketIoClient {
public:
    using EventHandler = std::function<void(const Args& args)>;
    // For events the server may send asking for an acknowledgement.
    using EventWithAckHandler = std::function<void(const Args& args, Ack ack)>;
    using AckHandler = std::function<void(const Args& args)>;
    using ConnectHandler = std::function<void()>;
    using DisconnectHandler = std::function<void(const std::string& reason)>;
    using ErrorHandler = std::function<void(const std::string& message)>;

    // `url`: "http://host:port", "https://host", with or without a path such as
    // "/socket.io/" (the default path). http maps to ws, https to wss.
    // A malformed URL is reported through the error callback on the first poll.
    SocketIoClient(boost::asio::io_context& io, std::string url, ClientOptions options = {});
    ~SocketIoClient();  // closes without running any further callback
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    // Handler for a named event from the server (one per name; a later one replaces it).
    void On(const std::string& event, EventHandler handler);
    // The same, with the acknowledgement the server asked for (empty when it asked none).
    void OnWithAck(const std::string& event, EventWithAckHandler handler);
    // Handler for any event that has no handler of its own: (name, args).
    void OnAny(std::function<void(const std::string& event, const Args& args)> handler);
    void OnConnect(ConnectHandler handler);
    void OnDisconnect(DisconnectHandler handler);
    // Connection errors: refused handshake (the server's message), connect
    // timeout, TLS failure, unreachable server, "reconnect failed".
    void OnError(ErrorHandler handler);

    // Plain emits are queued while not connected and sent once connected.
    void Emit(const std::string& event, Args args = {});
    void EmitWithAck(const std::string& event, Args args, AckHandler onAck);
    // Volatile emits are dropped (never queued) while not connected; the
    // acknowledgement of a dropped emit never runs.
    void EmitVolatile(const std::string& event, Args args = {});
    void EmitVolatileWithAck(const std::string& event, Args args, AckHandler onAck);

    // Starts an attempt when idle (also after a Disconnect()).
    void Connect();
    // Ends the session with the server ("io client disconnect"); no reconnection.
    // Acknowledgements still pending are dropped.
    void Disconnect();
    // Disconnect() and also forget queued emits. The client can Connect() again.
    void Close();

    ClientState State() const;
    bool IsConnected() const;
    // The session id the server gave; empty while not connected.
    std::string Id() const;

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace net
