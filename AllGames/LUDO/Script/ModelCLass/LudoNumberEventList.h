#pragma once

// The Ludo event catalogue. Every member's name is the Socket.IO event name
// it travels under, so the enumeration and its text form never disagree.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace LudoClassic {

// The catalogue itself, listed once: the enumeration, the list of members and
// the wire names are all made from it.
#define LUDO_NUMBER_EVENT_LIST(X) \
    X(CONNECTION_SUCCESS, 0)      \
    X(MAIN_GAME_TIMER_START, 1)   \
    X(GAME_TIMER_START, 2)        \
    X(USER_TURN_START, 3)         \
    X(DICE_ANIMATION_STARTED, 4)  \
    X(MOVE_TOKEN, 5)              \
    X(LEAVE_TABLE, 6)             \
    X(USER_EXTRA_TIME_START, 7)   \
    X(EXTRA_TIMER_STOPPED, 8)     \
    X(ALERT_POPUP, 9)             \
    X(HEART_BEAT, 10)             \
    X(HEART_BEAT_CLIENT, 11)      \
    X(TURN_MISSED, 12)            \
    X(JOIN_TABLE, 13)             \
    X(FLASH_TURN, 14)             \
    X(SCORE_BREAKDOWN, 15)        \
    X(TIE_BREAKER, 16)            \
    X(BATTLE_FINISH, 17)          \
    X(SCORE_CHECK, 18)            \
    X(FRAUD_DATA, 19)             \
    X(SHOW_POPUP, 20)             \
    X(EMOJI, 21)

enum class LudoNumberEventList : std::int32_t {
#define LUDO_EVENT_MEMBER(name, value) name = value,
    LUDO_NUMBER_EVENT_LIST(LUDO_EVENT_MEMBER)
#undef LUDO_EVENT_MEMBER
};

// Every member in value order; the client subscribes to each of them.
inline constexpr std::array kAllLudoNumberEvents = {
#define LUDO_EVENT_ENTRY(name, value) LudoNumberEventList::name,
    LUDO_NUMBER_EVENT_LIST(LUDO_EVENT_ENTRY)
#undef LUDO_EVENT_ENTRY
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
