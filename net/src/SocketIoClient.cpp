/*
 * Keeps a Socket.IO client connected over WebSocket, retrying with backoff. The public class
 * forwards to a shared Impl, whose state_ goes from Disconnected through Connecting to Connected.
 * An attempt opens the channel, waits for the server's open packet, sends CONNECT and counts as
 * connected once that is answered; buffered events then go out before the connect callback runs.
 * Trouble ends in AttemptFailed(), Lost() or FailForGood(), which tear the session down through
 * EndSession() and differ in whether a retry follows and which callback is told. Timer and channel
 * callbacks carry the generation_ they were made under and do nothing once it has moved on.
 */
#include "net/SocketIoClient.h"

#include <cctype>
#include <deque>
#include <random>
#include <unordered_map>

#include <boost/asio/steady_timer.hpp>

#include "TlsContext.h"
#include "UserCode.h"
#include "WebSocketChannel.h"
#include "net/Backoff.h"
#include "net/EngineIoPacket.h"
#include "net/SocketIoPacket.h"
#include "net/Url.h"

namespace net {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

namespace {

// Used until the server's open packet says otherwise.
constexpr std::chrono::milliseconds kDefaultPingInterval{25000};
constexpr std::chrono::milliseconds kDefaultPingTimeout{20000};
const std::string kDefaultPath = "/socket.io/";
// Ping figures beyond this are not a server's (JavaScript timers stop at 2^31 - 1 ms).
constexpr std::int64_t kMaxPingMilliseconds = 2147483647;

// A ping figure of the open packet: absent means the default; present, it
// must be a whole number of milliseconds in range.
std::optional<std::chrono::milliseconds> PingFigure(const nlohmann::json& open, const char* key,
                                                    std::chrono::milliseconds fallback) {
    const auto found = open.find(key);
    if (found == open.end()) {
        return fallback;
    }
    // The type is tested first, so the comparisons see only integers. Zero passes; "25000" as a
    // string, 25000.5 and 2147483648 all give nullopt, which the caller treats as a failed attempt
    // and not as a reason to use the default.
    if (!found->is_number_integer() || *found < 0 || *found > kMaxPingMilliseconds) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(found->get<std::int64_t>());
}

std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a space becomes "%20" and a two-byte UTF-8 character becomes two
    // escapes. The unsigned type matters: a negative char would be invalid for isalnum and would
    // index outside hex after the shift.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// The upgrade target: the URL's path as the engine path ("/socket.io/" when
// it has none), its query, our query options, then the protocol's own.
std::string UpgradeTarget(const Url& url, const std::map<std::string, std::string>& query) {
    // For the target "/chat?room=1" and the option token = "a b" the result is
    // "/chat/?room=1&token=a%20b&EIO=4&transport=websocket". The URL's own query is copied as it
    // stands, while the options are percent-encoded here.
    std::string target = url.target;
    std::string urlQuery;
    if (const std::size_t mark = target.find('?'); mark != std::string::npos) {
        urlQuery = target.substr(mark + 1);
        target.resize(mark);
    }
    if (target.empty() || target == "/") {
        target = kDefaultPath;
    } else if (target.back() != '/') {
        target.push_back('/');
    }
    // The question mark can be added unconditionally, since the protocol's own parameters always
    // follow it. Each earlier part brings its own trailing "&".
    target += "?";
    if (!urlQuery.empty()) {
        target += urlQuery + "&";
    }
    for (const auto& [key, value] : query) {
        target += PercentEncode(key) + "=" + PercentEncode(value) + "&";
    }
    return target + "EIO=4&transport=websocket";
}

// Gives Backoff its jitter, from 0 up to but not including 1. The engine is seeded once per thread
// and kept, as seeding from random_device on every call would be wasteful.
double UniformRandom() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

}  // namespace

// Lives in a shared_ptr so that callbacks can hold it weakly: a pending timer or channel callback
// does not keep a dropped client alive, while a running one holds a strong pointer until it
// returns.
class SocketIoClient::Impl : public std::enable_shared_from_this<Impl> {
public:
    Impl(asio::io_context& io, std::string url, ClientOptions options)
        : io_(io),
          options_(std::move(options)),
          backoff_(options_.reconnectionDelay, options_.reconnectionDelayMax, options_.randomizationFactor,
                   UniformRandom),
          connectTimer_(io),
          reconnectTimer_(io),
          silenceTimer_(io) {
        // A bad URL does not throw. Its message is kept in urlError_ and reported through the
        // error callback when the first attempt starts, by which time the owner can have
        // registered one.
        auto parsed = Url::Parse(url);
        if (parsed) {
            url_ = *std::move(parsed);
            target_ = UpgradeTarget(*url_, options_.query);
        } else {
            urlError_ = parsed.error().Message();
        }
    }

