#pragma once
// The fruit scene's settings, data of its scene bundle
// (scenes/Kalvex/settings.json): the developer servers and which one a run
// without host uses, the heartbeat's period and tolerance, the view of the
// play area, and the sign-up values of a developer run.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace engine {
class AssetBundle;
}

namespace Kalvex {

struct DeveloperSignUpSettings {
    std::string gameId;
    std::string lobbyId;
    std::string entryFee;
    std::string profilePic;
    WIRE_RECORD(DeveloperSignUpSettings, gameId, lobbyId, entryFee, profilePic)
};

struct KalvexSceneSettings {
    static constexpr std::string_view kEntry = "scenes/Kalvex/settings.json";
    static constexpr double kDefaultHeartBeatPeriodSeconds = 2.0;
    static constexpr std::int32_t kDefaultMissedBeatLimit = 2;
    static constexpr float kDefaultWorldHalfHeight = 8.0f;

    bool isGameRunOnSDK = true;
    std::vector<std::string> allSocketURL;
    std::int32_t serverType = 0;
    double heartBeatPeriodSeconds = kDefaultHeartBeatPeriodSeconds;
    std::int32_t missedBeatLimit = kDefaultMissedBeatLimit;
    // World units from the centre of the play area to its top edge.
    float worldHalfHeight = kDefaultWorldHalfHeight;
    DeveloperSignUpSettings developer;
    WIRE_RECORD(KalvexSceneSettings, isGameRunOnSDK, allSocketURL, serverType, heartBeatPeriodSeconds, missedBeatLimit,
                worldHalfHeight, developer)

    // The settings of the bundle; defaults, with a log line, for a bundle that
    // has none or holds values that cannot be used.
    static KalvexSceneSettings FromBundle(const engine::AssetBundle* bundle);
    // The same rule for a settings text.
    static KalvexSceneSettings FromText(const std::string& text);
};

}  // namespace Kalvex
