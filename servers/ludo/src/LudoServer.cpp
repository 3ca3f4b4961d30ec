/*
 * Connects sockets to the Ludo tables. A handshake token binds a socket to a user, and from then
 * on requests act for that user, whatever id their text carries. Route registers the named
 * requests and takes each through user lookup, rate limit and decoding to text before its handler
 * calls the lobby or the table. Answers return through the request's acknowledgement, while tables
 * push through ToUser and ToTable, which rely on the socket bindings and on rooms named after
 * table ids.
 */
#include "ludo_server/LudoServer.h"

#include <chrono>
#include <stdexcept>

#include "ModelCLass/DiceAnimationSend.h"
#include "ModelCLass/LevaeTable.h"
#include "ModelCLass/LudoNumberEmojiDataClass.h"
#include "ModelCLass/MoveToken.h"
#include "ModelCLass/Reconnect.h"
#include "ModelCLass/ScoreView.h"
#include "base/UnixTime.h"
#include "ludo_server/LudoMessages.h"
#include "servers/HandshakeToken.h"
#include "servers/JsonNesting.h"
#include "servers/PeerText.h"
#include "servers/ServerLog.h"
#include "servers/ServerSecret.h"
#include "wire/JsonText.h"
#include "wire/NumberText.h"
#include "wire/Reader.h"