    // --- the owner's calls -------------------------------------------------

    void Connect() {
        // Connecting also covers the wait between two attempts, so a call made then neither
        // shortens the wait nor starts a second attempt.
        if (shutdown_ || state_ != ClientState::Disconnected) {
            return;
        }
        // A call by the owner starts a new series of attempts, so the count and delay of an
        // earlier series do not carry over.
        backoff_.Reset();
        StartAttempt();
    }

    // Also ends an attempt in progress or a wait for the next one, but the disconnect callback
    // runs only if the client was connected. Buffered events stay and go out after a later
    // Connect().
    void Disconnect() {
        if (state_ == ClientState::Disconnected) {
            return;
        }
        const bool wasConnected = state_ == ClientState::Connected;
        if (wasConnected && channel_) {
            channel_->Send(
                EngineIoPacket::Encode(EngineIoType::Message, SocketIoPacket::Of(SocketIoType::Disconnect).Encode()));
            channel_->Close();
            channel_.reset();  // it finishes the close on its own
        }
        // channel_ has already been released if the client was connected, so EndSession() does not
        // abort it while the DISCONNECT packet is still to be sent. The new generation also makes
        // the late report of that close go unnoticed.
        EndSession();
        state_ = ClientState::Disconnected;
        if (wasConnected) {
            Log("disconnected: io client disconnect");
            Notify(onDisconnect_, std::string("io client disconnect"));
        }
    }

    // Unlike Disconnect(), this forgets the events still waiting for a connection, along with
    // their acknowledgement handlers, which are not called.
    void Close() {
        Disconnect();
        buffered_.clear();
    }

    void Shutdown() {
        // Set first, so that neither Connect() nor ScheduleReconnect() can start anything again.
        // The callbacks are emptied before Disconnect() so that its notification finds none and
        // the departing owner is not called.
        shutdown_ = true;
        handlers_.clear();
        onAny_ = nullptr;
        onConnect_ = nullptr;
        onDisconnect_ = nullptr;
        onError_ = nullptr;
        Disconnect();
        buffered_.clear();
    }

    // Outside Connected, a volatile event is dropped together with its acknowledgement handler,
    // which is not called. Other events are queued in order, without a size limit, until
    // OnConnected() sends them or they are cleared.
    void Emit(const std::string& event, Args args, AckHandler onAck, bool isVolatile) {
        if (state_ == ClientState::Connected) {
            SendEvent(event, args, std::move(onAck));
        } else if (!isVolatile) {
            buffered_.push_back({event, std::move(args), std::move(onAck)});
        }
    }

    // --- attempts and reconnection -----------------------------------------

