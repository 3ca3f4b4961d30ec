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
void checkRecord(const wire::ReadResult<R>& record) {
    if (!record.ok()) {
        (void)record.error().message();
        return;
    }
    const std::string written = wire::write(*record);
    if (wire::writeJson(wire::toJson(*record)) != written)
        std::abort();
    const auto again = wire::read<R>(written);
    if (!again.ok() || wire::write(*again) != written)
        std::abort();
}

template <wire::Record R>
void readText(std::string_view text) {
    checkRecord(wire::read<R>(text));
}

void readLudoPush(std::string_view text) {
    using namespace LudoClassic;
    const auto push = PushEnvelope::open(text);
    if (!push.ok() || !push->event())
        return;
    (void)push->messageText();
    switch (*push->event()) {
        case LudoNumberEventList::JOIN_TABLE:
            checkRecord(push->read<JoinTableResponce>());
            break;
        case LudoNumberEventList::MAIN_GAME_TIMER_START:
            checkRecord(push->read<GameMainTimer>());
            break;
        case LudoNumberEventList::GAME_TIMER_START:
            checkRecord(push->read<GameTimeStart>());
            break;
        case LudoNumberEventList::USER_TURN_START:
            checkRecord(push->read<UserTimeStart>());
            break;
        case LudoNumberEventList::DICE_ANIMATION_STARTED:
            checkRecord(push->read<DiceAnimationResponce>());
            break;
        case LudoNumberEventList::MOVE_TOKEN:
            checkRecord(push->read<TokenMove>());
            break;
        case LudoNumberEventList::LEAVE_TABLE:
            checkRecord(push->read<LeaveTableEvent>());
            break;
        case LudoNumberEventList::USER_EXTRA_TIME_START:
            checkRecord(push->read<ExtraTime>());
            break;
        case LudoNumberEventList::ALERT_POPUP:
            checkRecord(push->read<AlertMessage>());
            break;
        case LudoNumberEventList::TURN_MISSED:
            checkRecord(push->read<TurnMiss>());
            break;
        case LudoNumberEventList::TIE_BREAKER:
            checkRecord(push->read<TieBreakerModel>());
            break;
        case LudoNumberEventList::BATTLE_FINISH:
            checkRecord(push->read<BattleFinish>());
            break;
        case LudoNumberEventList::SCORE_CHECK:
            checkRecord(push->read<ScoreViewRes>());
            break;
        case LudoNumberEventList::SHOW_POPUP:
            checkRecord(push->read<PopUp>());
            break;
        case LudoNumberEventList::EMOJI:
            checkRecord(push->read<LudoNumberEmojiDataClass::EmojiResponse>());
            break;
        default:
            break;
    }
}

// Acknowledgements reach the client without an envelope, and requests reach
// the server the same way.
void readLudoBare(std::string_view text) {
    using namespace LudoClassic;
    readText<SignUpResponce>(text);
    readText<LeaveTableE>(text);
    readText<SignRequestSDk>(text);
    readText<SignRequest>(text);
    readText<Reconnect>(text);
    readText<LevaeTable>(text);
    readText<DiceAnimationSend>(text);
    readText<MoveToken>(text);
    readText<ScoreView>(text);
    readText<LudoNumberEmojiDataClass::EmojiRequest>(text);
}

