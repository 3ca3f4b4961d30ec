#pragma once
// Builds every Ludo request text from the client's state: the launch
// configuration, the last sign-up answer and the scene's build constants.
// Each builder returns the text only; GameManager and the play components
// pair it with its event name and acknowledgement handler.

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "LUDO/Script/Managers/LudoConnectionSettings.h"
#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace LudoClassic {

class LudoNumberGsNew;
class SocketNumberEvnetReceiver;

class LudoNumberEventManager : public engine::Component {
public:
    static constexpr const char* kClientAcknowledgement = "1.2";
    static constexpr std::int32_t kApkVersion = 101;
    static constexpr const char* kGuestGameType = "CLASSIC";
    static constexpr const char* kGuestNamePrefix = "Player";
    static constexpr const char* kEmojiEventName = "EMOJI";
    static constexpr int kGuestNameNumbers = 100;  // "Player0" to "Player99"

    // Survives the scene reload of a private table's rematch.
    static inline bool isPrivateTableRematch = false;

    LudoNumberGsNew* ludoNumberGsNew = nullptr;
    // Where the last sign-up answer is kept.
    SocketNumberEvnetReceiver* socketNumberEvnetReceiver = nullptr;
    // The table-size label a run without host signs up with.
    engine::ui::Text* lableText = nullptr;
    // The default avatar, the fixed metrics texts and the guest lobby.
    LudoConnectionSettings settings;

    // Nothing (logged) when a run without host has no table size to send.
    std::optional<std::string> SignUpRequstData();
    // Nothing before a sign-up answer exists.
    std::optional<std::string> Reconnect();
    std::string SendLeaveTable();
    std::string SendDiceAnimation();
    std::string MoveTokenCoockie(int coockieIndex);
    std::string Score(int seat);
    std::string EmojiSendReq(const std::string& sendID, int emojiNumber, const std::string& tableId);

    // Guest names are "Player" and a number from this generator.
    std::mt19937 guestNames{std::random_device{}()};

private:
    std::optional<std::string> SignUpUnderHost();
    std::optional<std::string> SignUpWithoutHost();
};

}  // namespace LudoClassic