    void StartAttempt() {
        state_ = ClientState::Connecting;
        // Neither an unusable URL nor a TLS context that cannot be built is retried, as both
        // depend on the options the client was created with.
        if (!url_) {
            return FailForGood(urlError_);
        }
        // The context is built by the first secure attempt and kept in tls_, so reconnections do
        // not load the CA file again.
        if (url_->secure && !tls_) {
            auto tls = detail::MakeClientTlsContext(options_.caFile);
            if (!tls) {
                return FailForGood(tls.error().Message());
            }
            tls_ = *std::move(tls);
        }
        // Each attempt gets its own number. After a first Connect() it is 1; a failure makes it 2
        // in EndSession() and 3 in ScheduleReconnect(), and the next attempt runs as 4, so a late
        // callback still holding 1 does nothing.
        ++generation_;
        engineOpen_ = false;
        channel_ = detail::MakeClientChannel(io_.get_executor(), url_->secure ? tls_ : nullptr, options_.maxPayload);
        std::weak_ptr<Impl> weak = shared_from_this();
        const std::uint64_t generation = generation_;
        // Covers the whole set-up and not just the transport: the timer runs until OnConnected()
        // cancels it, so a server that opens the channel but does not answer CONNECT also fails
        // the attempt.
        connectTimer_.expires_after(options_.timeout);
        connectTimer_.async_wait([weak, generation](const boost::system::error_code& ec) {
            auto self = weak.lock();
            if (!ec && self && self->generation_ == generation && self->state_ == ClientState::Connecting) {
                self->AttemptFailed("connect timeout after " + std::to_string(self->options_.timeout.count()) + " ms");
            }
        });
        channel_->Connect(*url_, target_, [weak, generation](const std::string& error) {
            auto self = weak.lock();
            if (!self || self->generation_ != generation) {
                return;
            }
            // An empty string means that the transport is up. Frames are taken from here on, and
            // the server is expected to speak first with its open packet.
            if (!error.empty()) {
                return self->AttemptFailed(error);
            }
            self->channel_->Start(
                [weak, generation](std::string_view frame, bool binary) {
                    if (auto self = weak.lock(); self && self->generation_ == generation) {
                        self->OnFrame(frame, binary);
                    }
                },
                [weak, generation](bool orderly, const std::string& why) {
                    if (auto self = weak.lock(); self && self->generation_ == generation) {
                        self->OnTransportClosed(orderly, why);
                    }
                });
        });
    }

    // A failed attempt: an error, then the next attempt after a backoff delay.
    // The timer is armed before the callbacks run, so that they see the state
    // that follows and may Connect() or Disconnect() as they like.
    void AttemptFailed(const std::string& error) {
        EndSession();
        Log("connection attempt failed: " + error);
        // ScheduleReconnect() has to stay on the left, where it always runs: it also sets the
        // state to Disconnected when reconnection is off. The "reconnect failed" notice is meant
        // for a series that ran out, not for a client that was told not to retry.
        const bool exhausted = !ScheduleReconnect() && options_.reconnection;
        Notify(onError_, error);
        if (exhausted) {
            Notify(onError_, std::string("reconnect failed"));
        }
    }

    // A session that was up has ended by itself; the server ending it on
    // purpose is not followed by a reconnection.
    void Lost(const std::string& reason, bool mayReconnect = true) {
        EndSession();
        Log("disconnected: " + reason);
        state_ = ClientState::Disconnected;
        if (mayReconnect) {
            // Comes before the notification, so the disconnect callback sees Connecting when a
            // retry is armed and can still call it off with Disconnect().
            ScheduleReconnect();
        }
        Notify(onDisconnect_, reason);
    }

    // The server refused the handshake or the set-up is unusable: no retry.
    void FailForGood(const std::string& error) {
        EndSession();
        state_ = ClientState::Disconnected;
        Log("connection failed: " + error);
        Notify(onError_, error);
    }

    // Arms the wait before the next attempt; false when none follows.
    bool ScheduleReconnect() {
        // The state that holds if no attempt follows; it turns to Connecting below once a retry is
        // certain.
        state_ = ClientState::Disconnected;
        if (shutdown_ || !options_.reconnection) {
            return false;
        }
        if (backoff_.Attempts() >= options_.reconnectionAttempts) {
            Log("reconnect failed after " + std::to_string(backoff_.Attempts()) + " attempts");
            return false;
        }
        // The wait already counts as Connecting. That is what the timer callback checks for, and
        // what lets Disconnect() act during the wait instead of returning early.
        state_ = ClientState::Connecting;
        const auto wait = backoff_.Next();
        const std::uint64_t generation = ++generation_;
        reconnectTimer_.expires_after(wait);
        reconnectTimer_.async_wait([weak = weak_from_this(), generation](const boost::system::error_code& ec) {
            auto self = weak.lock();
            if (!ec && self && self->generation_ == generation && self->state_ == ClientState::Connecting) {
                self->StartAttempt();
            }
        });
        return true;
    }