void readKalvexMessage(std::string_view text) {
    using namespace Kalvex;
    const auto message = MessageEnvelope::open(text);
    if (!message.ok())
        return;
    const std::string& name = message->EVENT();
    if (name == EventsName::SIGNUP) {
        checkRecord(message->read<SignupResponse>());
        checkRecord(message->read<SignupRequest>());
    } else if (name == EventsName::JOIN_TABLE) {
        checkRecord(message->read<JointableResponseMain>());
    } else if (name == EventsName::WAITING_PLAYER_TIMER) {
        checkRecord(message->read<PlayertimerMain>());
    } else if (name == EventsName::GAME_START_COUNT_DOWN) {
        checkRecord(message->read<GameCountDown>());
    } else if (name == EventsName::DEFAULT_FRUITS) {
        checkRecord(message->read<FruitStoreMain>());
    } else if (name == EventsName::RANDOM_FRUITS || name == EventsName::RANDOM_FRUITS_SINGLE) {
        checkRecord(message->read<FruitDetailDataMain>());
    } else if (name == EventsName::CUT_FRUIT) {
        checkRecord(message->read<CutFruitRequest>());
    } else if (name == EventsName::REMOVE_FRUITS) {
        checkRecord(message->read<RemoveFruitMain>());
    } else if (name == EventsName::OPPONENT_SCORE) {
        checkRecord(message->read<OpponentScoreResMain>());
    } else if (name == EventsName::MISS_FRUIT) {
        checkRecord(message->read<MissFruitMain>());
        checkRecord(message->read<MissFruitReq>());
    } else if (name == EventsName::GAMEOVER) {
        checkRecord(message->read<GameOverMain>());
    } else if (name == EventsName::WINNER) {
        checkRecord(message->read<WinningRootMain>());
    } else if (name == EventsName::SINGLE_WINNER) {
        checkRecord(message->read<SingleWinnerMain>());
    } else if (name == EventsName::TIE_GAME) {
        checkRecord(message->read<TieResMain>());
    } else if (name == EventsName::USER_GAME_REJOINED) {
        checkRecord(message->read<RejoinMain>());
    } else if (name == EventsName::SHOW_POPUP_SOCKET_EVENT) {
        checkRecord(message->read<ShowPopupMain>());
    } else if (name == EventsName::MATCH_NOT_FOUND) {
        checkRecord(message->read<MatchNotFoundMain>());
    } else if (name == EventsName::HEART_BEATS) {
        checkRecord(message->read<HeartBeatReq>());
    } else if (name == EventsName::LEAVE_TABLE_RESPONSE) {
        checkRecord(message->read<LeaveTableResponse>());
        checkRecord(message->read<LeaveTableDataReq>());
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

void readWrappedPayload(std::uint8_t selector, std::string_view payload) {
    const auto ludoEvent = LudoClassic::kAllLudoNumberEvents[selector % LudoClassic::kAllLudoNumberEvents.size()];
    const std::string ludoName(LudoClassic::eventName(ludoEvent));
    readLudoPush("{\"data\":{\"en\":\"" + ludoName + "\",\"data\":" + std::string(payload) + "}}");
    readLudoPush("{\"data\":{\"en\":\"" + ludoName + "\",\"Data\":" + std::string(payload) + "}}");
    readLudoBare("{\"data\":" + std::string(payload) + "}");

    const std::string kalvexName(kKalvexNames[selector % std::size(kKalvexNames)]);
    readKalvexMessage("{\"EVENT\":\"" + kalvexName + "\",\"data\":" + std::string(payload) + "}");
}

}  // namespace

// The record reader and the JSON library must agree on what is a JSON text.
// The reader alone bounds nesting, and it skips unknown numbers without
// converting them, so a number beyond a double's range is the one thing only
// the library refuses. The library also takes a NUL byte for the end of the
// text, which the reader does not; such texts are not compared.
void compareWithTheJsonLibrary(std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        return;
    const bool ours = wire::read<LudoClassic::Data>(text).ok();
    bool library = false;
    bool overflow = false;
    try {
        library = nlohmann::json::parse(text).is_object();
    } catch (const nlohmann::json::out_of_range&) {
        overflow = true;
    } catch (const nlohmann::json::exception&) {
    }
    const bool withinDepth = wire::nestingDepth(text) < wire::kMaxNestingDepth;
    if (library && withinDepth && !ours)
        std::abort();
    if (ours && !library && !overflow)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    compareWithTheJsonLibrary(text);
    readLudoPush(text);
    readLudoBare(text);
    readKalvexMessage(text);
    if (size > 0)
        readWrappedPayload(data[0], text.substr(1));
    return 0;
}
