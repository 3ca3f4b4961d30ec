// Acknowledged events on loopback, our client against our server: the
// server on a thread of its own (as a game server runs), the client polled on
// this thread (as the engine polls it). bench/net/compare-socketio runs the
// same workload with the reference pair.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>

#include "net/SocketIoClient.h"
#include "net/SocketIoServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The text each request carries: about the size of a game request.
const std::string kRequest =
    R"({"EVENT":"MOVE_TOKEN","data":{"tableId":"t-0001","userId":"u-0001","tokenIndex":2,"diceValue":5}})";
// Acknowledgements in flight at once in the throughput run.
constexpr int kWindow = 100;
constexpr int kEventsPerIteration = 1000;

class Pair {
public:
    Pair() : work_(serverIo_.get_executor()), server_(serverIo_) {
        server_.On("echo", [](const net::SocketId&, const net::Args& args, net::Ack ack) { ack(args); });
        const std::uint16_t port = server_.Listen("127.0.0.1", 0).value();
        thread_ = std::thread([this] { serverIo_.run(); });
        net::ClientOptions options;
        options.reconnection = false;
        client_.emplace(clientIo_, "http://127.0.0.1:" + std::to_string(port), options);
        while (!client_->IsConnected()) {
            clientIo_.run_one();
        }
    }

    ~Pair() {
        client_.reset();
        server_.Stop();
        work_.reset();
        serverIo_.stop();
        thread_.join();
    }

    // Sends `count` acknowledged events, `window` at a time.
    void Burst(int count, int window) {
        int sent = 0;
        int answered = 0;
        std::function<void()> sendOne = [&] {
            ++sent;
            client_->EmitWithAck("echo", {kRequest}, [&](const net::Args&) {
                ++answered;
                if (sent < count) {
                    sendOne();
                }
            });
        };
        for (int i = 0; i < std::min(window, count); ++i) {
            sendOne();
        }
        while (answered < count) {
            clientIo_.run_one();
        }
    }

private:
    // One thread each, as the engine and a game server run them; the hint lets
    // Asio skip the locking that several threads would need.
    boost::asio::io_context serverIo_{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    net::SocketIoServer server_;
    std::thread thread_;
    boost::asio::io_context clientIo_{1};
    std::optional<net::SocketIoClient> client_;
};

void BM_LoopbackAckedEvents(benchmark::State& state) {
    Pair pair;
    for (auto _ : state) {
        pair.Burst(kEventsPerIteration, kWindow);
    }
    state.SetItemsProcessed(state.iterations() * kEventsPerIteration);
    state.counters["acked_per_sec"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kEventsPerIteration), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoopbackAckedEvents)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoopbackAckRoundTrip(benchmark::State& state) {
    Pair pair;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        pair.Burst(1, 1);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}
BENCHMARK(BM_LoopbackAckRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
