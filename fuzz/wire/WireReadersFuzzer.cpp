// Feeds arbitrary text to every reader of both games, the way a receiver
// would: open the envelope, pick the record by the name inside, read it.
// Besides surviving, a record that reads must write a text that reads back
// and writes the very same text again, and the direct writer must print what
// the JSON library prints for the record's JSON value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Events/KalvexWire.h"
#include "ModelCLass/LudoWire.h"

namespace {

template <wire::Record R>
void CheckRecord(const wire::ReadResult<R>& record) {
    if (!record.has_value()) {
        (void)record.error().Message();
        return;
    }
    const std::string written = wire::Write(*record);
    if (wire::WriteJson(wire::ToJson(*record)) != written)
        std::abort();
    const auto again = wire::Read<R>(written);
    if (!again.has_value() || wire::Write(*again) != written)
        std::abort();
}

template <wire::Record R>
void ReadText(std::string_view text) {
    CheckRecord(wire::Read<R>(text));
}

void ReadLudoPush(std::string_view text) {
    using namespace LudoClassic;
    const auto push = PushEnvelope::Open(text);
    if (!push.has_value() || !push->Event())
        return;
    (void)push->MessageText();
    switch (*push->Event()) {
        case LudoNumberEventList::JOIN_TABLE:
            CheckRecord(push->Read<JoinTableResponce>());
            break;
        case LudoNumberEventList::MAIN_GAME_TIMER_START:
            CheckRecord(push->Read<GameMainTimer>());
            break;
        case LudoNumberEventList::GAME_TIMER_START:
            CheckRecord(push->Read<GameTimeStart>());
            break;
        case LudoNumberEventList::USER_TURN_START:
            CheckRecord(push->Read<UserTimeStart>());
            break;
        case LudoNumberEventList::DICE_ANIMATION_STARTED:
            CheckRecord(push->Read<DiceAnimationResponce>());
            break;
        case LudoNumberEventList::MOVE_TOKEN:
            CheckRecord(push->Read<TokenMove>());
            break;
        case LudoNumberEventList::LEAVE_TABLE:
            CheckRecord(push->Read<LeaveTableEvent>());
            break;
        case LudoNumberEventList::USER_EXTRA_TIME_START:
            CheckRecord(push->Read<ExtraTime>());
            break;
        case LudoNumberEventList::ALERT_POPUP:
            CheckRecord(push->Read<AlertMessage>());
            break;
        case LudoNumberEventList::TURN_MISSED:
            CheckRecord(push->Read<TurnMiss>());
            break;
        case LudoNumberEventList::TIE_BREAKER:
            CheckRecord(push->Read<TieBreakerModel>());
            break;
        case LudoNumberEventList::BATTLE_FINISH:
            CheckRecord(push->Read<BattleFinish>());
            break;
        case LudoNumberEventList::SCORE_CHECK:
            CheckRecord(push->Read<ScoreViewRes>());
            break;
        case LudoNumberEventList::SHOW_POPUP:
            CheckRecord(push->Read<PopUp>());
            break;
        case LudoNumberEventList::EMOJI:
            CheckRecord(push->Read<LudoNumberEmojiDataClass::EmojiResponse>());
            break;
        default:
            break;
    }
}

// Acknowledgements reach the client without an envelope, and requests reach
// the server the same way.
void ReadLudoBare(std::string_view text) {
    using namespace LudoClassic;
    ReadText<SignUpResponce>(text);
    ReadText<LeaveTableE>(text);
    ReadText<SignRequestSDk>(text);
    ReadText<SignRequest>(text);
    ReadText<Reconnect>(text);
    ReadText<LevaeTable>(text);
    ReadText<DiceAnimationSend>(text);
    ReadText<MoveToken>(text);
    ReadText<ScoreView>(text);
    ReadText<LudoNumberEmojiDataClass::EmojiRequest>(text);
}

void ReadKalvexMessage(std::string_view text) {
    using namespace Kalvex;
    const auto message = MessageEnvelope::Open(text);
    if (!message.has_value())
        return;
    const std::string& name = message->EVENT();
    if (name == EventsName::SIGNUP) {
        CheckRecord(message->Read<SignupResponse>());
        CheckRecord(message->Read<SignupRequest>());
    } else if (name == EventsName::JOIN_TABLE) {
        CheckRecord(message->Read<JointableResponseMain>());
    } else if (name == EventsName::WAITING_PLAYER_TIMER) {
        CheckRecord(message->Read<PlayertimerMain>());
    } else if (name == EventsName::GAME_START_COUNT_DOWN) {
        CheckRecord(message->Read<GameCountDown>());
    } else if (name == EventsName::DEFAULT_FRUITS) {
        CheckRecord(message->Read<FruitStoreMain>());
    } else if (name == EventsName::RANDOM_FRUITS || name == EventsName::RANDOM_FRUITS_SINGLE) {
        CheckRecord(message->Read<FruitDetailDataMain>());
    } else if (name == EventsName::CUT_FRUIT) {
        CheckRecord(message->Read<CutFruitRequest>());
    } else if (name == EventsName::REMOVE_FRUITS) {
        CheckRecord(message->Read<RemoveFruitMain>());
    } else if (name == EventsName::OPPONENT_SCORE) {
        CheckRecord(message->Read<OpponentScoreResMain>());
    } else if (name == EventsName::MISS_FRUIT) {
        CheckRecord(message->Read<MissFruitMain>());
        CheckRecord(message->Read<MissFruitReq>());
    } else if (name == EventsName::GAMEOVER) {
        CheckRecord(message->Read<GameOverMain>());
    } else if (name == EventsName::WINNER) {
        CheckRecord(message->Read<WinningRootMain>());
    } else if (name == EventsName::SINGLE_WINNER) {
        CheckRecord(message->Read<SingleWinnerMain>());
    } else if (name == EventsName::TIE_GAME) {
        CheckRecord(message->Read<TieResMain>());
    } else if (name == EventsName::USER_GAME_REJOINED) {
        CheckRecord(message->Read<RejoinMain>());
    } else if (name == EventsName::SHOW_POPUP_SOCKET_EVENT) {
        CheckRecord(message->Read<ShowPopupMain>());
    } else if (name == EventsName::MATCH_NOT_FOUND) {
        CheckRecord(message->Read<MatchNotFoundMain>());
    } else if (name == EventsName::HEART_BEATS) {
        CheckRecord(message->Read<HeartBeatReq>());
    } else if (name == EventsName::LEAVE_TABLE_RESPONSE) {
        CheckRecord(message->Read<LeaveTableResponse>());
        CheckRecord(message->Read<LeaveTableDataReq>());
    }
}

// Names a short input can pick with its first byte, so that the fuzzer spends
// its time inside the payload readers rather than rediscovering the names.
constexpr std::string_view kKalvexNames[] = {
    Kalvex::EventsName::SIGNUP,
    Kalvex::EventsName::JOIN_TABLE,
    Kalvex::EventsName::WAITING_PLAYER_TIMER,
    Kalvex::EventsName::GAME_START_COUNT_DOWN,
    Kalvex::EventsName::DEFAULT_FRUITS,
    Kalvex::EventsName::RANDOM_FRUITS,
    Kalvex::EventsName::CUT_FRUIT,
    Kalvex::EventsName::REMOVE_FRUITS,
    Kalvex::EventsName::OPPONENT_SCORE,
    Kalvex::EventsName::MISS_FRUIT,
    Kalvex::EventsName::GAMEOVER,
    Kalvex::EventsName::WINNER,
    Kalvex::EventsName::SINGLE_WINNER,
    Kalvex::EventsName::TIE_GAME,
    Kalvex::EventsName::USER_GAME_REJOINED,
    Kalvex::EventsName::SHOW_POPUP_SOCKET_EVENT,
    Kalvex::EventsName::MATCH_NOT_FOUND,
    Kalvex::EventsName::HEART_BEATS,
    Kalvex::EventsName::LEAVE_TABLE_RESPONSE,
};

void ReadWrappedPayload(std::uint8_t selector, std::string_view payload) {
    const auto ludoEvent = LudoClassic::kAllLudoNumberEvents[selector % LudoClassic::kAllLudoNumberEvents.size()];
    const std::string ludoName(LudoClassic::EventName(ludoEvent));
    ReadLudoPush("{\"data\":{\"en\":\"" + ludoName + "\",\"data\":" + std::string(payload) + "}}");
    ReadLudoPush("{\"data\":{\"en\":\"" + ludoName + "\",\"Data\":" + std::string(payload) + "}}");
    ReadLudoBare("{\"data\":" + std::string(payload) + "}");

    const std::string kalvexName(kKalvexNames[selector % std::size(kKalvexNames)]);
    ReadKalvexMessage("{\"EVENT\":\"" + kalvexName + "\",\"data\":" + std::string(payload) + "}");
}

}  // namespace

// The record reader and the JSON library must agree on what is a JSON text.
// The reader alone bounds nesting, and it skips unknown numbers without
// converting them, so a number beyond a double's range is the one thing only
// the library refuses. The library also takes a NUL byte for the end of the
// text, which the reader does not; such texts are not compared.
void CompareWithTheJsonLibrary(std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        return;
    const bool ours = wire::Read<LudoClassic::Data>(text).has_value();
    bool library = false;
    bool overflow = false;
    try {
        library = nlohmann::json::parse(text).is_object();
    } catch (const nlohmann::json::out_of_range&) {
        overflow = true;
    } catch (const nlohmann::json::exception&) {
    }
    const bool withinDepth = wire::NestingDepth(text) < wire::kMaxNestingDepth;
    if (library && withinDepth && !ours)
        std::abort();
    if (ours && !library && !overflow)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CompareWithTheJsonLibrary(text);
    ReadLudoPush(text);
    ReadLudoBare(text);
    ReadKalvexMessage(text);
    if (size > 0)
        ReadWrappedPayload(data[0], text.substr(1));
    return 0;
}
