/*
 * Plays one side of a match over a Socket.IO connection and records how long the awaited answers
 * take. A single timer first delays the connection and then paces the heartbeats. Once connected,
 * the bot signs up; from then on incoming messages drive it, either closing the oldest open
 * request of their kind or bringing a batch of fruits to report on. A result, a disconnect or an
 * error all end in Finish. Nothing is locked, so the io context must be run by one thread at a
 * time.
 */
#include "LoadBot.h"

#include <algorithm>

#include "Events/FruitKinds.h"
#include "Events/KalvexWire.h"
#include "wire/Writer.h"

namespace {
constexpr auto kHeartBeatEvery = std::chrono::seconds(2);
}  // namespace

LoadBot::LoadBot(boost::asio::io_context& io, std::uint16_t port, std::string token, std::string userId,
                 std::string lobbyId, std::chrono::milliseconds startAfter, std::function<void()> onDone)
    : heartbeat_(io), userId_(std::move(userId)), lobbyId_(std::move(lobbyId)), onDone_(std::move(onDone)) {
    net::ClientOptions options;
    // A lost connection ends this bot through OnDisconnect instead of being opened again, and
    // connecting is left to the timer below, after the handlers are set.
    options.reconnection = false;
    options.timeout = std::chrono::seconds(30);
    options.autoConnect = false;
    options.auth = [token] { return nlohmann::json{{"token", token}}; };
    client_ = std::make_unique<net::SocketIoClient>(io, "http://127.0.0.1:" + std::to_string(port), options);
    client_->On("res", [this](const net::Args& args) {
        if (args.size() == 1 && args[0].is_string())
            OnMessage(args[0].get<std::string>());
    });
    client_->OnConnect([this] {
        Kalvex::SignupRequest signup;
        signup.EVENT = std::string(Kalvex::EventsName::SIGNUP);
        signup.data.userId = userId_;
        signup.data.lobbyId = lobbyId_;
        signup.data.gameId = "kalvex";
        signup.data.entryFee = "10";
        signup.data.noOfPlayer = 2;
        signup.data.maximumSeat = 2;
        signup.data.winningAmount = 18;
        signup.data.userName = userId_;
        SendRequest(wire::Write(signup));
        HeartBeat();
    });
    client_->OnDisconnect([this](const std::string&) { Finish(); });
    client_->OnError([this](const std::string&) { Finish(); });
    heartbeat_.expires_after(startAfter);
    heartbeat_.async_wait([this](const boost::system::error_code& error) {
        if (!error)
            client_->Connect();
    });
}

LoadBot::~LoadBot() = default;

// The message travels as one JSON string holding the text, not as a nested object; answers under
// "res" are expected in the same form.
void LoadBot::SendRequest(const std::string& text) { client_->Emit("req", {nlohmann::json(text)}); }

void LoadBot::HeartBeat() {
    // A wait that had already expired when Finish cancelled the timer still arrives without an
    // error, so done_ is checked too.
    if (done_)
        return;
    Kalvex::HeartBeatReq beat;
    beat.EVENT = std::string(Kalvex::EventsName::HEART_BEATS);
    beat.data.HEART_BEATS = beat.EVENT;
    // Stamped before sending, so the sending counts towards the answer time. The next beat does
    // not wait for this one's answer, so several can be open.
    waitingBeats_.push_back(Clock::now());
    SendRequest(wire::Write(beat));
    heartbeat_.expires_after(kHeartBeatEvery);
    heartbeat_.async_wait([this](const boost::system::error_code& error) {
        if (!error)
            HeartBeat();
    });
}

// Answers are matched to requests by order alone. With beats sent at 0 and 2000 ms, an answer at
// 2100 counts as 2100 ms and the next, at 2150, as 150. An answer with nothing waiting is ignored.
void LoadBot::Answered(std::vector<Clock::time_point>& waiting) {
    if (waiting.empty())
        return;
    answerMillis_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - waiting.front()).count());
    waiting.erase(waiting.begin());
}

void LoadBot::OnMessage(const std::string& text) {
    const auto opened = Kalvex::MessageEnvelope::Open(text);
    if (!opened)
        return;
    const std::string& event = opened->EVENT();
    if (event == Kalvex::EventsName::HEART_BEATS) {
        Answered(waitingBeats_);
    } else if (event == Kalvex::EventsName::REMOVE_FRUITS) {
        Answered(waitingCuts_);
    } else if (event == Kalvex::EventsName::MISS_FRUIT) {
        Answered(waitingMisses_);
    } else if (event == Kalvex::EventsName::RANDOM_FRUITS) {
        if (const auto batch = opened->Read<Kalvex::FruitDetailDataMain>())
            OnBatch(batch->data.Fruits);
    } else if (event == Kalvex::EventsName::WINNER || event == Kalvex::EventsName::TIE_GAME ||
               event == Kalvex::EventsName::SINGLE_WINNER) {
        sawResult_ = true;
        Finish();
    }
}

void LoadBot::OnBatch(const std::vector<int>& batch) {
    std::vector<int> fruits;
    std::copy_if(batch.begin(), batch.end(), std::back_inserter(fruits),
                 [](int kind) { return kind != Kalvex::kBombNumber; });
    // A batch of bombs alone sends nothing and does not count towards kCutBatches.
    if (fruits.empty())
        return;
    // Batches 1 to 6 are cut whole; from the 7th on, only the first fruit is reported as missed.
    if (++batches_ <= kCutBatches) {
        Kalvex::CutFruitRequest cut;
        cut.EVENT = std::string(Kalvex::EventsName::CUT_FRUIT);
        cut.data.Cut_Fruits = fruits;
        waitingCuts_.push_back(Clock::now());
        SendRequest(wire::Write(cut));
    } else {
        Kalvex::MissFruitReq miss;
        miss.EVENT = std::string(Kalvex::EventsName::MISS_FRUIT);
        miss.data.Miss_fruits = {fruits.front()};
        waitingMisses_.push_back(Clock::now());
        SendRequest(wire::Write(miss));
    }
}

void LoadBot::Finish() {
    if (done_)
        return;
    // Set before Close, so that a disconnect reported while closing finds the bot done and onDone_
    // runs only once.
    done_ = true;
    heartbeat_.cancel();
    client_->Close();
    if (onDone_)
        onDone_();
}