    // Drops the transport and everything that belonged to its session.
    void EndSession() {
        // Bumped before Abort(), so that whatever the channel reports while being aborted is taken
        // for an old session and does not start a second teardown.
        ++generation_;
        if (channel_) {
            channel_->Abort();
            channel_.reset();
        }
        connectTimer_.cancel();
        reconnectTimer_.cancel();
        silenceTimer_.cancel();
        // Acknowledgements cannot arrive over a later connection, so their handlers are dropped
        // here without being called.
        acks_.clear();
        sid_.clear();
        engineOpen_ = false;
    }

    // --- incoming ----------------------------------------------------------

    void OnTransportClosed(bool orderly, const std::string& why) {
        // Released first, so that the EndSession() further down finds no channel to abort.
        channel_.reset();
        const std::string reason = orderly ? "transport close" : "transport error";
        if (state_ == ClientState::Connected) {
            Lost(reason);
        } else {
            // The detail in `why` is passed on for a failed handshake; an established connection
            // reports just the short reason. A server that closes early gives "transport close
            // during the handshake: the server closed the session".
            AttemptFailed(reason + " during the handshake: " + why);
        }
    }

    void OnFrame(std::string_view frame, bool binary) {
        // Stamped before decoding, so any frame, even one that is then dropped, counts as a sign
        // of life for WatchSilence().
        lastFrame_ = Clock::now();
        std::string dropped;
        const auto packet = EngineIoPacket::FromMessage(frame, binary, dropped);
        if (!packet) {
            return Log(dropped);
        }
        switch (packet->type) {
            case EngineIoType::Open:
                return OnOpen(packet->data);
            case EngineIoType::Ping:
                return Send(EngineIoPacket::Encode(EngineIoType::Pong));
            case EngineIoType::Close:
                return OnTransportClosed(true, "the server closed the session");
            case EngineIoType::Message:
                return OnMessage(packet->data);
            default:
                return;  // pong, upgrade, noop: nothing to do over WebSocket
        }
    }

    void OnOpen(std::string_view data) {
        // Parsing without exceptions turns bad JSON into a discarded value, which is not an object
        // and so is dropped below. The same branch drops a second open packet within one session.
        const auto open = nlohmann::json::parse(data, nullptr, false);
        if (engineOpen_ || !open.is_object()) {
            return Log("dropped an unexpected open packet");
        }
        const auto interval = PingFigure(open, "pingInterval", kDefaultPingInterval);
        const auto timeout = PingFigure(open, "pingTimeout", kDefaultPingTimeout);
        if (!interval || !timeout) {
            // Without its ping figures the connection cannot be watched: a
            // server that sends such an open packet is not one to talk to.
            return AttemptFailed("malformed open packet: pingInterval and pingTimeout must be whole milliseconds");
        }
        engineOpen_ = true;
        pingInterval_ = *interval;
        pingTimeout_ = *timeout;
        // With the default figures the limit is 25000 + 20000 = 45000 ms, counted from the open
        // packet itself, because OnFrame() has just stamped lastFrame_.
        WatchSilence(pingInterval_ + pingTimeout_);
        nlohmann::json auth;
        if (options_.auth) {
            // The callback runs anew for every connection, so it can supply fresh credentials
            // after a reconnect. If it fails, the attempt counts as failed and the usual retry
            // rules apply.
            if (auto failure = detail::CallUserCode([&] { auth = options_.auth(); })) {
                return AttemptFailed("the auth callback failed: " + *failure);
            }
        }
        const auto connect = SocketIoPacket::Of(SocketIoType::Connect, std::move(auth));
        Send(EngineIoPacket::Encode(EngineIoType::Message, connect.Encode()));
    }

    void OnMessage(std::string_view data) {
        auto packet = SocketIoPacket::Decode(data);
        if (!packet) {
            return Log("dropped a malformed packet: " + packet.error().Message());
        }
        // This client uses the main namespace only, so packets for another one are ignored without
        // a log line.
        if (packet->nsp != "/") {
            return;
        }
        switch (packet->type) {
            case SocketIoType::Connect:
                return OnConnected(*packet);
            case SocketIoType::ConnectError:
                return OnRefused(*packet);
            case SocketIoType::Event:
                return OnEvent(*packet);
            case SocketIoType::Ack:
                return OnAck(*packet);
            case SocketIoType::Disconnect:
                if (state_ == ClientState::Connected) {
                    // Told to go by the server, the client stays Disconnected until the owner
                    // calls Connect().
                    Lost("io server disconnect", /*mayReconnect=*/false);
                }
                return;
            default:
                return;
        }
    }

