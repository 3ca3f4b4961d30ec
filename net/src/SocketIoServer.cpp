/*
 * Runs a Socket.IO server over WebSocket. A socket accepted on a listening port is upgraded,
 * wrapped in a session and, once its handshake is accepted, has its events passed to the
 * registered handlers. The implementation object keeps listeners, connections and rooms, and one
 * strand orders the work on them, so that state needs no lock. The outer class forwards calls that
 * send, join or disconnect to that strand, while its queries and handler setters touch the state
 * directly on the caller's thread. Teardown runs through the closing of each session, which
 * empties its rooms before the disconnect handler hears of it.
 */
#include "net/SocketIoServer.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "AcceptPacing.h"
#include "RateLimitedLine.h"
#include "ServerSession.h"
#include "TlsContext.h"
#include "UserCode.h"
#include "WebSocketChannel.h"
#include "net/EngineIoPacket.h"

namespace net {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using detail::CallUserCode;
using detail::ServerSession;
using detail::WebSocketChannel;
using detail::WriteLog;

namespace {

const std::string kPath = "/socket.io/";

// Descriptors kept free for whatever else the process opens (files, logs,
// the accept that finds the limit reached).
constexpr std::size_t kReservedDescriptors = 64;

// The connection limit in force: the configured one, and in any case below
// the number of descriptors this process may open.
std::size_t ConnectionLimit(std::size_t configured) {
    // The largest value stands for "no bound from descriptors"; it remains when the query fails or
    // the process has no limit.
    std::size_t fromDescriptors = std::numeric_limits<std::size_t>::max();
    rlimit limits{};
    if (getrlimit(RLIMIT_NOFILE, &limits) == 0 && limits.rlim_cur != RLIM_INFINITY) {
        const auto soft = static_cast<std::size_t>(limits.rlim_cur);
        // A soft limit of 1024 leaves 960 for connections. At 128 or below, subtracting the
        // reserve would leave little or wrap around below zero, so half is taken instead: 100
        // gives 50.
        fromDescriptors = soft > 2 * kReservedDescriptors ? soft - kReservedDescriptors : soft / 2;
    }
    // Zero means that no limit was configured. Otherwise the smaller bound wins: 5000 configured
    // against 960 from the descriptors gives 960.
    return configured == 0 ? fromDescriptors : std::min(configured, fromDescriptors);
}

// Random, URL-safe ids in the style of the reference server.
std::string RandomId() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // One engine per thread, so concurrent calls share no generator state and need no lock.
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    std::string id(20, ' ');
    for (char& c : id) {
        // The alphabet has exactly 64 characters, which divides the engine's 64-bit range evenly,
        // so the remainder favours none of them.
        c = alphabet[engine() % 64];
    }
    return id;
}

// Returns the value of the first pair whose key matches exactly, as it stands in the query,
// without percent-decoding. A missing key and an empty value both come back as an empty string, so
// callers can't tell them apart. With "EIO=4&transport=websocket", the key "transport" is found on
// the second round.
std::string QueryValue(std::string_view query, std::string_view key) {
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        // Without a further '&' the position is npos, and substr then takes all that is left.
        const std::string_view pair = query.substr(0, amp);
        const std::size_t eq = pair.find('=');
        // A pair without '=' counts as a key alone, since substr up to npos is the whole pair; its
        // value is empty.
        if (pair.substr(0, eq) == key) {
            return eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1));
        }
        if (amp == std::string_view::npos) {
            break;
        }
        query.remove_prefix(amp + 1);
    }
    return {};
}

// The body is a small JSON object, such as {"code":5,"message":"Unsupported protocol version"}.
// The caller gets the response back unsent.
WebSocketChannel::Response ErrorResponse(const WebSocketChannel::Request& request, http::status status, int code,
                                         const std::string& message) {
    WebSocketChannel::Response response{status, request.version()};
    response.set(http::field::content_type, "application/json");
    response.body() = nlohmann::json{{"code", code}, {"message", message}}.dump();
    return response;
}

