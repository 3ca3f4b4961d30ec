#pragma once
// How the client shows the server's tie breaker (TIE_BREAKER): the backdrop,
// the turn show stopped on every seat, then for each tied player, in the
// server's order, a line along their path up to their furthest token with
// that token's away popup, then the winner's line blinks and the winner's
// "+5" banner shows. Each step starts when the one before reports its end.
//
// Two tied players (or a table of fewer than four seats): the winner is the
// one further ahead, the second on equal positions. Three or four: the server's
// `winnerIndex` seat. Fewer than two entries stop after the seats' reset.
//
// The away popup opens to the right where the token sits near the board's
// right edge for its home: home "1" boxes 9 to 13, "2" 48 to 51, "3" 35 to
// 39, "4" 22 to 26 (the first of two tied players uses the "1" and "2" ranges
// only).
//
// Main thread only. The chain lives in the callbacks of the lines' routines
// and tweens, which end with the scene.

#include <string_view>

namespace LudoClassic {

class LudoNumberGsNew;
struct TieBreakerModelData;

class LudoTieBreakerPresentation {
public:
    static constexpr int kFourSeats = 4;

    // The away popup's side for the first of two tied players.
    static bool IsRight(std::string_view homeName, int position);
    // The side for every other tied player (`isPlayer2FurthestTokenLeft`).
    static bool IsPlayer2FurthestTokenLeft(std::string_view homeName, int position);
    // 0 when the first of two tied players wins, 1 for the second.
    static int TwoPlayerWinner(int firstPosition, int secondPosition);

    // `maxPlayer`: the table's seats.
    static void Present(LudoNumberGsNew& controller, const TieBreakerModelData& data, int maxPlayer);
};

}  // namespace LudoClassic
