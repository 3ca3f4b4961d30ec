// Concurrent two-player matches against one Kalvex server thread, at real
// pace, on loopback. Every answer a player waits for (heartbeat, cut, miss)
// is timed from request to arrival; the figure that matters is the 99th
// percentile, which must stay under 50 ms.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "LoadBot.h"
#include "kalvex_server/KalvexServer.h"
#include "servers/ServerLog.h"
#include "servers/ServerRunner.h"
#include "servers/TokenAuth.h"

namespace {

constexpr const char* kSecret = "kalvex-bench-secret";
constexpr int kClientThreads = 4;
constexpr auto kMatchBound = std::chrono::minutes(3);
// Matches start evenly spread over this time, as they would on a platform.
constexpr auto kStartSpread = std::chrono::seconds(10);

// Two sockets per player (ours and the server's) plus some slack.
void AllowOpenFiles(rlim_t needed) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // Only the soft limit is raised, and no further than the hard one, so the process may end up
    // with fewer files than asked for.
    if (limit.rlim_cur < needed) {
        limit.rlim_cur = std::min(needed, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// The rank is cut down to a whole index, with no interpolation: 200 values at 0.99 give 197.01, so
// index 197. Only that element needs its sorted place, hence nth_element, which reorders the
// caller's vector.
double Percentile(std::vector<double>& values, double share) {
    if (values.empty())
        return 0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

// The bots of one client thread, made, run and looked at on that thread.
struct ClientThread {
    // Declared before the bots so that it is destroyed after them, since their timers belong to
    // it.
    boost::asio::io_context io;
    std::vector<std::unique_ptr<LoadBot>> bots;
    std::thread thread;
};

void BM_TwoPlayerMatchesAtRealPace(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    servers::ServerLog::SetSink([](std::string_view) {});
    // Each match has two players with two sockets each: 2000 matches ask for 8000 + 256 = 8256
    // files.
    AllowOpenFiles(static_cast<rlim_t>(matches) * 4 + 256);

    std::vector<double> answers;
    int results = 0;
    for (auto _ : state) {
        servers::ServerRunner runner("kalvex", [](boost::asio::io_context& io) {
            return std::make_unique<servers::kalvex::KalvexServer>(
                io, servers::kalvex::KalvexServerConfig{kSecret, 1.0, 5});
        });
        // Port 0 lets the system pick a free port, which the bots are then given.
        const std::uint16_t port = runner.Start("127.0.0.1", 0).value();
        // Token expiry in seconds since the epoch; an hour ahead is well beyond the three-minute
        // bound on a run.
        const auto expires = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch() + std::chrono::hours(1))
                                 .count();

        // Counts the bots still playing across all client threads, hence atomic; each bot lowers
        // it once, when it finishes.
        std::atomic<int> playing = matches * 2;
        std::vector<std::unique_ptr<ClientThread>> threads;
        for (int t = 0; t < kClientThreads; ++t)
            threads.push_back(std::make_unique<ClientThread>());
        for (int player = 0; player < matches * 2; ++player) {
            ClientThread& owner = *threads[static_cast<std::size_t>(player % kClientThreads)];
            const std::string userId = "bench-player-" + std::to_string(player);
            // Players 6 and 7 both get bench-lobby-3, which makes them opponents, while the modulo
            // above puts them on threads 2 and 3.
            const std::string lobbyId = "bench-lobby-" + std::to_string(player / 2);
            // Both players of a match get the same delay. Multiplying before dividing keeps the
            // precision: with 2000 matches the starts are 5 ms apart, match 1000 waits 5000 ms and
            // the last 9995 ms.
            const auto startAfter =
                std::chrono::duration_cast<std::chrono::milliseconds>(kStartSpread) * (player / 2) / matches;
            // Nothing posted runs until the owner's thread runs its context, so each bot is built
            // there. The ids and times are copied because they change with the loop; owner and
            // playing outlive the joined threads.
            boost::asio::post(owner.io, [&owner, &playing, port, userId, lobbyId, startAfter, expires] {
                owner.bots.push_back(std::make_unique<LoadBot>(owner.io, port,
                                                               servers::MintToken(kSecret, userId, expires), userId,
                                                               lobbyId, startAfter, [&playing] { --playing; }));
            });
        }
        const auto started = std::chrono::steady_clock::now();
        for (auto& owner : threads) {
            owner->thread = std::thread([&owner = *owner, &playing, started] {
                // Running in 50 ms slices lets the thread look again at the shared count and the
                // time bound. A context that runs out of work is stopped and would run nothing
                // more without restart().
                while (playing > 0 && std::chrono::steady_clock::now() - started < kMatchBound) {
                    owner.io.run_for(std::chrono::milliseconds(50));
                    owner.io.restart();
                }
            });
        }
        for (auto& owner : threads)
            owner->thread.join();
        // The manual time includes the spread of the starts but not the stopping of the server.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());

        // The threads are joined, so the bots' answers can be read here without a lock.
        for (auto& owner : threads) {
            for (const auto& bot : owner->bots) {
                answers.insert(answers.end(), bot->AnswerMillis().begin(), bot->AnswerMillis().end());
                results += bot->SawResult() ? 1 : 0;
            }
            owner->bots.clear();
        }
        runner.Stop();
    }
    servers::ServerLog::SetSink({});

    state.counters["matches"] = matches;
    // Both players report a result, so halving gives matches; a half left over means that one
    // player of some match saw none.
    state.counters["results_seen"] = results / 2.0;
    state.counters["answers"] = static_cast<double>(answers.size());
    state.counters["p50_ms"] = Percentile(answers, 0.50);
    state.counters["p99_ms"] = Percentile(answers, 0.99);
    state.counters["max_ms"] = answers.empty() ? 0 : *std::max_element(answers.begin(), answers.end());
}

// One iteration is a whole run of 2000 matches, 4000 players.
BENCHMARK(BM_TwoPlayerMatchesAtRealPace)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
