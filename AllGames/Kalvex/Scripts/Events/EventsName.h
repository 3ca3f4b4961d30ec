#pragma once

// The fruit game's message names and its two transport events. Every
// message travels client to server as a "req" event and server to client as
// a "res" event; the name inside the message says what it is.

#include <string_view>

namespace Kalvex {

struct EventsName {
    static constexpr std::string_view Request = "req";
    static constexpr std::string_view Response = "res";

    static constexpr std::string_view SIGNUP = "SIGNUP";
    static constexpr std::string_view JOIN_TABLE = "JOIN_TABLE";
    static constexpr std::string_view WAITING_PLAYER_TIMER = "WAITING_PLAYER_TIMER";
    static constexpr std::string_view GAME_START_COUNT_DOWN = "GAME_START_COUNT_DOWN";
    static constexpr std::string_view DEFAULT_FRUITS = "DEFAULT_FRUITS";
    static constexpr std::string_view RANDOM_FRUITS = "RANDOM_FRUITS";
    static constexpr std::string_view RANDOM_FRUITS_SINGLE = "RANDOM_FRUITS_SINGLE";
    static constexpr std::string_view CUT_FRUIT = "CUT_FRUIT";
    static constexpr std::string_view REMOVE_FRUITS = "REMOVE_FRUITS";
    static constexpr std::string_view OPPONENT_SCORE = "OPPONENT_SCORE";
    static constexpr std::string_view MISS_FRUIT = "MISS_FRUIT";
    static constexpr std::string_view GAMEOVER = "GAMEOVER";
    static constexpr std::string_view WINNER = "WINNER";
    static constexpr std::string_view SINGLE_WINNER = "SINGLE_WINNER";
    static constexpr std::string_view TIE_GAME = "TIE_GAME";
    static constexpr std::string_view USER_GAME_REJOINED = "USER_GAME_REJOINED";
    static constexpr std::string_view SHOW_POPUP_SOCKET_EVENT = "SHOW_POPUP_SOCKET_EVENT";
    static constexpr std::string_view MATCH_NOT_FOUND = "MATCH_NOT_FOUND";
    static constexpr std::string_view HEART_BEATS = "HEART_BEATS";
    static constexpr std::string_view LEAVE_TABLE_RESPONSE = "LEAVE_TABLE_RESPONSE";
    // Named in the catalogue, but no message of these names is sent or handled.
    static constexpr std::string_view POP_FRUITS = "POP_FRUITS";
    static constexpr std::string_view SAVE_USER_POPUP = "SAVE_USER_POPUP";
};

}  // namespace Kalvex
