// Load on one Ludo server thread: N four-seat DICE tables, each with one
// scripted player and three bots, on real timers (time scale 1). Every player
// sends a heartbeat every 2 s and plays each of its turns (roll, then move) as
// soon as it starts. After the tables have filled and started, the benchmark
// measures, for a fixed window, the time from each request to its
// acknowledgement and reports the p50/p99 figures and the tables in play.
// The goal: p99 under 50 ms at 2,000 tables.
//
// Players run on a few client threads of their own, each with its own
// io_context, so that the server's single thread is what is measured.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "ModelCLass/LudoWire.h"
#include "ludo_server/LudoRules.h"
#include "ludo_server/LudoServer.h"
#include "net/SocketIoClient.h"
#include "servers/ServerLog.h"
#include "servers/ServerRunner.h"
#include "servers/TokenAuth.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using ludo_server::BoardState;
using ludo_server::LudoRules;
using ludo_server::LudoVariant;

constexpr const char* kSecret = "bench-secret";
constexpr auto kHeartbeatPeriod = 2s;
constexpr auto kWarmup = 8s;  // bots fill after 2 s, the count-down takes 3 s
constexpr auto kMeasure = 10s;
constexpr int kClientThreads = 4;

// One scripted player; lives on its thread's io_context and is touched only there.
class ScriptedPlayer {
public:
    ScriptedPlayer(boost::asio::io_context& io, std::uint16_t port, int index, std::vector<double>& latencies,
                   const std::atomic<bool>& measuring)
        : userId_("load-" + std::to_string(index)),
          client_(io, "http://127.0.0.1:" + std::to_string(port), Options(userId_)),
          heartbeat_(io),
          board_(LudoVariant::Dice),
          latencies_(latencies),
          measuring_(measuring) {
        client_.On("CONNECTION_SUCCESS", [this](const net::Args&) { SignUp(); });
        client_.On("USER_TURN_START", [this](const net::Args& args) { OnTurn(args); });
        client_.On("DICE_ANIMATION_STARTED", [this](const net::Args& args) { OnRoll(args); });
    }

    bool Playing() const { return playing_; }

private:
    static net::ClientOptions Options(const std::string& userId) {
        net::ClientOptions options;
        options.reconnection = false;
        const auto token = servers::MintToken(kSecret, userId, std::time(nullptr) + 3600);
        options.auth = [token] { return nlohmann::json{{"token", token}}; };
        return options;
    }

    void Request(const std::string& event, std::string text, std::function<void(const nlohmann::json&)> then = {}) {
        const auto sent = Clock::now();
        client_.EmitVolatileWithAck(event, {std::move(text)}, [this, sent, then](const net::Args& args) {
            if (measuring_) {
                latencies_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            }
            if (then && !args.empty() && args[0].is_string()) {
                then(nlohmann::json::parse(args[0].get<std::string>(), nullptr, false));
            }
        });
    }

    void SignUp() {
        LudoClassic::SignRequestSDk request;
        auto& d = request.data;
        d.maxPlayer = 4;
        d.lobbyId = "bench-" + userId_;  // a lobby per player: one table each
        d.userId = userId_;
        d.username = userId_;
        d.isUseBot = true;
        d.gameModeName = "DICE";
        d.winningAmount = "10";
        Request("SIGNUP", wire::Write(request), [this](const nlohmann::json& answer) {
            if (answer.contains("data")) {
                seat_ = answer["data"]["thisPlayerSeatIndex"];
            }
        });
        Beat();
    }

    void Beat() {
        heartbeat_.expires_after(kHeartbeatPeriod);
        heartbeat_.async_wait([this](const boost::system::error_code& error) {
            if (error)
                return;
            Request("HEART_BEAT", nlohmann::json{{"data", {{"Nid", ++beat_}}}}.dump());
            Beat();
        });
    }

    void OnTurn(const net::Args& args) {
        playing_ = true;
        const auto message = nlohmann::json::parse(args.at(0).get<std::string>())["data"]["data"];
        for (const auto& t : message["tokenPosition"]) {
            for (int k = 0; k < 4; ++k)
                board_.SetPosition(t["seatIndex"], k, t["tokenDetails"][k]);
        }
        if (message["startTurnSeatIndex"] == seat_) {
            Request("DICE_ANIMATION_STARTED", R"({"metrics":{}})");
        }
    }

