#pragma once
// A player of the integration tests: our Socket.IO client speaking the Ludo
// records, polled by the test thread. Pushes are kept in arrival order;
// WaitFor polls until a condition holds, with a bound.

#include <boost/asio/io_context.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ModelCLass/LudoWire.h"
#include "net/SocketIoClient.h"

namespace ludo_server::testing {

struct Push {
    std::string event;  // the Socket.IO event name
    std::string en;     // the message's own name
    nlohmann::json message;
};

class LudoTestClient {
public:
    LudoTestClient(std::uint16_t port, std::string token);

    // Polls until `condition` holds or `bound` passes; returns whether it held.
    bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = std::chrono::seconds(20));
    bool WaitForPush(const std::string& en, std::chrono::milliseconds bound = std::chrono::seconds(20));
    // Runs whatever is ready now, without waiting.
    void Poll();

    // Sends a request and waits for its acknowledgement's first argument, parsed.
    std::optional<nlohmann::json> Request(const std::string& event, const std::string& text,
                                          std::chrono::milliseconds bound = std::chrono::seconds(20));
    template <wire::Record R>
    std::optional<nlohmann::json> Request(const std::string& event, const R& record) {
        return Request(event, wire::Write(record));
    }

    std::vector<Push> Named(const std::string& en) const;
    const std::vector<Push>& Pushes() const { return pushes_; }
    template <wire::Record R>
    R Last(const std::string& en) const {
        const auto all = Named(en);
        auto read = wire::FromJson<R>(all.back().message);
        if (!read) {
            throw std::runtime_error(en + " does not read as its record: " + read.error().Message());
        }
        return *read;
    }

    bool Connected() const { return client_.IsConnected(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::vector<std::string>& Disconnects() const { return disconnects_; }
    void Close() { client_.Close(); }
    // Runs for every push as it arrives (to play turns as a person would).
    void OnPush(std::function<void(const Push&)> handler) { onPush_ = std::move(handler); }
    net::SocketIoClient& Socket() { return client_; }

private:
    boost::asio::io_context io_;
    net::SocketIoClient client_;
    std::vector<Push> pushes_;
    std::vector<std::string> errors_;
    std::vector<std::string> disconnects_;
    std::function<void(const Push&)> onPush_;
};

// Polls every client until `condition` holds or `bound` passes.
bool WaitForAll(const std::vector<LudoTestClient*>& clients, const std::function<bool()>& condition,
                std::chrono::milliseconds bound);

// A host sign-up as the module sends it, to the test lobby of the built-in
// catalogue for that size and bot rule ("test-2-people", "test-4-bots").
LudoClassic::SignRequestSDk HostSignUp(const std::string& userId, const std::string& variant, int maxPlayers,
                                       bool bots);

}  // namespace ludo_server::testing