namespace ludo_server {
namespace {

void Log(const std::string& message) { servers::ServerLog::Write("ludo", message); }

using Event = LudoClassic::LudoNumberEventList;

std::string_view Name(Event event) { return LudoClassic::EventName(event); }

// Unknown names and packets that do not decode.
constexpr std::string_view kOtherRequests = "other";

// What a player may send at once (burst) and per second, by kind of request.
// A turn takes one roll and one move, and a bonus roll comes only after a
// token's walk; the client beats its heart every few seconds and signs up
// again only after it lost its connection.
std::vector<servers::RateRule> RateRules() {
    return {
        {"sign-up", 4, 0.5},
        {"play", 6, 4},
        {"score check", 6, 3},
        {"emoji", 4, 2},
        {"leave", 3, 1},
        {"heartbeat", 4, 2},
        {std::string(kOtherRequests), 6, 2},
    };
}

// Decodes the text into a record and puts the "malformed request" prefix before the reader's
// message, so the handlers can pass the error on as it is.
template <class Record>
base::Result<Record> ReadRequest(const std::string& text) {
    auto record = wire::Read<Record>(text);
    if (!record) {
        return base::Error("malformed request: " + record.error().Message());
    }
    return std::move(record).value();
}

}  // namespace

// Members are initialised in the order of their declaration, so config_ must be declared ahead of
// server_, whose options read it. The parameter itself has been moved from by then.
LudoServer::LudoServer(boost::asio::io_context& io, LudoServerConfig config)
    : config_(std::move(config)), server_(io, [this] {
          net::ServerOptions options;
          options.maxPayload = config_.maxPayload;
          options.maxConnections = config_.maxConnections;
          options.log = [](std::string_view line) { servers::ServerLog::Write("ludo socket", line); };
          return options;
      }()) {
    // Timers run on the server's strand, so that they never meet a handler.
    if (config_.clock) {
        clock_ = config_.clock;
    } else {
        ownClock_ = std::make_unique<servers::AsioServerClock>(server_.Executor(), config_.timeScale);
        clock_ = ownClock_.get();
    }
    // Both the rate limiter and the lobby take the clock by reference, so clock_ has to be chosen
    // first. The lobby sends its pushes through this object as its TableOutbox.
    rates_.emplace(*clock_, RateRules());
    lobby_.emplace(*clock_, static_cast<TableOutbox&>(*this), config_.timings, config_.seed);
    // Must be filled before the first connection, since OnConnection calls it without a check.
    if (!config_.unixNow) {
        config_.unixNow = base::UnixSecondsNow;
    }
    if (config_.rollDie) {
        lobby_->SetDiceForNewTables(config_.rollDie);
    }
    server_.OnConnection(
        [this](const net::SocketId& socket, const nlohmann::json& auth) { return OnConnection(socket, auth); });
    server_.OnDisconnect(
        [this](const net::SocketId& socket, const std::string& reason) { OnDisconnect(socket, reason); });

    // Signing up and reconnecting draw on one allowance, and so do rolling and moving below: a
    // client that rolls and moves uses two of its "play" requests.
    Route(LudoClassic::kSignUpEventName, "sign-up", &LudoServer::SignUp);
    Route(LudoClassic::kReconnectionEventName, "sign-up", &LudoServer::Reconnect);
    Route(Name(Event::DICE_ANIMATION_STARTED), "play", &LudoServer::RollDice);
    Route(Name(Event::MOVE_TOKEN), "play", &LudoServer::MoveToken);
    Route(Name(Event::SCORE_CHECK), "score check", &LudoServer::ScoreCheck);
    Route(Name(Event::EMOJI), "emoji", &LudoServer::Emoji);
    Route(Name(Event::LEAVE_TABLE), "leave", &LudoServer::LeaveTable);
    Route(Name(Event::HEART_BEAT), "heartbeat", &LudoServer::HeartBeat);
    // Every other name, the server's own pushes included, is answered with an error.
    server_.OnAny([this](const net::SocketId& socket, const std::string& event, const net::Args&, net::Ack ack) {
        Unknown(socket, event, ack);
    });
    server_.OnMalformedEvent(
        [this](const net::SocketId& socket, const std::string& error, net::Ack ack) { Malformed(socket, error, ack); });
}

LudoServer::~LudoServer() { Stop(); }

base::Result<std::uint16_t> LudoServer::Start(const std::string& host, std::uint16_t port) {
    // Without a secret any token would do: such a server must not listen at all.
    if (config_.secret.empty()) {
        return base::Error(std::string(servers::kNoSecretMessage));
    }
    return server_.Listen(host, port);
}

// Stops the sockets first, then the timers this server created; a clock handed in through the
// config is left to its owner. The destructor calls this too, so it must stand a second call after
// an explicit one.
void LudoServer::Stop() {
    server_.Stop();
    if (ownClock_) {
        ownClock_->CancelAll();
    }
}

// Admits or refuses a new connection. The token is verified before anything is bound, so a refused
// attempt leaves the user's current connection as it was.
net::Handshake LudoServer::OnConnection(const net::SocketId& socket, const nlohmann::json& auth) {
    const auto verdict = servers::VerifyHandshake(auth, config_.secret, config_.unixNow());
    if (!verdict) {
        // No user is proven yet, so refused handshakes share the one key "handshake" in the
        // refusal log.
        LogRefusal("handshake", "connection " + socket + " refused: " + verdict.error().Message());
        return net::Handshake::Reject("unauthorized: " + verdict.error().Message());
    }
    const std::string userId = verdict->userId;

    // Bind has already pointed the user at the new socket, so the popup must go to the older one
    // by its own id; ToUser would reach the new one. It is emitted before Disconnect, while that
    // socket is still open.
    if (const auto older = users_.Bind(userId, socket)) {
        // The same account signed in elsewhere: the older connection goes back to the platform.
        Log("user " + userId + " signed in again on " + socket + "; closing " + *older);
        EmitTo(*older, Event::SHOW_POPUP,
               {LudoMessages::ShowPopup("commonPopup", "Signed in elsewhere", "Connecté ailleurs",
                                        "Your account is now playing on another device.",
                                        "Votre compte joue maintenant sur un autre appareil.",
                                        {{"OK", "OK", "red", "OkBtn"}}, true)});
        server_.Disconnect(*older);
    }
    Log("user " + userId + " connected as " + socket);
    EmitTo(socket, Event::CONNECTION_SUCCESS, {LudoMessages::ConnectionSuccess(userId, socket)});
    // A player who is still seated joins the table's room at once and receives its pushes again.
    // The state of the table comes later, with the answer to a sign-up or a reconnection.
    if (Table* table = lobby_->TableOf(userId)) {
        server_.Join(socket, table->Id());
    }
    return net::Handshake::Accept();
}

// Releases what is held for the socket, not the seat: the lobby is not told, so the user can
// return to the same table.
void LudoServer::OnDisconnect(const net::SocketId& socket, const std::string& reason) {
    rates_->Forget(socket);
    const std::string* user = users_.UserOf(socket);
    if (user == nullptr) {
        return;
    }
    // The name is read through a pointer obtained from users_, so it is logged before Unbind can
    // invalidate it.
    Log("user " + *user + " disconnected (" + reason + "); the seat is kept");
    users_.Unbind(socket);
}

// Returns true when the request may go on. Otherwise it has already answered with an error, and
// the caller must return without answering again. Allowances are kept by socket and kind.
bool LudoServer::WithinRate(const net::SocketId& socket, const std::string& userId, const std::string& event,
                            std::string_view kind, Ack& ack) {
    const auto verdict = rates_->Admit(socket, kind);
    if (verdict.admitted) {
        return true;
    }
    // The log gets a line only when a run of refusals starts, while each refused request still
    // gets its answer.
    if (verdict.burstStarts) {
        Log("user " + userId + ": " + std::string(kind) + " requests come faster than " +
            wire::ShortestDecimal(rates_->RuleOf(kind).perSecond) + " a second; refusing them until they slow down");
    }
    Answer(ack, LudoMessages::Error(event, "too many " + std::string(kind) + " requests: slow down"));
    return false;
}

// Registers a handler behind the checks the named requests share. `event` is an owned copy, but
// `kind` is captured as a view, so it must outlive the server's handlers, as a string literal
// does.
void LudoServer::Route(std::string_view name, std::string_view kind, Handler handler) {
    const std::string event(name);
    server_.On(event, [this, event, kind, handler](const net::SocketId& socket, const net::Args& args, net::Ack ack) {
        const std::string* user = users_.UserOf(socket);
        if (user == nullptr) {
            Refuse(ack, event, "?", "this connection is closing");
            return;
        }
        // Copied, because the pointer refers to the binding in users_ and the handler may outlast
        // or change it.
        const std::string userId = *user;
        // Checked before the arguments are looked at, so a flood is turned away without measuring
        // or parsing its contents.
        if (!WithinRate(socket, userId, event, kind, ack)) {
            return;
        }
        std::string text;
        // The handlers take text. A string argument is passed on unparsed, an object is written
        // back to JSON, and anything else, or no argument at all, is refused.
        if (!args.empty() && args[0].is_string()) {
            text = args[0].get<std::string>();
        } else if (!args.empty() && args[0].is_object()) {
            // Written back to text for the readers; measured first, since
            // writing a value recurses as deep as it nests.
            if (servers::NestingDepth(args[0], wire::kMaxNestingDepth) > wire::kMaxNestingDepth) {
                Refuse(ack, event, userId, "malformed request: nested deeper than the messages of this game");
                return;
            }
            text = wire::WriteJson(args[0]);
        } else {
            Refuse(ack, event, userId, "malformed request: expected one JSON text argument");
            return;
        }
        // An exception from a handler ends here, so one failing request does not stop the server.
        // The asker gets both a popup and an error answer, while the log keeps a bounded form of
        // the exception's text.
        try {
            (this->*handler)(userId, socket, text, ack);
        } catch (const std::exception& error) {
            Log("user " + userId + ": " + event +
                " failed: " + servers::PeerText(error.what(), servers::kPeerReasonBound));
            EmitTo(socket, Event::ALERT_POPUP,
                   {LudoMessages::AlertPopup("Something went wrong on the server. Please try again.",
                                             "Un problème est survenu sur le serveur. Veuillez réessayer.", 500)});
            Refuse(ack, event, userId, "server error");
        }
    });
}

// The acknowledgement carries one JSON string holding the text, not a parsed object: the json
// constructor wraps the string without reading it.
void LudoServer::Answer(Ack& ack, const std::string& text) { ack(net::Args{nlohmann::json(text)}); }

// Logs and answers one refusal. The log line may be held back by LogRefusal, but the answer is
// sent regardless.
void LudoServer::Refuse(Ack& ack, std::string_view event, const std::string& userId, const std::string& reason) {
    // The reason may quote the request; neither the log nor the answer repeats it at length.
    const std::string shortReason = servers::PeerText(reason, servers::kPeerReasonBound);
    LogRefusal(userId, "user " + userId + ": " + std::string(event) + " refused: " + shortReason);
    Answer(ack, LudoMessages::Error(event, shortReason));
}

// Writes what refusalLog_ lets through for this key; when Pass returns nothing, the line is
// dropped.
void LudoServer::LogRefusal(const std::string& userId, std::string line) {
    if (auto passed = refusalLog_.Pass(userId, std::move(line))) {
        Log(*passed);
    }
}

// Seats a user at a table or returns them to theirs. The checks run from parsing through identity
// to the lobby's terms, and the lobby is called after all of them pass, so a refused request takes
// no seat.
void LudoServer::SignUp(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack) {
    auto parsed = SignUpRequest::Parse(text);
    if (!parsed) {
        Refuse(ack, LudoClassic::kSignUpEventName, userId, parsed.error().Message());
        return;
    }
    SignUpRequest& request = *parsed;
    if (request.player.userId != userId) {
        Refuse(ack, LudoClassic::kSignUpEventName, userId, "the SIGNUP names another user than the token");
        return;
    }
    const auto terms = config_.lobbies.TermsFor(
        request.lobbyId, {request.maxPlayers, request.useBots, request.entryFee, request.winningAmount});
    if (!terms) {
        Refuse(ack, LudoClassic::kSignUpEventName, userId, terms.error().Message());
        return;
    }
    if (!config_.lobbies.Find(request.lobbyId)) {
        Log("user " + userId + ": lobby " + servers::PeerText(request.lobbyId) +
            " is not in the lobby catalogue; it plays for no money");
    }
    const servers::LobbyTerms& agreed = *terms;
    // The agreed amounts replace those of the request, so the client's own figures do not reach
    // the lobby.
    request.entryFee = agreed.entryFee;
    request.winningAmount = agreed.winningAmount;
    auto outcome = lobby_->SignUp(request);
    if (!outcome) {
        Refuse(ack, LudoClassic::kSignUpEventName, userId, outcome.error().Message());
        return;
    }
    const auto [table, rejoined] = *outcome;
    // The socket enters the room before Announce, or the new player would not receive table-wide
    // pushes. The answer also goes out first, so the client has its table before the announcement;
    // a rejoin is not announced.
    server_.Join(socket, table->Id());
    Log("user " + userId + (rejoined ? " rejoined table " : " signed up at table ") + table->Id());
    Answer(ack, table->Answer(userId, rejoined).dump());
    if (!rejoined) {
        table->Announce();
    }
}

// Returns a user to the room named in the request. When the lobby does not find it, the client
// gets a popup as well as the refusal, without being sent back to the platform.
void LudoServer::Reconnect(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack) {
    auto request = ReadRequest<LudoClassic::Reconnect>(text);
    if (!request) {
        Refuse(ack, LudoClassic::kReconnectionEventName, userId, request.error().Message());
        return;
    }
    const auto& data = request->data;
    if (data.userId != userId) {
        Refuse(ack, LudoClassic::kReconnectionEventName, userId, "the RECONNECTION names another user than the token");
        return;
    }
    auto found = lobby_->Reconnect(data.roomName, userId);
    if (!found) {
        EmitTo(socket, Event::SHOW_POPUP,
               {LudoMessages::ShowPopup("commonPopup", "Match over", "Partie terminée",
                                        "This match is no longer available.", "Cette partie n'est plus disponible.",
                                        {{"OK", "OK", "red", "OkBtn"}}, false)});
        Refuse(ack, LudoClassic::kReconnectionEventName, userId, found.error().Message());
        return;
    }
    Table* table = *found;
    server_.Join(socket, table->Id());
    Log("user " + userId + " reconnected to table " + table->Id());
    Answer(ack, table->Answer(userId, true).dump());
}

// The common path of the in-game requests: decode the record, find the user's table, run `act`,
// then acknowledge. The table is looked up by the token's user, so a request cannot choose one. Ok
// goes out after `act` succeeds; its error becomes the refusal otherwise.
template <class Record>
void LudoServer::OnTable(std::string_view event, const std::string& userId, const std::string& text, Ack& ack,
                         const std::function<base::Result<void>(Table&, const Record&)>& act) {
    auto request = ReadRequest<Record>(text);
    if (!request) {
        Refuse(ack, event, userId, request.error().Message());
        return;
    }
    Table* table = lobby_->TableOf(userId);
    if (!table) {
        Refuse(ack, event, userId, "not seated at any table");
        return;
    }
    if (const auto served = act(*table, *request); !served) {
        Refuse(ack, event, userId, served.error().Message());
        return;
    }
    Answer(ack, LudoMessages::Ok(event));
}

void LudoServer::RollDice(const std::string& userId, const std::string&, const std::string& text, Ack& ack) {
    // The request must decode, but none of its fields are used: the user id alone tells the table
    // who rolls.
    OnTable<LudoClassic::DiceAnimationSend>(Name(Event::DICE_ANIMATION_STARTED), userId, text, ack,
                                            [&](Table& table, const auto&) { return table.RollDice(userId); });
}

void LudoServer::MoveToken(const std::string& userId, const std::string&, const std::string& text, Ack& ack) {
    OnTable<LudoClassic::MoveToken>(Name(Event::MOVE_TOKEN), userId, text, ack, [&](Table& table, const auto& request) {
        return table.MoveToken(userId, request.data.tokenMove);
    });
}

void LudoServer::ScoreCheck(const std::string& userId, const std::string&, const std::string& text, Ack& ack) {
    // The request's own `userID` is not trusted: the token says who asks.
    OnTable<LudoClassic::ScoreView>(
        Name(Event::SCORE_CHECK), userId, text, ack, [&](Table& table, const auto& request) {
            return table.ScoreCheck(userId, request.data.seatIndex, request.data.tokenIndex);
        });
}

void LudoServer::Emoji(const std::string& userId, const std::string&, const std::string& text, Ack& ack) {
    // Likewise the sender is the token's user, not the request's `userId`.
    OnTable<LudoClassic::LudoNumberEmojiDataClass::EmojiRequest>(
        Name(Event::EMOJI), userId, text, ack, [&](Table& table, const auto& request) {
            return table.Emoji(userId, request.data.emoji, request.data.message);
        });
}

// Does not use OnTable, because its answers carry a seat and metrics and the socket must also
// leave the room. Text that does not decode still gets the plain error.
void LudoServer::LeaveTable(const std::string& userId, const std::string& socket, const std::string& text, Ack& ack) {
    auto request = ReadRequest<LudoClassic::LevaeTable>(text);
    if (!request) {
        Refuse(ack, Name(Event::LEAVE_TABLE), userId, request.error().Message());
        return;
    }
    Table* table = lobby_->TableOf(userId);
    if (!table) {
        LogRefusal(userId, "user " + userId + ": LEAVE_TABLE refused: not seated at any table");
        Answer(ack, LudoMessages::LeaveAnswer(false, -1, "not seated at any table", userId, ""));
        return;
    }
    // Copied before Leave, so the lines below do not depend on the table still existing
    // afterwards.
    const std::string tableId = table->Id();
    auto left = table->Leave(userId);
    if (!left) {
        Answer(ack, LudoMessages::LeaveAnswer(false, -1, left.error().Message(), userId, tableId));
        return;
    }
    Answer(ack, LudoMessages::LeaveAnswer(true, *left, "", userId, tableId));
    // Left last, so that pushes sent to the room during table->Leave still reach the player who is
    // going.
    server_.Leave(socket, tableId);
}

void LudoServer::HeartBeat(const std::string& userId, const std::string&, const std::string& text, Ack& ack) {
    const auto parsed = wire::ParseJson(text);
    // Text that does not parse becomes a null value, which fails the is_object test below and is
    // refused like any other malformed beat.
    const nlohmann::json beat = parsed ? *parsed : nlohmann::json();
    // The order of the tests matters: operator[] on a const json value requires the key to exist,
    // so `contains` comes before each lookup. A Nid of 12 or "12" passes, while 1.5 or null is
    // refused.
    if (!beat.is_object() || !beat.contains("data") || !beat["data"].is_object() || !beat["data"].contains("Nid") ||
        !(beat["data"]["Nid"].is_number_integer() || beat["data"]["Nid"].is_string())) {
        Refuse(ack, Name(Event::HEART_BEAT), userId, "malformed HEART_BEAT: data.Nid is missing");
        return;
    }
    Answer(ack, LudoMessages::HeartBeatAnswer(beat["data"]["Nid"]));
}

// Gives "?" for a socket without a user, so that Unknown and Malformed can still log and answer.
std::string LudoServer::UserOf(const net::SocketId& socket) const {
    const std::string* user = users_.UserOf(socket);
    return user == nullptr ? std::string("?") : *user;
}

// Shares the "other" allowance with Malformed. The name sent by the client goes to the log through
// PeerText and is not repeated in the answer.
void LudoServer::Unknown(const net::SocketId& socket, const std::string& event, Ack& ack) {
    const std::string userId = UserOf(socket);
    if (!WithinRate(socket, userId, "request", kOtherRequests, ack)) {
        return;
    }
    LogRefusal(userId, "user " + userId + ": unknown request \"" + servers::PeerText(event) + "\" refused");
    Answer(ack, LudoMessages::Error("request", "unknown request"));
}

void LudoServer::Malformed(const net::SocketId& socket, const std::string& error, Ack& ack) {
    if (!WithinRate(socket, UserOf(socket), "request", kOtherRequests, ack)) {
        return;
    }
    Refuse(ack, "request", UserOf(socket), "malformed request: " + error);
}

// A user without a bound socket is skipped: the push is not queued, and the client learns the
// table's state from its next sign-up or reconnection answer.
void LudoServer::ToUser(std::string_view userId, Event event, const std::string& text) {
    if (const std::string* socket = users_.SocketOf(std::string(userId))) {
        EmitTo(*socket, event, text);
    }
}

// Reaches the sockets that joined the room in OnConnection, SignUp or Reconnect; the table's id is
// the room's name.
void LudoServer::ToTable(std::string_view tableId, Event event, const std::string& text) {
    server_.EmitToRoom(std::string(tableId), std::string(LudoClassic::EventName(event)), {text});
}

void LudoServer::EmitTo(const net::SocketId& socket, Event event, const std::string& text) {
    server_.Emit(socket, std::string(LudoClassic::EventName(event)), {text});
}

}  // namespace ludo_server
