#pragma once
// The connection settings of the Ludo scene, read from its bundle's
// "scene/connection.json". The keys are the field names, so a setting is
// spelt once; a missing key keeps the default below, and a file that does not
// read keeps them all (logged by the reader's caller).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace engine {
class AssetBundle;
}

namespace LudoClassic {

struct LudoConnectionSettings {
    static constexpr const char* kBundleEntry = "scene/connection.json";

    // Seconds between beats, and how long a beat may stay unanswered.
    std::int32_t NetworkPingTime = 2;
    // Unanswered beats in a row that close the connection.
    std::int32_t MaxPingCounter = 3;
    // Latency band thresholds in milliseconds, ascending (bands 0 to 3 between them).
    std::vector<std::int32_t> PongTimer{0, 150, 300, 600, 1000};
    // The indicator's colour for bands 0 to 3.
    std::vector<std::string> NetworkIndicatorColors{"#43A047", "#C0CA33", "#FB8C00", "#E53935"};
    bool isSlowNetPopupEnabled = true;
    bool internetPopupFlowEnabled = true;
    // Server URLs of a run without host, indexed by SocketConnection::ServerType.
    std::vector<std::string> ALLServerURL;
    std::int32_t serverType = 2;
    // Whether the scene runs under the host (the launch configuration's token
    // and lobby) or on its own (the server list above, a guest player).
    bool gameRunOnSdk = true;
    // Sent in "SIGNUP" for a player without a picture.
    std::string defaultAvatarUrl;
    // The reachability endpoint (MyInternetRechability::url); nothing in the module fetches it.
    std::string reachabilityUrl;
    // Build constants of the "LEAVE_TABLE" and "RECONNECTION" metrics, and the
    // lobby of a run without host.
    std::string leaveTableUuid;
    std::string leaveTableCtst;
    std::string reconnectUuid;
    std::string reconnectCtst;
    std::string guestLobbyId;

    WIRE_RECORD(LudoConnectionSettings, NetworkPingTime, MaxPingCounter, PongTimer, NetworkIndicatorColors,
                isSlowNetPopupEnabled, internetPopupFlowEnabled, ALLServerURL, serverType, gameRunOnSdk,
                defaultAvatarUrl, reachabilityUrl, leaveTableUuid, leaveTableCtst, reconnectUuid, reconnectCtst,
                guestLobbyId)

    // The settings of the bundle, or the defaults (logged) when it has none
    // that read.
    static LudoConnectionSettings FromBundle(const engine::AssetBundle* bundle);
    static LudoConnectionSettings FromText(const std::string& text);
};

}  // namespace LudoClassic
