/*
 * Connects the socket server to the lobby: requests come in by socket, and the lobby's messages go
 * out by user id. A handshake token opens a session under its user; each request is then unpacked,
 * held to a rate and dispatched by event name, and game moves need a sign-up first. sessions_
 * knows who is behind a socket, while users_ knows which socket now speaks for a player. That
 * second link decides where messages go and whether the end of a connection concerns the lobby.
 */
#include "kalvex_server/KalvexServer.h"

#include <charconv>
#include <chrono>

#include "Events/KalvexWire.h"
#include "base/UnixTime.h"
#include "kalvex_server/Scoring.h"
#include "kalvex_server/TableMessages.h"
#include "servers/AsioServerClock.h"
#include "servers/HandshakeToken.h"
#include "servers/PeerText.h"
#include "servers/ServerLog.h"
#include "servers/ServerSecret.h"
#include "servers/SignUpLimits.h"
#include "wire/NumberText.h"

namespace servers::kalvex {

namespace {

void Log(const std::string& line) { ServerLog::Write("kalvex", line); }

constexpr const char* kTooFast = "too many requests of this kind: slow down";

std::string SignUpFailedPopup() {
    return TableMessages::Popup("The game could not sign you up. Please go back and try again.",
                                "Le jeu n'a pas pu vous inscrire. Veuillez revenir en arrière et réessayer.", false);
}

// Every request that asks for an acknowledgement gets one, served or refused.
void Acknowledge(const net::Ack& ack, const base::Result<void>& served) {
    if (!ack) {
        return;
    }
    nlohmann::json answer{{"success", served.has_value()}};
    if (!served) {
        answer["error"] = PeerText(served.error().Message(), kPeerReasonBound);  // it may quote the request
    }
    // The answer is sent as text holding JSON, not as a JSON object, so success arrives as the
    // string {"success":true}.
    ack({nlohmann::json(answer.dump())});
}

constexpr std::string_view kOtherRequests = "other";

// Picks the rate rule an event counts against. Names not listed here, the empty one included,
// share a single allowance, so a new name does not bring a fresh one. The returned view is on the
// constant, not on the caller's event text.
std::string_view RateKindOf(const std::string& event) {
    for (const std::string_view kind :
         {Kalvex::EventsName::HEART_BEATS, Kalvex::EventsName::SIGNUP, Kalvex::EventsName::CUT_FRUIT,
          Kalvex::EventsName::MISS_FRUIT, Kalvex::EventsName::LEAVE_TABLE_RESPONSE}) {
        if (event == kind) {
            return kind;
        }
    }
    return kOtherRequests;
}

net::ServerOptions NetOptions(const KalvexServerConfig& config) {
    net::ServerOptions options;
    options.maxPayload = config.maxPayload;
    options.maxConnections = config.maxConnections;
    options.log = [](std::string_view line) { ServerLog::Write("kalvex net", line); };
    return options;
}

// The platform writes the entry fee as a number in text ("10", "2.5").
double ParseAmount(const std::string& text, const std::string& userId) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach to the end of the text: "2.5" gives 2.5, while "2.5x" is logged and
    // gives 0. Empty text gives 0 without a log line.
    if (!text.empty() && (error != std::errc() || end != text.data() + text.size())) {
        Log("entry fee \"" + PeerText(text) + "\" of " + userId + " is not a number; taken as 0");
        return 0;
    }
    return value;
}

// Copies the client's claims into the lobby's form. The fee and the winning amount are
// provisional, since LobbyRequestFor overwrites them with the lobby's terms, and useBots keeps its
// default until then.
SignUpRequest ToLobbyRequest(const Kalvex::SignupRequestData& data, const std::string& socketId) {
    SignUpRequest request;
    request.player = {data.userId, data.userName, data.profilePic, data.isHost};
    // Only a count of exactly 2 makes a two-player table; 0, 1 or 3 all become solo.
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

// The client beats its heart every 2 s and repeats its sign-up every 2 s until
// answered; a cut report closes a 0.4 s window and a miss comes per fallen
// fruit (at most 5 a batch, a batch every 0.8 s at the fastest).
std::vector<RateRule> KalvexRateRules() {
    // WithinRate looks rules up by the names RateKindOf returns, so an event added there needs its
    // entry here as well.
    return {
        {std::string(Kalvex::EventsName::HEART_BEATS), 4, 2},
        {std::string(Kalvex::EventsName::SIGNUP), 4, 1},
        {std::string(Kalvex::EventsName::CUT_FRUIT), 10, 6},
        {std::string(Kalvex::EventsName::MISS_FRUIT), 10, 8},
        {std::string(Kalvex::EventsName::LEAVE_TABLE_RESPONSE), 3, 1},
        {std::string(kOtherRequests), 6, 2},
    };
}

KalvexServer::KalvexServer(boost::asio::io_context& io, KalvexServerConfig config)
    : config_(std::move(config)), server_(io, NetOptions(config_)) {
    // A clock handed in through the config takes precedence; otherwise the server makes its own on
    // the network's executor, running at timeScale.
    if (config_.clock == nullptr) {
        ownClock_ = std::make_unique<AsioServerClock>(server_.Executor(), config_.timeScale);
    }
    // The server is itself the outbox, so what the lobby sends comes back through Send with a user
    // id.
    Outbox& outbox = *this;
    ServerClock& clock = config_.clock ? *config_.clock : *ownClock_;
    // The limiter and the lobby share one clock, so a clock supplied from outside drives both the
    // request rates and the table timers.
    rates_ = std::make_unique<RequestRateLimiter>(clock, KalvexRateRules());
    lobby_ = std::make_unique<Lobby>(clock, outbox, config_.seed);
    server_.OnConnection(
        [this](const net::SocketId& socket, const nlohmann::json& auth) { return OnConnection(socket, auth); });
    server_.On(std::string(Kalvex::EventsName::Request), [this](const net::SocketId& socket, const net::Args& args,
                                                                const net::Ack& ack) { OnRequest(socket, args, ack); });
    // Every other name, and packets that do not decode, are refused to whoever waits for an answer.
    server_.OnAny([](const net::SocketId&, const std::string&, const net::Args&, const net::Ack& ack) {
        Acknowledge(ack, base::Error("not a request of this game: requests are \"req\" events"));
    });
    server_.OnMalformedEvent([](const net::SocketId&, const std::string& error, const net::Ack& ack) {
        Acknowledge(ack, base::Error("malformed request: " + error));
    });
    server_.OnDisconnect(
        [this](const net::SocketId& socket, const std::string& reason) { OnDisconnect(socket, reason); });
}

KalvexServer::~KalvexServer() { Stop(); }

base::Result<std::uint16_t> KalvexServer::Start(const std::string& host, std::uint16_t port) {
    // Without a secret any token would do: such a server must not listen at all.
    if (config_.secret.empty()) {
        return base::Error(std::string(kNoSecretMessage));
    }
    return server_.Listen(host, port);
}

// The network stops before the timers are cancelled. Only the server's own clock is cleared; one
// supplied through the config is left alone. The destructor calls this too, so it also runs after
// an explicit Stop.
void KalvexServer::Stop() {
    server_.Stop();
    if (ownClock_) {
        ownClock_->CancelAll();
    }
}

net::Handshake KalvexServer::OnConnection(const net::SocketId& socket, const nlohmann::json& auth) {
    const auto verdict = VerifyHandshake(auth, config_.secret, base::UnixSecondsNow());
    if (!verdict) {
        // No user is known yet, so refused handshakes share one log key instead of having one per
        // player.
        LogRefusal("handshake", "refused connection " + socket + ": " + verdict.error().Message());
        return net::Handshake::Reject(verdict.error().Message());
    }
    const TokenClaims& claims = *verdict;
    // The user id comes from the verified token, and later requests are checked against it. The
    // session starts without a sign-up and without a stored answer.
    sessions_[socket] = Session{claims.userId, false, {}};
    Log("connection " + socket + " of " + claims.userId);
    return net::Handshake::Accept();
}

void KalvexServer::OnRequest(const net::SocketId& socket, const net::Args& args, const net::Ack& ack) {
    const auto found = sessions_.find(socket);
    // OnDisconnect erases the session, so a request that still arrives for that socket is refused
    // here.
    if (found == sessions_.end()) {
        Acknowledge(ack, base::Error("this connection is closing"));
        return;
    }
    // The acknowledgement is given after Serve returns, so messages sent while serving the request
    // are emitted ahead of it.
    Acknowledge(ack, Serve(socket, found->second, args));
}

base::Result<void> KalvexServer::Serve(const net::SocketId& socket, Session& session, const net::Args& args) {
    if (args.size() != 1 || !args[0].is_string()) {
        // A request without a readable event name still uses up the shared allowance for other
        // requests. The rate is checked before logging, so a flood of such requests is turned away
        // without composing a log line for each.
        if (!WithinRate(socket, session, "")) {
            return base::Error(kTooFast);
        }
        LogRefusal(session.userId, "dropped a request of " + session.userId + ": not one JSON text");
        return base::Error("malformed request: expected one JSON text");
    }
    const auto opened = Kalvex::MessageEnvelope::Open(args[0].get_ref<const std::string&>());
    if (!opened) {
        if (!WithinRate(socket, session, "")) {
            return base::Error(kTooFast);
        }
        const std::string why = PeerText(opened.error().Message(), kPeerReasonBound);
        LogRefusal(session.userId, "dropped a request of " + session.userId + ": " + why);
        return base::Error("malformed request: " + why);
    }
    const Kalvex::MessageEnvelope& text = *opened;
    const std::string& event = text.EVENT();
    // This check has to wait for the envelope, because the rule depends on the event name:
    // heartbeats do not use up the allowance for cuts.
    if (!WithinRate(socket, session, event)) {
        return base::Error(kTooFast);
    }

    // Heartbeats are answered before the sign-up check, so a connection can keep beating while it
    // is not yet at a table.
    if (event == Kalvex::EventsName::HEART_BEATS) {
        SendToSocket(socket, TableMessages::HeartBeat());
        return base::Ok();
    }
    if (event == Kalvex::EventsName::SIGNUP) {
        return SignUp(socket, session, text);
    }
    // This also stops a connection whose player has signed up elsewhere, as SignUp clears the
    // older session's flag. An unknown event sent before signing up gets this answer too, not the
    // one at the end.
    if (!session.signedUp) {
        LogRefusal(session.userId, "dropped " + PeerText(event) + " of " + session.userId + ": not signed up");
        return base::Error("sign up first");
    }
    if (event == Kalvex::EventsName::CUT_FRUIT) {
        return Cut(socket, session, text);
    }
    if (event == Kalvex::EventsName::MISS_FRUIT) {
        return Miss(socket, session, text);
    }
    if (event == Kalvex::EventsName::LEAVE_TABLE_RESPONSE) {
        return LeaveTable(session, text);
    }
    LogRefusal(session.userId, "dropped " + PeerText(event) + " of " + session.userId + ": not a request of this game");
    return base::Error("not a request of this game");
}

bool KalvexServer::WithinRate(const net::SocketId& socket, const Session& session, const std::string& event) {
    const std::string_view kind = RateKindOf(event);
    const auto verdict = rates_->Admit(socket, kind);
    // Only the refusal that starts a burst is logged; the ones following it are refused silently.
    if (!verdict.admitted && verdict.burstStarts) {
        Log(session.userId + ": " + std::string(kind) + " requests come faster than " +
            wire::ShortestDecimal(rates_->RuleOf(kind).perSecond) + " a second; refusing them until they slow down");
    }
    return verdict.admitted;
}

base::Result<void> KalvexServer::SignUp(const net::SocketId& socket, Session& session,
                                        const Kalvex::MessageEnvelope& text) {
    const auto request = text.Read<Kalvex::SignupRequest>();
    if (!request) {
        const std::string why = PeerText(request.error().Message(), kPeerReasonBound);
        LogRefusal(session.userId, "dropped a sign-up of " + session.userId + ": " + why);
        SendToSocket(socket, SignUpFailedPopup());
        return base::Error("malformed SIGNUP: " + why);
    }
    const Kalvex::SignupRequestData& data = request->data;
    // The token decides who is playing. The user named in the request has to agree with it and
    // cannot replace it.
    if (data.userId != session.userId) {
        LogRefusal(session.userId,
                   "refused a sign-up for " + PeerText(data.userId) + " on the token of " + session.userId);
        SendToSocket(socket, TableMessages::Popup(
                                 "This game was opened for another account. Please sign in again.",
                                 "Ce jeu a été ouvert pour un autre compte. Veuillez vous reconnecter.", false));
        return base::Error("the SIGNUP names another user than the token");
    }
    // A repeat is served from the stored answer and does not reach the lobby, which would take it
    // for a rejoin while the table is still in play.
    if (session.signedUp) {
        // The client repeats its sign-up until the answer arrives.
        SendToSocket(socket, session.signupAnswer);
        return base::Ok();
    }
    // The request is checked before the user is bound to this socket, so a refused sign-up leaves
    // an older connection of the same player in its seat.
    auto lobbyRequest = LobbyRequestFor(data, socket);
    if (!lobbyRequest) {
        const std::string& why = lobbyRequest.error().Message();
        LogRefusal(session.userId, "refused a sign-up of " + session.userId + ": " + why);
        SendToSocket(socket, SignUpFailedPopup());
        return base::Error(why);
    }
    // Taken over before the older connection goes, so that its end does not
    // count as this player dropping out.
    if (const auto older = users_.Bind(session.userId, socket)) {
        // One connection per account: the newer one takes over the seat.
        Log(session.userId + " signed up again on " + socket + "; " + *older + " is sent back");
        // Requests of the older connection that are still on their way are now refused, so two
        // sockets cannot play the same seat.
        if (const auto oldSession = sessions_.find(*older); oldSession != sessions_.end()) {
            oldSession->second.signedUp = false;
        }
        // Sent straight to the old socket, since Send would now find the new one, and before the
        // disconnect so that it still has a connection to travel on.
        SendToSocket(*older, TableMessages::Popup("You are playing this game on another device.",
                                                  "Vous jouez à ce jeu sur un autre appareil.", true));
        server_.Disconnect(*older);
    }
    Log(session.userId + " signed up on " + socket + " (" + std::to_string(data.noOfPlayer) + " players, lobby " +
        PeerText(data.lobbyId) + ")");
    // The lobby sends its messages through Send while this call runs, so the user must already be
    // bound to the new socket; otherwise they would go to the old one or nowhere.
    session.signupAnswer = lobby_->SignUp(*lobbyRequest);
    // An empty answer means the lobby refused, as it does for a private table without a code. The
    // session then stays open to another sign-up.
    session.signedUp = !session.signupAnswer.empty();
    return session.signedUp ? base::Ok() : base::Result<void>(base::Error("the sign-up was refused"));
}

// Turns a sign-up into a lobby request with bounded field lengths and with money and bots set by
// the terms found for the lobby. An error leaves the lobby untouched.
base::Result<SignUpRequest> KalvexServer::LobbyRequestFor(const Kalvex::SignupRequestData& data,
                                                          const net::SocketId& socket) const {
    // The bound is in bytes, not letters: in UTF-8 an "é" takes two.
    if (data.userName.size() > kLongestPlayerName) {
        return base::Error("userName is longer than " + std::to_string(kLongestPlayerName) + " bytes");
    }
    for (const auto* field : {&data.userId, &data.lobbyId, &data.gameId, &data.profilePic, &data.privateTableCode,
                              &data.tableId, &data.entryFee}) {
        if (field->size() > kLongestSignUpField) {
            return base::Error("a SIGNUP field is too long");
        }
    }
    SignUpRequest request = ToLobbyRequest(data, socket);
    TableSettings& settings = request.settings;
    // The fruit client's sign-up never asks for bots: whether a lobby seats one
    // is the catalogue's word alone.
    const CataloguedLobby* catalogued = config_.lobbies.Find(settings.lobbyId);
    // A lobby missing from the catalogue, or listed without a word on bots, gets none.
    const bool useBots = catalogued != nullptr && catalogued->useBots.value_or(false);
    const auto terms =
        config_.lobbies.TermsFor(settings.lobbyId, {settings.seats, useBots, settings.entryFee, data.winningAmount});
    if (!terms) {
        return terms.error();
    }
    // A lobby outside the catalogue is no reason to refuse by itself: if TermsFor returned terms,
    // the sign-up goes on with them.
    if (catalogued == nullptr) {
        Log("lobby " + PeerText(settings.lobbyId) + " of " + data.userId +
            " is not in the lobby catalogue; it plays for no money");
    }
    // These replace the client's figures, so the table is opened with the agreed terms even if the
    // sign-up named other amounts.
    settings.entryFee = terms->entryFee;
    settings.winningAmount = terms->winningAmount;
    settings.useBots = terms->useBots;
    return request;
}

base::Result<void> KalvexServer::Cut(const net::SocketId& socket, Session& session,
                                     const Kalvex::MessageEnvelope& text) {
    const auto request = text.Read<Kalvex::CutFruitRequest>();
    if (!request) {
        const std::string why = PeerText(request.error().Message(), kPeerReasonBound);
        LogRefusal(session.userId, "dropped a cut of " + session.userId + ": " + why);
        // The player is told the unchanged score as well as getting the error, since an
        // acknowledgement goes out only if one was asked for.
        AnswerUnchanged(socket, session, Kalvex::EventsName::CUT_FRUIT);
        return base::Error("malformed CUT_FRUIT: " + why);
    }
    // Success means the report was readable and passed on, not that it scored: the lobby returns
    // nothing and only logs a cut from a player without a table.
    lobby_->Cut(session.userId, request->data.Cut_Fruits);
    return base::Ok();
}

base::Result<void> KalvexServer::Miss(const net::SocketId& socket, Session& session,
                                      const Kalvex::MessageEnvelope& text) {
    const auto request = text.Read<Kalvex::MissFruitReq>();
    if (!request) {
        const std::string why = PeerText(request.error().Message(), kPeerReasonBound);
        LogRefusal(session.userId, "dropped a miss of " + session.userId + ": " + why);
        AnswerUnchanged(socket, session, Kalvex::EventsName::MISS_FRUIT);
        return base::Error("malformed MISS_FRUIT: " + why);
    }
    // As with a cut, success says nothing about whether a life was lost.
    lobby_->Miss(session.userId, request->data.Miss_fruits);
    return base::Ok();
}

// Repeats the player's standing after an unreadable report: the current score with the combo text
// for 0 after a cut, the remaining lives otherwise. At a score of 30, a bad cut is answered with
// 30 again. A player without a table or a match gets nothing.
void KalvexServer::AnswerUnchanged(const net::SocketId& socket, const Session& session, std::string_view event) {
    const Table* table = lobby_->TableOf(session.userId);
    const PlayerMatch* play = table ? table->Player(session.userId) : nullptr;
    if (play == nullptr) {
        return;
    }
    SendToSocket(socket, event == Kalvex::EventsName::CUT_FRUIT
                             ? TableMessages::RemoveFruits(play->Score(), ComboText(0))
                             : TableMessages::MissFruit(play->Lives()));
}

base::Result<void> KalvexServer::LeaveTable(Session& session, const Kalvex::MessageEnvelope& text) {
    const auto request = text.Read<Kalvex::LeaveTableDataReq>();
    if (!request) {
        const std::string why = PeerText(request.error().Message(), kPeerReasonBound);
        LogRefusal(session.userId, "dropped a leave of " + session.userId + ": " + why);
        return base::Error("malformed LEAVE_TABLE_RESPONSE: " + why);
    }
    // An empty user id is accepted as the sender's own; a filled one must match the token.
    if (!request->data.userId.empty() && request->data.userId != session.userId) {
        LogRefusal(session.userId, "refused a leave for " + PeerText(request->data.userId) + " by " + session.userId);
        return base::Error("the leave names another user than the token");
    }
    // The table is found by user. The table id from the request is only echoed back when the
    // player has no table, so it cannot pick a different one.
    lobby_->Leave(session.userId, request->data.tableId);
    return base::Ok();
}

void KalvexServer::OnDisconnect(const net::SocketId& socket, const std::string& reason) {
    const auto found = sessions_.find(socket);
    if (found == sessions_.end()) {
        return;
    }
    // Copied out because erasing the session destroys the original, and the id is needed
    // afterwards.
    const std::string userId = found->second.userId;
    sessions_.erase(found);
    rates_->Forget(socket);
    Log("connection " + socket + " of " + userId + " ended: " + reason);
    // The lobby hears of a drop only if this socket still spoke for the player. One that never
    // signed up, or was replaced by a newer connection, ends without touching the match.
    if (users_.Unbind(socket)) {
        lobby_->Disconnected(userId);
    }
}

// refusalLog_ decides whether a line is written, judging by key, which is the user id or a shared
// word. A held-back line changes nothing in how the request is answered.
void KalvexServer::LogRefusal(const std::string& key, std::string line) {
    if (auto passed = refusalLog_.Pass(key, std::move(line))) {
        Log(*passed);
    }
}

// Text for a player without a bound socket is dropped, not stored. A returning player learns the
// state of the table through the rejoin in Lobby::SignUp.
void KalvexServer::Send(const std::string& userId, const std::string& text) {
    if (const std::string* socket = users_.SocketOf(userId)) {
        SendToSocket(*socket, text);
    }
}

// The message travels as one JSON string argument, the same shape Serve demands of requests.
void KalvexServer::SendToSocket(const net::SocketId& socket, const std::string& text) {
    server_.Emit(socket, std::string(Kalvex::EventsName::Response), {nlohmann::json(text)});
}

}  // namespace servers::kalvex
