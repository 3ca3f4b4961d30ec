// The beat loop against a scripted peer on the virtual clock: latency bands,
// stale answers, missed beats closing the socket.
#include <gtest/gtest.h>

#include "LudoConnectionFixture.h"
#include "engine/Log.h"
#include "engine/render/Colors.h"

namespace LudoClassic::testing {
namespace {

using State = SocketConnection::SocketState;

// Four bands come from five edges: band i runs from thresholds[i] up to but not including
// thresholds[i + 1]. So 299 ms is still band 1 and 300 ms is already band 2. A negative time, or
// one at or past the last edge, has no band and yields kNoNetwork.
TEST(HeartBeatManager, LatencyBandsFollowTheThresholds) {
    const std::vector<std::int32_t> thresholds{0, 100, 300, 600, 1000};
    struct Case {
        std::int64_t millis;
        int band;
    };
    for (const Case c : {Case{-1, HeartBeatManager::kNoNetwork}, Case{0, 0}, Case{99, 0}, Case{100, 1}, Case{299, 1},
                         Case{300, 2}, Case{599, 2}, Case{600, 3}, Case{999, 3},
                         Case{1000, HeartBeatManager::kNoNetwork}, Case{5000, HeartBeatManager::kNoNetwork}}) {
        EXPECT_EQ(HeartBeatManager::LatencyBand(c.millis, thresholds), c.band) << c.millis;
    }
}

// The scene is declared first because the peer's initialiser takes the scene's io context and
// runtime by reference. The scene starts with port 0, since the real port is known only once the
// peer listens.
struct Connected {
    LudoConnectionScene scene{HostConfig(0)};
    LudoConnectionScene::Peer peer{scene.io, scene.runtime};

