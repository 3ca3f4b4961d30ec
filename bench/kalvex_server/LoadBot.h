#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "net/SocketIoClient.h"

// One player of the load test, playing as the fruit game does: signs up,
// sends a heartbeat every 2 s, cuts every fruit of its first batches as one
// report, then lets a fruit of each later batch fall until its lives are
// spent. It times every answer it waits for (heartbeat, cut, miss).
class LoadBot {
public:
    static constexpr int kCutBatches = 6;

    // Connects after `startAfter`, so that a crowd of matches does not start
    // in one instant (nor throw its batches in lock step).
    LoadBot(boost::asio::io_context& io, std::uint16_t port, std::string token, std::string userId, std::string lobbyId,
            std::chrono::milliseconds startAfter, std::function<void()> onDone);
    ~LoadBot();

    bool Done() const { return done_; }
    bool SawResult() const { return sawResult_; }
    const std::vector<double>& AnswerMillis() const { return answerMillis_; }

private:
    using Clock = std::chrono::steady_clock;

    void OnMessage(const std::string& text);
    void OnBatch(const std::vector<int>& fruits);
    void SendRequest(const std::string& text);
    void HeartBeat();
    void Answered(std::vector<Clock::time_point>& waiting);
    void Finish();

    boost::asio::steady_timer heartbeat_;
    std::unique_ptr<net::SocketIoClient> client_;
    std::string userId_;
    std::string lobbyId_;
    std::function<void()> onDone_;
    int batches_ = 0;
    bool done_ = false;
    bool sawResult_ = false;
    std::vector<Clock::time_point> waitingBeats_, waitingCuts_, waitingMisses_;
    std::vector<double> answerMillis_;
};
