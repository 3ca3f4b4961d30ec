#pragma once
// Everything the Ludo server sends, written with the client's own records
// (`ModelCLass/`), so that a key can never drift from what the client reads.
// Pushes come back as the single argument text of the Socket.IO event:
// {"data": {"en": <event>, ...the record's fields...}}. Answers are the
// acknowledgement's argument text.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ModelCLass/BattleFinish.h"
#include "ModelCLass/DiceAnimationResponce.h"
#include "ModelCLass/ExtraTime.h"
#include "ModelCLass/JoinTableResponce.h"
#include "ModelCLass/SignUpResponceClass.h"
#include "ModelCLass/TieBreakerModel.h"
#include "ModelCLass/TurnMiss.h"
#include "ModelCLass/UserTimeStart.h"

namespace ludo_server {

using Json = nlohmann::ordered_json;

struct MoveFacts {
    int tokenMove = 0;
    int movementValue = 0;
    bool captured = false;
    int capturedTokenIndex = -1;
    int capturedSeatIndex = -1;
    int captureTokenDecScore = 0;
    int killedTokenHomePosition = 0;
    bool isExtraScore = false;
    int extraScorePlayerIndex = -1;
    int extraScore = 0;
    std::vector<std::pair<int, int>> scores;    // (seat, score)
    std::vector<std::pair<int, int>> furthest;  // (seat, furthest token index)
};

struct PopupButton {
    std::string text;
    std::string frText;
    std::string color;   // "green" or "red"
    std::string method;  // "OkBtn", "PopupClose", ...
};

class LudoMessages {
public:
    // Pushes.
    static std::string ConnectionSuccess(std::string_view userId, std::string_view socketId);
    static std::string JoinTable(std::string_view tableId, const std::vector<LudoClassic::PlayerInfoData>& players,
                                 int thisPlayerSeatIndex, int turnTimer, int extraTimer,
                                 const std::vector<int>& playerMoves, int maxPlayerCount, std::string_view userId);
    static std::string GameTimerStart(int seconds);
    static std::string MainGameTimerStart(int seconds);
    // The pushes of a turn take the record they fill; its `en` is set here.
    static std::string UserTurnStart(LudoClassic::UserTimeStartData turn);
    static std::string DiceAnimationStarted(LudoClassic::DiceAnimationData roll);
    static std::string MoveToken(const MoveFacts& move);
    static std::string ExtraTimeStart(LudoClassic::ExtraTimeData extraTime);
    static std::string TurnMissed(LudoClassic::TurnMissData missed);
    static std::string LeaveTable(int seat, bool selfLeave);
    static std::string ScoreCheck(int score, int token, int seat);
    static std::string Emoji(std::string_view userId, std::string_view tableId, int emoji, std::string_view message);
    static std::string TieBreaker(int winnerSeat, const std::vector<LudoClassic::UserDatum>& tied);
    static std::string BattleFinish(const std::vector<LudoClassic::Player>& rows);
    static std::string ShowPopup(std::string_view popupType, std::string_view title, std::string_view frTitle,
                                 std::string_view message, std::string_view frMessage,
                                 const std::vector<PopupButton>& buttons, bool redirectToPlatform);
    static std::string AlertPopup(std::string_view message, std::string_view frMessage, int errorCode);

    // Answers.
    static std::string Ok(std::string_view event);
    // No "data" key: the sign-up handler reads a missing one as "no answer".
    static std::string Error(std::string_view event, std::string_view reason);
    static std::string LeaveAnswer(bool success, int seat, std::string_view error, std::string_view userId,
                                   std::string_view tableId);
    static std::string HeartBeatAnswer(const nlohmann::json& nid);
    // The metrics that answers carry back, the server's times filled in.
    static LudoClassic::SignUpResponceClass::Metrics AnswerMetrics(std::string_view userId, std::string_view tableId);
};

}  // namespace ludo_server