    Connected() {
        scene.launcher->sdkConfig = HostConfig(peer.port);
        scene.beat->PongTimer = {0, 100, 300, 600, 1000};
        scene.beat->NetworkIndicatorColors = {"#00FF00", "#FFFF00", "#FF8000", "#FF0000"};
        // The peer stays silent on beats, so each test decides when a beat is answered, with what
        // number, or not at all.
        peer.answerBeats = false;
    }
    bool Confirmed() {
        return scene.RunUntil([&] { return scene.socket->socketState == State::Connect; });
    }
    // Waits for beat number `nid` to reach the peer.
    Received* Beat(int nid) {
        // The pointer aims into the peer's deque of requests and stays good while later requests
        // are appended. It is null if the beat does not arrive within five seconds.
        Received* found = nullptr;
        scene.RunUntil(
            [&] {
                for (auto& r : peer.received) {
                    // The event name is tested first because other requests may carry an empty
                    // text, which the parser would throw on.
                    if (r.event == "HEART_BEAT" && nlohmann::json::parse(r.text)["data"]["Nid"] == nid)
                        found = &r;
                }
                return found != nullptr;
            },
            5.0);
        return found;
    }
    void Answer(Received& beat, const nlohmann::json& nid) {
        beat.ack({nlohmann::json{{"data", {{"Nid", nid}}}}.dump()});
    }
    engine::Color Indicator() const { return scene.beat->networkIndicatorImage->GetColor(); }
};

TEST(HeartBeatManager, AnAnsweredBeatColoursTheIndicatorByItsLatency) {
    struct Case {
        double latency;
        const char* colour;
        bool popup;
    };
    for (const Case c : {Case{0.0, "#00FF00", false}, Case{0.15, "#FFFF00", false}, Case{0.4, "#FF8000", true},
                         Case{0.75, "#FF0000", true}}) {
        // A new connection for each case keeps pongTime, the colour and the popup of one case from
        // satisfying the checks of the next.
        Connected run;
        ASSERT_TRUE(run.Confirmed());
        Received* beat = run.Beat(1);
        ASSERT_NE(beat, nullptr);
        const double sent = beat->at;
        // The time already spent since the beat arrived is subtracted, so the answer leaves
        // c.latency seconds after arrival. If 0.02 s have passed in the 0.15 s case, 0.13 s remain
        // to run.
        run.scene.runtime.Run(c.latency - (run.scene.runtime.GetTime().Now() - sent));
        run.Answer(*beat, 1);
        ASSERT_TRUE(run.scene.RunUntil([&] { return run.scene.beat->pongTime != 0; }, 1.0));
        EXPECT_EQ(run.Indicator(), *engine::render::ParseColor(c.colour)) << c.latency;
        EXPECT_EQ(run.scene.beat->popup->ActiveSelf(), c.popup) << c.latency;
        // Transport and frame steps add to the measured time, so anything from 5 ms under to 85 ms
        // over is accepted. Each case keeps clear of its upper edge even then: 0.15 s reads at
        // most 235 ms, under the 300 ms edge.
        EXPECT_NEAR(run.scene.beat->latency, c.latency * 1000 + 40, 45) << c.latency;
        EXPECT_EQ(run.scene.beat->pingMissedCounter, 0);
    }
}

TEST(HeartBeatManager, AnAnswerToAnOlderBeatCountsAsFiveSeconds) {
    Connected run;
    ASSERT_TRUE(run.Confirmed());
    Received* seventh = run.Beat(1);
    ASSERT_NE(seventh, nullptr);
    Received* eighth = run.Beat(2);
    ASSERT_NE(eighth, nullptr);
    const double eighthSent = eighth->at;
    // Only 50 ms pass after the second beat, which would give the best band if the answer counted
    // as fresh. The white indicator can therefore come only from the stale number.
    run.scene.runtime.Run(0.05);
    // An answer to beat 1 after beat 2 went out: no network, whatever its speed.
    run.Answer(*seventh, "1");
    ASSERT_TRUE(run.scene.RunUntil([&] { return run.scene.beat->pongTime != 0; }, 1.0));
    EXPECT_EQ(run.Indicator(), engine::render::kWhite);
    // The latency text still shows the time since the last beat went out.
    const int shown = std::stoi(run.scene.beat->networkLatency->GetText());
    EXPECT_NEAR(shown, (run.scene.runtime.GetTime().Now() - eighthSent) * 1000, 60);
    // A text under 1000 shows that the five seconds charged for the stale answer never reach the
    // label.
    EXPECT_LT(shown, 1000);
}

TEST(HeartBeatManager, MaxPingCounterMissedBeatsCloseTheSocketWithTheSlowInternetPanel) {
    Connected run;
    run.scene.beat->MaxPingCounter = 3;
    ASSERT_TRUE(run.Confirmed());
    bool closed = false;
    // The log line is the sign of the forced close. The flag is declared before the watch, so it
    // outlives the listener that writes to it.
    LogWatch listener([&](const engine::LogMessage& message) {
        closed = closed || message.text.find("CLIENT CLOSING SOCKET FORCEFULLY") != std::string::npos;
    });
    // The first miss is visible by the time beat 2 reaches the peer, so the counter reads 1 here
    // and the limit of 3 is not yet met.
    ASSERT_NE(run.Beat(2), nullptr);
    EXPECT_FALSE(closed);
    EXPECT_EQ(run.scene.beat->pingMissedCounter, 1);
    EXPECT_FALSE(run.scene.socket->noInternetPopUp->ActiveSelf());
    ASSERT_TRUE(run.scene.RunUntil([&] { return closed; }, 10.0));
    EXPECT_EQ(run.scene.beat->pingMissedCounter, 3);
    EXPECT_TRUE(run.scene.socket->noInternetPopUp->ActiveSelf());
    EXPECT_FALSE(run.scene.beat->CloseBtn->Interactable());
    EXPECT_EQ(run.Indicator(), engine::render::kWhite);
    ASSERT_TRUE(run.scene.RunUntil([&] { return run.scene.socket->socketState == State::Disconnect; }, 1.0));
    // Three beats went out, none since the close.
    EXPECT_EQ(run.peer.Named("HEART_BEAT").size(), 3u);
}

TEST(HeartBeatManager, AnAnswerWithoutANumberIsIgnoredAndTheBeatStaysMissed) {
    Connected run;
    ASSERT_TRUE(run.Confirmed());
    Received* beat = run.Beat(1);
    ASSERT_NE(beat, nullptr);
    beat->ack({R"({"data":{"Nid":"one"}})"});
    // This leaves time for the unanswered beat to be counted. A pongTime still at 0 shows that the
    // unreadable number was not taken as an answer.
    run.scene.runtime.Run(2.1);
    EXPECT_EQ(run.scene.beat->pongTime, 0);
    EXPECT_EQ(run.scene.beat->pingMissedCounter, 1);
}

}  // namespace
}  // namespace LudoClassic::testing
