/*
 * Runs one match from the first seat taken to its end, driven by player calls and clock timers.
 * The phase goes from Waiting through CountDown and Playing to Finished, or ends early when the
 * wait runs out or players leave. seats_ and plays_ are parallel vectors that share the seat
 * index. A cut or miss first lets overdue items expire, then goes to the player's PlayerMatch, and
 * CheckResult asks DecideResult whether the match is settled. Each ending passes through Close,
 * which stops the timers and hands the table to the closing handler.
 */
#include "kalvex_server/Table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>

#include "Events/EventsName.h"
#include "Events/FruitKinds.h"
#include "Events/GameState.h"
#include "kalvex_server/MatchPace.h"
#include "kalvex_server/Scoring.h"
#include "kalvex_server/TableMessages.h"
#include "servers/PeerText.h"
#include "servers/ServerLog.h"

namespace servers::kalvex {

namespace {

// Converts to whole milliseconds by rounding, because a cast alone would cut 1.005 s, stored as
// slightly less, down to 1004 ms instead of 1005.
ServerClock::Duration Seconds(double seconds) {
    return ServerClock::Duration(static_cast<ServerClock::Duration::rep>(std::llround(seconds * 1000.0)));
}

std::string NumberList(std::span<const int> numbers) {
    std::ostringstream text;
    text << '[';
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text << (i ? "," : "") << numbers[i];
    }
    text << ']';
    // A report may list thousands of numbers: the log line keeps the first few.
    return PeerText(text.str());
}

// The text goes both to the log and to the player's game-over message; a game still running gives
// an empty text.
const char* EndMessage(PlayerEnd end) {
    switch (end) {
        case PlayerEnd::LivesSpent:
            return "No lives left";
        case PlayerEnd::BombStruck:
            return "Bomb struck";
        case PlayerEnd::Left:
            return "Left the table";
        case PlayerEnd::Playing:
            break;
    }
    return "";
}

// Spent lives and a struck bomb look the same to other players. Someone who leaves after their
// game ended shows as LEFT, because PlayerMatch::Leave replaces the earlier ending.
const char* StatusOf(const PlayerMatch& play) {
    switch (play.End()) {
        case PlayerEnd::Playing:
            return "PLAYING";
        case PlayerEnd::Left:
            return "LEFT";
        case PlayerEnd::LivesSpent:
        case PlayerEnd::BombStruck:
            break;
    }
    return "GAME_OVER";
}

}  // namespace

Table::Table(std::string id, TableSettings settings, std::uint32_t seed, ServerClock& clock, Outbox& outbox,
             ClosedHandler onClosed)
    : id_(std::move(id)),
      settings_(std::move(settings)),
      planner_(seed),
      botHand_(static_cast<std::uint64_t>(seed) * 2 + 1),
      clock_(clock),
      outbox_(outbox),
      onClosed_(std::move(onClosed)) {
    seats_.reserve(static_cast<std::size_t>(settings_.seats));
    plays_.reserve(static_cast<std::size_t>(settings_.seats));
}

// Pending timer callbacks hold this pointer, so none may outlive the table.
Table::~Table() { CancelTimers(); }

// Seats open up only while waiting: once the count-down starts, a player who leaves is not
// replaced.
bool Table::HasFreeSeat() const {
    return phase_ == TablePhase::Waiting && static_cast<int>(seats_.size()) < settings_.seats;
}

bool Table::HasUser(const std::string& userId) const { return SeatOf(userId) >= 0; }

// Returns null for an unknown user. The pointer refers into plays_, so do not keep it: a departure
// during the wait erases an entry and shifts the later ones.
const PlayerMatch* Table::Player(const std::string& userId) const {
    const int seat = SeatOf(userId);
    return seat < 0 ? nullptr : &plays_[static_cast<std::size_t>(seat)];
}

// Returns -1 for an unknown user. Players who left after the wait are still found, since their
// seat is kept for the result.
int Table::SeatOf(const std::string& userId) const {
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        if (seats_[i].profile.userId == userId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Bots and players who left are skipped here, so callers can address any seat without checking. A
// lost connection is not checked: the text still goes to the outbox.
void Table::SendTo(int seat, const std::string& text) {
    const SeatInfo& info = seats_[static_cast<std::size_t>(seat)];
    if (!info.left && !info.bot) {
        outbox_.Send(info.profile.userId, text);
    }
}

void Table::SendToAll(const std::string& text) {
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        SendTo(static_cast<int>(i), text);
    }
}

void Table::SendToOthers(int seat, const std::string& text) {
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        if (static_cast<int>(i) != seat) {
            SendTo(static_cast<int>(i), text);
        }
    }
}