    void OnConnected(const SocketIoPacket& packet) {
        // CONNECT is valid once per session and must carry a string sid. After a packet dropped
        // here the connect timer keeps running, so an attempt without a proper answer still ends
        // in a timeout.
        if (state_ != ClientState::Connecting || !packet.data.is_object() || !packet.data.contains("sid") ||
            !packet.data["sid"].is_string()) {
            return Log("dropped an unexpected CONNECT packet");
        }
        sid_ = packet.data["sid"].get<std::string>();
        // Changed before the flush and the callback, so that an event emitted from onConnect_ is
        // sent directly, behind the buffered ones, and not queued again.
        state_ = ClientState::Connected;
        connectTimer_.cancel();
        backoff_.Reset();
        std::deque<Buffered> buffered;
        // The queue is emptied in one step and sent from the local copy in the order the events
        // were emitted. Their acknowledgement ids are assigned only now, in SendEvent().
        buffered.swap(buffered_);
        for (auto& item : buffered) {
            SendEvent(item.event, item.args, std::move(item.onAck));
        }
        Notify(onConnect_);
    }

    void OnRefused(const SocketIoPacket& packet) {
        // Accepts a plain string or an object with a string "message"; any other payload is
        // reported as "connection refused".
        std::string message = packet.data.is_string() ? packet.data.get<std::string>() : "connection refused";
        if (packet.data.is_object() && packet.data.contains("message") && packet.data["message"].is_string()) {
            message = packet.data["message"].get<std::string>();
        }
        FailForGood(message);
    }

    void OnEvent(SocketIoPacket& packet) {
        if (state_ != ClientState::Connected) {
            return;
        }
        const std::string name = packet.EventName();
        const Args args = packet.TakeArguments();
        Ack ack;
        if (packet.id) {
            // The answer may come long after the handler has returned. It is sent only within the
            // session that asked, because after a reconnect the same id could belong to a
            // different event.
            ack = Ack([weak = weak_from_this(), id = *packet.id, generation = generation_](Args answer) {
                auto self = weak.lock();
                if (self && self->generation_ == generation && self->state_ == ClientState::Connected) {
                    std::string frame(1, static_cast<char>(EngineIoType::Message));
                    SocketIoPacket::AppendAck(frame, id, answer);
                    self->Send(std::move(frame));
                }
            });
        }
        std::optional<std::string> failure;
        // A handler registered for the name takes precedence, and onAny_ sees just the events that
        // have none. onAny_ is not given the Ack, so it cannot answer.
        if (auto found = handlers_.find(name); found != handlers_.end()) {
            auto handler = found->second;  // a copy: the handler may replace itself
            failure = detail::CallUserCode([&] { handler(args, ack); });
        } else if (onAny_) {
            auto handler = onAny_;
            failure = detail::CallUserCode([&] { handler(name, args); });
        }
        if (failure) {
            // That handler's work ends; the connection goes on.
            Log("the handler of \"" + name.substr(0, detail::kMaxLoggedNameBytes) + "\" failed: " + *failure);
        }
    }

    void OnAck(SocketIoPacket& packet) {
        auto found = acks_.find(*packet.id);
        if (found == acks_.end()) {
            return Log("dropped an acknowledgement nobody waits for: " + std::to_string(*packet.id));
        }
        // Moved out and erased before the call: the handler may emit with a new acknowledgement or
        // disconnect, and both change acks_. A second answer with the same id then finds nothing
        // and is logged.
        AckHandler handler = std::move(found->second);
        acks_.erase(found);
        if (auto failure = detail::CallUserCode([&] { handler(packet.TakeArguments()); })) {
            Log("the acknowledgement callback " + std::to_string(*packet.id) + " failed: " + *failure);
        }
    }

    // --- outgoing ----------------------------------------------------------

