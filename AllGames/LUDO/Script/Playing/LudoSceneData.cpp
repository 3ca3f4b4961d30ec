/*
 * Fills the scene's data in layers: built-in defaults first, then the two JSON entries of the
 * launcher's bundle, then the launch configuration. Load starts from Defaults, so the later steps
 * overwrite only what they find, and a missing launcher, bundle or key leaves the earlier value in
 * place. ReadEntry turns absent or malformed text into an empty object, which spares the lookups
 * after it from telling the two apart.
 */
#include "LUDO/Script/Playing/LudoSceneData.h"

#include "Scripts/MGPGameManager.h"
#include "engine/Log.h"
#include "engine/render/Colors.h"

namespace LudoClassic {

namespace {

using nlohmann::json;
namespace render = engine::render;

constexpr std::string_view kLogName = "LudoSceneData";

json ReadEntry(const engine::AssetBundle& bundle, const std::string& entry) {
    const auto text = bundle.ReadEntry(entry);
    if (!text) {
        engine::Log::Warning(kLogName, "The scene bundle has no " + entry);
        return json::object();
    }
    // With exceptions off, malformed text gives a discarded value that is not an object, so the
    // one test below catches both syntax errors and valid JSON of another type, such as an array.
    json value = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!value.is_object()) {
        engine::Log::Warning(kLogName, "Unreadable scene data " + entry);
        return json::object();
    }
    return value;
}

template <class T>
void ReadNumber(const json& object, const char* key, T& value) {
    // The contains test must come first, because operator[] on a const object requires the key to
    // exist.
    if (object.contains(key) && object[key].is_number())
        value = object[key].get<T>();
}

}  // namespace

LudoSceneData LudoSceneData::Defaults(const std::string& sceneName, const std::string& gameModeName) {
    LudoSceneData data;
    data.sceneName = sceneName;
    data.gameModeName = gameModeName;
    data.seatColours = {render::FromBytes(229, 57, 53), render::FromBytes(67, 160, 71), render::FromBytes(253, 200, 48),
                        render::FromBytes(30, 136, 229)};
    return data;
}

LudoSceneData LudoSceneData::Load(const std::string& sceneName) {
    LudoSceneData data = Defaults(sceneName, "");
    const MGPSDK::MGPGameManager* launcher = MGPSDK::MGPGameManager::instance;
    json board = json::object();
    if (launcher != nullptr && launcher->assetBundle) {
        data.settings = ReadEntry(*launcher->assetBundle, "scenes/" + sceneName + "/settings.json");
        board = ReadEntry(*launcher->assetBundle, std::string(kBoardEntry));
    }
    if (launcher != nullptr) {
        data.gameModeName = launcher->sdkConfig.data.lobbyData.gameModeName;
        data.selfDisplayName = launcher->sdkConfig.data.selfUserDetails.displayName;
    }
    if (data.gameModeName.empty())
        data.gameModeName = data.settings.value("variant", "");

    if (board.contains("seatColours") && board["seatColours"].is_array()) {
        const json& colours = board["seatColours"];
        // Stops at the shorter list: with two colours in the bundle, slots 2 and 3 keep their
        // defaults.
        for (std::size_t i = 0; i < data.seatColours.size() && i < colours.size(); ++i) {
            if (const auto colour = render::ParseColor(colours[i].is_string() ? colours[i].get<std::string>() : ""))
                data.seatColours[i] = *colour;
        }
    }
    if (board.contains("tokenMotion") && board["tokenMotion"].is_object()) {
        const json& motion = board["tokenMotion"];
        ReadNumber(motion, "jumpPower", data.motion.jumpPower);
        ReadNumber(motion, "jumpnumber", data.motion.jumpnumber);
        ReadNumber(motion, "moveTime", data.motion.moveTime);
        ReadNumber(motion, "movedelay", data.motion.movedelay);
    }
    return data;
}

}  // namespace LudoClassic
