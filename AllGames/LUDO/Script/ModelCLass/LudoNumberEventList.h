#pragma once

// The Ludo event catalogue. Every member's name is the Socket.IO event name
// it travels under, so the enumeration and its text form never disagree.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace LudoClassic {

enum class LudoNumberEventList : std::int32_t {
    CONNECTION_SUCCESS = 0,
    MAIN_GAME_TIMER_START = 1,
    GAME_TIMER_START = 2,
    USER_TURN_START = 3,
    DICE_ANIMATION_STARTED = 4,
    MOVE_TOKEN = 5,
    LEAVE_TABLE = 6,
    USER_EXTRA_TIME_START = 7,
    EXTRA_TIMER_STOPPED = 8,
    ALERT_POPUP = 9,
    HEART_BEAT = 10,
    HEART_BEAT_CLIENT = 11,
    TURN_MISSED = 12,
    JOIN_TABLE = 13,
    FLASH_TURN = 14,
    SCORE_BREAKDOWN = 15,
    TIE_BREAKER = 16,
    BATTLE_FINISH = 17,
    SCORE_CHECK = 18,
    FRAUD_DATA = 19,
    SHOW_POPUP = 20,
    EMOJI = 21,
};

// Every member in value order; the client subscribes to each of them.
inline constexpr std::array<LudoNumberEventList, 22> kAllLudoNumberEvents = {
    LudoNumberEventList::CONNECTION_SUCCESS,
    LudoNumberEventList::MAIN_GAME_TIMER_START,
    LudoNumberEventList::GAME_TIMER_START,
    LudoNumberEventList::USER_TURN_START,
    LudoNumberEventList::DICE_ANIMATION_STARTED,
    LudoNumberEventList::MOVE_TOKEN,
    LudoNumberEventList::LEAVE_TABLE,
    LudoNumberEventList::USER_EXTRA_TIME_START,
    LudoNumberEventList::EXTRA_TIMER_STOPPED,
    LudoNumberEventList::ALERT_POPUP,
    LudoNumberEventList::HEART_BEAT,
    LudoNumberEventList::HEART_BEAT_CLIENT,
    LudoNumberEventList::TURN_MISSED,
    LudoNumberEventList::JOIN_TABLE,
    LudoNumberEventList::FLASH_TURN,
    LudoNumberEventList::SCORE_BREAKDOWN,
    LudoNumberEventList::TIE_BREAKER,
    LudoNumberEventList::BATTLE_FINISH,
    LudoNumberEventList::SCORE_CHECK,
    LudoNumberEventList::FRAUD_DATA,
    LudoNumberEventList::SHOW_POPUP,
    LudoNumberEventList::EMOJI,
};

// The two requests whose names are not catalogue members.
inline constexpr std::string_view kSignUpEventName = "SIGNUP";
inline constexpr std::string_view kReconnectionEventName = "RECONNECTION";

// The wire name of a member ("USER_TURN_START"); empty for a value outside
// the catalogue.
std::string_view EventName(LudoNumberEventList event);

// The member of that exact, case-sensitive name, if any.
std::optional<LudoNumberEventList> EventFromName(std::string_view name);

}  // namespace LudoClassic
