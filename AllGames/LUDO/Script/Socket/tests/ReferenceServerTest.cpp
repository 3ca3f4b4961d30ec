// The built Ludo scene of each variant against the reference Ludo server on
// loopback: the handshake with the token, sign-up, seating with the local
// player in slot 0, the beat and its band, and the supervisor rebuilding the
// connection after the server went away and came back. The token never
// reaches the log.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LudoConnectionFixture.h"
#include "engine/StoredSettings.h"
#include "ludo_server/LudoServer.h"
#include "servers/TokenAuth.h"

namespace LudoClassic::testing {
namespace {

using State = SocketConnection::SocketState;
constexpr const char* kSecret = "reference-server-test-secret";
// The server's timers (bots fill after 8 s) run this much faster.
constexpr double kServerTimeScale = 40.0;

struct VariantCase {
    const char* mode;
};

void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.mode; }

class ReferenceServer : public ::testing::TestWithParam<VariantCase> {
protected:
    std::unique_ptr<ludo_server::LudoServer> StartServer(std::uint16_t port) {
        ludo_server::LudoServerConfig config;
        config.secret = kSecret;
        config.timeScale = kServerTimeScale;
        config.unixNow = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
        auto server = std::make_unique<ludo_server::LudoServer>(io, config);
        port_ = server->Start("127.0.0.1", port).value();
        return server;
    }

    void BuildScene(const std::string& mode) {
        MGPSDK::MGPGameManager::Platform platform;
        platform.network = &io;
        auto& launcherObject = runtime.CreateObject("Launcher");
        launcher = &launcherObject.AddComponent<MGPSDK::MGPGameManager>(platform);
        launcher->sdkConfig = HostConfig(port_, mode);
        token = servers::MintToken(kSecret, "u-local", std::time(nullptr) + 3600);
        launcher->sdkConfig.data.accessToken = token;
        runtime.RegisterScene("LudoScene", [this, mode](engine::Scene& scene) {
            parts = LudoSceneBuilder::Build(scene, LudoSceneData::Defaults("LudoScene", mode));
        });
        runtime.LoadScene("LudoScene");
        socket = parts.managers->GetComponent<SocketConnection>();
        beat = parts.managers->GetComponent<HeartBeatManager>();
    }

    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        return runtime.RunUntil(condition, seconds);
    }

    bool AllSeated() const {
        for (const auto* slot : parts.slots) {
            if (!slot->Object().ActiveSelf() || slot->playerInfoData.userId.empty())
                return false;
        }
        return true;
    }

    std::filesystem::path settingsFile = std::filesystem::temp_directory_path() / "ludo-reference-server-test.settings";
    boost::asio::io_context io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work = boost::asio::make_work_guard(io);
    std::uint16_t port_ = 0;
    std::unique_ptr<ludo_server::LudoServer> server;
    std::vector<std::unique_ptr<ludo_server::LudoServer>> retired;
    engine::Runtime runtime{engine::ClockMode::Virtual};
    MGPSDK::MGPGameManager* launcher = nullptr;
    LudoSceneParts parts;
    SocketConnection* socket = nullptr;
    HeartBeatManager* beat = nullptr;
    std::string token;
};

TEST_P(ReferenceServer, SignsUpIsSeatedBeatsAndRebuildsTheConnection) {
    std::vector<std::string> lines;
    LogWatch watch([&lines](const engine::LogMessage& message) { lines.push_back(message.text); });
    runtime.SetSettingsFile(settingsFile);
    runtime.SetPollHook([this] { io.run_for(std::chrono::microseconds(300)); });
    server = StartServer(0);
    BuildScene(GetParam().mode);
    ASSERT_NE(socket, nullptr);

    ASSERT_TRUE(RunUntil([&] { return AllSeated(); }, 60.0)) << "the table never filled";
    auto* receiver = parts.managers->GetComponent<SocketNumberEvnetReceiver>();
    ASSERT_TRUE(receiver->signUpResponce.data.has_value());
    EXPECT_EQ(runtime.GetSettings().GetString("playerOwnId"), "u-local");
    const int local = parts.slots[0]->playerInfoData.playerSeatIndex;
    EXPECT_EQ(parts.slots[0]->playerInfoData.userId, "u-local");
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(parts.slots[slot]->playerInfoData.playerSeatIndex, (local + slot) % 4) << "slot " << slot;

    // The beat runs, and its answer puts the indicator in a band.
    ASSERT_TRUE(RunUntil([&] { return beat->pongTime != 0; }, 10.0));
    EXPECT_GE(HeartBeatManager::LatencyBand(static_cast<std::int64_t>(beat->latency), beat->PongTimer), 0);
    EXPECT_FALSE(beat->networkLatency->GetText().empty());

    // The server goes away: the connection is lost, and rebuilt once it is back.
    const std::uint16_t port = port_;
    server->Stop();
    // A stopped server's last handlers may still be queued on the shared
    // io_context; it stays alive until the io_context goes.
    retired.push_back(std::move(server));
    ASSERT_TRUE(RunUntil([&] { return socket->socketState == State::Disconnect; }, 5.0));
    runtime.Run(6.0);
    EXPECT_NE(socket->socketState, State::Connect);
    server = StartServer(port);
    ASSERT_TRUE(
        RunUntil([&] { return socket->socketState == State::Connect || socket->socketState == State::Running; }, 15.0));
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& line : lines)
                if (line.find("Send RECONNECTION") != std::string::npos)
                    return true;
            return false;
        },
        5.0));
    server->Stop();
    runtime.Run(0.2);

    for (const auto& line : lines)
        EXPECT_EQ(line.find(token), std::string::npos) << "the token reached the log: " << line;
    std::error_code ec;
    std::filesystem::remove(settingsFile, ec);
}

INSTANTIATE_TEST_SUITE_P(Variants, ReferenceServer,
                         ::testing::Values(VariantCase{"NUMBER"}, VariantCase{"DICE"}, VariantCase{"CLASSIC"}),
                         [](const auto& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace LudoClassic::testing
