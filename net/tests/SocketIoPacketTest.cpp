/*
 * Checks the text form of Socket.IO packets, and of the Engine.IO frames around them, against
 * literal wire strings. A full frame passes first through EngineIoPacket::Decode, which takes off
 * the type character, and its data then goes to SocketIoPacket::Decode; many tests skip the first
 * step and start at the Socket.IO digit. Encoders are compared by exact text, and refusals mostly
 * by exact error message, so a change of spacing, escaping or wording shows up here. The tests
 * share no state apart from the Nested helper and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/EngineIoPacket.h"
#include "net/SocketIoPacket.h"
#include "wire/JsonText.h"

namespace net {
namespace {

TEST(SocketIoPacket, DecodesTheWireExamples) {
    struct Case {
        std::string text;
        SocketIoType type;
        std::string nsp;
        // Optional because 0 is a real id: "430[]" acknowledges id 0, while "40" carries none.
        std::optional<std::uint64_t> id;
        // Null stands for a packet without payload, as in "41", and must encode back to no text at
        // all.
        nlohmann::json data;
    };
    // Each text must be in the exact form Encode writes, because it is also compared after the
    // round trip: compact JSON, no "/" for the default namespace, and a comma after any other one
    // even when nothing follows ("41/admin,"). In "4217[...]" the 4 is Engine.IO's, 2 is the event
    // type and 17 the id.
    const std::vector<Case> cases = {
        {R"(40{"token":"abc"})", SocketIoType::Connect, "/", std::nullopt, {{"token", "abc"}}},
        {"40", SocketIoType::Connect, "/", std::nullopt, nullptr},
        {R"(44{"message":"bad token"})", SocketIoType::ConnectError, "/", std::nullopt, {{"message", "bad token"}}},
        {R"(42["res","{\"EVENT\":1}"])", SocketIoType::Event, "/", std::nullopt, {"res", "{\"EVENT\":1}"}},
        {R"(4217["SIGNUP","x"])", SocketIoType::Event, "/", 17, {"SIGNUP", "x"}},
        {R"(4317["ok"])", SocketIoType::Ack, "/", 17, {"ok"}},
        {"430[]", SocketIoType::Ack, "/", 0, nlohmann::json::array()},
        {R"(42/admin,5["e"])", SocketIoType::Event, "/admin", 5, {"e"}},
        {"41/admin,", SocketIoType::Disconnect, "/admin", std::nullopt, nullptr},
        {"41", SocketIoType::Disconnect, "/", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        // The leading "4" is the Engine.IO message type.
        const auto engine = EngineIoPacket::Decode(c.text);
        // ASSERT ends the whole test at the first failing case, which is needed before the result
        // is dereferenced below.
        ASSERT_TRUE(engine) << c.text;
        ASSERT_EQ(engine->type, EngineIoType::Message) << c.text;
        const auto packet = SocketIoPacket::Decode(engine->data);
        ASSERT_TRUE(packet) << c.text << ": " << packet.error().Message();
        EXPECT_EQ(packet->type, c.type) << c.text;
        EXPECT_EQ(packet->nsp, c.nsp) << c.text;
        EXPECT_EQ(packet->id, c.id) << c.text;
        EXPECT_EQ(packet->data, c.data) << c.text;
        EXPECT_EQ("4" + packet->Encode(), c.text) << "re-encoding";
    }
}

TEST(SocketIoPacket, RejectsMalformedInputWithAReason) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // These texts lack the Engine.IO digit, so "4[]" is a CONNECT_ERROR and "31{}" an ACK with id
    // 1. In the last case the first 2 is the type and the run of nines is the id.
    const std::vector<Case> cases = {
        {"", "unknown packet type"},
        {"9", "unknown packet type"},
        {"x[]", "unknown packet type"},
        {"51-[\"e\",{\"_placeholder\":true,\"num\":0}]", "binary packets are not supported"},
        {"2", "EVENT payload must be an array starting with the event name"},
        {"2[]", "EVENT payload must be an array starting with the event name"},
        {"2[1,2]", "EVENT payload must be an array starting with the event name"},
        {"2{\"a\":1}", "EVENT payload must be an array starting with the event name"},
        {"2[\"e\"", "malformed JSON payload"},
        {"2[\"e\"]trailing", "malformed JSON payload"},
        {"3[\"x\"]", "ACK without an id"},
        {"31{}", "ACK payload must be an array"},
        {"0[1]", "CONNECT payload must be an object"},
        {"1{}", "DISCONNECT carries no payload"},
        {"4[]", "CONNECT_ERROR payload must be an object or a string"},
        {"299999999999999999999[\"e\"]", "acknowledgement id out of range"},
    };
    for (const auto& c : cases) {
        const auto packet = SocketIoPacket::Decode(c.text);
        ASSERT_FALSE(packet) << c.text;
        EXPECT_EQ(packet.error().Message(), c.reason) << c.text;
    }
}

// Arrays and objects `depth` deep around `core`.
std::string Nested(std::size_t depth, const std::string& core = "1") {
    // Even levels open an array and odd ones an object, so the outermost is an array: Nested(3)
    // gives [{"k":[1]}], and depth 0 gives the core alone.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += i % 2 ? "{\"k\":" : "[";
    }
    text += core;
    // Closes in reverse order with the same parity test. The comparison happens before the
    // decrement, so the body sees depth - 1 down to 0 and the unsigned counter is never used after
    // wrapping.
    for (std::size_t i = depth; i-- > 0;) {
        text += i % 2 ? "}" : "]";
    }
    return text;
}

TEST(SocketIoPacket, PayloadsNestedBeyondTheSharedBoundAreRefusedWithoutRecursion) {
    // Deep enough that a reader recursing once per level would risk exhausting the stack.
    constexpr std::size_t kHostile = 150000;
    const std::string tooDeep = "JSON payload nested deeper than " + std::to_string(wire::kMaxNestingDepth) + " levels";
    const std::vector<std::string> refused = {
        "2[\"SIGNUP\"," + Nested(kHostile) + "]",           // a raw nested argument
        "217[\"SIGNUP\"," + Nested(kHostile) + "]",         // the same asking for an answer
        "2[\"SIGNUP\",\"ok\"," + Nested(kHostile) + "]",    // behind a text argument
        "0" + Nested(kHostile),                             // a CONNECT's auth object
        "2[\"e\"," + Nested(wire::kMaxNestingDepth) + "]",  // one level past the bound, with the event's array
        "2[\"e\"," + std::string(kHostile, '[') + "]",      // and not even closed
    };
    for (const auto& text : refused) {
        const auto packet = SocketIoPacket::Decode(text);
        ASSERT_FALSE(packet) << text.substr(0, 40);
        // Depth has to be judged before shape and syntax: the CONNECT case holds an array where an
        // object is required, and the last case is never closed, yet both must report the nesting.
        EXPECT_EQ(packet.error().Message(), tooDeep) << text.substr(0, 40);
    }
    // Brackets inside a text are the text's business: a JSON text sent as a
    // string argument arrives whole, for its reader to judge.
    const std::string deepText = std::string(kHostile, '[') + std::string(kHostile, ']');
    // The brackets sit between quotes and add no depth, while the object after them makes the
    // reader find the string's end and resume counting there.
    const auto asText = SocketIoPacket::Decode(R"(2["SIGNUP",")" + deepText + R"(",{"a":[1]}])");
    ASSERT_TRUE(asText);
    EXPECT_EQ(asText->data[1].get<std::string>(), deepText);
    // Within the bound is fine.
    const auto fits = SocketIoPacket::Decode("2[\"e\"," + Nested(wire::kMaxNestingDepth - 1) + "]");
    // The event's own array takes one level, so this payload reaches kMaxNestingDepth exactly; one
    // more level is refused above.
    ASSERT_TRUE(fits);
    EXPECT_EQ(SocketIoPacket::Decode(fits->Encode())->data, fits->data);
}

TEST(SocketIoPacket, AnEventThatDoesNotDecodeStillNamesTheAcknowledgementItAsks) {
    const struct {
        std::string text;
        std::optional<std::uint64_t> id;
    } cases[] = {
        {R"(27["SIGNUP",{"data":)", 7},         // the payload is cut short
        {R"(2/admin,12["e",nope])", 12},        // any namespace
        {R"(2["SIGNUP",{)", std::nullopt},      // asks for none
        {R"(37["ok")", std::nullopt},           // an ACK is answered by nobody
        {"29007199254740993[]", std::nullopt},  // an id beyond what the other side can hold
        {"", std::nullopt},
    };
    // The id has to come from the text before the payload, since none of these decode. The largest
    // one, 9007199254740993, is 2^53 + 1, the first integer a double cannot hold.
    for (const auto& c : cases) {
        EXPECT_FALSE(SocketIoPacket::Decode(c.text)) << c.text;
        EXPECT_EQ(SocketIoPacket::EventAckId(c.text), c.id) << c.text;
    }
    EXPECT_EQ(SocketIoPacket::EventAckId(R"(217["SIGNUP","x"])"), 17u);
}

TEST(SocketIoPacket, EncodesEventsAndAcksAsTheReferenceDoes) {
    EXPECT_EQ(SocketIoPacket::EncodeEvent("res", {"{\"EVENT\":\"X\"}"}), R"(2["res","{\"EVENT\":\"X\"}"])");
    EXPECT_EQ(SocketIoPacket::EncodeEvent("SIGNUP", {"a", 1, nullptr}, 17), R"(217["SIGNUP","a",1,null])");
    EXPECT_EQ(SocketIoPacket::EncodeEvent("ping"), R"(2["ping"])");
    EXPECT_EQ(SocketIoPacket::EncodeAck(17, {"ok", 2}), R"(317["ok",2])");
    EXPECT_EQ(SocketIoPacket::EncodeAck(3, {}), "33[]");
    // Names and texts are JSON-escaped, never spliced raw.
    EXPECT_EQ(SocketIoPacket::EncodeEvent("a\"b", {"line\nbreak"}), R"(2["a\"b","line\nbreak"])");
    EXPECT_EQ(SocketIoPacket::EncodeEvent("e", {std::string("\x01\b\f\t\r\\\x1f", 7)}),
              R"(2["e","\u0001\b\f\t\r\\\u001f"])");
    // Written after what the frame already holds.
    std::string frame = "4";
    // The frame already holds the Engine.IO digit, so 439["x"] reads as message, ACK, id 9.
    SocketIoPacket::AppendAck(frame, 9, {"x"});
    EXPECT_EQ(frame, R"(439["x"])");
}

TEST(SocketIoPacket, SplitsAnEventIntoNameAndArguments) {
    const auto packet = SocketIoPacket::Decode(R"(2["res","one",{"two":2}])");
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->EventName(), "res");
    EXPECT_EQ(packet->Arguments(), (Args{"one", {{"two", 2}}}));
}

TEST(EngineIoPacket, KnowsItsSevenTypesAndNothingElse) {
    for (char type = '0'; type <= '6'; ++type) {
        const std::string frame = std::string(1, type) + "data";
        const auto packet = EngineIoPacket::Decode(frame);
        ASSERT_TRUE(packet) << type;
        // The enumerators hold the wire characters '0' to '6', not the numbers 0 to 6.
        EXPECT_EQ(static_cast<char>(packet->type), type);
        EXPECT_EQ(packet->data, "data");
    }
    EXPECT_FALSE(EngineIoPacket::Decode(""));
    EXPECT_FALSE(EngineIoPacket::Decode("7"));
    EXPECT_FALSE(EngineIoPacket::Decode("b4AAAA"));
    EXPECT_EQ(EngineIoPacket::Encode(EngineIoType::Pong), "3");
}

}  // namespace
}  // namespace net

namespace net {
namespace {

// The fast paths for texts must agree with the general JSON reader and writer.
TEST(SocketIoPacket, TextFastPathsAgreeWithTheGeneralJsonCode) {
    // The explicit length keeps the text with the zero byte whole; without it the string would end
    // at "nul".
    const std::vector<std::string> texts = {
        "",
        "plain",
        "{\"EVENT\":\"SIGNUP\",\"data\":{\"a\":[1,2]}}",
        "tab\there",
        "quote\" back\\ slash/",
        std::string("nul\0byte", 8),
        "\x01\x1f",
        "caf\xc3\xa9",
        "\xe2\x82\xac euro",
        "\xf0\x9f\x98\x80 smile",
    };
    for (const auto& text : texts) {
        const std::string encoded = SocketIoPacket::EncodeEvent("e", {text});
        // Compared byte for byte, so the fast writer must make the same choices as dump(): slashes
        // stay bare and valid UTF-8 is not escaped.
        EXPECT_EQ(encoded, "2" + nlohmann::json::array({"e", text}).dump()) << text;
        const auto decoded = SocketIoPacket::Decode(encoded);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(decoded->Arguments(), Args{text});
    }
    // Escapes the fast reader leaves to the general one, and what it refuses.
    const auto unicode = SocketIoPacket::Decode(R"(2["e","\u00e9\ud83d\ude00"])");
    ASSERT_TRUE(unicode);
    // The surrogate pair d83d de00 joins into the single code point U+1F600, four bytes in UTF-8.
    EXPECT_EQ(unicode->Arguments(), Args{"\xc3\xa9\xf0\x9f\x98\x80"});
    EXPECT_FALSE(SocketIoPacket::Decode(R"(2["e","\x"])"));
    // Not a raw literal, so a real tab byte lands inside the string, which JSON allows only in
    // escaped form.
    EXPECT_FALSE(SocketIoPacket::Decode("2[\"e\",\"raw\ttab\"]"));
    EXPECT_FALSE(SocketIoPacket::Decode(R"(2["e","open)"));
    EXPECT_FALSE(SocketIoPacket::Decode(R"(2["e",])"));
}

TEST(SocketIoPacket, InvalidUtf8IsReplacedNotThrownOver) {
    // dump() with its default settings throws on such bytes, so the encoder has to choose
    // replacement. Each bad byte becomes its own U+FFFD, written ef bf bd.
    const std::string encoded = SocketIoPacket::EncodeEvent("e", {std::string("bad \xff\xfe byte")});
    const auto decoded = SocketIoPacket::Decode(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Arguments(), Args{"bad \xef\xbf\xbd\xef\xbf\xbd byte"});
}

}  // namespace
}  // namespace net