    void SendEvent(const std::string& event, const Args& args, AckHandler onAck) {
        std::optional<std::uint64_t> id;
        if (onAck) {
            // Ids start at 0 and are taken only by events that want an answer. The handler is
            // registered before the frame is sent, so the answer cannot arrive ahead of it.
            id = nextAckId_++;
            acks_.emplace(*id, std::move(onAck));
        }
        // The Engine.IO type byte goes in first and the event is appended to the same string,
        // which avoids building the packet separately and copying it.
        std::string frame(1, static_cast<char>(EngineIoType::Message));
        SocketIoPacket::AppendEvent(frame, event, args, id);
        Send(std::move(frame));
    }

    // Without a channel the frame is dropped silently, which covers a callback that disconnected
    // the client just before its caller got to send.
    void Send(std::string frame) {
        if (channel_) {
            channel_->Send(std::move(frame));
        }
    }

    // Silence for `limit` means the connection is gone. The timer is re-armed
    // from the last frame's time rather than per frame, which keeps a busy
    // connection from paying a timer reset per message.
    void WatchSilence(std::chrono::milliseconds limit) {
        // With a limit of 45 s and the last frame at 0 s the timer fires at 45 s. If a frame came
        // at 30 s, only 15 s have been silent, so the wait is armed again for 75 s.
        silenceTimer_.expires_at(lastFrame_ + limit);
        silenceTimer_.async_wait(
            [weak = weak_from_this(), generation = generation_, limit](const boost::system::error_code& ec) {
                auto self = weak.lock();
                if (ec || !self || self->generation_ != generation) {
                    return;
                }
                if (Clock::now() - self->lastFrame_ >= limit) {
                    if (self->state_ == ClientState::Connected) {
                        // The same silence is a lost session or a failed attempt depending on the
                        // state, which decides whether the disconnect or the error callback hears
                        // of it.
                        self->Lost("ping timeout");
                    } else {
                        self->AttemptFailed("ping timeout during the handshake");
                    }
                } else {
                    self->WatchSilence(limit);
                }
            });
    }

    template <class Handler, class... A>
    void Notify(const Handler& handler, A&&... args) {
        if (!handler) {
            return;
        }
        // The callback may destroy or reconfigure the client: a copy runs, and
        // nothing of ours is touched after it unless it returned normally.
        Handler copy = handler;
        // The logger and prefix are copied beforehand because a failing callback may already have
        // destroyed the client, and the failure still has to be logged.
        const Logger log = options_.log;
        const std::string prefix = LogPrefix();
        if (auto failure = detail::CallUserCode([&] { copy(std::forward<A>(args)...); })) {
            detail::WriteLog(log, prefix + "a connection callback failed: " + *failure);
        }
    }

    std::string LogPrefix() const {
        return "socket.io client " + (url_ ? url_->HostHeader() : std::string("?")) + ": ";
    }

    void Log(const std::string& line) const { detail::WriteLog(options_.log, LogPrefix() + line); }

    // An event emitted while not connected. It has no acknowledgement id yet, so waiting here uses
    // up no number and leaves nothing in acks_ for EndSession() to clear.
    struct Buffered {
        std::string event;
        Args args;
        AckHandler onAck;
    };

    asio::io_context& io_;
    // Has to stay declared before backoff_, whose initialiser reads the delays from this member
    // after the constructor parameter has been moved from.
    ClientOptions options_;
    std::optional<Url> url_;
    std::string urlError_;
    std::string target_;
    Backoff backoff_;
    asio::steady_timer connectTimer_;
    asio::steady_timer reconnectTimer_;
    asio::steady_timer silenceTimer_;
    std::shared_ptr<asio::ssl::context> tls_;
    std::shared_ptr<detail::WebSocketChannel> channel_;
    // Bumped whenever a session or attempt ends, so that late callbacks of an
    // old one recognise themselves and do nothing.
    std::uint64_t generation_ = 0;
    // Connecting spans the transport set-up, the handshake and the wait between attempts;
    // Disconnected means that nothing is pending.
    ClientState state_ = ClientState::Disconnected;
    bool engineOpen_ = false;
    bool shutdown_ = false;
    std::chrono::milliseconds pingInterval_ = kDefaultPingInterval;
    std::chrono::milliseconds pingTimeout_ = kDefaultPingTimeout;
    Clock::time_point lastFrame_ = Clock::now();
    std::string sid_;
    std::deque<Buffered> buffered_;
    std::unordered_map<std::uint64_t, AckHandler> acks_;
    // Not reset between sessions, so an acknowledgement handler of a new session does not get an
    // id that an earlier one used.
    std::uint64_t nextAckId_ = 0;

public:
    // Holds one handler per event name. On() and OnWithAck() write to the same map, so the later
    // registration replaces the earlier one, whichever of the two made it.
    std::unordered_map<std::string, EventWithAckHandler> handlers_;
    std::function<void(const std::string&, const Args&)> onAny_;
    ConnectHandler onConnect_;
    DisconnectHandler onDisconnect_;
    ErrorHandler onError_;