// Judges an upgrade request: only "/socket.io/" with EIO=4 over WebSocket.
std::optional<WebSocketChannel::Response> CheckUpgrade(const WebSocketChannel::Request& request) {
    // Rebuilt from pointer and length, which works whichever string view type Beast returns. It
    // points into the request and is valid no longer than that.
    const std::string_view target(request.target().data(), request.target().size());
    const std::size_t mark = target.find('?');
    std::string_view path = target.substr(0, mark);
    const std::string_view query = mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);
    // The path must match in full, with or without the final slash; "/socket.io/x" gets a 404.
    if (path != kPath && path != "/socket.io") {
        WebSocketChannel::Response response{http::status::not_found, request.version()};
        response.set(http::field::content_type, "text/plain");
        response.body() = "Not Found";
        return response;
    }
    if (QueryValue(query, "EIO") != "4") {
        return ErrorResponse(request, http::status::bad_request, 5, "Unsupported protocol version");
    }
    if (QueryValue(query, "transport") != "websocket") {
        return ErrorResponse(request, http::status::bad_request, 0, "Transport unknown");
    }
    // Comes after the query checks, so a plain HTTP request with transport=polling is told that
    // the transport is unknown rather than that the request is bad.
    if (!boost::beast::websocket::is_upgrade(request)) {
        return ErrorResponse(request, http::status::bad_request, 3, "Bad request");
    }
    return std::nullopt;
}

// An Engine.IO message frame: its type, then the packet `write` appends.
template <class Write>
std::string MessageFrame(const Write& write) {
    // The enumerator is cast as it stands, so its value must already be the character sent, unlike
    // SocketIoType, whose number has '0' added when encoded. The packet is then appended to the
    // same string, which spares a second buffer.
    std::string frame(1, static_cast<char>(EngineIoType::Message));
    write(frame);
    return frame;
}

// No acknowledgement id is passed, so the client is never asked to answer; that is why OnPacket()
// drops any ACK that arrives. Event "hi" with the argument 1 becomes the message type followed by
// 2["hi",1].
std::string EventFrame(const std::string& event, const Args& args) {
    return MessageFrame([&](std::string& out) { SocketIoPacket::AppendEvent(out, event, args); });
}

}  // namespace

// Held by shared pointer, since work queued on the strand may outlast the SocketIoServer. Pending
// accepts, retry timers and queued calls hold a strong reference; callbacks given to channels and
// sessions hold a weak one, because this object owns those and a strong one would form a cycle.
class SocketIoServer::Impl : public std::enable_shared_from_this<Impl> {
public:
    Impl(asio::io_context& io, ServerOptions options) : options_(std::move(options)), strand_(asio::make_strand(io)) {}

    // --- listening -----------------------------------------------------------

