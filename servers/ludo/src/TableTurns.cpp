// Turns of a table: the turn start, rolls, moves, the turn timers, passes and bots.
#include <algorithm>

#include "base/UnixTime.h"
#include "ludo_server/BotPolicy.h"
#include "ludo_server/LudoMessages.h"
#include "ludo_server/LudoRules.h"
#include "ludo_server/NumberList.h"
#include "ludo_server/Table.h"

namespace ludo_server {
namespace {

using Event = TableOutbox::Event;

// The server never moves a token for the player, so no roll names one.
constexpr int kNoAutoMoveToken = -1;

constexpr int kDieFaces = 6;
constexpr int kSixesThatForfeit = 3;
// The walk back of a captured token is quicker than a move, box for box.
constexpr int kWalkBackSpeedup = 4;

}  // namespace

// Schedules a member function to run later on this table. The callback captures the raw this
// pointer, so its timer id must be kept in a field the destructor cancels.
servers::ServerClock::TimerId Table::After(GameDuration delay, void (Table::*step)()) {
    return deps_.clock.After(delay, [this, step] { (this->*step)(); });
}

int Table::RollDie() {
    // A die supplied from outside takes precedence over the table's own random source, which makes
    // fixed rolls possible.
    if (deps_.rollDie) {
        return deps_.rollDie();
    }
    return std::uniform_int_distribution<int>(1, kDieFaces)(random_);
}

// Opens a turn: fixes its value, tells the table, starts the time limit, and then either passes at
// once or lets a bot act. The seat must be occupied, which callers check first.
void Table::StartTurn(int seat, bool extra) {
    // A run of sixes lives only through extra turns; a regular turn starts it from zero.
    if (!extra) {
        sixesInRow_ = 0;
    }
    auto& player = *seats_[seat];
    // Clears everything left from the previous turn, such as the rolled, forfeited and extra-time
    // marks.
    turn_ = Turn{};
    turn_.seat = seat;
    turn_.extra = extra;
    // The die is drawn here, and DoRoll later only reveals it. In NUMBER the value depends just on
    // how many moves the player has left, so everyone meets the same number at the same point of
    // their own game.
    turn_.value = UsesDice(settings_.variant) ? RollDie() : NumberList::NumberFor(numbers_, player.movesLeft);
    turn_.phase = UsesDice(settings_.variant) ? Phase::AwaitRoll : Phase::AwaitMove;
    // The deadline is for reporting the remaining time; turnTimer_ below is what enforces it.
    turn_.deadline = deps_.clock.Now() + std::chrono::seconds(timings_.turnSeconds);

    std::vector<LudoClassic::TokenPosition> tokens;
    for (int s : SeatsInMatch()) {
        const auto& t = board_.Tokens(s);
        tokens.push_back({s, std::vector<int>(t.begin(), t.end())});
    }
    const bool isNumber = settings_.variant == LudoVariant::Number;
    LudoClassic::UserTimeStartData turnStart;
    turnStart.startTurnSeatIndex = seat;
    turnStart.diceValue = turn_.value;
    turnStart.isExtraTurn = extra;
    turnStart.movesLeft = isNumber ? player.movesLeft : 0;
    turnStart.tokenPosition = std::move(tokens);
    turnStart.userTurnCount = isNumber ? NumberList::kLength - player.movesLeft : 0;
    deps_.outbox.ToTable(id_, Event::USER_TURN_START, LudoMessages::UserTurnStart(std::move(turnStart)));
    // Started before the check below, because Pass cancels it; started afterwards it would run on
    // through the pass.
    turnTimer_ = After(std::chrono::seconds(timings_.turnSeconds), &Table::OnTurnTimeUp);

    // NUMBER players can see at once that their number fits no token. With dice the same test
    // waits until the roll is shown.
    if (settings_.variant == LudoVariant::Number && HasNothingToPlay(seat)) {
        Log(Who(seat) + " cannot move " + std::to_string(turn_.value) + "; the number is spent");
        Pass(timings_.spentNumber);
        return;
    }
    if (player.isBot) {
        ScheduleBot();
    }
}

// Walks round from the seat after the current one, skipping those who left or are done. The
// current seat comes last, so it plays again if nobody else can. With order {0, 2} and seat 2 in
// turn, start is 2 and the first candidate wraps to seat 0. If no seat qualifies, the match
// finishes.
void Table::NextTurn() {
    const auto& order = seatOrder_;
    const auto current = std::find(order.begin(), order.end(), turn_.seat);
    const std::size_t start = current == order.end() ? 0 : static_cast<std::size_t>(current - order.begin()) + 1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int seat = order[(start + i) % order.size()];
        if (seats_[seat] && !seats_[seat]->left && !IsDone(seat)) {
            StartTurn(seat, false);
            return;
        }
    }
    Finish();
}

