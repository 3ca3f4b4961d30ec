#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "kalvex_server/AirClock.h"
#include "kalvex_server/BatchPlanner.h"
#include "kalvex_server/BotHand.h"
#include "kalvex_server/MatchResult.h"
#include "kalvex_server/Outbox.h"
#include "kalvex_server/PlayerMatch.h"
#include "kalvex_server/TableSettings.h"
#include "servers/ServerClock.h"

namespace servers::kalvex {

// How long each stage of a table lasts, in seconds of game time.
struct TableTimes {
    static constexpr int kPublicWaitSeconds = 30;
    static constexpr int kPrivateWaitSeconds = 60;
    static constexpr int kStartCountDownSeconds = 3;
    static constexpr int kRejoinCountDownSeconds = 3;
    // A public two-player table that allows bots waits this long for a person first.
    static constexpr int kBotFillSeconds = 8;
};

enum class TablePhase { Waiting, CountDown, Playing, Finished };

// One match from the first seated player to the result. It throws the same
// batches to every player still in the game, believes only cuts and misses of
// items it threw, counts as missed an item that flew longer than any throw can
// (on the player's air clock, which stands still while they are away or
// counting down to resume), and runs on its own timers: a player who drops
// out finds the match moved on when they come back.
//
// A bot holds a seat like a player: it gets the same batches and its hand
// (BotHand) reports cuts and misses through the same path as a client's, on
// the table's timers; nothing is sent to it.
class Table {
public:
    // Called once, when the table has said its last word (result, no
    // opponent, everyone gone). The owner may drop the table later, not
    // inside the call.
    using ClosedHandler = std::function<void(Table&)>;

    Table(std::string id, TableSettings settings, std::uint32_t seed, ServerClock& clock, Outbox& outbox,
          ClosedHandler onClosed);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Id() const { return id_; }
    const TableSettings& Settings() const { return settings_; }
    TablePhase Phase() const { return phase_; }
    bool HasFreeSeat() const;
    // The match was decided and its result sent.
    bool HasResult() const { return hasResult_; }
    bool HasUser(const std::string& userId) const;
    // The user's side of the match, or nullptr when they hold no seat.
    const PlayerMatch* Player(const std::string& userId) const;

    // Seats a player of a table with a free seat and tells the table.
    void Seat(const PlayerProfile& player);
    // A seated user is back on a new connection: sends them the table state.
    void Rejoin(const std::string& userId);
    void Disconnected(const std::string& userId);

    void Cut(const std::string& userId, std::span<const int> numbers);
    void Miss(const std::string& userId, std::span<const int> numbers);
    void Leave(const std::string& userId);

private:
    struct SeatInfo {
        PlayerProfile profile;
        bool connected = true;
        bool left = false;
        AirClock air;  // how long the player's thrown items have flown
        bool bot = false;
    };

    void SeatPlayer(const PlayerProfile& player, bool bot);
    void SeatBot();
    // Schedules the bot's reports on this batch.
    void PlayBot(int seat, const Batch& batch);
    void BotReports(int seat, const BotReport& report);

    int SeatOf(const std::string& userId) const;
    void SendTo(int seat, const std::string& text);
    void SendToAll(const std::string& text);
    void SendToOthers(int seat, const std::string& text);
    void Log(const std::string& line) const;

    void StartCountDown();
    void StartPlay();
    void ThrowBatch();
    void WaitTimedOut();
    // Counts as missed what has flown too long for the seat; true when that ended the player's game.
    bool ExpireInAir(int seat);
    void OwnGameOver(int seat);
    void CheckResult(bool timeUp);
    void Finish(const MatchResult& result);
    void Close();
    void CancelTimers();

    double PlaySeconds() const;
    int SecondsLeft(ServerClock::Duration deadline) const;
    std::string StateNameFor(int seat) const;

    std::string id_;
    TableSettings settings_;
    BatchPlanner planner_;
    BotHand botHand_;
    ServerClock& clock_;
    Outbox& outbox_;
    ClosedHandler onClosed_;

    // Parallel by seat index.
    std::vector<SeatInfo> seats_;
    std::vector<PlayerMatch> plays_;

    TablePhase phase_ = TablePhase::Waiting;
    bool hasResult_ = false;
    ServerClock::Duration stageDeadline_{};  // end of the wait, the count-down or the match
    ServerClock::Duration playStart_{};
    ServerClock::TimerId stageTimer_ = ServerClock::kNoTimer;
    ServerClock::TimerId batchTimer_ = ServerClock::kNoTimer;
    ServerClock::TimerId botFillTimer_ = ServerClock::kNoTimer;
    std::vector<ServerClock::TimerId> botTimers_;
};

}  // namespace servers::kalvex
