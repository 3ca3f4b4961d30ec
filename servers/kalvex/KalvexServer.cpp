/*
 * Serves the game over Socket.IO and stands between connections and the Lobby, which runs the
 * tables. A handshake with a valid token opens a session for its socket; requests then arrive as
 * one JSON text, are opened as an envelope and go by event name to the lobby under the session's
 * user. The lobby answers through Send, which looks up the user's socket. sessions_ is keyed by
 * socket and userSockets_ by user, and a socket enters the second map only when it signs up.
 * Refused input is logged through a throttle and otherwise dropped.
 */
#include "KalvexServer.h"

#include <charconv>
#include <chrono>

#include "Events/KalvexWire.h"
#include "TableMessages.h"
#include "servers/AsioServerClock.h"
#include "servers/PeerText.h"
#include "servers/ServerLog.h"
#include "servers/TokenAuth.h"

namespace servers::kalvex {

namespace {

void Log(const std::string& line) { ServerLog::Write("kalvex", line); }

std::int64_t UnixSecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The log callback captures nothing, so it does not depend on how long the config lives.
net::ServerOptions NetOptions(const KalvexServerConfig& config) {
    net::ServerOptions options;
    options.maxPayload = config.maxPayload;
    options.log = [](std::string_view line) { ServerLog::Write("kalvex net", line); };
    return options;
}

// The platform writes the entry fee as a number in text ("10", "2.5").
double ParseAmount(const std::string& text, const std::string& userId) {
    // from_chars stops at the first character it cannot use, so "10x" would yield 10; comparing
    // end with the end of the text turns that into a logged 0. Empty text gives 0 without a log
    // line.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!text.empty() && (error != std::errc() || end != text.data() + text.size())) {
        Log("entry fee \"" + PeerText(text) + "\" of " + userId + " is not a number; taken as 0");
        return 0;
    }
    return value;
}

// The user id is copied from the message, so SignUp must have matched it with the session before
// calling this.
SignUpRequest ToLobbyRequest(const Kalvex::SignupRequestData& data, const std::string& socketId) {
    SignUpRequest request;
    request.player = {data.userId, data.userName, data.profilePic, data.isHost};
    // A count other than 2 becomes a table of one seat: 2 gives 2, while 1, 0 or 4 give 1.
    request.settings.seats = data.noOfPlayer == 2 ? 2 : 1;
    request.settings.lobbyId = data.lobbyId;
    request.settings.gameId = data.gameId;
    request.settings.entryFee = ParseAmount(data.entryFee, data.userId);
    request.settings.winningAmount = data.winningAmount;
    request.settings.isPrivate = data.isPrivateTable;
    request.settings.privateCode = data.privateTableCode;
    request.tableId = data.tableId;
    request.socketId = socketId;
    return request;
}

}  // namespace

// NetOptions reads the member config_, because the parameter has been moved from by then; config_
// therefore has to be initialised before server_.
KalvexServer::KalvexServer(boost::asio::io_context& io, KalvexServerConfig config)
    : config_(std::move(config)), server_(io, NetOptions(config_)) {
    // A clock from the config is used as it is and timeScale plays no part. The server's own clock
    // runs on the network executor, so lobby timers and socket events share it.
    if (config_.clock == nullptr) {
        ownClock_ = std::make_unique<AsioServerClock>(server_.Executor(), config_.timeScale);
    }
    Outbox& outbox = *this;
    // The lobby gets this object as its Outbox, so what it sends to a user comes back through
    // Send.
    lobby_ = std::make_unique<Lobby>(config_.clock ? *config_.clock : *ownClock_, outbox, config_.seed);
    server_.OnConnection(
        [this](const net::SocketId& socket, const nlohmann::json& auth) { return OnConnection(socket, auth); });
    server_.On(std::string(Kalvex::EventsName::Request), [this](const net::SocketId& socket, const net::Args& args,
                                                                const net::Ack&) { OnRequest(socket, args); });
    server_.OnDisconnect(
        [this](const net::SocketId& socket, const std::string& reason) { OnDisconnect(socket, reason); });
}

KalvexServer::~KalvexServer() { Stop(); }

std::uint16_t KalvexServer::Start(const std::string& host, std::uint16_t port) { return server_.Listen(host, port); }

// The network stops first, then the timers of the own clock are cancelled. A clock handed in by
// the config is left alone, as others may use it. The destructor calls this as well, so it can run
// twice.
void KalvexServer::Stop() {
    server_.Stop();
    if (ownClock_) {
        ownClock_->CancelAll();
    }
}

