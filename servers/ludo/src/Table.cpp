/*
 * Runs one table from the first seated player to its closing. Seat fills places and Announce tells
 * the players, starting the lobby wait and, once the table is full, the countdown; StartMatch then
 * opens the first turn. CheckForEnd is asked after events that may end the match and leads to
 * Finish, which settles the winners and sends the result, or straight to Close when no human is
 * left. The state_ field decides which calls still have an effect, and delayed steps run as clock
 * timers that point back at this object.
 */
#include "ludo_server/Table.h"

#include <algorithm>

#include "ludo_server/LudoMessages.h"
#include "ludo_server/MatchResult.h"
#include "ludo_server/NumberList.h"
#include "servers/ServerLog.h"

namespace ludo_server {
namespace {

using Event = TableOutbox::Event;

// Two players sit opposite each other; three and four go round.
std::vector<int> SeatOrderFor(int maxPlayers) {
    // The numbers are board seats, not a count, so a table for two leaves seats 1 and 3 empty for
    // the whole match.
    switch (maxPlayers) {
        case 2:
            return {0, 2};
        case 3:
            return {0, 1, 2};
        default:
            return {0, 1, 2, 3};
    }
}

constexpr const char* kBotNames[] = {"Amara", "Kofi", "Lina", "Moussa", "Nadia", "Yao", "Zeyna", "Idriss"};

}  // namespace

Table::Table(std::string id, TableSettings settings, TableTimings timings, TableDeps deps)
    : id_(std::move(id)),
      settings_(std::move(settings)),
      timings_(timings),
      deps_(std::move(deps)),
      random_(deps_.seed),
      state_(settings_.isPrivate ? TableState::PrivateWaitForPlayers : TableState::WaitingForPlayers),
      seatOrder_(SeatOrderFor(settings_.maxPlayers)),
      board_(settings_.variant),
      hostUserId_(settings_.hostUserId) {
    // One list is dealt for the whole table, so all players get the same numbers in the same
    // order. The other variants leave it empty.
    if (settings_.variant == LudoVariant::Number) {
        numbers_ = NumberList::Deal(random_);
    }
}

// Timer callbacks hold a raw pointer to this table, so those still pending must be cancelled
// before it goes away.
Table::~Table() {
    for (auto timer : {lobbyTimer_, countdownTimer_, matchClockTimer_, turnTimer_, actionTimer_, closeTimer_}) {
        deps_.clock.Cancel(timer);
    }
}

// Open means still waiting and with a free seat. Once the countdown has begun nobody can sit down,
// even if a player leaves.
bool Table::IsOpen() const {
    if (state_ != TableState::WaitingForPlayers && state_ != TableState::PrivateWaitForPlayers) {
        return false;
    }
    return std::any_of(seatOrder_.begin(), seatOrder_.end(), [this](int seat) { return !seats_[seat]; });
}

// Players marked as left are skipped, so after leaving a running match a user counts as not seated
// in every check built on this.
std::optional<int> Table::SeatOf(std::string_view userId) const {
    for (int seat : seatOrder_) {
        if (seats_[seat] && !seats_[seat]->left && seats_[seat]->profile.userId == userId) {
            return seat;
        }
    }
    return std::nullopt;
}

// Includes people who have since left. Bots are absent because FillWithBots places them without
// going through Seat.
std::vector<std::string> Table::HumanUserIds() const { return everSeated_; }

// Gives the first free seat in seat order, or nullopt when the table is not open or the user
// already sits here. It sends nothing; Announce does that afterwards.
std::optional<int> Table::Seat(const PlayerProfile& player) {
    if (!IsOpen() || SeatOf(player.userId)) {
        return std::nullopt;
    }
    // IsOpen has just found a free seat, so the search cannot fail.
    const int seat = *std::find_if(seatOrder_.begin(), seatOrder_.end(), [this](int s) { return !seats_[s]; });
    SeatedPlayer seated;
    seated.profile = player;
    seated.movesLeft = settings_.variant == LudoVariant::Number ? NumberList::kLength : 0;
    seats_[seat] = std::move(seated);
    // Someone who sits down, leaves before the start and sits down again is listed once.
    if (std::find(everSeated_.begin(), everSeated_.end(), player.userId) == everSeated_.end()) {
        everSeated_.push_back(player.userId);
    }
    // With no host named in the settings, the first to sit at a private table becomes its host.
    if (settings_.isPrivate && hostUserId_.empty()) {
        hostUserId_ = player.userId;
    }
    Log(Who(seat) + " sat down");
    return seat;
}

void Table::Announce() {
    SendJoinTable();
    // The lobby wait runs from the first announcement and is not extended by later arrivals. It
    // must be started before the countdown below, which cancels it; the other way round it would
    // fire during the countdown.
    if (!announcedOnce_) {
        announcedOnce_ = true;
        StartLobbyTimer();
    }
    if (!IsOpen() && (state_ == TableState::WaitingForPlayers || state_ == TableState::PrivateWaitForPlayers)) {
        StartCountdown();
    }
}

void Table::StartLobbyTimer() {
    // Private is tested first, so a private table is never filled with bots, whatever useBots
    // says.
    if (settings_.isPrivate) {
        lobbyTimer_ = After(timings_.privateTableWait, &Table::CancelForLackOfPlayers);
    } else if (settings_.useBots) {
        lobbyTimer_ = After(timings_.botFillWait, &Table::FillWithBots);
    } else {
        lobbyTimer_ = After(timings_.publicTableWait, &Table::CancelForLackOfPlayers);
    }
}

void Table::FillWithBots() {
    // Starts at a random name and walks on round the list, so bots at one table never share a
    // name. Starting at 6 gives Zeyna, Idriss, then Amara.
    int name = static_cast<int>(random_() % std::size(kBotNames));
    for (int seat : seatOrder_) {
        if (seats_[seat]) {
            continue;
        }
        SeatedPlayer bot;
        // Table id plus seat makes the bot's id unique within the table, such as "T1-bot-2" for
        // seat 2 of table T1.
        bot.profile = {id_ + "-bot-" + std::to_string(seat), kBotNames[name++ % std::size(kBotNames)], ""};
        bot.isBot = true;
        bot.movesLeft = settings_.variant == LudoVariant::Number ? NumberList::kLength : 0;
        seats_[seat] = std::move(bot);
        Log(Who(seat) + " (bot) sat down");
        // Sent after each bot, so players see the seats fill one by one.
        SendJoinTable();
    }
    StartCountdown();
}

void Table::CancelForLackOfPlayers() {
    state_ = TableState::Cancelled;
    Log("cancelled: not enough players joined");
    const auto popup = LudoMessages::ShowPopup(
        "commonPopup", "Table cancelled", "Table annulée", "Not enough players joined this table. Please try again.",
        "Pas assez de joueurs ont rejoint cette table. Veuillez réessayer.", {{"OK", "OK", "red", "OkBtn"}}, false);
    deps_.outbox.ToTable(id_, Event::SHOW_POPUP, popup);
    Close();
}

void Table::StartCountdown() {
    // Without this the lobby timer could still cancel a table that is already full, or fill it a
    // second time.
    deps_.clock.Cancel(lobbyTimer_);
    state_ = TableState::GameTimerStarted;
    // Kept so that a player who signs up again or rejoins can be told the time remaining.
    countdownEnds_ = deps_.clock.Now() + std::chrono::seconds(timings_.startCountdownSeconds);
    Log("full; the match starts in " + std::to_string(timings_.startCountdownSeconds) + " s");
    deps_.outbox.ToTable(id_, Event::GAME_TIMER_START, LudoMessages::GameTimerStart(timings_.startCountdownSeconds));
    countdownTimer_ = After(std::chrono::seconds(timings_.startCountdownSeconds), &Table::StartMatch);
}

void Table::StartMatch() {
    state_ = TableState::Playing;
    Log(std::string("match started, ") + std::string(VariantName(settings_.variant)));
    // Only DICE is played against a match clock; when it runs out, Finish settles the match on the
    // scores as they stand.
    if (settings_.variant == LudoVariant::Dice) {
        matchClockEnds_ = deps_.clock.Now() + std::chrono::seconds(timings_.matchClockSeconds);
        deps_.outbox.ToTable(id_, Event::MAIN_GAME_TIMER_START,
                             LudoMessages::MainGameTimerStart(timings_.matchClockSeconds));
        matchClockTimer_ = After(std::chrono::seconds(timings_.matchClockSeconds), &Table::Finish);
    }
    // Players may have left during the countdown. Passing this check also means at least two seats
    // remain, so front() below has an element.
    if (CheckForEnd()) {
        return;
    }
    StartTurn(SeatsInMatch().front(), false);
}

void Table::SendJoinTable() {
    std::vector<LudoClassic::PlayerInfoData> playerInfo;
    for (int seat : seatOrder_) {
        if (seats_[seat] && !seats_[seat]->left) {
            const auto& p = seats_[seat]->profile;
            playerInfo.push_back({seat, p.userId, p.username, p.avatar});
        }
    }
    // Each player gets the list with their own seat in it.
    for (int seat : seatOrder_) {
        // Bots appear in the list but get no message of their own.
        if (seats_[seat] && !seats_[seat]->left && !seats_[seat]->isBot) {
            const auto& userId = seats_[seat]->profile.userId;
            deps_.outbox.ToUser(userId, Event::JOIN_TABLE,
                                LudoMessages::JoinTable(id_, playerInfo, seat, timings_.turnSeconds,
                                                        timings_.extraSeconds, numbers_, settings_.maxPlayers, userId));
        }
    }
}

// What leaving does depends on the state. After the end it changes nothing, before the start it
// frees the seat for someone else, and from the countdown on the player is marked as left and the
// seat stays taken.
base::Result<int> Table::Leave(std::string_view userId) {
    const auto seat = SeatOf(userId);
    if (!seat) {
        return base::Error("not seated at this table");
    }
    if (state_ == TableState::WinnerDeclared || state_ == TableState::Cancelled) {
        return *seat;
    }
    if (state_ == TableState::WaitingForPlayers || state_ == TableState::PrivateWaitForPlayers) {
        // Logged before the reset, because Who reads the user id from the seat.
        Log(Who(*seat) + " left before the start");
        deps_.outbox.ToTable(id_, Event::LEAVE_TABLE, LudoMessages::LeaveTable(*seat, true));
        seats_[*seat].reset();
        // Bots alone don't keep a table waiting.
        if (HumansInMatch() == 0) {
            state_ = TableState::Cancelled;
            Close();
        } else {
            SendJoinTable();
        }
        return *seat;
    }
    // Read before the removal, as CheckForEnd below may change the turn.
    const bool wasTurn = *seat == turn_.seat;
    RemoveFromMatch(*seat, true);
    // Play moves on only if the match continues and the leaver held the turn. The Playing test
    // keeps a departure during the countdown from starting a turn early.
    if (!CheckForEnd() && wasTurn && state_ == TableState::Playing) {
        CancelTurnTimers();
        NextTurn();
    }
    return *seat;
}

void Table::RemoveFromMatch(int seat, bool selfLeave) {
    // The seat's entry is kept, since the final result still lists those who left.
    seats_[seat]->left = true;
    Log(Who(seat) +
        (selfLeave ? " left the match" : " is out after " + std::to_string(kMaxMissedTurns) + " missed turns"));
    deps_.outbox.ToTable(id_, Event::LEAVE_TABLE, LudoMessages::LeaveTable(seat, selfLeave));
}

// Ends the match if it is over and returns true, in which case the caller must not start another
// turn. In order: no humans left closes the table without any result; then one remaining seat, a
// CLASSIC player with all tokens home, or everyone done leads to Finish.
bool Table::CheckForEnd() {
    if (state_ != TableState::Playing && state_ != TableState::GameTimerStarted) {
        return false;
    }
    if (HumansInMatch() == 0) {
        Log("every player left; closing");
        CancelTurnTimers();
        deps_.clock.Cancel(countdownTimer_);
        deps_.clock.Cancel(matchClockTimer_);
        state_ = TableState::WinnerDeclared;
        Close();
        return true;
    }
    const auto inMatch = SeatsInMatch();
    const bool classicWon = settings_.variant == LudoVariant::Classic &&
                            std::any_of(inMatch.begin(), inMatch.end(), [this](int s) { return board_.AllHome(s); });
    const bool allDone = std::all_of(inMatch.begin(), inMatch.end(), [this](int s) { return IsDone(s); });
    if (inMatch.size() <= 1 || classicWon || allDone) {
        Finish();
        return true;
    }
    return false;
}

// A done seat gets no more turns. In NUMBER that also happens when its numbers run out, even with
// tokens still on the board.
bool Table::IsDone(int seat) const {
    if (board_.AllHome(seat)) {
        return true;
    }
    return settings_.variant == LudoVariant::Number && seats_[seat]->movesLeft <= 0;
}

void Table::Finish() {
    // Several paths can reach the end, such as the match clock and the last move; only the first
    // one counts.
    if (state_ == TableState::WinnerDeclared) {
        return;
    }
    // Must come before the tie-break show below, which reuses actionTimer_ and would otherwise be
    // cancelled with it.
    CancelTurnTimers();
    deps_.clock.Cancel(countdownTimer_);
    deps_.clock.Cancel(matchClockTimer_);
    state_ = TableState::WinnerDeclared;
    turn_.phase = Phase::None;

    const auto inMatch = SeatsInMatch();
    winners_.clear();
    tie_ = false;
    std::optional<TieBreak> tieBreak;
    // The last one remaining wins whatever the score, which is how a match ends when the others
    // leave.
    if (inMatch.size() == 1) {
        winners_ = inMatch;
    } else if (settings_.variant == LudoVariant::Classic) {
        std::copy_if(inMatch.begin(), inMatch.end(), std::back_inserter(winners_),
                     [this](int s) { return board_.AllHome(s); });
    } else {
        std::vector<Standing> standings;
        for (int seat : inMatch) {
            standings.push_back({seat, scores_.Score(seat), board_.FurthestPosition(seat), board_.FurthestToken(seat)});
        }
        auto outcome = MatchResult::Decide(standings);
        winners_ = outcome.winners;
        tie_ = outcome.tie;
        tieBreak = std::move(outcome.tieBreak);
    }

    if (tieBreak) {
        // Added before the result goes out, so the winner's row shows a higher score than the
        // players they were level with.
        scores_.Add(tieBreak->winnerSeat, ScoreBook::kTieBreakBonus);
        std::vector<LudoClassic::UserDatum> tied;
        for (const auto& s : tieBreak->tied) {
            tied.push_back({s.seat, s.furthestPosition, s.furthestToken});
        }
        Log("tie broken by the furthest token: " + Who(tieBreak->winnerSeat) + " wins");
        deps_.outbox.ToTable(id_, Event::TIE_BREAKER, LudoMessages::TieBreaker(tieBreak->winnerSeat, tied));
        actionTimer_ = deps_.clock.After(timings_.tieBreakShow, [this] { SendResult(winners_, tie_); });
    } else {
        SendResult(winners_, tie_);
    }
    // Counted from now, not from the delayed result, so finishedTableKept has to be longer than
    // tieBreakShow for the result of a tie break to be sent in time.
    closeTimer_ = After(timings_.finishedTableKept, &Table::Close);
}

// Sends one row per seated player: winners first, then those still in the match, then those who
// left, the last two groups by falling score. Equal scores keep seat order because the sort is
// stable.
void Table::SendResult(const std::vector<int>& winners, bool tie) {
    const auto isWinner = [&](int seat) { return std::find(winners.begin(), winners.end(), seat) != winners.end(); };
    std::vector<int> order = winners;
    std::vector<int> rest;
    for (int seat : seatOrder_) {
        if (seats_[seat] && !isWinner(seat)) {
            rest.push_back(seat);
        }
    }
    std::stable_sort(rest.begin(), rest.end(), [this](int a, int b) {
        if (seats_[a]->left != seats_[b]->left)
            return !seats_[a]->left;
        return scores_.Score(a) > scores_.Score(b);
    });
    order.insert(order.end(), rest.begin(), rest.end());

    std::vector<LudoClassic::Player> rows;
    // The prize is split evenly: 100 between two tied winners gives 50 each. The empty case avoids
    // a division by zero.
    const double share = winners.empty() ? 0.0 : settings_.winningAmount / static_cast<double>(winners.size());
    std::string summary;
    for (int seat : order) {
        const auto& p = *seats_[seat];
        const bool won = isWinner(seat);
        rows.push_back({p.profile.userId, p.profile.username, seat, !p.left, p.profile.avatar, scores_.Score(seat),
                        won ? share : 0.0, won ? (tie ? "tie" : "win") : "lost"});
        summary.append(" ").append(Who(seat)).append("=").append(rows.back().winType);
        summary.append("/").append(std::to_string(rows.back().score));
    }
    Log("result:" + summary);
    deps_.outbox.ToTable(id_, Event::BATTLE_FINISH, LudoMessages::BattleFinish(rows));
}

void Table::Close() {
    // Replaces a pending close, so calling this again leaves a single close timer.
    deps_.clock.Cancel(closeTimer_);
    // The owner destroys the table from this timer, never from inside a table call.
    closeTimer_ = deps_.clock.After(GameDuration(0), [this] {
        Log("closed");
        // Copied to locals because the callback may destroy this table, and with it the function
        // object being called and the id passed to it.
        const auto onClosed = deps_.onClosed;
        const auto id = id_;
        if (onClosed) {
            onClosed(id);
        }
    });
}

std::vector<int> Table::SeatsInMatch() const {
    std::vector<int> seats;
    for (int seat : seatOrder_) {
        if (seats_[seat] && !seats_[seat]->left) {
            seats.push_back(seat);
        }
    }
    return seats;
}

int Table::HumansInMatch() const {
    return static_cast<int>(
        std::count_if(seats_.begin(), seats_.end(), [](const auto& s) { return s && !s->left && !s->isBot; }));
}

// Accepts any number, falling back to the bare seat when it is out of range or empty, so log lines
// can be built without checking first.
std::string Table::Who(int seat) const {
    if (seat < 0 || seat >= BoardGeometry::kSeats || !seats_[seat]) {
        return "seat " + std::to_string(seat);
    }
    return "seat " + std::to_string(seat) + " (" + seats_[seat]->profile.userId + ")";
}

void Table::Log(const std::string& message) const {
    servers::ServerLog::Write("ludo", "table " + id_ + ": " + message);
}

}  // namespace ludo_server
