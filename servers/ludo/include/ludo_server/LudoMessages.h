#pragma once
// The shapes of everything the Ludo server sends: pushes, and the answers to
// requests. Keys and nesting are the client's records, letter for letter;
// keeping them all here keeps the wire in one place.
//
// A push's single argument is {"data": <message object>}; the message object
// carries "en" (the event name) and the record's fields, the payload nested
// under its own "data" (under "Data" for EMOJI). Records whose payload also
// has an "en" field get it there too.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ludo_server {

using Json = nlohmann::ordered_json;

struct SeatTokens {
    int seatIndex = 0;
    std::vector<int> tokenDetails;
};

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

struct ResultRow {
    std::string userId;
    std::string username;
    int seatIndex = 0;
    bool isPlaying = true;
    std::string avatar;
    int score = 0;
    double winAmount = 0.0;
    std::string winType;  // "win", "lost", "tie"
};

struct TiedPlayer {
    int seatIndex = 0;
    int furthestToken = 0;  // the box
    int tokenIndex = 0;
};

struct PopupButton {
    std::string text;
    std::string frText;
    std::string color;   // "green" or "red"
    std::string method;  // "OkBtn", "PopupClose", ...
};

class LudoMessages {
public:
    // {"data": message}, as text: the argument of every push.
    static std::string Push(const Json& message);

    static Json ConnectionSuccess(std::string_view userId, std::string_view socketId);
    static Json JoinTable(std::string_view tableId, const Json& playerInfo, int thisPlayerSeatIndex,
                          int turnTimer, int extraTimer, const std::vector<int>& playerMoves,
                          int maxPlayerCount, std::string_view userId);
    static Json GameTimerStart(int seconds);
    static Json MainGameTimerStart(int seconds);
    static Json UserTurnStart(int seat, int value, bool extra, int movesLeft,
                              const std::vector<SeatTokens>& tokens, int userTurnCount);
    static Json DiceAnimationStarted(int seat, int value, bool extra, bool isSix, int sixCount);
    static Json MoveToken(const MoveFacts& move);
    static Json ExtraTimeStart(int seat, int value, long long resumeTimeStamp, int remainingSeconds);
    static Json TurnMissed(int seat, int totalMissed, int remainingSeconds);
    static Json LeaveTable(int seat, bool selfLeave);
    static Json ScoreCheck(int score, int token, int seat);
    static Json Emoji(std::string_view userId, std::string_view tableId, int emoji, std::string_view message);
    static Json TieBreaker(int winnerSeat, const std::vector<TiedPlayer>& tied);
    static Json BattleFinish(const std::vector<ResultRow>& rows);
    static Json ShowPopup(std::string_view popupType, std::string_view title, std::string_view frTitle,
                          std::string_view message, std::string_view frMessage,
                          const std::vector<PopupButton>& buttons, bool redirectToPlatform);
    static Json AlertPopup(std::string_view message, std::string_view frMessage, int errorCode);

    // Answers (the acknowledgement's single argument, as text).
    static std::string Ok(std::string_view event);
    static std::string Error(std::string_view event, std::string_view reason);
    static std::string LeaveAnswer(bool success, int seat, std::string_view error, std::string_view userId,
                                   std::string_view tableId);
    static std::string HeartBeatAnswer(const Json& nid);

    // The metrics object that answers carry back (server time filled in).
    static Json AnswerMetrics(std::string_view userId, std::string_view tableId);
};

}  // namespace ludo_server