    base::Result<std::uint16_t> Listen(const std::string& address, std::uint16_t port) {
        // Either file name is enough to ask for TLS, so a half-filled configuration goes to the
        // TLS setup instead of quietly serving plain ws.
        if (!options_.certificateFile.empty() || !options_.privateKeyFile.empty()) {
            auto tls = detail::MakeServerTlsContext(options_.certificateFile, options_.privateKeyFile);
            if (!tls) {
                return tls.error();
            }
            tls_ = *std::move(tls);
        }
        boost::system::error_code ec;
        const auto ip = asio::ip::make_address(address, ec);
        if (ec) {
            return base::Error("bad listen address " + address + ": " + ec.message());
        }
        // Built on the strand, so that its accept handlers run there. Each step below is skipped
        // once an earlier one has failed, which leaves the first error in `ec` for the single
        // report at the end.
        auto acceptor = std::make_shared<tcp::acceptor>(strand_);
        const tcp::endpoint endpoint(ip, port);
        acceptor->open(endpoint.protocol(), ec);
        if (!ec) {
            // Takes effect only if set before bind().
            acceptor->set_option(asio::socket_base::reuse_address(true), ec);
        }
        if (!ec) {
            acceptor->bind(endpoint, ec);
        }
        if (!ec) {
            acceptor->listen(asio::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            return base::Error("cannot listen on " + address + ":" + std::to_string(port) + ": " + ec.message());
        }
        // Asked of the socket rather than taken from the argument: with port 0 the system picks a
        // free port, and the caller needs to learn which.
        const std::uint16_t bound = acceptor->local_endpoint().port();
        // Set before the accept loop is started below, since every accept compares against it.
        connectionLimit_ = ConnectionLimit(options_.maxConnections);
        // The list of acceptors belongs to the strand, while Listen() may run on another thread.
        asio::dispatch(strand_, [self = shared_from_this(), acceptor] {
            self->acceptors_.push_back(acceptor);
            self->AcceptNext(acceptor);
        });
        Log("listening on " + address + ":" + std::to_string(bound) + (tls_ ? " (wss)" : " (ws)"));
        return bound;
    }

    // Keeps one accept pending per acceptor: each completion starts the next, or leaves that to
    // AcceptFailed(). The new socket gets the strand as its executor. When the server has stopped
    // or the acceptor is closed, the chain ends and drops its reference to this object.
    void AcceptNext(const std::shared_ptr<tcp::acceptor>& acceptor) {
        acceptor->async_accept(strand_,
                               [self = shared_from_this(), acceptor](boost::system::error_code ec, tcp::socket socket) {
                                   // Tested before the error code, because closing the acceptor
                                   // completes the pending accept with an error that must not be
                                   // logged or retried as a failure.
                                   if (self->stopped_ || !acceptor->is_open()) {
                                       return;
                                   }
                                   if (ec) {
                                       return self->AcceptFailed(acceptor, ec);
                                   }
                                   self->acceptPacing_.Succeeded();
                                   // A connection stands in one of the two collections at a time,
                                   // so their sum is the number in use. With a limit of 960, 900
                                   // sessions and 60 pending upgrades, the next one is refused.
                                   if (self->upgrading_.size() + self->sessions_.size() >= self->connectionLimit_) {
                                       self->RefuseOverLimit(std::move(socket));
                                   } else {
                                       // Sends small frames at once instead of letting TCP gather
                                       // them. A failure here is ignored, as the connection works
                                       // without it.
                                       socket.set_option(tcp::no_delay(true), ec);
                                       self->Upgrade(std::move(socket));
                                   }
                                   self->AcceptNext(acceptor);
                               });
    }

    // Waits before accepting again, so that a lack of descriptors costs a
    // retry now and then rather than a spinning core and a flood of lines.
    void AcceptFailed(const std::shared_ptr<tcp::acceptor>& acceptor, const boost::system::error_code& ec) {
        const auto step = acceptPacing_.Failed(std::chrono::steady_clock::now(), ec.message());
        if (step.line) {
            Log(*step.line);
        }
        // The handler holds the timer itself; otherwise it would be destroyed on return from here,
        // which cancels the wait.
        auto timer = std::make_shared<asio::steady_timer>(strand_, step.wait);
        timer->async_wait([self = shared_from_this(), acceptor, timer](const boost::system::error_code&) {
            if (!self->stopped_ && acceptor->is_open()) {
                self->AcceptNext(acceptor);
            }
        });
    }

    // Past the connection limit a newcomer is told so and closed at once,
    // which keeps the descriptors in use below what the process may open.
    void RefuseOverLimit(tcp::socket socket) {
        // Read before the close, after which the address is no longer available. If the peer has
        // already gone, a default address is logged and the refusal goes on.
        boost::system::error_code ec;
        const auto peer = socket.remote_endpoint(ec);
        // Over TLS nothing is written: the client expects a TLS handshake and could not read a
        // plain HTTP answer.
        if (!tls_) {
            static const std::string kBusy =
                "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
            socket.non_blocking(true, ec);
            socket.write_some(asio::buffer(kBusy), ec);  // best effort: it never waits
        }
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
        if (auto line =
                overLimitLog_.Offer(std::chrono::steady_clock::now(),
                                    "refused a connection from " + peer.address().to_string() + ": the limit of " +
                                        std::to_string(connectionLimit_) + " connections is reached")) {
            Log(*line);
        }
    }

    // Holds the channel in `upgrading_` while the handshake runs, so that it stays alive, counts
    // towards the limit and can be aborted by Stop(). It leaves that set when the upgrade ends,
    // well or badly.
    void Upgrade(tcp::socket socket) {
        auto channel = detail::MakeServerChannel(std::move(socket), tls_, options_.maxPayload);
        upgrading_.insert(channel);
        const std::string peer = channel->Peer();
        std::weak_ptr<Impl> weak = shared_from_this();
        // The verdict rests on the request alone, so it is returned even when the server object
        // has gone; just the log line needs it. The peer's address is copied because it is logged
        // after the connection may have ended.
        auto check = [weak, peer](const WebSocketChannel::Request& request) {
            auto refusal = CheckUpgrade(request);
            if (auto self = weak.lock(); self && refusal) {
                self->Log("refused " + std::string(request.target()) + " from " + peer + ": HTTP " +
                          std::to_string(refusal->result_int()) + " " + refusal->body());
            }
            return refusal;
        };
        // A strong reference inside the channel's own callback would let the channel keep itself
        // alive.
        std::weak_ptr<WebSocketChannel> weakChannel = channel;
        channel->Accept(std::move(check), options_.handshakeTimeout,
                        [weak, weakChannel, peer](const std::string& error) {
                            auto self = weak.lock();
                            auto channel = weakChannel.lock();
                            if (!self || !channel) {
                                return;
                            }
                            // The local shared pointer keeps the channel alive past this point,
                            // though the set may have held the last other reference.
                            self->upgrading_.erase(channel);
                            if (!error.empty()) {
                                return self->Log("connection from " + peer + " ended before the upgrade: " + error);
                            }
                            // Stop() may have run while this completion was already on its way; no
                            // session may start after that.
                            if (self->stopped_) {
                                return channel->Abort();
                            }
                            self->StartSession(std::move(channel));
                        });
    }

    void StartSession(std::shared_ptr<WebSocketChannel> channel) {
        const ServerSession::Settings settings{options_.pingInterval, options_.pingTimeout, options_.handshakeTimeout,
                                               options_.maxPayload};
        auto session = std::make_shared<ServerSession>(strand_, std::move(channel), RandomId(), RandomId(), settings,
                                                       options_.log);
        // Registered before Start(), so that a callback finds the session in the map however early
        // it comes.
        sessions_.emplace(session->Id(), session);
        std::weak_ptr<Impl> weak = shared_from_this();
        session->Start(
            [weak](ServerSession& session, SocketIoPacket& packet) {
                if (auto self = weak.lock()) {
                    self->OnPacket(session, packet);
                }
            },
            [weak](ServerSession& session, const std::string& reason) {
                if (auto self = weak.lock()) {
                    self->OnSessionClosed(session, reason);
                }
            },
            [weak](ServerSession& session, std::uint64_t ackId, const std::string& error) {
                if (auto self = weak.lock()) {
                    self->OnMalformedEvent(session, ackId, error);
                }
            });
    }

    // Returns before the work is done unless called on the strand. A second call finds the
    // acceptors and upgrades gone.
    void Stop() {
        asio::dispatch(strand_, [self = shared_from_this()] {
            self->stopped_ = true;
            for (auto& acceptor : self->acceptors_) {
                boost::system::error_code ignored;
                acceptor->close(ignored);
            }
            self->acceptors_.clear();
            // Walks a copy, since aborting a channel may run its completion handler, which erases
            // from this very set.
            for (const auto& channel : std::vector(self->upgrading_.begin(), self->upgrading_.end())) {
                channel->Abort();
            }
            self->upgrading_.clear();
            // Copied for the same reason: OnSessionClosed() erases from `sessions_`. The map isn't
            // cleared here, because each session has to leave through that method, which also
            // empties its rooms and reports the disconnect.
            std::vector<std::shared_ptr<ServerSession>> sessions;
            for (auto& [id, session] : self->sessions_) {
                sessions.push_back(session);
            }
            for (auto& session : sessions) {
                session->CloseAfter(SocketIoPacket::Of(SocketIoType::Disconnect).Encode(), "server shutting down");
            }
        });
    }

    // --- packets ---------------------------------------------------------

    void OnPacket(ServerSession& session, SocketIoPacket& packet) {
        if (ownerGone_) {
            return;  // the server is closing with its owner: no handler may run
        }
        // Only the main namespace is served. A CONNECT to another one is answered so that the
        // client learns of it; other packets for it are dropped without a line.
        if (packet.nsp != "/") {
            if (packet.type == SocketIoType::Connect) {
                auto refusal = SocketIoPacket::Of(SocketIoType::ConnectError, {{"message", "Invalid namespace"}});
                // The refusal must carry the namespace the client asked for, or it would read as a
                // refusal of the main one. For "/admin" it becomes 4/admin,{"message":"Invalid
                // namespace"}.
                refusal.nsp = packet.nsp;
                session.SendPacket(refusal.Encode());
            }
            return;
        }
        switch (packet.type) {
            case SocketIoType::Connect:
                return OnConnect(session, packet);
            case SocketIoType::Disconnect:
                return session.Abort("client namespace disconnect");
            case SocketIoType::Event:
                return OnEvent(session, packet);
            case SocketIoType::Ack:
                return Log(session, "dropped an acknowledgement (the server asks for none)");
            default:
                return Log(session, "dropped an unexpected packet");
        }
    }

    // Moves the session from AwaitingConnect through Judging to acceptance or a closing refusal.
    // The stage rules out a second handshake on the same connection.
    void OnConnect(ServerSession& session, SocketIoPacket& packet) {
        if (session.CurrentStage() != ServerSession::Stage::AwaitingConnect) {
            return Log(session, "dropped a second CONNECT");
        }
        // Set before the handler runs, so that a changed stage afterwards shows that the handler
        // ended the session: a Disconnect() called on the strand runs at once.
        session.SetStage(ServerSession::Stage::Judging);
        // Without a connection handler this default stands and every client is let in.
        Handshake verdict = Handshake::Accept();
        if (onConnection_) {
            auto handler = onConnection_;
            if (auto failure = CallUserCode([&] { verdict = handler(session.Id(), packet.data); })) {
                Log(session, "the handshake handler failed: " + *failure);
                // Needed because a handler that throws leaves the verdict at its default, which is
                // acceptance.
                verdict = Handshake::Reject("server error");
            }
        }
        if (session.CurrentStage() != ServerSession::Stage::Judging) {
            return;  // the handler disconnected it
        }
        if (!verdict.accepted) {
            Log(session, "refused the handshake: " + verdict.message);
            const auto refusal = SocketIoPacket::Of(SocketIoType::ConnectError, {{"message", verdict.message}});
            return session.CloseAfter(refusal.Encode(), "handshake refused");
        }
        // Marks the session as one whose end the disconnect handler must hear of. Refused clients
        // never get here, so they are neither counted nor reported.
        acceptedIds_.insert(session.Id());
        session.Accept();
    }

    void OnEvent(ServerSession& session, SocketIoPacket& packet) {
        if (session.CurrentStage() != ServerSession::Stage::Connected) {
            return Log(session, "dropped an event before the handshake");
        }
        const std::string name = packet.EventName();
        // A handler for the exact name takes the event alone; the catch-all runs only when there
        // is none.
        const auto found = handlers_.find(name);
        if (found == handlers_.end() && !onAny_) {
            // The name comes from the client and may be as long as a payload allows, so only its
            // beginning is logged.
            return Log(session, "dropped event \"" + name.substr(0, detail::kMaxLoggedNameBytes) + "\": no handler");
        }
        // Without an id the client awaits no answer, and the handler gets an empty Ack.
        Ack ack = packet.id ? AckFor(session, *packet.id) : Ack();
        // Held by a copy, so that a handler that replaces handlers does not destroy itself while running.
        std::optional<std::string> failure;
        if (found != handlers_.end()) {
            const auto handler = found->second;
            // TakeArguments() moves the values out of the packet, leaving it spent. The name was
            // copied earlier, so the failure line below can still use it.
            failure = CallUserCode([&] { (*handler)(session.Id(), packet.TakeArguments(), std::move(ack)); });
        } else {
            auto handler = onAny_;
            failure = CallUserCode([&] { handler(session.Id(), name, packet.TakeArguments(), std::move(ack)); });
        }
        if (failure) {
            // That handler's work ends; the connection and every other handler go on.
            Log(session, "the handler of \"" + name.substr(0, detail::kMaxLoggedNameBytes) + "\" failed: " + *failure);
        }
    }

    // The Ack may be kept and called later from another thread, as it moves to the strand before
    // touching the session. Its weak reference doesn't hold a closed connection open; answering
    // after the end does nothing. Id 12 with the argument "ok" sends 312["ok"] behind the message
    // type.
    Ack AckFor(ServerSession& session, std::uint64_t id) {
        return Ack([weak = std::weak_ptr<ServerSession>(session.shared_from_this()), strand = strand_, id](Args args) {
            asio::dispatch(strand, [weak, id, args = std::move(args)] {
                if (auto session = weak.lock()) {
                    session->SendMessage(
                        MessageFrame([&](std::string& out) { SocketIoPacket::AppendAck(out, id, args); }));
                }
            });
        });
    }

    // Lets the owner answer an event whose payload could not be read, so that a client waiting for
    // the acknowledgement isn't left hanging. It obeys the same stage rule as OnEvent().
    void OnMalformedEvent(ServerSession& session, std::uint64_t ackId, const std::string& error) {
        if (session.CurrentStage() != ServerSession::Stage::Connected || !onMalformed_ || ownerGone_) {
            return;
        }
        auto handler = onMalformed_;
        if (auto failure = CallUserCode([&] { handler(session.Id(), error, AckFor(session, ackId)); })) {
            Log(session, "the malformed-event handler failed: " + *failure);
        }
    }

    // Removes all traces of the session before the disconnect handler runs, so that the handler
    // sees neither the room membership nor the socket in the count, and an Emit() to that id goes
    // nowhere.
    void OnSessionClosed(ServerSession& session, const std::string& reason) {
        Log(session, "connection ended: " + reason);
        for (const auto& room : session.Rooms()) {
            if (auto found = rooms_.find(room); found != rooms_.end()) {
                found->second.erase(session.Id());
                if (found->second.empty()) {
                    rooms_.erase(found);
                }
            }
        }
        session.Rooms().clear();
        // erase() tells whether the id was there, that is, whether the handshake had been
        // accepted.
        const bool accepted = acceptedIds_.erase(session.Id()) > 0;
        const SocketId id = session.Id();
        // The session is still in use by its caller and the `session` reference, so this pointer
        // keeps it alive until the method returns, although the map lets go of it.
        auto keep = sessions_[id];
        sessions_.erase(id);
        if (accepted && onDisconnect_ && !ownerGone_) {
            auto handler = onDisconnect_;
            if (auto failure = CallUserCode([&] { handler(id, reason); })) {
                Log("the disconnect handler of " + id + " failed: " + *failure);
            }
        }
    }

    // --- the game's calls (on the strand) ----------------------------------

    ServerSession* Find(const SocketId& id) {
        // The pointer is borrowed from the map and lasts until that entry is erased; use it at
        // once on the strand and don't store it.
        auto found = sessions_.find(id);
        return found == sessions_.end() ? nullptr : found->second.get();
    }

    // An unknown id is ignored, since the socket may have closed between the caller's request and
    // its turn on the strand.
    void Emit(const SocketId& id, std::string frame) {
        if (auto* session = Find(id)) {
            session->SendMessage(std::move(frame));
        }
    }

    // The frame is encoded once for the whole room and copied for each member.
    void EmitToRoom(const std::string& room, const std::string& frame) {
        auto found = rooms_.find(room);
        if (found == rooms_.end()) {
            return;
        }
        for (const auto& id : found->second) {
            Emit(id, frame);
        }
    }

    // Membership is kept on both sides, in the session and in `rooms_`, and both must change
    // together: OnSessionClosed() uses the session's list to find the rooms to clean. Unknown ids
    // are ignored, so no room gains a member without a session.
    void Join(const SocketId& id, const std::string& room) {
        if (auto* session = Find(id)) {
            session->Rooms().insert(room);
            rooms_[room].insert(id);
        }
    }

    void Leave(const SocketId& id, const std::string& room) {
        if (auto* session = Find(id)) {
            session->Rooms().erase(room);
            if (auto found = rooms_.find(room); found != rooms_.end()) {
                found->second.erase(id);
                // The last member out removes the room, so that names no longer in use don't pile
                // up.
                if (found->second.empty()) {
                    rooms_.erase(found);
                }
            }
        }
    }

    // Sends the farewell packet before closing; rooms and maps are tidied later by
    // OnSessionClosed().
    void Disconnect(const SocketId& id) {
        if (auto* session = Find(id)) {
            session->CloseAfter(SocketIoPacket::Of(SocketIoType::Disconnect).Encode(), "server namespace disconnect");
        }
    }

    void Log(const std::string& line) const { WriteLog(options_.log, "socket.io server: " + line); }

    void Log(const ServerSession& session, const std::string& line) const {
        Log(session.Id() + " (" + session.Peer() + "): " + line);
    }

    ServerOptions options_;
    // Orders all work on the members below that is started by the network or by queued calls.
    asio::strand<asio::io_context::executor_type> strand_;
    // Null means plain ws.
    std::shared_ptr<asio::ssl::context> tls_;
    std::vector<std::shared_ptr<tcp::acceptor>> acceptors_;
    std::unordered_set<std::shared_ptr<WebSocketChannel>> upgrading_;
    std::unordered_map<SocketId, std::shared_ptr<ServerSession>> sessions_;
    // The ids in `sessions_` whose handshake was accepted; SocketCount() reports its size.
    std::unordered_set<SocketId> acceptedIds_;
    // Holds no empty rooms: Join() creates an entry with its first member, and the last to leave
    // removes it.
    std::map<std::string, std::set<SocketId>> rooms_;
    // Never reset, so a stopped server accepts no more connections.
    bool stopped_ = false;
    std::size_t connectionLimit_ = 0;  // set by Listen()
    detail::AcceptPacing acceptPacing_;
    detail::RateLimitedLine overLimitLog_;
    // Set by the destructor on the owner's thread, before any closing work:
    // from then on no handler runs, since they may refer to the owner.
    std::atomic<bool> ownerGone_{false};

    ConnectionHandler onConnection_;
    // Shared, so that holding one while it runs costs no copy of what it captured.
    std::unordered_map<std::string, std::shared_ptr<const EventHandler>> handlers_;
    AnyEventHandler onAny_;
    MalformedEventHandler onMalformed_;
    DisconnectHandler onDisconnect_;
};

}  // namespace net

