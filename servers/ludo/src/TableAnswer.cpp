// The sign-up and rejoin answer: the whole table as one player sees it.
#include <algorithm>
#include <cmath>

#include "ludo_server/LudoMessages.h"
#include "ludo_server/NumberList.h"
#include "ludo_server/Table.h"

namespace ludo_server {
namespace {

double SecondsUntil(servers::ServerClock::Duration end, servers::ServerClock::Duration now) {
    return std::max(0.0, std::chrono::duration<double>(end - now).count());
}

}  // namespace

Json Table::TurnDetails() const {
    const bool running = state_ == TableState::Playing && turn_.seat >= 0;
    const double remaining = running ? SecondsUntil(turn_.deadline, deps_.clock.Now()) : 0.0;
    return Json{{"currentTurnSeatIndex", running ? turn_.seat : 0},
                {"isExtraTurn", running && turn_.extra},
                {"remainingTimer", remaining},
                {"isExtraTime", running && turn_.inExtraTime},
                {"diceValue", running ? turn_.value : 0},
                {"isDiceAnimated", running && turn_.rolled}};
}

Json Table::Answer(std::string_view userId, bool ableToReconnect) const {
    const auto mySeat = SeatOf(userId);
    const bool running = state_ == TableState::Playing && turn_.seat >= 0;
    const auto now = deps_.clock.Now();

    Json players = Json::array();
    Json left = Json::array();
    for (int seat : seatOrder_) {
        if (!seats_[seat]) {
            continue;
        }
        const auto& p = *seats_[seat];
        if (p.left) {
            left.push_back(Json{{"seatIndex", seat}, {"userId", p.profile.userId}, {"username", p.profile.username}});
            continue;
        }
        const auto& tokens = board_.Tokens(seat);
        const bool theirTurn = running && turn_.seat == seat;
        players.push_back(Json{{"seatIndex", seat},
                               {"userId", p.profile.userId},
                               {"username", p.profile.username},
                               {"avatar", p.profile.avatar},
                               {"tokenDetails", std::vector<int>(tokens.begin(), tokens.end())},
                               {"score", scores_.Score(seat)},
                               {"missedTurnCount", p.missedTurns},
                               {"highestToken", board_.FurthestToken(seat)},
                               {"remainingTimer", theirTurn ? static_cast<int>(std::ceil(SecondsUntil(turn_.deadline, now))) : 0}});
    }

    const int myMovesLeft = mySeat ? seats_[*mySeat]->movesLeft : 0;
    const int turnMovesLeft = running ? seats_[turn_.seat]->movesLeft : myMovesLeft;
    const bool isNumber = settings_.variant == LudoVariant::Number;
    const bool isHost = settings_.isPrivate && userId == hostUserId_;
    Json privateInfo{{"code", settings_.isPrivate ? settings_.privateCode : ""},
                     {"link", ""},
                     {"isHost", isHost},
                     {"message", settings_.isPrivate ? "Join my Ludo table with the code " + settings_.privateCode : ""}};

    Json data{{"isAbleToReconnect", ableToReconnect},
              {"roomName", id_},
              {"activePlayer", static_cast<int>(SeatsInMatch().size())},
              {"numberOfPlayers", settings_.maxPlayers},
              {"tableState", TableStateName(state_)},
              {"leftPlayerInfo", left},
              {"playerInfo", players},
              {"movesLeft", isNumber ? myMovesLeft : 0},
              {"thisPlayerSeatIndex", mySeat.value_or(-1)},
              {"playerMoves", numbers_},
              {"userTurnDetails", TurnDetails()},
              {"turnTimer", timings_.turnSeconds},
              {"extraTimer", timings_.extraSeconds},
              {"gameTimer", state_ == TableState::GameTimerStarted
                                ? static_cast<int>(std::ceil(SecondsUntil(countdownEnds_, now)))
                                : 0},
              {"mainGameTimer", settings_.variant == LudoVariant::Dice && state_ == TableState::Playing
                                    ? SecondsUntil(matchClockEnds_, now)
                                    : 0.0},
              {"isSix", running && turn_.rolled && turn_.isSix},
              {"sixCount", running ? turn_.sixCount : 0},
              {"userTurnCount", isNumber ? NumberList::kLength - turnMovesLeft : 0},
              {"gameType", settings_.gameModeId.empty() ? std::string(VariantName(settings_.variant))
                                                        : settings_.gameModeId},
              {"isPrivateTable", settings_.isPrivate},
              {"privateTableInfo", privateInfo},
              {"maxPlayerCount", settings_.maxPlayers}};
    return Json{{"data", data},
                {"metrics", LudoMessages::AnswerMetrics(userId, id_)},
                {"userId", userId},
                {"tableId", id_}};
}

}  // namespace ludo_server
