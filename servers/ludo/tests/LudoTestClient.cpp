/*
 * Drives a Ludo server over a local socket connection and records what comes back, so tests can
 * wait on conditions instead of sleeping for fixed times. Handlers installed in the constructor
 * append to the push, error and disconnect lists, and they run only while a wait or poll drives
 * the client's io context. The wait functions alternate between testing a condition and running
 * that context until the condition holds or the bound passes. A separate helper builds a sign-up
 * request with fixed test values.
 */
#include "LudoTestClient.h"

#include <thread>

namespace ludo_server::testing {

LudoTestClient::LudoTestClient(std::uint16_t port, std::string token)
    : client_(io_, "http://127.0.0.1:" + std::to_string(port), [token] {
          net::ClientOptions options;
          // With reconnection off, a dropped connection stays dropped and a test can observe it.
          options.reconnection = false;
          options.auth = [token] { return nlohmann::json{{"token", token}}; };
          return options;
      }()) {
    // Subscribed to every event of the catalogue, as the game client is.
    for (const LudoClassic::LudoNumberEventList event : LudoClassic::kAllLudoNumberEvents) {
        const std::string name(LudoClassic::EventName(event));
        client_.On(name, [this, name](const net::Args& args) {
            if (args.empty() || !args[0].is_string()) {
                return;
            }
            // A push that fails to open becomes an error entry and never reaches pushes_.
            auto envelope = LudoClassic::PushEnvelope::Open(args[0].get<std::string>());
            if (!envelope) {
                errors_.push_back("bad push " + name + ": " + envelope.error().Message());
                return;
            }
            pushes_.push_back({name, envelope->En(), nlohmann::json::parse(envelope->MessageText())});
            // The push is stored first, so a callback that looks at pushes_ already finds it
            // there.
            if (onPush_) {
                onPush_(pushes_.back());
            }
        });
    }
    client_.OnError([this](const std::string& message) { errors_.push_back(message); });
    client_.OnDisconnect([this](const std::string& reason) { disconnects_.push_back(reason); });
}

bool LudoTestClient::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero bound.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // An io context that ran out of work stays stopped, and run_for would return at once
        // without this restart.
        io_.restart();
        io_.run_for(std::chrono::milliseconds(2));
    }
    return true;
}

void LudoTestClient::Poll() {
    io_.restart();
    io_.poll();
}

bool WaitForAll(const std::vector<LudoTestClient*>& clients, const std::function<bool()>& condition,
                std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Each client gets a turn without blocking, so waiting on one cannot starve the others.
        for (auto* client : clients) {
            client->Poll();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool LudoTestClient::WaitForPush(const std::string& en, std::chrono::milliseconds bound) {
    // Counting first means older pushes don't satisfy the wait: with two already stored, it takes
    // a third.
    const auto before = Named(en).size();
    return WaitFor([&] { return Named(en).size() > before; }, bound);
}

std::optional<nlohmann::json> LudoTestClient::Request(const std::string& event, const std::string& text,
                                                      std::chrono::milliseconds bound) {
    std::optional<nlohmann::json> answer;
    client_.EmitVolatileWithAck(event, {text}, [&answer](const net::Args& args) {
        // An ack without arguments yields JSON null and malformed text a discarded value; both
        // count as answered, so nullopt means only a timeout.
        answer = args.empty() ? nlohmann::json() : nlohmann::json::parse(args[0].get<std::string>(), nullptr, false);
    });
    if (!WaitFor([&] { return answer.has_value(); }, bound)) {
        return std::nullopt;
    }
    return answer;
}

std::vector<Push> LudoTestClient::Named(const std::string& en) const {
    std::vector<Push> found;
    for (const auto& p : pushes_) {
        // Matches the name inside the envelope, not the socket event it arrived on.
        if (p.en == en)
            found.push_back(p);
    }
    return found;
}

LudoClassic::SignRequestSDk HostSignUp(const std::string& userId, const std::string& variant, int maxPlayers,
                                       bool bots) {
    LudoClassic::SignRequestSDk request;
    auto& d = request.data;
    d.acessToken = "not-sent-by-tests";
    d.minPlayer = 2;
    d.maxPlayer = maxPlayers;
    // The built-in catalogue's test lobbies, by size and bot rule.
    d.lobbyId = "test-" + std::to_string(maxPlayers) + (bots ? "-bots" : "-people");
    d.gameId = "ludo";
    d.userId = userId;
    d.username = "name-" + userId;
    d.userProfile = "https://avatar.test/" + userId;
    d.entryFee = "10";
    d.winningAmount = "18.5";
    d.isUseBot = bots;
    d.gameType = variant;
    d.gameModeId = "mode-" + variant;
    d.gameModeName = variant;
    return request;
}

}  // namespace ludo_server::testing