void Table::Log(const std::string& line) const { ServerLog::Write("kalvex", "table " + id_ + ": " + line); }

void Table::Seat(const PlayerProfile& player) { SeatPlayer(player, false); }

// Seats a person or a bot, tells the whole table, and then starts either the count-down or, for
// the first player, the wait.
void Table::SeatPlayer(const PlayerProfile& player, bool bot) {
    if (!HasFreeSeat() || HasUser(player.userId)) {
        Log("refused to seat " + player.userId + ": no free seat for them");
        return;
    }
    // Both vectors must grow together, because a seat index is used for either one.
    seats_.push_back({player, true, false, {}, bot});
    plays_.emplace_back();
    Log(std::string(bot ? "the bot " : "") + player.userId + " took seat " + std::to_string(seats_.size() - 1));

    std::vector<PlayerLine> lines;
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        lines.push_back({static_cast<int>(i), seats_[i].profile, 0, "PLAYING"});
    }
    // Everyone gets the full list again, so earlier players learn of the newcomer. The message is
    // built per seat because the host flag depends on who receives it.
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        SendTo(static_cast<int>(i), TableMessages::JoinTable(id_, lines, settings_, seats_[i].profile.isHost, false));
    }

    // This comes before the wait is set up, so a one-seat table goes straight to its count-down.
    if (static_cast<int>(seats_.size()) == settings_.seats) {
        StartCountDown();
        return;
    }
    // Only the first arrival starts the wait; later ones on a larger table do not extend it.
    if (seats_.size() == 1) {
        const int wait = settings_.isPrivate ? TableTimes::kPrivateWaitSeconds : TableTimes::kPublicWaitSeconds;
        stageDeadline_ = clock_.Now() + Seconds(wait);
        stageTimer_ = clock_.After(Seconds(wait), [this] { WaitTimedOut(); });
        SendTo(0, TableMessages::WaitingTimer(wait, settings_.isPrivate));
        // A bot stands in only at public two-seat tables whose settings allow it.
        if (settings_.useBots && settings_.seats == 2 && !settings_.isPrivate) {
            botFillTimer_ = clock_.After(Seconds(TableTimes::kBotFillSeconds), [this] {
                // The timer has fired, so its id is forgotten before SeatBot goes on to start the
                // count-down.
                botFillTimer_ = ServerClock::kNoTimer;
                SeatBot();
            });
        }
    }
}

// The seat may have been taken before the timer fired, and an empty table needs no opponent, so
// both are checked again.
void Table::SeatBot() {
    if (!HasFreeSeat() || seats_.empty()) {
        return;
    }
    // Short names: the client shortens longer ones.
    static constexpr std::array<const char*, 6> kBotNames = {"Aiko", "Kenji", "Mira", "Ravi", "Lena", "Tomas"};
    // The name follows from the table id, so the choice needs no random state.
    const std::string name = kBotNames[std::hash<std::string>{}(id_) % kBotNames.size()];
    SeatPlayer({"bot-" + id_, name, "", false}, true);
}

// Plans the bot's reaction to one batch as delayed reports. The timer ids are kept so that
// CancelTimers can stop reports still pending when the match ends.
void Table::PlayBot(int seat, const Batch& batch) {
    for (BotReport& report : botHand_.Play(batch, Kalvex::kBombNumber)) {
        botTimers_.push_back(clock_.After(Seconds(report.afterSeconds),
                                          [this, seat, report = std::move(report)] { BotReports(seat, report); }));
    }
}

// Bot reports go through the same Cut and Miss as a person's, so the same checks, scoring and
// messages apply. A report planned before the bot's game ended is dropped quietly.
void Table::BotReports(int seat, const BotReport& report) {
    if (phase_ != TablePhase::Playing || !plays_[static_cast<std::size_t>(seat)].IsPlaying()) {
        return;
    }
    // The reference stays valid through the call because seats are erased only during the wait.
    const std::string& botId = seats_[static_cast<std::size_t>(seat)].profile.userId;
    if (report.kind == BotReport::Kind::Cut) {
        Cut(botId, report.numbers);
    } else {
        Miss(botId, report.numbers);
    }
}