// The gate for player requests: the match must run, the user must be seated, hold the turn, and be
// at the expected step. The phase test is what refuses a repeated roll or move, since the phase
// changes as soon as the first is accepted.
base::Result<void> Table::CheckTurnOf(std::string_view userId, Phase expected) const {
    if (state_ != TableState::Playing) {
        return base::Error("the match is not running");
    }
    const auto seat = SeatOf(userId);
    if (!seat) {
        return base::Error("not seated at this table");
    }
    if (*seat != turn_.seat) {
        return base::Error("not your turn");
    }
    if (turn_.phase == expected) {
        return base::Ok();
    }
    if (expected == Phase::AwaitRoll && turn_.phase == Phase::AwaitMove) {
        return base::Error("the dice was already rolled");
    }
    if (expected == Phase::AwaitMove && turn_.phase == Phase::AwaitRoll) {
        return base::Error("roll the dice first");
    }
    return base::Error("this turn is already played");
}

base::Result<void> Table::RollDice(std::string_view userId) {
    if (!UsesDice(settings_.variant)) {
        return base::Error("the NUMBER variant has no dice");
    }
    if (auto turn = CheckTurnOf(userId, Phase::AwaitRoll); !turn) {
        return turn;
    }
    DoRoll();
    return base::Ok();
}

// Reveals the value drawn by StartTurn and decides what follows: forfeit, pass, or waiting for a
// move. Bots come here directly, without the checks in RollDice.
void Table::DoRoll() {
    turn_.rolled = true;
    turn_.isSix = turn_.value == kDieFaces;
    // Counts the sixes before this one: the first six of a run reports 0, the second 1, the third
    // 2.
    turn_.sixCount = turn_.isSix ? sixesInRow_ : 0;
    // A run of sixes is consecutive rolls: any other value, such as a bonus
    // roll for a capture or a token home, ends it.
    sixesInRow_ = turn_.isSix ? sixesInRow_ + 1 : 0;
    Log(Who(turn_.seat) + " rolled " + std::to_string(turn_.value));
    deps_.outbox.ToTable(id_, Event::DICE_ANIMATION_STARTED,
                         LudoMessages::DiceAnimationStarted({.startTurnSeatIndex = turn_.seat,
                                                             .diceValue = turn_.value,
                                                             .autoMove = false,
                                                             .isExtraTurn = turn_.extra,
                                                             .autoMoveToken = kNoAutoMoveToken,
                                                             .isSix = turn_.isSix,
                                                             .sixCount = turn_.sixCount}));
    if (settings_.variant == LudoVariant::Classic && sixesInRow_ >= kSixesThatForfeit) {
        Log(Who(turn_.seat) + " rolled three sixes in a row and forfeits the turn");
        // Keeps OnPassed from granting the extra turn a six would normally earn.
        turn_.forfeited = true;
        sixesInRow_ = 0;
        Pass(timings_.diceRoll);
        return;
    }
    if (HasNothingToPlay(turn_.seat)) {
        Pass(timings_.diceRoll);
        return;
    }
    // The turn timer is not restarted, so rolling and moving share one time limit.
    turn_.phase = Phase::AwaitMove;
    if (seats_[turn_.seat]->isBot) {
        ScheduleBot();
    }
}

// The CanMove test must come before MakeMove, which relies on the move being possible.
base::Result<void> Table::MoveToken(std::string_view userId, int token) {
    if (auto turn = CheckTurnOf(userId, Phase::AwaitMove); !turn) {
        return turn;
    }
    if (token < 0 || token >= BoardGeometry::kTokensPerSeat) {
        return base::Error("no token " + std::to_string(token));
    }
    if (!LudoRules::CanMove(board_, settings_.variant, turn_.seat, token, turn_.value)) {
        return base::Error("token " + std::to_string(token) + " cannot move " + std::to_string(turn_.value));
    }
    MakeMove(token);
    return base::Ok();
}

