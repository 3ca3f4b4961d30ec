/*
 * Sets up a Kalvex scene that a test can drive against a server on loopback, with its own settings
 * file, device services and captured log. The constructor resets the static state that scenes
 * share and hooks network polling into the runtime. Configure then fills the lobby, user and
 * socket data, and Build registers and loads the scene from it, so Configure comes first. The
 * destructor unloads the scene before removing what it relied on.
 */
#include "KalvexSceneFixture.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Gameplay/KalvexSceneSettings.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"

namespace Kalvex::testing {

namespace {

// Runs what is ready, then waits briefly for what loopback still carries, so
// that a frame ends only when the network is quiet.
void Settle(boost::asio::io_context& io) {
    // A context that has run out of work stays stopped, and later polls would return at once
    // without this restart.
    io.restart();
    io.poll();
    for (;;) {
        io.restart();
        // Each handler that runs starts a new 2 ms wait, so a chain of replies is followed to its
        // end within one frame.
        if (io.run_one_for(std::chrono::milliseconds(2)) == 0)
            return;
        io.restart();
        io.poll();
    }
}

}  // namespace

KalvexSceneFixture::KalvexSceneFixture(engine::ClockMode mode) : runtime(mode) {
    // Settings of its own: a scene stores the best score, and tests must not
    // read or change the player's (nor each other's).
    static int fixtures = 0;
    // Process id plus counter keeps parallel test processes and successive fixtures apart: the
    // second fixture of process 4242 gets the suffix 4242-2.
    settingsFile = std::filesystem::temp_directory_path() /
                   ("kalvex-test-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++fixtures));
    std::filesystem::remove(settingsFile);
    runtime.SetSettingsFile(settingsFile);
    engine::platform::DeviceServices::SetCurrent(&device);
    // These statics outlive a fixture, so the previous test's table and player would otherwise
    // carry over into this one.
    SocketEventGetter::tableIDStore.clear();
    SocketEventGetter::responseString.clear();
    SocketEventSender::isPrivateTableRematch = false;
    GameMaster::playerID.clear();
    GameMaster::playername.clear();
    runtime.SetPollHook([this] { Settle(io); });
    listener_ =
        engine::Log::AddMainThreadListener([this](const engine::LogMessage& line) { log.push_back(line.text); });
}

KalvexSceneFixture::~KalvexSceneFixture() {
    engine::Log::RemoveListener(listener_);
    // The scene goes before the network it uses.
    runtime.LoadScene("Empty");
    // The device is a member of this fixture, so the global pointer must not outlast it.
    engine::platform::DeviceServices::SetCurrent(nullptr);
    // Written now, so that nothing is left to write after the file goes.
    runtime.GetSettings().Flush();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(settingsFile, ignored);
}

void KalvexSceneFixture::Configure(std::uint16_t port, int players, std::string userId, std::string token) {
    auto& data = config.data;
    data.accessToken = std::move(token);
    data.projectType = "HOSVEL";
    data.lobbyData._id = "lobby-fruit";
    data.lobbyData.gameModeId = "mode-fruit";
    data.lobbyData.minPlayer = players;
    data.lobbyData.noOfPlayer = players;
    data.lobbyData.entryFee = 10;
    data.lobbyData.winningAmount = 18.5;
    data.gameData.gameId = "game-fruit";
    data.gameData.game = "Kalvex";
    data.gameData.language = "en";
    data.selfUserDetails.userID = userId;
    data.selfUserDetails.displayName = userId;
    data.socketDetails.hostURL = "http://127.0.0.1";
    data.socketDetails.portNumber = std::to_string(port);
}

void KalvexSceneFixture::Build() { Build(BundleSettings()); }

void KalvexSceneFixture::Build(const KalvexSceneSettings& settings) {
    runtime.RegisterScene("Empty", [](engine::Scene&) {});
    // Settings are captured by value, but autoplay and config are read through the fixture when
    // the scene is built, so set both before calling Build.
    runtime.RegisterScene(std::string(KalvexScene::kName), [this, settings](engine::Scene& scene) {
        KalvexScene::Services services;
        services.io = &io;
        services.autoplay = autoplay;
        KalvexScene::Build(scene, services, settings, &config);
    });
    runtime.LoadScene(KalvexScene::kName);
}

// Throws std::out_of_range when no getter exists, as before Build.
SocketEventGetter& KalvexSceneFixture::Getter() const { return *runtime.FindComponents<SocketEventGetter>(true).at(0); }

bool KalvexSceneFixture::Logged(std::string_view text) const {
    for (const std::string& line : log) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

KalvexSceneSettings KalvexSceneFixture::BundleSettings() {
    // A file that fails to open gives empty text to the parser, not an error here.
    std::ifstream in(std::string(MGP_SOURCE_DIR) + "/content/scenes/kalvex/" +
                     std::string(KalvexSceneSettings::kEntry));
    std::stringstream text;
    text << in.rdbuf();
    return KalvexSceneSettings::FromText(text.str());
}

// Both parts are inserted unescaped, so dataJson must already be valid JSON: "X" and "{}" give
// {"EVENT":"X","data":{}}.
std::string Message(std::string_view event, const std::string& dataJson) {
    return R"({"EVENT":")" + std::string(event) + R"(","data":)" + dataJson + "}";
}

}  // namespace Kalvex::testing