// Reached only if the table did not fill in time, since StartCountDown cancels this timer. Players
// are told before Close hands the table over.
void Table::WaitTimedOut() {
    stageTimer_ = ServerClock::kNoTimer;
    Log("no opponent came in time");
    SendToAll(TableMessages::MatchNotFound(settings_.isPrivate));
    phase_ = TablePhase::Finished;
    Close();
}

void Table::StartCountDown() {
    // The wait timer must go first: stageTimer_ is reused below, and a forgotten wait would close
    // a table that has already filled.
    clock_.Cancel(stageTimer_);
    phase_ = TablePhase::CountDown;
    Log("count-down of " + std::to_string(TableTimes::kStartCountDownSeconds) + " s");
    SendToAll(TableMessages::CountDown(id_, TableTimes::kStartCountDownSeconds));
    SendToAll(TableMessages::DefaultFruits());
    stageDeadline_ = clock_.Now() + Seconds(TableTimes::kStartCountDownSeconds);
    stageTimer_ = clock_.After(Seconds(TableTimes::kStartCountDownSeconds), [this] { StartPlay(); });
}

// Starts the match clock, the seats' air clocks and the first batch. playStart_ is the zero point
// for the pace of the match.
void Table::StartPlay() {
    phase_ = TablePhase::Playing;
    playStart_ = clock_.Now();
    stageDeadline_ = playStart_ + Seconds(MatchPace::kMatchSeconds);
    stageTimer_ = clock_.After(Seconds(MatchPace::kMatchSeconds), [this] {
        stageTimer_ = ServerClock::kNoTimer;
        Log("time is up");
        // With timeUp set, DecideResult gives a result for one or two players even if both are
        // still playing.
        CheckResult(true);
    });
    // Someone disconnected at this moment gets no running air clock yet; Rejoin starts it when
    // they return.
    for (SeatInfo& seat : seats_) {
        if (seat.connected && !seat.left) {
            seat.air.RunFrom(playStart_, playStart_);
        }
    }
    Log("play started");
    ThrowBatch();
}

// Throws one batch and schedules the next, so the chain goes on until the match ends. Overdue
// items are settled first, which can itself finish the match.
void Table::ThrowBatch() {
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        ExpireInAir(static_cast<int>(i));
    }
    if (phase_ != TablePhase::Playing) {
        return;  // the misses decided the match
    }
    // One reading serves both the batch and the interval after it, so both belong to the same
    // point of the ramp.
    const double now = PlaySeconds();
    const Batch batch = planner_.Next(now);
    const std::string text = TableMessages::Fruits(batch, settings_.seats == 1);
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        // Only what reaches a player can be cut or missed by them.
        if (seats_[i].connected && !seats_[i].left && plays_[i].IsPlaying()) {
            // Throw and Expire both read this seat's own air clock, so an item's age is measured
            // on one scale. The throw is recorded before the message goes out.
            plays_[i].Throw(batch, seats_[i].air.Read(clock_.Now()));
            SendTo(static_cast<int>(i), text);
            if (seats_[i].bot) {
                PlayBot(static_cast<int>(i), batch);
            }
        }
    }
    // Set last, after the phase check, so a match that ended above is not given another batch.
    batchTimer_ = clock_.After(Seconds(MatchPace::IntervalAt(now)), [this] { ThrowBatch(); });
}

