/*
 * Runs the server's side of one client connection over a WebSocketChannel. Start() sends the open
 * packet and arms two timers; frames then reach OnFrame(), which decodes them and passes Socket.IO
 * packets to the owner's handler. The owner moves the stage on through SetStage() and Accept(),
 * and outgoing messages collect in held_ until the stage is Connected. Abort(), CloseAfter() and a
 * transport close all end in Finish(), which sets Closed and reports the reason.
 */
#include "ServerSession.h"

#include <nlohmann/json.hpp>

#include "UserCode.h"
#include "net/EngineIoPacket.h"

namespace net::detail {

// peer_ is read through the member channel_, as the parameter has been moved from by then;
// channel_ must therefore stay declared before peer_, and must not be null.
ServerSession::ServerSession(boost::asio::any_io_executor executor, std::shared_ptr<WebSocketChannel> channel,
                             std::string engineId, SocketId socketId, Settings settings, Logger log)
    : channel_(std::move(channel)),
      engineId_(std::move(engineId)),
      socketId_(std::move(socketId)),
      settings_(settings),
      log_(std::move(log)),
      peer_(channel_->Peer()),
      pingTimer_(executor),
      connectTimer_(executor) {}

// The session must already be owned by a shared_ptr, or shared_from_this() throws. The handlers
// are stored before the channel starts, so that its first frame finds them.
void ServerSession::Start(PacketHandler onPacket, ClosedHandler onClosed, MalformedHandler onMalformed) {
    onPacket_ = std::move(onPacket);
    onMalformed_ = std::move(onMalformed);
    onClosed_ = std::move(onClosed);
    std::weak_ptr<ServerSession> weak = shared_from_this();
    // The session owns the channel and the channel keeps these callbacks, so a strong pointer here
    // would form a cycle that keeps both alive.
    channel_->Start(
        [weak](std::string_view frame, bool binary) {
            if (auto self = weak.lock()) {
                self->OnFrame(frame, binary);
            }
        },
        [weak](bool orderly, const std::string& why) {
            if (auto self = weak.lock()) {
                self->Finish(orderly ? "transport close" : "transport error: " + why);
            }
        });
    const nlohmann::json open = {
        {"sid", engineId_},
        {"upgrades", nlohmann::json::array()},
        {"pingInterval", settings_.pingInterval.count()},
        {"pingTimeout", settings_.pingTimeout.count()},
        {"maxPayload", settings_.maxPayload},
    };
    channel_->Send(EngineIoPacket::Encode(EngineIoType::Open, open.dump()));
    SchedulePing();
    connectTimer_.expires_after(settings_.connectTimeout);
    connectTimer_.async_wait([weak](const boost::system::error_code& ec) {
        auto self = weak.lock();
        // Cancelling cannot recall a completion that is already queued with no error, hence the
        // stage check. A session in Judging has sent its CONNECT and is left alone.
        if (!ec && self && self->stage_ == Stage::AwaitingConnect) {
            self->Abort("no CONNECT packet within the handshake timeout");
        }
    });
}

void ServerSession::SendPacket(std::string packet) {
    SendMessage(EngineIoPacket::Encode(EngineIoType::Message, packet));
}

void ServerSession::SendMessage(std::string frame) {
    if (stage_ == Stage::Closed) {
        return;
    }
    if (stage_ != Stage::Connected) {
        held_.push_back(std::move(frame));
        return;
    }
    channel_->Send(std::move(frame));
}

void ServerSession::Accept() {
    if (stage_ == Stage::Closed) {
        return;
    }
    // The stage changes before the answer is sent; otherwise SendMessage() would put the answer
    // into held_, behind the frames it has to precede.
    stage_ = Stage::Connected;
    connectTimer_.cancel();
    const auto answer = SocketIoPacket::Of(SocketIoType::Connect, {{"sid", socketId_}});
    SendPacket(answer.Encode());
    std::vector<std::string> held;
    held.swap(held_);
    for (auto& frame : held) {
        SendMessage(std::move(frame));
    }
}

void ServerSession::CloseAfter(std::string packet, const std::string& reason) {
    if (stage_ == Stage::Closed) {
        return;
    }
    // Goes straight to the channel, because SendMessage() would hold the packet back in a session
    // that was not accepted, and Finish() would then discard it.
    channel_->Send(EngineIoPacket::Encode(EngineIoType::Message, packet));
    channel_->Close();
    // The channel finishes the close on its own; the session ends now.
    Finish(reason);
}

void ServerSession::Abort(const std::string& reason) {
    if (stage_ == Stage::Closed) {
        return;
    }
    channel_->Abort();
    Finish(reason);
}

void ServerSession::OnFrame(std::string_view frame, bool binary) {
    if (stage_ == Stage::Closed) {
        return;
    }
    std::string dropped;
    const auto packet = EngineIoPacket::FromMessage(frame, binary, dropped);
    if (!packet) {
        return Log(dropped);
    }
    switch (packet->type) {
        case EngineIoType::Pong:
            // A pong that no ping asked for is ignored; rescheduling on it would let a client
            // postpone the next ping again and again.
            if (awaitingPong_) {
                awaitingPong_ = false;
                SchedulePing();
            }
            return;
        case EngineIoType::Close:
            return Abort("transport close");
        case EngineIoType::Message: {
            auto decoded = SocketIoPacket::Decode(packet->data);
            if (!decoded) {
                const std::string& error = decoded.error().Message();
                Log("dropped a malformed packet: " + error);
                // Even when the packet does not decode, its acknowledgement id may be readable,
                // which lets the owner answer a client that is waiting.
                if (const auto ackId = SocketIoPacket::EventAckId(packet->data); ackId && onMalformed_) {
                    auto self = shared_from_this();  // the handler may end us
                    onMalformed_(*this, *ackId, error);
                }
                return;
            }
            if (onPacket_) {
                auto self = shared_from_this();  // the handler may end us
                onPacket_(*this, *decoded);
            }
            return;
        }
        default:
            return;  // ping, upgrade, noop: nothing for a WebSocket server to do
    }
}

void ServerSession::SchedulePing() {
    awaitingPong_ = false;
    // Setting a new expiry cancels the wait still pending on this timer, so a pong replaces the
    // timeout wait with the interval wait.
    pingTimer_.expires_after(settings_.pingInterval);
    pingTimer_.async_wait([weak = weak_from_this()](const boost::system::error_code& ec) {
        if (auto self = weak.lock(); self && !ec) {
            self->OnPingTimer();
        }
    });
}

// Serves both waits, with awaitingPong_ telling them apart. With an interval of 25000 ms and a
// timeout of 20000 ms, the ping goes out at 25 s and an unanswered one aborts the session at 45 s.
void ServerSession::OnPingTimer() {
    if (stage_ == Stage::Closed) {
        return;
    }
    if (awaitingPong_) {
        return Abort("ping timeout");
    }
    awaitingPong_ = true;
    channel_->Send(EngineIoPacket::Encode(EngineIoType::Ping));
    pingTimer_.expires_after(settings_.pingTimeout);
    pingTimer_.async_wait([weak = weak_from_this()](const boost::system::error_code& ec) {
        if (auto self = weak.lock(); self && !ec) {
            self->OnPingTimer();
        }
    });
}

void ServerSession::Finish(const std::string& reason) {
    if (stage_ == Stage::Closed) {
        return;
    }
    // Set before the handler runs, so that an Abort() or CloseAfter() made from inside it returns
    // at once and the end is not reported twice.
    stage_ = Stage::Closed;
    held_.clear();
    pingTimer_.cancel();
    connectTimer_.cancel();
    ClosedHandler onClosed = std::move(onClosed_);
    onPacket_ = nullptr;
    onMalformed_ = nullptr;
    if (onClosed) {
        onClosed(*this, reason);
    }
}

void ServerSession::Log(const std::string& line) const {
    WriteLog(log_, "socket.io server: " + socketId_ + " (" + peer_ + "): " + line);
}

}  // namespace net::detail