net::Handshake KalvexServer::OnConnection(const net::SocketId& socket, const nlohmann::json& auth) {
    std::string token;
    // get<std::string>() throws on another type, and operator[] on a const object needs an
    // existing key, so both are checked first. If anything is missing the token stays empty and
    // the verification refuses it.
    if (auth.is_object() && auth.contains("token") && auth["token"].is_string()) {
        token = auth["token"].get<std::string>();
    }
    const auto verdict = VerifyToken(config_.secret, token, UnixSecondsNow());
    if (const auto* reason = std::get_if<std::string>(&verdict)) {
        // No user is known yet, so refused handshakes share one key and are throttled together.
        LogRefusal("handshake", "refused connection " + socket + ": " + *reason);
        return net::Handshake::Reject(*reason);
    }
    const auto& claims = std::get<TokenClaims>(verdict);
    // The user id comes from the verified token. Later requests are tied to this entry and not to
    // what they claim; the session stays signed out until the lobby has answered a sign-up.
    sessions_[socket] = Session{claims.userId, false, {}};
    Log("connection " + socket + " of " + claims.userId);
    return net::Handshake::Accept();
}

void KalvexServer::OnRequest(const net::SocketId& socket, const net::Args& args) {
    const auto found = sessions_.find(socket);
    if (found == sessions_.end()) {
        return;
    }
    Session& session = found->second;
    if (args.size() != 1 || !args[0].is_string()) {
        LogRefusal(session.userId, "dropped a request of " + session.userId + ": not one JSON text");
        return;
    }
    const auto opened = Kalvex::MessageEnvelope::Open(args[0].get_ref<const std::string&>());
    if (!opened) {
        LogRefusal(session.userId, "dropped a request of " + session.userId + ": " +
                                       PeerText(opened.error().Message(), kPeerReasonBound));
        return;
    }
    const Kalvex::MessageEnvelope& text = *opened;
    const std::string& event = text.EVENT();

    // Heartbeats and sign-ups are handled ahead of the signedUp check, since a client needs both
    // before it has a seat. All branches below that check can rely on a completed sign-up.
    if (event == Kalvex::EventsName::HEART_BEATS) {
        SendToSocket(socket, TableMessages::HeartBeat());
    } else if (event == Kalvex::EventsName::SIGNUP) {
        SignUp(socket, session, text);
    } else if (!session.signedUp) {
        LogRefusal(session.userId, "dropped " + PeerText(event) + " of " + session.userId + ": not signed up");
    } else if (event == Kalvex::EventsName::CUT_FRUIT) {
        Cut(session, text);
    } else if (event == Kalvex::EventsName::MISS_FRUIT) {
        Miss(session, text);
    } else if (event == Kalvex::EventsName::LEAVE_TABLE_RESPONSE) {
        LeaveTable(session, text);
    } else {
        LogRefusal(session.userId,
                   "dropped " + PeerText(event) + " of " + session.userId + ": not a request of this game");
    }
}

void KalvexServer::SignUp(const net::SocketId& socket, Session& session, const Kalvex::MessageEnvelope& text) {
    const auto request = text.Read<Kalvex::SignupRequest>();
    if (!request) {
        LogRefusal(session.userId, "dropped a sign-up of " + session.userId + ": " +
                                       PeerText(request.error().Message(), kPeerReasonBound));
        return;
    }
    const Kalvex::SignupRequestData& data = request->data;
    // Checked before any state changes, so a refused sign-up cannot displace the other account's
    // connection.
    if (data.userId != session.userId) {
        LogRefusal(session.userId,
                   "refused a sign-up for " + PeerText(data.userId) + " on the token of " + session.userId);
        SendToSocket(socket, TableMessages::Popup(
                                 "This game was opened for another account. Please sign in again.",
                                 "Ce jeu a été ouvert pour un autre compte. Veuillez vous reconnecter.", false));
        return;
    }
    // Repeats get the stored answer and do not reach the lobby again, so one player is not signed
    // up twice.
    if (session.signedUp) {
        // The client repeats its sign-up until the answer arrives.
        SendToSocket(socket, session.signupAnswer);
        return;
    }
    const auto current = userSockets_.find(session.userId);
    const net::SocketId older = current == userSockets_.end() ? net::SocketId() : current->second;
    // Taken over before the older connection goes, so that its end does not
    // count as this player dropping out.
    userSockets_[session.userId] = socket;
    if (!older.empty() && older != socket) {
        // One connection per account: the newer one takes over the seat.
        Log(session.userId + " signed up again on " + socket + "; " + older + " is sent back");
        if (const auto oldSession = sessions_.find(older); oldSession != sessions_.end()) {
            // Requests of the older connection that still arrive before it is gone are now dropped
            // as not signed up.
            oldSession->second.signedUp = false;
        }
        SendToSocket(older, TableMessages::Popup("You are playing this game on another device.",
                                                 "Vous jouez à ce jeu sur un autre appareil.", true));
        server_.Disconnect(older);
    }
    Log(session.userId + " signed up on " + socket + " (" + std::to_string(data.noOfPlayer) + " players, lobby " +
        PeerText(data.lobbyId) + ")");
    // userSockets_ already points to this socket, so texts the lobby sends to the player during
    // this call find their way. An empty answer leaves the session signed out, and the next
    // sign-up goes to the lobby again.
    session.signupAnswer = lobby_->SignUp(ToLobbyRequest(data, socket));
    session.signedUp = !session.signupAnswer.empty();
}