// Applies a player's cut, answers with the new total and passes a gain on to the opponent. Reports
// outside play are logged and dropped without an answer.
void Table::Cut(const std::string& userId, std::span<const int> numbers) {
    const int seat = SeatOf(userId);
    if (seat < 0 || phase_ != TablePhase::Playing) {
        Log("dropped a cut " + NumberList(numbers) + " by " + userId + ": the table is not in play for them");
        return;
    }
    PlayerMatch& play = plays_[static_cast<std::size_t>(seat)];
    // Overdue fruits are charged before the report counts. If they cost the last life, the report
    // is void and the player has already been told.
    if (ExpireInAir(seat)) {
        return;
    }
    if (!play.IsPlaying()) {
        Log("dropped a cut " + NumberList(numbers) + " by " + userId + ": their game is over");
        return;
    }
    const CutOutcome outcome = play.Cut(numbers);
    if (!outcome.refusal.empty()) {
        Log("refused cut " + NumberList(outcome.refused) + " by " + userId + ": " + outcome.refusal);
    }
    // A bomb is answered with the game-over message alone. The match may still go on for the
    // opponent, which CheckResult decides.
    if (outcome.bombStruck) {
        Log(userId + " struck a bomb");
        OwnGameOver(seat);
        CheckResult(false);
        return;
    }
    if (outcome.cutCount > 0) {
        Log(userId + " cut " + std::to_string(outcome.cutCount) + " for " + std::to_string(outcome.points) +
            ", score " + std::to_string(play.Score()));
    }
    // Refused reports are answered too, with the score unchanged.
    SendTo(seat, TableMessages::RemoveFruits(play.Score(), ComboText(outcome.cutCount)));
    // Only a higher score can settle the match here, for example by passing an opponent whose game
    // is over, so refused cuts skip the check.
    if (outcome.points > 0) {
        SendToOthers(seat, TableMessages::OpponentScore(play.Score()));
        CheckResult(false);
    }
}

void Table::Miss(const std::string& userId, std::span<const int> numbers) {
    const int seat = SeatOf(userId);
    if (seat < 0 || phase_ != TablePhase::Playing) {
        Log("dropped a miss " + NumberList(numbers) + " by " + userId + ": the table is not in play for them");
        return;
    }
    PlayerMatch& play = plays_[static_cast<std::size_t>(seat)];
    if (ExpireInAir(seat)) {
        return;
    }
    if (!play.IsPlaying()) {
        Log("dropped a miss " + NumberList(numbers) + " by " + userId + ": their game is over");
        return;
    }
    const MissOutcome outcome = play.Miss(numbers);
    if (!outcome.counted) {
        Log("refused miss " + NumberList(numbers) + " by " + userId + ": " + outcome.refusal);
    } else {
        Log(userId + " missed, " + std::to_string(play.Lives()) + " lives left");
    }
    // The life count is sent even when the report was refused, which keeps the client's display in
    // step with the server.
    SendTo(seat, TableMessages::MissFruit(play.Lives()));
    if (!play.IsPlaying()) {
        OwnGameOver(seat);
        CheckResult(false);
    }
}

// Charges fruits that stayed up too long without a report. Returns true only if this ended the
// player's own game, which tells Cut and Miss to stop; losing a life and playing on returns false.
bool Table::ExpireInAir(int seat) {
    PlayerMatch& play = plays_[static_cast<std::size_t>(seat)];
    if (phase_ != TablePhase::Playing || !play.IsPlaying()) {
        return false;
    }
    const ExpiryOutcome outcome = play.Expire(seats_[static_cast<std::size_t>(seat)].air.Read(clock_.Now()));
    // Expired bombs alone cost no life, so they cause no message.
    if (outcome.missed == 0) {
        return false;
    }
    Log(seats_[static_cast<std::size_t>(seat)].profile.userId + ": " + std::to_string(outcome.missed) +
        " thrown fruit(s) flew longer than any throw can and count as missed, " + std::to_string(play.Lives()) +
        " lives left");
    SendTo(seat, TableMessages::MissFruit(play.Lives()));
    if (play.IsPlaying()) {
        return false;
    }
    // The player hears of their own ending before CheckResult may send the match result.
    OwnGameOver(seat);
    CheckResult(false);
    return true;
}

void Table::OwnGameOver(int seat) {
    const PlayerMatch& play = plays_[static_cast<std::size_t>(seat)];
    const SeatInfo& info = seats_[static_cast<std::size_t>(seat)];
    Log(info.profile.userId + "'s game is over (" + EndMessage(play.End()) + "), final score " +
        std::to_string(play.Score()));
    SendTo(seat, TableMessages::GameOver(info.profile, play.Score(), EndMessage(play.End())));
}

