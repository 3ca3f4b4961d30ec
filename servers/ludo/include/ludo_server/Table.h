#pragma once
// One Ludo table: its seats, its state, its timers, its bots and its match.
//
// The table is authoritative: it rolls the dice (deciding each turn's roll at
// the turn start, so that the turn start and the dice push carry the same
// value), checks every request against the rules and the turn, moves tokens,
// captures, keeps scores and missed turns, and declares the result. It talks
// to its players only through the TableOutbox and keeps time only through
// the ServerClock, so tests drive whole matches on a virtual clock.
//
// Turn flow (every wait is a timer of the server clock):
//   USER_TURN_START -> [dice variants: roll request -> DICE_ANIMATION_STARTED]
//     -> MOVE_TOKEN -> (walk time) -> next USER_TURN_START
//   no move in time -> USER_EXTRA_TIME_START -> TURN_MISSED (three take the player out)
// The source files follow that split: Table.cpp (seating, start, leaving, the
// end), TableTurns.cpp (turns, rolls, moves, timers, bots), TableAnswer.cpp
// (the sign-up and rejoin answer). Messages are the client's records
// (LudoMessages).

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Result.h"
#include "ludo_server/BoardState.h"
#include "ludo_server/ScoreBook.h"
#include "ludo_server/SeatedPlayer.h"
#include "ludo_server/TableOutbox.h"
#include "ludo_server/TableSettings.h"
#include "ludo_server/TableState.h"
#include "servers/ServerClock.h"

namespace ludo_server {

struct TableDeps {
    servers::ServerClock& clock;
    TableOutbox& outbox;
    std::uint32_t seed = std::random_device{}();
    // Replaces the die for tests that script rolls; returns 1 to 6.
    std::function<int()> rollDie;
    // Called once the table is gone from play for good (cancelled, or finished
    // and kept long enough); the owner drops it then, from a timer.
    std::function<void(const std::string& tableId)> onClosed;
};

class Table {
public:
    static constexpr int kMaxMissedTurns = 3;

    Table(std::string id, TableSettings settings, TableTimings timings, TableDeps deps);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Id() const { return id_; }
    TableState State() const { return state_; }
    const TableSettings& Settings() const { return settings_; }
    bool IsOpen() const;                                           // still taking players
    std::optional<int> SeatOf(std::string_view userId) const;      // seated and still in the match
    std::vector<std::string> HumanUserIds() const;                 // everyone human who ever sat here
    const std::string& HostUserId() const { return hostUserId_; }  // a private table's host, once seated

    // Seating. Seat() only takes the seat; Announce() tells the table (after the
    // new player got the sign-up answer) and starts the count-down once full.
    std::optional<int> Seat(const PlayerProfile& player);
    void Announce();

    // Requests of a seated user: served, or why refused (sent back in the acknowledgement).
    base::Result<void> RollDice(std::string_view userId);
    base::Result<void> MoveToken(std::string_view userId, int token);
    base::Result<void> ScoreCheck(std::string_view userId, int seat, int token);
    base::Result<void> Emoji(std::string_view userId, int emoji, const std::string& message);
    // The leaving seat, or a refusal.
    base::Result<int> Leave(std::string_view userId);

    // The "SIGNUP" / "RECONNECTION" answer for a seated user.
    nlohmann::ordered_json Answer(std::string_view userId, bool ableToReconnect) const;

    // For tests and logs.
    const BoardState& Board() const { return board_; }
    int Score(int seat) const { return scores_.Score(seat); }
    const std::vector<int>& Numbers() const { return numbers_; }
    int TurnSeat() const { return turn_.seat; }
    int TurnValue() const { return turn_.value; }
    const std::optional<SeatedPlayer>& SeatAt(int seat) const { return seats_[seat]; }

private:
    enum class Phase { None, AwaitRoll, AwaitMove, Moving, Passing };
    struct Turn {
        int seat = -1;
        int value = 0;       // the roll, or the turn's number
        bool extra = false;  // another turn for the same seat
        bool rolled = false;
        bool inExtraTime = false;
        bool isSix = false;
        bool forfeited = false;  // a third six in a row
        int sixCount = 0;        // sixes rolled just before this one, in a row
        Phase phase = Phase::None;
        servers::ServerClock::Duration deadline{0};
    };

    // Table.cpp
    void StartLobbyTimer();
    void CancelForLackOfPlayers();
    void StartCountdown();
    void StartMatch();
    void SendJoinTable();
    void RemoveFromMatch(int seat, bool selfLeave);
    bool CheckForEnd();  // true when it ended the match
    void Finish();
    void SendResult(const std::vector<int>& winners, bool tie);
    void Close();
    void FillWithBots();
    bool IsDone(int seat) const;  // nothing left to play this match
    std::vector<int> SeatsInMatch() const;
    int HumansInMatch() const;
    void Log(const std::string& message) const;
    std::string Who(int seat) const;

    // TableTurns.cpp
    void StartTurn(int seat, bool extra);
    void NextTurn();
    void AfterMove(bool anotherTurn);
    void OnPassed();
    void OnTurnTimeUp();
    void MissTurn();  // the extra time ran out too
    void Pass(GameDuration after);
    void MakeMove(int token);
    void DoRoll();
    void ScheduleBot();
    void BotAct();
    bool HasNothingToPlay(int seat) const;
    int RollDie();
    void CancelTurnTimers();
    servers::ServerClock::TimerId After(GameDuration delay, void (Table::*step)());
    base::Result<void> CheckTurnOf(std::string_view userId, Phase expected) const;

    std::string id_;
    TableSettings settings_;
    TableTimings timings_;
    TableDeps deps_;
    std::mt19937 random_;
    TableState state_;
    std::array<std::optional<SeatedPlayer>, BoardGeometry::kSeats> seats_;
    std::vector<int> seatOrder_;           // the seats this table size uses
    std::vector<std::string> everSeated_;  // people, not bots: a rematch is for them
    BoardState board_;
    ScoreBook scores_;
    std::vector<int> numbers_;
    Turn turn_;
    int sixesInRow_ = 0;
    bool announcedOnce_ = false;
    std::string hostUserId_;
    std::vector<int> winners_;
    bool tie_ = false;
    servers::ServerClock::Duration countdownEnds_{0};
    servers::ServerClock::Duration matchClockEnds_{0};
    servers::ServerClock::TimerId lobbyTimer_ = servers::ServerClock::kNoTimer;
    servers::ServerClock::TimerId countdownTimer_ = servers::ServerClock::kNoTimer;
    servers::ServerClock::TimerId matchClockTimer_ = servers::ServerClock::kNoTimer;
    servers::ServerClock::TimerId turnTimer_ = servers::ServerClock::kNoTimer;
    servers::ServerClock::TimerId actionTimer_ = servers::ServerClock::kNoTimer;
    servers::ServerClock::TimerId closeTimer_ = servers::ServerClock::kNoTimer;
};

}  // namespace ludo_server
