// Feeds arbitrary sequences of pushes to the receiver of a built Ludo scene
// (the DICE variant, without a bundle or a connection). Each line of the input
// is one message: a line that starts with '!' goes in as it is; any other
// line's first byte picks a catalogue name and the rest is its `data`, so
// that most messages reach a record reader. Between messages the scene runs a
// frame. Nothing may crash, and every shown slot shows a seat of the board.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "ModelCLass/LudoNumberEventList.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/StoredSettings.h"

namespace {

constexpr std::size_t kMostMessages = 64;

std::string Message(std::string_view line) {
    if (!line.empty() && line.front() == '!')
        return std::string(line.substr(1));
    if (line.empty())
        return "{}";
    const auto& names = LudoClassic::kAllLudoNumberEvents;
    const auto event = names[static_cast<unsigned char>(line.front()) % names.size()];
    return std::string(R"({"en":")") + std::string(LudoClassic::EventName(event)) + R"(","data":)" +
           std::string(line.substr(1)) + "}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    engine::Runtime runtime(engine::ClockMode::Virtual);
    static const auto settingsFile =
        std::filesystem::temp_directory_path() / ("ludo-receiver-fuzzer-" + std::to_string(getpid()));
    runtime.SetSettingsFile(settingsFile);
    LudoClassic::LudoSceneParts parts;
    runtime.RegisterScene("LudoScene", [&parts](engine::Scene& scene) {
        parts = LudoClassic::LudoSceneBuilder::Build(scene, LudoClassic::LudoSceneData::Defaults("LudoScene", "DICE"));
    });
    runtime.LoadScene("LudoScene");
    runtime.GetSettings().SetString("playerOwnId", "u0");
    auto* receiver = parts.managers->GetComponent<LudoClassic::SocketNumberEvnetReceiver>();
    if (receiver == nullptr)
        __builtin_trap();

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::size_t count = 0; !rest.empty() && count < kMostMessages; ++count) {
        const std::size_t end = rest.find('\n');
        receiver->ReciveData(Message(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        runtime.Step();
        for (const auto* slot : parts.slots) {
            if (slot->Object().ActiveSelf()) {
                const int seat = slot->playerInfoData.playerSeatIndex;
                if (seat < -1 || seat > 3)
                    __builtin_trap();
            }
        }
    }
    return 0;
}