// Carries out a move already known to be legal, reports it, and schedules what comes next for when
// the walk has been shown.
void Table::MakeMove(int token) {
    const int seat = turn_.seat;
    // The move is worked out on the unchanged board first; the same record then drives the board,
    // the scores and the message, so the three agree.
    const auto move = *LudoRules::Preview(board_, settings_.variant, SeatsInMatch(), seat, token, turn_.value);
    LudoRules::Apply(board_, move);
    const auto change = scores_.Apply(move);

    MoveFacts facts;
    facts.tokenMove = token;
    facts.movementValue = turn_.value;
    if (move.capture) {
        facts.captured = true;
        facts.capturedTokenIndex = move.capture->token;
        facts.capturedSeatIndex = move.capture->seat;
        facts.captureTokenDecScore = change.capturedLoss;
        facts.killedTokenHomePosition = move.capture->to;
    }
    if (change.homeBonus > 0) {
        facts.isExtraScore = true;
        facts.extraScorePlayerIndex = seat;
        facts.extraScore = change.homeBonus;
    }
    // Read after the move and its scoring, so these are the new totals, including a captured
    // player's loss.
    for (int s : SeatsInMatch()) {
        facts.scores.emplace_back(s, scores_.Score(s));
        facts.furthest.emplace_back(s, board_.FurthestToken(s));
    }
    Log(Who(seat) + " moved token " + std::to_string(token) + " from " + std::to_string(move.from) + " to " +
        std::to_string(move.to) +
        (move.capture ? ", capturing " + Who(move.capture->seat) + "'s token " + std::to_string(move.capture->token)
                      : std::string()));
    deps_.outbox.ToTable(id_, Event::MOVE_TOKEN, LudoMessages::MoveToken(facts));

    // Stops the time limit so the turn can't be counted as missed while the token walks. It also
    // clears actionTimer_, so it has to come before that timer is set below.
    CancelTurnTimers();
    turn_.phase = Phase::Moving;
    if (settings_.variant == LudoVariant::Number) {
        --seats_[seat]->movesLeft;
    }
    // Leaving the yard is shown as a single step, whatever the position numbers say.
    const int boxesWalked = move.from == BoardGeometry::kYard ? 1 : move.to - move.from;
    GameDuration walk = timings_.moveStep * boxesWalked + timings_.moveSettle;
    if (move.capture) {
        // Adds the captured token's way back at a quarter of the time per box. Walking 4 boxes and
        // capturing a token at position 20 waits 4 + 20 / 4 = 9 steps plus the settling time.
        walk += timings_.moveStep * std::max(move.capture->from, 1) / kWalkBackSpeedup;
    }
    // A six, a capture or a token home earns another roll in CLASSIC.
    const bool anotherTurn =
        settings_.variant == LudoVariant::Classic && (turn_.isSix || move.capture.has_value() || move.ReachedHome());
    actionTimer_ = deps_.clock.After(walk, [this, anotherTurn] { AfterMove(anotherTurn); });
}

// The end is checked first, since the move may have decided the match. A player whose last token
// just got home has nothing left to roll for, so an earned extra turn goes to the next player
// instead.
void Table::AfterMove(bool anotherTurn) {
    if (CheckForEnd()) {
        return;
    }
    const int seat = turn_.seat;
    if (anotherTurn && seats_[seat] && !seats_[seat]->left && !IsDone(seat)) {
        StartTurn(seat, true);
        return;
    }
    NextTurn();
}

// Ends the turn without a move after a short delay. The Passing phase refuses rolls and moves in
// the meantime, and the old timers must go before actionTimer_ is set anew.
void Table::Pass(GameDuration after) {
    CancelTurnTimers();
    turn_.phase = Phase::Passing;
    actionTimer_ = After(after, &Table::OnPassed);
}

void Table::OnPassed() {
    const int seat = turn_.seat;
    if (settings_.variant == LudoVariant::Number) {
        // Shown like a missed turn, without the missed-turn mark: the number is used up.
        --seats_[seat]->movesLeft;
        LudoClassic::TurnMissData shown;
        shown.playerSeatIndex = seat;
        shown.totalTurnMissCounter = seats_[seat]->missedTurns;
        deps_.outbox.ToTable(id_, Event::TURN_MISSED, LudoMessages::TurnMissed(std::move(shown)));
    }
    // In CLASSIC a six that fits no token still earns another roll, unless it was the third in a
    // row.
    AfterMove(settings_.variant == LudoVariant::Classic && turn_.isSix && !turn_.forfeited);
}

// The first time limit only leads into extra time. The phase is left as it was, so the player can
// still roll or move until MissTurn runs.
void Table::OnTurnTimeUp() {
    turn_.inExtraTime = true;
    turn_.deadline = deps_.clock.Now() + std::chrono::seconds(timings_.extraSeconds);
    Log(Who(turn_.seat) + " ran out of time; extra time starts");
    deps_.outbox.ToTable(id_, Event::USER_EXTRA_TIME_START,
                         LudoMessages::ExtraTimeStart({.startTurnSeatIndex = turn_.seat,
                                                       .diceValue = turn_.value,
                                                       .resumeTimeStamp = base::UnixMillisNow(),
                                                       .remainingTimer = timings_.extraSeconds}));
    turnTimer_ = After(std::chrono::seconds(timings_.extraSeconds), &Table::MissTurn);
}

