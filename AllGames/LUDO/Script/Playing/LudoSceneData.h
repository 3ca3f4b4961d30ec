#pragma once
// What the Ludo scene is built from: the scene's settings and the board's
// data in the scene bundle (colours of the seats, the tokens' motion), and
// the launch configuration (variant, the local player's name). A value the
// bundle lacks keeps the default written here, with a log line.

#include <array>
#include <string>

#include <nlohmann/json.hpp>
#include "engine/Color.h"

namespace LudoClassic {

struct TokenMotion {
    float jumpPower = 40.0f;
    int jumpnumber = 1;
    float moveTime = 0.18f;
    float movedelay = 0.2f;
};

struct LudoSceneData {
    // The bundle's board data, for the scene and for other readers.
    static constexpr std::string_view kBoardEntry = "board/LudoBoard.json";

    std::string sceneName;
    // The variant as the launch configuration names it ("NUMBER", "DICE",
    // "CLASSIC"); a scene started without one takes its settings' own.
    std::string gameModeName;
    std::string selfDisplayName;
    // The colours of board slots 0 to 3, in the COLOR order.
    std::array<engine::Color, 4> seatColours{};
    TokenMotion motion;
    // The scene's settings as written in the bundle (the connection's settings included).
    nlohmann::json settings = nlohmann::json::object();

    bool IsClassic() const { return gameModeName == "CLASSIC"; }
    bool IsNumber() const { return gameModeName == "NUMBER"; }

    static LudoSceneData Load(const std::string& sceneName);
    // The defaults, for a scene built without a bundle.
    static LudoSceneData Defaults(const std::string& sceneName, const std::string& gameModeName);
};

}  // namespace LudoClassic