namespace net {

// Must be created by make_shared, as the implementation calls shared_from_this().
SocketIoServer::SocketIoServer(asio::io_context& io, ServerOptions options)
    : impl_(std::make_shared<Impl>(io, std::move(options))) {}

SocketIoServer::~SocketIoServer() {
    // Handlers may refer to the owner, which is going away: none may run from
    // here on, not even for the closing work queued next (a disconnect
    // reported to a destroyed owner). Their captures are released on the
    // strand, which may be running one of them right now on another thread.
    impl_->ownerGone_ = true;
    // The captured pointer keeps the implementation alive until this and the closing work have
    // run.
    asio::dispatch(impl_->strand_, [impl = impl_] {
        impl->onConnection_ = nullptr;
        impl->handlers_.clear();
        impl->onAny_ = nullptr;
        impl->onMalformed_ = nullptr;
        impl->onDisconnect_ = nullptr;
    });
    impl_->Stop();
}

// The setters write directly, without the strand, so call them before Listen() or on the strand;
// elsewhere they would race with a packet being handled.
void SocketIoServer::OnConnection(ConnectionHandler handler) { impl_->onConnection_ = std::move(handler); }
// A second handler for the same event replaces the first. If the first is running, it finishes on
// the pointer OnEvent() holds.
void SocketIoServer::On(const std::string& event, EventHandler handler) {
    impl_->handlers_[event] = std::make_shared<const EventHandler>(std::move(handler));
}
void SocketIoServer::OnAny(AnyEventHandler handler) { impl_->onAny_ = std::move(handler); }

void SocketIoServer::OnMalformedEvent(MalformedEventHandler handler) { impl_->onMalformed_ = std::move(handler); }
void SocketIoServer::OnDisconnect(DisconnectHandler handler) { impl_->onDisconnect_ = std::move(handler); }

base::Result<std::uint16_t> SocketIoServer::Listen(const std::string& address, std::uint16_t port) {
    return impl_->Listen(address, port);
}
void SocketIoServer::Stop() { impl_->Stop(); }

// The frame is built on the caller's thread, which leaves the strand just the sending. The lambda
// is mutable so that the frame can be moved on instead of copied.
void SocketIoServer::Emit(const SocketId& socket, const std::string& event, Args args) {
    asio::dispatch(impl_->strand_, [impl = impl_, socket, frame = EventFrame(event, args)]() mutable {
        impl->Emit(socket, std::move(frame));
    });
}

void SocketIoServer::EmitToRoom(const std::string& room, const std::string& event, Args args) {
    asio::dispatch(impl_->strand_,
                   [impl = impl_, room, frame = EventFrame(event, args)] { impl->EmitToRoom(room, frame); });
}

// Called from a handler on the strand, this takes effect at once. From another thread it is
// queued, so Rooms() read straight afterwards may not show it yet.
void SocketIoServer::Join(const SocketId& socket, const std::string& room) {
    asio::dispatch(impl_->strand_, [impl = impl_, socket, room] { impl->Join(socket, room); });
}

void SocketIoServer::Leave(const SocketId& socket, const std::string& room) {
    asio::dispatch(impl_->strand_, [impl = impl_, socket, room] { impl->Leave(socket, room); });
}

void SocketIoServer::Disconnect(const SocketId& socket) {
    asio::dispatch(impl_->strand_, [impl = impl_, socket] { impl->Disconnect(socket); });
}

// Reads the live session, so it must be called on the strand. The result is a copy and stays valid
// afterwards; an unknown socket gives an empty list.
std::vector<std::string> SocketIoServer::Rooms(const SocketId& socket) const {
    auto* session = impl_->Find(socket);
    return session ? std::vector<std::string>(session->Rooms().begin(), session->Rooms().end())
                   : std::vector<std::string>{};
}

// Needs the strand as well. An unknown room and one that everybody has left look the same: empty.
std::vector<SocketId> SocketIoServer::RoomMembers(const std::string& room) const {
    auto found = impl_->rooms_.find(room);
    return found == impl_->rooms_.end() ? std::vector<SocketId>{}
                                        : std::vector<SocketId>(found->second.begin(), found->second.end());
}

// Leaves out connections still upgrading or awaiting their handshake. Call it on the strand too.
std::size_t SocketIoServer::SocketCount() const { return impl_->acceptedIds_.size(); }

// Gives callers the strand itself, so that work posted there can use the direct queries and
// setters without racing.
asio::any_io_executor SocketIoServer::Executor() const { return impl_->strand_; }

}  // namespace net
