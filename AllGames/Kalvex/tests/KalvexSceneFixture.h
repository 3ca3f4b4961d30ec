#pragma once
// The fruit scene as the module builds it, on the engine's virtual clock, its
// connection on a test io_context that every frame polls until the loopback
// traffic has settled, so that timed behaviour is exact and no test sleeps.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "Gameplay/GameMaster.h"
#include "Gameplay/KalvexScene.h"
#include "Gameplay/MatchmakingHandler.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "Socket/SocketEventGetter.h"
#include "Socket/SocketEventSender.h"
#include "Socket/SocketMaster.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/HeadlessDeviceServices.h"

namespace Kalvex::testing {

inline constexpr const char* kTestToken = "c2Vjb25kLXBsYXllcg.1999999999.not-a-real-signature-but-long-enough";

class KalvexSceneFixture {
public:
    explicit KalvexSceneFixture(engine::ClockMode mode = engine::ClockMode::Virtual);
    ~KalvexSceneFixture();

    boost::asio::io_context io;
    engine::Runtime runtime;
    engine::platform::HeadlessDeviceServices device;
    MGPSDK::SDKConfig config;
    std::vector<std::string> log;
    // The scene plays itself (KalvexAutoPlayer), as with --autoplay; set before Build.
    bool autoplay = false;
    // The stored settings of this fixture alone, removed with it.
    std::filesystem::path settingsFile;

    // A launch configuration for a player of a solo (1) or two-player (2) lobby on this port.
    void Configure(std::uint16_t port, int players = 1, std::string userId = "alice", std::string token = kTestToken);
    // Builds the scene with the bundle's settings (or these) and starts it.
    void Build();
    void Build(const KalvexSceneSettings& settings);

    void Run(double seconds) { runtime.Run(seconds); }
    bool RunUntil(const std::function<bool()>& condition, double bound) { return runtime.RunUntil(condition, bound); }

    SocketMaster& Socket() const { return *SocketMaster::Instance; }
    UIManager& Ui() const { return *UIManager::instance; }
    GameMaster& Master() const { return *GameMaster::instance; }
    Spawner& Thrower() const { return *Spawner::instance; }
    MatchmakingHandler& Matchmaking() const { return *MatchmakingHandler::instance; }
    SocketEventGetter& Getter() const;

    // Whether a log line holds `text`.
    bool Logged(std::string_view text) const;

    // The settings of the shipped scene bundle.
    static KalvexSceneSettings BundleSettings();

private:
    engine::Log::ListenerId listener_ = 0;
};

// A message text from the server, as the envelope writes it.
std::string Message(std::string_view event, const std::string& dataJson);

}  // namespace Kalvex::testing