// The count-down counts too, because a player may leave before play starts: the one who stays then
// wins at once. Finished is excluded, so a result is sent once.
void Table::CheckResult(bool timeUp) {
    if (phase_ != TablePhase::Playing && phase_ != TablePhase::CountDown) {
        return;
    }
    if (const auto result = DecideResult(plays_, timeUp)) {
        Finish(*result);
    }
}

void Table::Finish(const MatchResult& result) {
    // Timers stop before anything is sent, so no batch or time-up callback can follow the result.
    CancelTimers();
    phase_ = TablePhase::Finished;
    hasResult_ = true;

    std::vector<ResultLine> lines;
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        // In a tie winnerSeat is -1, so no line is marked as the winner.
        const bool winner = static_cast<int>(i) == result.winnerSeat;
        ResultLine line{seats_[i].profile, plays_[i].Score(), winner, 0.0, ""};
        if (result.kind == ResultKind::Tie) {
            line.amount = settings_.entryFee;  // a tie hands the stakes back
            line.message = "Game Tie";
        } else {
            line.amount = winner ? settings_.winningAmount : 0.0;
            line.message = winner ? "You won" : "You lost";
        }
        lines.push_back(std::move(line));
    }
    const std::string winnerId =
        result.winnerSeat >= 0 ? seats_[static_cast<std::size_t>(result.winnerSeat)].profile.userId : "";
    const std::string_view kindName = result.kind == ResultKind::Winner         ? Kalvex::EventsName::WINNER
                                      : result.kind == ResultKind::SingleWinner ? Kalvex::EventsName::SINGLE_WINNER
                                                                                : Kalvex::EventsName::TIE_GAME;
    Log("result " + std::string(kindName) + (winnerId.empty() ? "" : ", winner " + winnerId));
    // Built once per seat because the tie message names its recipient. Bots and players who left
    // are skipped by SendTo.
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        SendTo(static_cast<int>(i), TableMessages::Result(result.kind, winnerId, lines, seats_[i].profile.userId));
    }
    Close();
}

// What leaving means depends on the phase: during the wait the seat is freed, later it is kept and
// the match is forfeited, and after the end only the flag is set.
void Table::Leave(const std::string& userId) {
    const int seat = SeatOf(userId);
    if (seat < 0) {
        return;
    }
    SeatInfo& info = seats_[static_cast<std::size_t>(seat)];
    const std::string answer = TableMessages::LeaveTable(userId, id_, seat);
    // A repeated request is answered directly through the outbox, since SendTo skips seats already
    // marked as left.
    if (info.left) {
        outbox_.Send(userId, answer);
        return;
    }
    Log(userId + " left");
    // Sent before the seat is marked or erased, so the leaver gets the answer as well.
    SendToAll(answer);
    if (phase_ == TablePhase::Finished) {
        info.left = true;
        return;
    }
    // Both vectors lose the same index, so they stay parallel and later players move down one
    // seat. The wait timer keeps running for those who remain.
    if (phase_ == TablePhase::Waiting) {
        seats_.erase(seats_.begin() + seat);
        plays_.erase(plays_.begin() + seat);
        if (seats_.empty()) {
            CancelTimers();
            phase_ = TablePhase::Finished;
            Close();
        }
        return;
    }
    info.left = true;
    plays_[static_cast<std::size_t>(seat)].Leave();
    if (settings_.seats == 1) {
        // A solo player who walks away gets no result: there is no one to tell.
        CancelTimers();
        phase_ = TablePhase::Finished;
        Close();
        return;
    }
    CheckResult(false);
}

// The seat and score stay, but no new batches are thrown to this player. Their air clock stops,
// and the connected check keeps a second notice from stopping it again.
void Table::Disconnected(const std::string& userId) {
    const int seat = SeatOf(userId);
    if (seat >= 0 && seats_[static_cast<std::size_t>(seat)].connected) {
        seats_[static_cast<std::size_t>(seat)].connected = false;
        seats_[static_cast<std::size_t>(seat)].air.Stop(clock_.Now());
        Log(userId + " lost their connection; the match goes on");
    }
}