void KalvexServer::Cut(Session& session, const Kalvex::MessageEnvelope& text) {
    const auto request = text.Read<Kalvex::CutFruitRequest>();
    if (!request) {
        LogRefusal(session.userId,
                   "dropped a cut of " + session.userId + ": " + PeerText(request.error().Message(), kPeerReasonBound));
        return;
    }
    // The player is the session's user; the message supplies only the cut itself.
    lobby_->Cut(session.userId, request->data.Cut_Fruits);
}

void KalvexServer::Miss(Session& session, const Kalvex::MessageEnvelope& text) {
    const auto request = text.Read<Kalvex::MissFruitReq>();
    if (!request) {
        LogRefusal(session.userId, "dropped a miss of " + session.userId + ": " +
                                       PeerText(request.error().Message(), kPeerReasonBound));
        return;
    }
    lobby_->Miss(session.userId, request->data.Miss_fruits);
}

void KalvexServer::LeaveTable(Session& session, const Kalvex::MessageEnvelope& text) {
    const auto request = text.Read<Kalvex::LeaveTableDataReq>();
    if (!request) {
        LogRefusal(session.userId, "dropped a leave of " + session.userId + ": " +
                                       PeerText(request.error().Message(), kPeerReasonBound));
        return;
    }
    // An empty user id is taken as the session's own; another user's id is refused, so nobody can
    // be made to leave by someone else.
    if (!request->data.userId.empty() && request->data.userId != session.userId) {
        LogRefusal(session.userId, "refused a leave for " + PeerText(request->data.userId) + " by " + session.userId);
        return;
    }
    lobby_->Leave(session.userId, request->data.tableId);
}

// Tells the lobby about a lost player only if this socket is still the one the user plays on. If
// alice moved from s1 to s2, the end of s1 finds s2 in userSockets_ and removes just the old
// session. A connection that did not get as far as signing up ends without the lobby hearing of
// it.
void KalvexServer::OnDisconnect(const net::SocketId& socket, const std::string& reason) {
    const auto found = sessions_.find(socket);
    if (found == sessions_.end()) {
        return;
    }
    // Copied, because erasing the session destroys the string it holds.
    const std::string userId = found->second.userId;
    sessions_.erase(found);
    Log("connection " + socket + " of " + userId + " ended: " + reason);
    const auto current = userSockets_.find(userId);
    if (current != userSockets_.end() && current->second == socket) {
        userSockets_.erase(current);
        lobby_->Disconnected(userId);
    }
}

// The key decides who shares an allowance: a user's refusals count against that user alone. Pass
// returns the line to write, or nothing while the key is over its share.
void KalvexServer::LogRefusal(const std::string& key, std::string line) {
    if (auto passed = refusalLog_.Pass(key, std::move(line))) {
        Log(*passed);
    }
}

// Text for a user without a current socket is dropped, not queued.
void KalvexServer::Send(const std::string& userId, const std::string& text) {
    const auto socket = userSockets_.find(userId);
    if (socket != userSockets_.end()) {
        SendToSocket(socket->second, text);
    }
}

void KalvexServer::SendToSocket(const net::SocketId& socket, const std::string& text) {
    // The text travels as one JSON string argument and is not parsed into an object, the same form
    // OnRequest expects from clients.
    server_.Emit(socket, std::string(Kalvex::EventsName::Response), {nlohmann::json(text)});
}

}  // namespace servers::kalvex