    void OnRoll(const net::Args& args) {
        const auto message = nlohmann::json::parse(args.at(0).get<std::string>())["data"]["data"];
        if (message["startTurnSeatIndex"] != seat_)
            return;
        const auto movable = LudoRules::MovableTokens(board_, LudoVariant::Dice, seat_, message["diceValue"]);
        if (movable.empty())
            return;
        LudoClassic::MoveToken move;
        move.data.tokenMove = movable.back();
        Request("MOVE_TOKEN", wire::Write(move));
    }

    std::string userId_;
    net::SocketIoClient client_;
    boost::asio::steady_timer heartbeat_;
    BoardState board_;
    std::vector<double>& latencies_;
    const std::atomic<bool>& measuring_;
    int seat_ = -1;
    int beat_ = 0;
    bool playing_ = false;
};

struct ClientThread {
    boost::asio::io_context io;
    std::vector<std::unique_ptr<ScriptedPlayer>> players;
    std::vector<double> latencies;
    std::thread thread;
};

void RaiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty())
        return 0.0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void BM_FourSeatTablesOnOneServerThread(benchmark::State& state) {
    RaiseFileLimit();
    servers::ServerLog::SetSink([](std::string_view) {});  // a log line per move would measure the terminal
    const int tables = static_cast<int>(state.range(0));
    for (auto _ : state) {
        servers::ServerRunner runner("ludo", [](boost::asio::io_context& io) {
            ludo_server::LudoServerConfig config;
            config.secret = kSecret;
            config.timings.botFillWait = 2s;
            config.timings.startCountdownSeconds = 3;
            config.timings.matchClockSeconds = 600;  // every table keeps playing through the window
            return std::make_unique<ludo_server::LudoServer>(io, std::move(config));
        });
        const auto port = runner.Start("127.0.0.1", 0).value();

        std::atomic<bool> measuring{false};
        std::vector<std::unique_ptr<ClientThread>> threads;
        for (int t = 0; t < kClientThreads; ++t) {
            threads.push_back(std::make_unique<ClientThread>());
        }
        for (int i = 0; i < tables; ++i) {
            auto& ct = *threads[static_cast<std::size_t>(i % kClientThreads)];
            boost::asio::post(ct.io, [&ct, port, i, &measuring] {
                ct.players.push_back(std::make_unique<ScriptedPlayer>(ct.io, port, i, ct.latencies, measuring));
            });
        }
        const auto end = Clock::now() + kWarmup + kMeasure;
        for (auto& ct : threads) {
            ct->thread = std::thread([&ct = *ct, end] { ct.io.run_until(end); });
        }
        std::this_thread::sleep_until(end - kMeasure);
        measuring = true;
        for (auto& ct : threads) {
            ct->thread.join();
        }

        std::vector<double> all;
        int playing = 0;
        for (auto& ct : threads) {
            all.insert(all.end(), ct->latencies.begin(), ct->latencies.end());
            playing += static_cast<int>(
                std::count_if(ct->players.begin(), ct->players.end(), [](const auto& p) { return p->Playing(); }));
        }
        state.counters["tables_playing"] = playing;
        state.counters["acks"] = static_cast<double>(all.size());
        state.counters["acks_per_s"] =
            static_cast<double>(all.size()) / std::chrono::duration<double>(kMeasure).count();
        state.counters["p50_ms"] = Percentile(all, 0.50);
        state.counters["p99_ms"] = Percentile(all, 0.99);
        state.counters["max_ms"] = all.empty() ? 0.0 : *std::max_element(all.begin(), all.end());
        for (auto& ct : threads) {
            boost::asio::post(ct->io, [&ct = *ct] { ct.players.clear(); });
            ct->io.restart();
            ct->io.run_for(1s);
        }
        runner.Stop();
    }
    servers::ServerLog::SetSink({});
}

BENCHMARK(BM_FourSeatTablesOnOneServerThread)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(3000)
    ->Arg(4000)
    ->Arg(6000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
