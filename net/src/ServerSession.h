#pragma once
// The server's half of one Engine.IO connection: sends the open packet, pings
// and drops a client that does not answer, gives up on one that never sends
// its Socket.IO CONNECT, and hands every Socket.IO packet to its owner.

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/asio/steady_timer.hpp>

#include "WebSocketChannel.h"
#include "net/SocketIoPacket.h"
#include "net/Types.h"

namespace net::detail {

class ServerSession : public std::enable_shared_from_this<ServerSession> {
public:
    enum class Stage {
        AwaitingConnect,  // open packet sent, no Socket.IO CONNECT yet
        Judging,          // the owner's handshake handler is deciding
        Connected,        // accepted: events flow
        Closed,
    };

    struct Settings {
        std::chrono::milliseconds pingInterval;
        std::chrono::milliseconds pingTimeout;
        std::chrono::milliseconds connectTimeout;
        std::size_t maxPayload;
    };

    using PacketHandler = std::function<void(ServerSession& session, SocketIoPacket& packet)>;
    using ClosedHandler = std::function<void(ServerSession& session, const std::string& reason)>;
    // An EVENT packet that does not decode but asks for acknowledgement `ackId`.
    using MalformedHandler = std::function<void(ServerSession& session, std::uint64_t ackId, const std::string& error)>;

    // `executor` must be the one the channel runs on (the server's strand).
    ServerSession(boost::asio::any_io_executor executor, std::shared_ptr<WebSocketChannel> channel,
                  std::string engineId, SocketId socketId, Settings settings, Logger log);

    void Start(PacketHandler onPacket, ClosedHandler onClosed, MalformedHandler onMalformed = {});
    // Sends one Socket.IO packet text; held back while judging, dropped once closed.
    void SendPacket(std::string packet);
    // The same for a packet already framed as an Engine.IO message ("4" and
    // the packet), as the hot paths write it in one piece.
    void SendMessage(std::string frame);
    // The handshake was accepted: CONNECT answer, then what was held back.
    void Accept();
    // Sends the last packet(s), then closes and reports `reason`.
    void CloseAfter(std::string packet, const std::string& reason);
    // Drops the connection now and reports `reason`.
    void Abort(const std::string& reason);

    const SocketId& Id() const { return socketId_; }
    const std::string& Peer() const { return peer_; }
    Stage CurrentStage() const { return stage_; }
    void SetStage(Stage stage) { stage_ = stage; }
    std::set<std::string>& Rooms() { return rooms_; }

private:
    void OnFrame(std::string_view frame, bool binary);
    void SchedulePing();
    void OnPingTimer();
    void Finish(const std::string& reason);
    void Log(const std::string& line) const;

    std::shared_ptr<WebSocketChannel> channel_;
    std::string engineId_;
    SocketId socketId_;
    Settings settings_;
    Logger log_;
    std::string peer_;
    boost::asio::steady_timer pingTimer_;
    boost::asio::steady_timer connectTimer_;
    bool awaitingPong_ = false;
    Stage stage_ = Stage::AwaitingConnect;
    std::vector<std::string> held_;  // message frames
    std::set<std::string> rooms_;
    PacketHandler onPacket_;
    MalformedHandler onMalformed_;
    ClosedHandler onClosed_;
    std::string closeReason_;
};

}  // namespace net::detail
