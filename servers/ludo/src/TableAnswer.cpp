// The sign-up and rejoin answer: the whole table as one player sees it.
#include <algorithm>
#include <cmath>

#include "ludo_server/LudoMessages.h"
#include "ludo_server/NumberList.h"
#include "ludo_server/Table.h"
#include "wire/Writer.h"

namespace ludo_server {
namespace {

namespace Answer = LudoClassic::SignUpResponceClass;

// A moment already past gives 0, never a negative time.
double SecondsUntil(servers::ServerClock::Duration end, servers::ServerClock::Duration now) {
    return std::max(0.0, std::chrono::duration<double>(end - now).count());
}

// Rounded up, so 2.1 seconds shows as 3 and 0 appears only when the time is really over.
int WholeSecondsUntil(servers::ServerClock::Duration end, servers::ServerClock::Duration now) {
    return static_cast<int>(std::ceil(SecondsUntil(end, now)));
}

}  // namespace

// Builds a snapshot without changing the table. A user who is not seated, or has left, still gets
// an answer, with seat index -1 and no moves left.
Json Table::Answer(std::string_view userId, bool ableToReconnect) const {
    const auto mySeat = SeatOf(userId);
    // The seat test guards the uses of turn_.seat as an index below.
    const bool running = state_ == TableState::Playing && turn_.seat >= 0;
    const bool isNumber = settings_.variant == LudoVariant::Number;
    const auto now = deps_.clock.Now();

    Answer::SignUpResponceData d;
    d.isAbleToReconnect = ableToReconnect;
    d.roomName = id_;
    d.activePlayer = static_cast<int>(SeatsInMatch().size());
    d.numberOfPlayers = settings_.maxPlayers;
    d.tableState = TableStateName(state_);
    for (int seat : seatOrder_) {
        if (!seats_[seat]) {
            continue;
        }
        const auto& p = *seats_[seat];
        // A player who left goes into the left list only and is missing from playerInfo, matching
        // the activePlayer count.
        if (p.left) {
            d.leftPlayerInfo.push_back(
                {nlohmann::json{{"seatIndex", seat}, {"userId", p.profile.userId}, {"username", p.profile.username}}});
            continue;
        }
        const auto& tokens = board_.Tokens(seat);
        Answer::PlayerInfo info;
        info.seatIndex = seat;
        info.userId = p.profile.userId;
        info.username = p.profile.username;
        info.avatar = p.profile.avatar;
        info.tokenDetails.assign(tokens.begin(), tokens.end());
        info.score = scores_.Score(seat);
        info.missedTurnCount = p.missedTurns;
        info.highestToken = board_.FurthestToken(seat);
        // Only the seat whose turn it is shows a running time; the others show 0.
        info.remainingTimer = running && turn_.seat == seat ? WholeSecondsUntil(turn_.deadline, now) : 0;
        d.playerInfo.push_back(std::move(info));
    }
    const int myMovesLeft = mySeat ? seats_[*mySeat]->movesLeft : 0;
    // Outside a running turn this falls back to the viewer's own count, so the turn count below
    // still has a value to work from.
    const int turnMovesLeft = running ? seats_[turn_.seat]->movesLeft : myMovesLeft;
    d.movesLeft = isNumber ? myMovesLeft : 0;
    d.thisPlayerSeatIndex = mySeat.value_or(-1);
    d.playerMoves.assign(numbers_.begin(), numbers_.end());
    if (running) {
        d.userTurnDetails.currentTurnSeatIndex = turn_.seat;
        d.userTurnDetails.isExtraTurn = turn_.extra;
        // The turn's time keeps its fraction here, while the per-player field above is in whole
        // seconds.
        d.userTurnDetails.remainingTimer = static_cast<float>(SecondsUntil(turn_.deadline, now));
        d.userTurnDetails.isExtraTime = turn_.inExtraTime;
        // The value is fixed when the turn starts; isDiceAnimated says whether it has been rolled
        // yet.
        d.userTurnDetails.diceValue = turn_.value;
        d.userTurnDetails.isDiceAnimated = turn_.rolled;
        d.isSix = turn_.rolled && turn_.isSix;
        d.sixCount = turn_.sixCount;
    }
    d.turnTimer = timings_.turnSeconds;
    d.extraTimer = timings_.extraSeconds;
    // Each clock is filled only in the state where it runs, as its end time means nothing in the
    // others.
    d.gameTimer = state_ == TableState::GameTimerStarted ? WholeSecondsUntil(countdownEnds_, now) : 0;
    d.mainGameTimer = settings_.variant == LudoVariant::Dice && state_ == TableState::Playing
                          ? SecondsUntil(matchClockEnds_, now)
                          : 0.0;
    // Counts numbers used up, not left: a player who has spent three of them gives 3. It follows
    // the player in turn, whereas movesLeft above is the viewer's.
    d.userTurnCount = isNumber ? NumberList::kLength - turnMovesLeft : 0;
    // The mode id the table was created with comes first; the variant's name stands in when there
    // is none.
    d.gameType = settings_.gameModeId.empty() ? std::string(VariantName(settings_.variant)) : settings_.gameModeId;
    d.isPrivateTable = settings_.isPrivate;
    if (settings_.isPrivate) {
        d.privateTableInfo.code = settings_.privateCode;
        d.privateTableInfo.isHost = userId == hostUserId_;
        d.privateTableInfo.message = "Join my Ludo table with the code " + settings_.privateCode;
    }
    d.maxPlayerCount = settings_.maxPlayers;

    Answer::SignUpResponce answer;
    // d is moved from here, so fields must be filled before this point.
    answer.data = std::move(d);
    answer.metrics = LudoMessages::AnswerMetrics(userId, id_);
    answer.userId = userId;
    answer.tableId = id_;
    return wire::ToJson(answer);
}

}  // namespace ludo_server