    ClientState State() const { return state_; }
    bool AutoConnect() const { return options_.autoConnect; }
    const std::string& Sid() const { return sid_; }
};

SocketIoClient::SocketIoClient(asio::io_context& io, std::string url, ClientOptions options)
    : impl_(std::make_shared<Impl>(io, std::move(url), std::move(options))) {
    // The posted call holds the Impl weakly, so a client destroyed before the io_context runs it
    // does not connect. With autoConnect off, nothing happens until the owner calls Connect().
    if (impl_->AutoConnect()) {
        // Deferred to the first poll, so that the owner can register its handlers first.
        asio::post(io, [weak = std::weak_ptr<Impl>(impl_)] {
            if (auto impl = weak.lock()) {
                impl->Connect();
            }
        });
    }
}

// The Impl can outlive this object for a while if one of its callbacks is running, so it is shut
// down explicitly and not left to the release of impl_.
SocketIoClient::~SocketIoClient() { impl_->Shutdown(); }

// Wraps the handler in the form that takes an Ack and ignores that argument, so a handler set this
// way cannot answer an event that asks for acknowledgement.
void SocketIoClient::On(const std::string& event, EventHandler handler) {
    impl_->handlers_[event] = [handler = std::move(handler)](const Args& args, Ack) { handler(args); };
}

void SocketIoClient::OnWithAck(const std::string& event, EventWithAckHandler handler) {
    impl_->handlers_[event] = std::move(handler);
}

// A single fallback: a second call replaces the first handler, and an empty function switches it
// off.
void SocketIoClient::OnAny(std::function<void(const std::string& event, const Args& args)> handler) {
    impl_->onAny_ = std::move(handler);
}

void SocketIoClient::OnConnect(ConnectHandler handler) { impl_->onConnect_ = std::move(handler); }
void SocketIoClient::OnDisconnect(DisconnectHandler handler) { impl_->onDisconnect_ = std::move(handler); }
void SocketIoClient::OnError(ErrorHandler handler) { impl_->onError_ = std::move(handler); }

void SocketIoClient::Emit(const std::string& event, Args args) { impl_->Emit(event, std::move(args), nullptr, false); }
void SocketIoClient::EmitWithAck(const std::string& event, Args args, AckHandler onAck) {
    impl_->Emit(event, std::move(args), std::move(onAck), false);
}
// Suits events that are worthless when late, such as positions: they are sent now or not at all,
// and do not pile up while the client is offline.
void SocketIoClient::EmitVolatile(const std::string& event, Args args) {
    impl_->Emit(event, std::move(args), nullptr, true);
}
void SocketIoClient::EmitVolatileWithAck(const std::string& event, Args args, AckHandler onAck) {
    impl_->Emit(event, std::move(args), std::move(onAck), true);
}

void SocketIoClient::Connect() { impl_->Connect(); }
void SocketIoClient::Disconnect() { impl_->Disconnect(); }
void SocketIoClient::Close() { impl_->Close(); }

ClientState SocketIoClient::State() const { return impl_->State(); }
bool SocketIoClient::IsConnected() const { return impl_->State() == ClientState::Connected; }
// Empty unless connected, since EndSession() clears it, and different sessions may have different
// ids, so callers should not keep it across a reconnect.
std::string SocketIoClient::Id() const { return impl_->Sid(); }

}  // namespace net
