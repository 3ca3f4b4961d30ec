#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "Events/KalvexWire.h"
#include "net/SocketIoClient.h"
#include "wire/Reader.h"
#include "wire/Writer.h"

namespace servers::kalvex {

// A player's connection as the fruit game makes it: our Socket.IO client
// speaking the wire records, polled by the test thread until what it waits
// for has arrived (never longer than a bound).
class KalvexTestClient {
public:
    struct Message {
        std::string event;
        std::string text;
    };

    KalvexTestClient(std::uint16_t port, std::string token);
    ~KalvexTestClient();

    // True once connected; false when the server refused (see Error()).
    bool WaitConnected();
    const std::string& Error() const { return error_; }
    bool IsConnected() const { return client_->IsConnected(); }

    template <class Request>
    void Send(const Request& request) {
        SendText(wire::Write(request));
    }
    // Sends at once: the client gathers writes until its io_context runs, and a
    // test may next wait on another player's connection, not polling this one.
    void SendText(const std::string& text);

    // The next message of that name not yet taken, waiting for it if need be.
    std::optional<std::string> Next(const std::string& event);

    template <class Record>
    Record Expect(const std::string& event) {
        const auto text = Next(event);
        if (!text) {
            ADD_FAILURE() << "no " << event << " arrived";
            return {};
        }
        auto record = wire::Read<Record>(*text);
        EXPECT_TRUE(record.has_value()) << *text;
        return record.has_value() ? *record : Record{};
    }

    // Polls until the predicate holds or the bound passes; returns the predicate.
    template <class Predicate>
    bool PollUntil(Predicate done, double boundSeconds = 10.0);
    void PollFor(double seconds);

    int Count(const std::string& event) const;
    const std::vector<Message>& Received() const { return received_; }
    void Close();

private:
    boost::asio::io_context io_;
    std::unique_ptr<net::SocketIoClient> client_;
    std::vector<Message> received_;
    std::map<std::string, std::size_t> taken_;  // per name: how many Next() has handed out
    std::string error_;
    bool refused_ = false;
};

template <class Predicate>
bool KalvexTestClient::PollUntil(Predicate done, double boundSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        io_.run_for(std::chrono::milliseconds(2));
        io_.restart();
    }
    return true;
}

// The sign-up the game sends for a user of a lobby.
// A sign-up to one of the test lobbies of the built-in catalogue ("test-pair"
// for two players, "test-solo" otherwise) unless `lobbyId` names another.
Kalvex::SignupRequest SignupFor(const std::string& userId, int noOfPlayer, const std::string& lobbyId = "");

Kalvex::CutFruitRequest CutRequest(std::vector<std::int32_t> numbers);
Kalvex::MissFruitReq MissRequest(std::int32_t number);

}  // namespace servers::kalvex