// Reconnects a seated player and sends one snapshot from which the client can rebuild the table.
// Unknown users are ignored.
void Table::Rejoin(const std::string& userId) {
    const int seat = SeatOf(userId);
    if (seat < 0) {
        return;
    }
    SeatInfo& info = seats_[static_cast<std::size_t>(seat)];
    info.connected = true;
    // During the count-down the air clock is left alone, because StartPlay starts it for connected
    // seats.
    if (phase_ == TablePhase::Playing) {
        // The client keeps its thrown items frozen until the count-down ends.
        info.air.RunFrom(clock_.Now(), clock_.Now() + Seconds(TableTimes::kRejoinCountDownSeconds));
    }

    RejoinState state;
    state.tableId = id_;
    state.seatIndex = seat;
    state.life = plays_[static_cast<std::size_t>(seat)].Lives();
    state.state = StateNameFor(seat);
    // After an early finish stageDeadline_ may still lie ahead, so a finished table reports zero
    // instead of the leftover time.
    state.remainingTimer = phase_ == TablePhase::Finished ? 0 : SecondsLeft(stageDeadline_);
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        state.activePlayers += seats_[i].connected && !seats_[i].left ? 1 : 0;
        state.players.push_back({static_cast<int>(i), seats_[i].profile, plays_[i].Score(), StatusOf(plays_[i])});
    }
    // During the count-down the player joins the time still left; in play they get a fresh resume
    // delay, unless their own game is over.
    if (phase_ == TablePhase::CountDown) {
        state.rejoinCountDown = SecondsLeft(stageDeadline_);
    } else if (phase_ == TablePhase::Playing && plays_[static_cast<std::size_t>(seat)].IsPlaying()) {
        state.rejoinCountDown = TableTimes::kRejoinCountDownSeconds;
    }
    Log(userId + " rejoined into " + state.state);
    SendTo(seat, TableMessages::Rejoined(state));

    if (phase_ == TablePhase::Waiting) {
        SendTo(seat, TableMessages::WaitingTimer(state.remainingTimer, settings_.isPrivate));
    } else if (phase_ == TablePhase::CountDown || phase_ == TablePhase::Playing) {
        // The game may have been restarted and lost its kinds table.
        SendTo(seat, TableMessages::DefaultFruits());
    }
}

// The name depends on the seat as well as the phase: during play, two players can be in different
// states. A finished table keeps the initial WINNER, also after a tie.
std::string Table::StateNameFor(int seat) const {
    using Kalvex::GameState;
    GameState state = GameState::WINNER;
    switch (phase_) {
        case TablePhase::Waiting:
            state = GameState::WAITING_FOR_PLAYERS;
            break;
        case TablePhase::CountDown:
            state = GameState::ROUND_TIMER_STARTED;
            break;
        case TablePhase::Playing:
            // A player whose own game ended sees the scores until the result.
            state = plays_[static_cast<std::size_t>(seat)].IsPlaying() ? GameState::ROUND_STARTED
                                                                       : GameState::GAME_FINISHED;
            break;
        case TablePhase::Finished:
            break;
    }
    return std::string(Kalvex::GameStateName(state));
}

void Table::Close() {
    CancelTimers();
    if (onClosed_) {
        // The handler is moved out before the call, so a nested Close finds none and it runs at
        // most once. ThrowBatch still reads phase_ after a match ends within it, so the handler
        // must not destroy the table during the call.
        auto onClosed = std::move(onClosed_);
        onClosed_ = nullptr;
        onClosed(*this);
    }
}

// Ids are reset after cancelling, so this can be called again, as happens when Finish, Close and
// the destructor follow one another.
void Table::CancelTimers() {
    clock_.Cancel(stageTimer_);
    clock_.Cancel(batchTimer_);
    clock_.Cancel(botFillTimer_);
    for (const ServerClock::TimerId timer : botTimers_) {
        clock_.Cancel(timer);
    }
    botTimers_.clear();
    stageTimer_ = ServerClock::kNoTimer;
    batchTimer_ = ServerClock::kNoTimer;
    botFillTimer_ = ServerClock::kNoTimer;
}

double Table::PlaySeconds() const { return std::chrono::duration<double>(clock_.Now() - playStart_).count(); }

// Rounds up so a client does not see zero early: 2.1 s left gives 3, and a deadline already past
// gives 0.
int Table::SecondsLeft(ServerClock::Duration deadline) const {
    const double left = std::chrono::duration<double>(deadline - clock_.Now()).count();
    return std::max(0, static_cast<int>(std::ceil(left)));
}

}  // namespace servers::kalvex
