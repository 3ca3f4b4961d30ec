/*
 * Drives one Socket.IO connection to a server on this machine from a test, and builds the requests
 * such a player sends. Incoming "res" events are parsed for their EVENT name and appended to
 * received_ in order of arrival; Next() and Count() then read from that list. Handlers run while
 * io_ is polled on the calling thread, so WaitConnected(), Next() and PollFor() all go through
 * PollUntil(). An error reported by the client sets error_ and refused_, which ends the wait for a
 * connection early.
 */
#include "KalvexTestClient.h"

#include <algorithm>

namespace servers::kalvex {

KalvexTestClient::KalvexTestClient(std::uint16_t port, std::string token) {
    net::ClientOptions options;
    options.reconnection = false;
    options.timeout = std::chrono::seconds(5);
    if (!token.empty()) {
        options.auth = [token] { return nlohmann::json{{"token", token}}; };
    }
    client_ = std::make_unique<net::SocketIoClient>(io_, "http://127.0.0.1:" + std::to_string(port), options);
    client_->On("res", [this](const net::Args& args) {
        if (args.size() != 1 || !args[0].is_string()) {
            ADD_FAILURE() << "a \"res\" event without one text argument";
            return;
        }
        const std::string text = args[0].get<std::string>();
        // With exceptions turned off, text that is not JSON gives a discarded value, which is no
        // object; the message is then stored under an empty name rather than lost.
        const auto parsed = nlohmann::json::parse(text, nullptr, false);
        const std::string event =
            parsed.is_object() && parsed.contains("EVENT") ? parsed["EVENT"].get<std::string>() : std::string();
        received_.push_back({event, text});
    });
    client_->OnError([this](const std::string& message) {
        error_ = message;
        refused_ = true;
    });
}

KalvexTestClient::~KalvexTestClient() { Close(); }

bool KalvexTestClient::WaitConnected() {
    PollUntil([this] { return client_->IsConnected() || refused_; });
    return client_->IsConnected();
}

std::optional<std::string> KalvexTestClient::Next(const std::string& event) {
    std::size_t& taken = taken_[event];
    std::optional<std::string> found;
    PollUntil([&] {
        std::size_t seen = 0;
        for (const Message& m : received_) {
            // seen counts only messages of this name: with taken at 1, the first match is passed
            // over and the second is returned.
            if (m.event == event && seen++ == taken) {
                found = m.text;
                return true;
            }
        }
        return false;
    });
    if (found)
        ++taken;
    return found;
}

void KalvexTestClient::SendText(const std::string& text) {
    client_->Emit("req", {nlohmann::json(text)});
    // A stopped io_context runs nothing until it is restarted, so poll() alone would leave the
    // text waiting.
    if (io_.stopped())
        io_.restart();
    io_.poll();
}

void KalvexTestClient::PollFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The bound lies a second beyond the end, so the predicate and not the deadline stops the
    // loop.
    PollUntil([&] { return std::chrono::steady_clock::now() >= end; }, seconds + 1);
}

int KalvexTestClient::Count(const std::string& event) const {
    return static_cast<int>(
        std::count_if(received_.begin(), received_.end(), [&](const Message& m) { return m.event == event; }));
}

void KalvexTestClient::Close() {
    if (client_) {
        client_->Close();
        // Gives the handlers queued by the close a moment to run while io_ still exists.
        io_.run_for(std::chrono::milliseconds(20));
        io_.restart();
    }
}

Kalvex::SignupRequest SignupFor(const std::string& userId, int noOfPlayer, const std::string& lobbyId) {
    Kalvex::SignupRequest request;
    request.EVENT = std::string(Kalvex::EventsName::SIGNUP);
    request.data.userId = userId;
    request.data.lobbyId = !lobbyId.empty() ? lobbyId : noOfPlayer == 2 ? "test-pair" : "test-solo";
    request.data.gameId = "kalvex";
    request.data.entryFee = "10";
    request.data.minPlayer = noOfPlayer;
    request.data.noOfPlayer = noOfPlayer;
    request.data.maximumSeat = noOfPlayer;
    request.data.winningAmount = 18;
    request.data.moneyMode = "RealMoney";
    request.data.userName = userId + " name";
    request.data.profilePic = "https://avatars.test/" + userId + ".png";
    return request;
}

Kalvex::CutFruitRequest CutRequest(std::vector<std::int32_t> numbers) {
    Kalvex::CutFruitRequest request;
    request.data.Cut_Fruits = std::move(numbers);
    request.EVENT = std::string(Kalvex::EventsName::CUT_FRUIT);
    return request;
}

Kalvex::MissFruitReq MissRequest(std::int32_t number) {
    Kalvex::MissFruitReq request;
    request.data.Miss_fruits = {number};
    request.EVENT = std::string(Kalvex::EventsName::MISS_FRUIT);
    return request;
}

}  // namespace servers::kalvex
