#include "ModelCLass/LudoNumberEventList.h"

#include <cstddef>

namespace LudoClassic {

namespace {

// Indexed by the member's value.
constexpr std::array<std::string_view, kAllLudoNumberEvents.size()> kEventNames = {
    "CONNECTION_SUCCESS",
    "MAIN_GAME_TIMER_START",
    "GAME_TIMER_START",
    "USER_TURN_START",
    "DICE_ANIMATION_STARTED",
    "MOVE_TOKEN",
    "LEAVE_TABLE",
    "USER_EXTRA_TIME_START",
    "EXTRA_TIMER_STOPPED",
    "ALERT_POPUP",
    "HEART_BEAT",
    "HEART_BEAT_CLIENT",
    "TURN_MISSED",
    "JOIN_TABLE",
    "FLASH_TURN",
    "SCORE_BREAKDOWN",
    "TIE_BREAKER",
    "BATTLE_FINISH",
    "SCORE_CHECK",
    "FRAUD_DATA",
    "SHOW_POPUP",
    "EMOJI",
};

}  // namespace

std::string_view EventName(LudoNumberEventList event) {
    const auto index = static_cast<std::size_t>(event);
    return index < kEventNames.size() ? kEventNames[index] : std::string_view{};
}

std::optional<LudoNumberEventList> EventFromName(std::string_view name) {
    for (std::size_t i = 0; i < kEventNames.size(); ++i) {
        if (kEventNames[i] == name)
            return kAllLudoNumberEvents[i];
    }
    return std::nullopt;
}

}  // namespace LudoClassic