// Gives up the turn when the extra time has run out too. Nothing in the turn flow resets
// missedTurns, so the misses that put a player out need not be consecutive.
void Table::MissTurn() {
    const int seat = turn_.seat;
    auto& player = *seats_[seat];
    CancelTurnTimers();
    turn_.phase = Phase::None;
    ++player.missedTurns;
    // A missed turn uses up its number, otherwise the player would fall behind the others in the
    // shared list.
    if (settings_.variant == LudoVariant::Number) {
        --player.movesLeft;
    }
    Log(Who(seat) + " missed a turn (" + std::to_string(player.missedTurns) + " so far)");
    LudoClassic::TurnMissData missed;
    missed.playerSeatIndex = seat;
    missed.totalTurnMissCounter = player.missedTurns;
    deps_.outbox.ToTable(id_, Event::TURN_MISSED, LudoMessages::TurnMissed(std::move(missed)));
    // Removal comes before CheckForEnd, so that a match left with one player ends here rather than
    // going on to another turn.
    if (player.missedTurns >= kMaxMissedTurns) {
        RemoveFromMatch(seat, false);
    }
    if (CheckForEnd()) {
        return;
    }
    NextTurn();
}

void Table::ScheduleBot() {
    // Clamped to 0 because the distribution needs its lower bound not above the upper; with the
    // maximum below the minimum the bot simply thinks for botThinkMin.
    const auto span = std::max<GameDuration::rep>(0, (timings_.botThinkMax - timings_.botThinkMin).count());
    const GameDuration think =
        timings_.botThinkMin + GameDuration(std::uniform_int_distribution<GameDuration::rep>(0, span)(random_));
    actionTimer_ = After(think, &Table::BotAct);
}

// Does one step for the bot in turn. With dice it runs twice, since DoRoll schedules it again for
// the move; the phase tells the two apart, and a turn in any other phase is left alone.
void Table::BotAct() {
    if (turn_.phase == Phase::AwaitRoll) {
        DoRoll();
        return;
    }
    if (turn_.phase != Phase::AwaitMove) {
        return;
    }
    const auto token = BotPolicy::ChooseToken(board_, settings_.variant, SeatsInMatch(), turn_.seat, turn_.value);
    if (token) {
        MakeMove(*token);
    } else {
        // With no token chosen the bot passes at once instead of sitting out the time limit.
        Pass(GameDuration(0));
    }
}

// Tests against the current turn's value, so it is meaningful only after StartTurn has set it.
bool Table::HasNothingToPlay(int seat) const {
    return LudoRules::MovableTokens(board_, settings_.variant, seat, turn_.value).empty();
}

void Table::CancelTurnTimers() {
    deps_.clock.Cancel(turnTimer_);
    deps_.clock.Cancel(actionTimer_);
    // Cleared so that a later cancel cannot act on an id that is no longer this table's.
    turnTimer_ = actionTimer_ = servers::ServerClock::kNoTimer;
}

// Any seated player may ask about any occupied seat's token, and only the asker gets the reply.
// The range checks come before the board is read.
base::Result<void> Table::ScoreCheck(std::string_view userId, int seat, int token) {
    if (!SeatOf(userId)) {
        return base::Error("not seated at this table");
    }
    if (seat < 0 || seat >= BoardGeometry::kSeats || !seats_[seat] || token < 0 ||
        token >= BoardGeometry::kTokensPerSeat) {
        return base::Error("no such token");
    }
    // The worth of the token's position alone, without the bonuses for captures or reaching home.
    const int score = ScoreBook::TokenScore(board_.Position(seat, token));
    deps_.outbox.ToUser(userId, Event::SCORE_CHECK, LudoMessages::ScoreCheck(score, token, seat));
    return base::Ok();
}

base::Result<void> Table::Emoji(std::string_view userId, int emoji, const std::string& message) {
    constexpr int kEmojiCount = 32;
    constexpr std::size_t kLongestMessage = 200;
    if (!SeatOf(userId)) {
        return base::Error("not seated at this table");
    }
    // Valid emoji run from 0 to 31. The message limit below counts bytes, so accented text reaches
    // it sooner.
    if (emoji < 0 || emoji >= kEmojiCount) {
        return base::Error("no emoji " + std::to_string(emoji));
    }
    if (message.size() > kLongestMessage) {
        return base::Error("message too long");
    }
    deps_.outbox.ToTable(id_, Event::EMOJI, LudoMessages::Emoji(userId, id_, emoji, message));
    return base::Ok();
}

}  // namespace ludo_server
