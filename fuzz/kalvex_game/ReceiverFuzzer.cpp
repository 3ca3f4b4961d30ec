// Feeds any sequence of server messages to the receiver of a built fruit
// scene, with frames (and now and then whole seconds) between them, as a
// broken or hostile server could send them. Nothing may crash, and what the
// scene shows must stay within what it can show.
//
// Input: lines. A line whose first byte is below 0x80 becomes a message of a
// known name (chosen by that byte) whose "data" is the rest of the line; any
// other line is sent as it is. Bit 0x40 of the first byte also lets a second
// of game time pass after the message.

#include <boost/asio/io_context.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Events/EventsName.h"
#include "Gameplay/KalvexScene.h"
#include "Gameplay/Spawner.h"
#include "Gameplay/UIManager.h"
#include "Socket/SocketMaster.h"
#include "Utility/AllAction.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/platform/HeadlessDeviceServices.h"
#include "engine/ui/Image.h"

namespace {

using namespace Kalvex;

constexpr std::array<std::string_view, 22> kNames = {
    EventsName::SIGNUP,
    EventsName::JOIN_TABLE,
    EventsName::WAITING_PLAYER_TIMER,
    EventsName::GAME_START_COUNT_DOWN,
    EventsName::DEFAULT_FRUITS,
    EventsName::RANDOM_FRUITS,
    EventsName::RANDOM_FRUITS_SINGLE,
    EventsName::REMOVE_FRUITS,
    EventsName::OPPONENT_SCORE,
    EventsName::MISS_FRUIT,
    EventsName::GAMEOVER,
    EventsName::WINNER,
    EventsName::SINGLE_WINNER,
    EventsName::TIE_GAME,
    EventsName::USER_GAME_REJOINED,
    EventsName::SHOW_POPUP_SOCKET_EVENT,
    EventsName::MATCH_NOT_FOUND,
    EventsName::HEART_BEATS,
    EventsName::LEAVE_TABLE_RESPONSE,
    EventsName::POP_FRUITS,
    EventsName::SAVE_USER_POPUP,
    EventsName::CUT_FRUIT,
};
constexpr std::uint8_t kRawLine = 0x80;
constexpr std::uint8_t kPassASecond = 0x40;

// One scene for the whole run: building it draws its pictures, which is slow.
struct Scene {
    boost::asio::io_context io;
    engine::platform::HeadlessDeviceServices device;
    engine::Runtime runtime;
    MGPSDK::SDKConfig config;

    Scene() {
        engine::Log::SetStderrEnabled(false);
        // No network: the connection never starts, every message comes from the input.
        device.SetNetworkReachable(false);
        engine::platform::DeviceServices::SetCurrent(&device);
        config.data.socketDetails.hostURL = "http://127.0.0.1";
        config.data.socketDetails.portNumber = "9";
        config.data.selfUserDetails.userID = "alice";
        runtime.RegisterScene("Kalvex", [this](engine::Scene& scene) {
            KalvexScene::Services services;
            services.io = &io;
            KalvexScene::Build(scene, services, KalvexSceneSettings{}, &config);
        });
        runtime.LoadScene("Kalvex");
    }
};

void Check(bool holds) {
    if (!holds)
        __builtin_trap();
}

void CheckScene() {
    UIManager* ui = UIManager::instance;
    Check(ui != nullptr && Spawner::instance != nullptr && SocketMaster::Instance != nullptr);
    for (const engine::ui::Image* mark : ui->wrongImages)
        Check(mark->GetPicture() == ui->writeSprite || mark->GetPicture() == ui->wrongSprite);
    Check(Spawner::instance->storeFruits.size() <= Spawner::instance->fruitTemplates.size() * 4096);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scene scene;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (line.empty())
            continue;
        const auto selector = static_cast<std::uint8_t>(line[0]);
        const std::string_view rest = line.substr(1);
        std::string text;
        if (selector & kRawLine) {
            text = std::string(rest);
        } else {
            text = R"({"EVENT":")" + std::string(kNames[selector % kNames.size()]) + R"(","data":)" +
                   std::string(rest) + "}";
        }
        AllAction::SocketResponseGetter.Invoke(text);
        scene.runtime.Step();
        if (selector & kPassASecond)
            scene.runtime.Run(1.0);
        CheckScene();
    }
    return 0;
}
