// A thousand cuts and rejoins: the built Ludo scene, played by its autoplay
// against the reference server on loopback, has its connection cut again and
// again (the socket closed and the app paused, in turn), and after each
// rejoin its board is compared with the server's table. One iteration is one
// cycle: the cut, the rebuilt connection, the rejoin answer, the restored
// board and its comparison, then a moment of play. A match that ends gives
// way to a new one. The counters say how many rejoined boards differed from
// the server's (the goal is none) and how many matches the run took.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "LUDO/Script/Socket/tests/RejoinMatchHarness.h"
#include "engine/Log.h"
#include "servers/ServerLog.h"

namespace {

using LudoClassic::testing::Cut;
using LudoClassic::testing::MatchCase;
using LudoClassic::testing::RejoinMatch;
using TableState = ludo_server::TableState;

constexpr int kCycles = 1000;
// Long enough for the autoplay to see its turn and play it between two cuts.
constexpr double kPlayBetweenCuts = 1.5;
constexpr double kStartBound = 60.0;
// A DICE match whose clock outlasts the run: few new matches are needed.
constexpr MatchCase kMatch{"DICE", Cut::SocketClosed, 4, 3600};

std::unique_ptr<RejoinMatch> StartedMatch() {
    auto match = std::make_unique<RejoinMatch>(kMatch);
    match->runtime.RunUntil([&] { return match->ServerState() == TableState::Playing; }, kStartBound);
    return match;
}

void BM_CutAndRejoin(benchmark::State& state) {
    // A thousand cycles write a great deal; the comparisons say what matters.
    engine::Log::SetStderrEnabled(false);
    servers::ServerLog::SetSink([](std::string_view) {});
    auto match = StartedMatch();
    int matches = 1;
    int differing = 0;
    int cycle = 0;
    for (auto _ : state) {
        if (match->ServerState() != TableState::Playing) {
            state.PauseTiming();
            // The old scene goes first: the scene's shared instances belong to one scene at a time.
            match.reset();
            match = StartedMatch();
            ++matches;
            state.ResumeTiming();
        }
        const std::string differences = match->CutAndRejoin(cycle % 2 == 0 ? Cut::SocketClosed : Cut::Pause);
        if (!differences.empty()) {
            ++differing;
            std::fprintf(stderr, "cycle %d:\n%s\n", cycle, differences.c_str());
        }
        ++cycle;
        state.PauseTiming();
        match->runtime.Run(kPlayBetweenCuts);
        state.ResumeTiming();
    }
    state.counters["differing_boards"] = differing;
    state.counters["matches"] = matches;
}
BENCHMARK(BM_CutAndRejoin)->Iterations(kCycles)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
