// WebSocket framing: what we write reads back, whatever way the bytes are cut
// by the network, and every breach of the protocol is an error with the
// close code to answer it with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utf8.h"
#include "WebSocketFrames.h"

namespace net::detail::ws {
namespace {

// Fixed, so that failures repeat. None of its four bytes is zero, so masking changes each payload
// byte.
constexpr std::uint32_t kMask = 0x1234ABCD;

// Everything a reader makes of `bytes` arriving `chunk` bytes at a time,
// written as "kind:payload" lines.
std::vector<std::string> ReadAll(FrameReader& reader, const std::string& bytes, std::size_t chunk) {
    std::vector<std::string> seen;
    std::string buffer;
    std::size_t given = 0;
    while (true) {
        // The reader gets all bytes not yet consumed, not just the new ones. The first call passes
        // an empty buffer, which has to be answered with NeedMore.
        const Received received = reader.Next(buffer.data(), buffer.size());
        switch (received.kind) {
            case Received::Kind::Message:
                seen.push_back((received.binary ? "binary:" : "text:") + std::string(received.payload));
                break;
            case Received::Kind::Ping:
                seen.push_back("ping:" + std::string(received.payload));
                break;
            case Received::Kind::Pong:
                seen.push_back("pong:" + std::string(received.payload));
                break;
            case Received::Kind::Close:
                // Only the size of the close body is kept, so a body holding just a status code
                // reads as "close:2".
                seen.push_back("close:" + std::to_string(received.payload.size()));
                break;
            case Received::Kind::Error:
                seen.push_back("error:" + received.error);
                return seen;
            case Received::Kind::NeedMore:
                break;
        }
        buffer.erase(0, received.consumed);
        // NeedMore has two meanings. With bytes consumed it reports progress, as for a fragment
        // that does not end its message, and the rest of the buffer must be tried again. With
        // nothing consumed the reader is stuck until more bytes arrive, and only then is the next
        // chunk handed over.
        if (received.kind == Received::Kind::NeedMore && received.consumed == 0) {
            if (given == bytes.size()) {
                return seen;
            }
            // The last chunk may be shorter than the others. `chunk` must be above zero, or no
            // bytes would be added and the loop would not end.
            const std::size_t take = std::min(chunk, bytes.size() - given);
            buffer.append(bytes, given, take);
            given += take;
        }
    }
}

std::string Frame(Opcode opcode, std::string_view payload, bool masked, bool fin = true) {
    std::string out;
    AppendFrame(out, opcode, payload, masked ? std::optional<std::uint32_t>(kMask) : std::nullopt);
    if (!fin) {
        // Clears the FIN bit, the top bit of the first byte, so a text frame's 0x81 becomes 0x01.
        // This can be done after the frame is built because masking covers the payload and not the
        // header.
        out[0] = static_cast<char>(out[0] & 0x7F);
    }
    return out;
}

TEST(WebSocketFrames, EveryLengthFormReadsBackMaskedAndPlain) {
    // Around the 7-, 16- and 64-bit length forms.
    for (const std::size_t size : {0, 1, 125, 126, 127, 65535, 65536, 70001}) {
        for (const bool masked : {false, true}) {
            std::string payload(size, 'a');
            for (std::size_t i = 0; i < size; ++i) {
                // Cycling letters reveal bytes that were lost or moved, which a run of one letter
                // would hide.
                payload[i] = static_cast<char>('a' + i % 26);
            }
            const std::string bytes = Frame(Opcode::Text, payload, masked);
            // Two bytes suffice up to 125, the 16-bit length adds two and the 64-bit length adds
            // eight; a masking key takes four more. A masked payload of 126 bytes thus has a
            // header of 4 + 4 = 8.
            const std::size_t header = (size < 126 ? 2 : size <= 0xFFFF ? 4 : 10) + (masked ? 4 : 0);
            EXPECT_EQ(bytes.size(), header + size) << size;
            if (masked && size > 0) {
                EXPECT_NE(bytes.substr(header), payload) << "a client's payload goes masked";
            }
            FrameReader reader(/*peerMasks=*/masked, 1 << 20);
            EXPECT_EQ(ReadAll(reader, bytes, bytes.size()), std::vector<std::string>{"text:" + payload})
                << size << masked;
        }
    }
}

TEST(WebSocketFrames, FragmentsAndControlFramesSurviveAnyCutOfTheStream) {
    // The ping sits between two fragments of one text message. Control frames may do that, so the
    // reader must deliver it at once and still keep the "hel" it has gathered; that is why
    // "ping:p" comes before the text in the expected list.
    const std::string stream = Frame(Opcode::Text, "hel", true, false) + Frame(Opcode::Ping, "p", true) +
                               Frame(Opcode::Continuation, "lo ", true, false) +
                               Frame(Opcode::Continuation, "w\xC3\xB6rld", true) +
                               Frame(Opcode::Binary, "\x01\xFF", true) + Frame(Opcode::Text, "", true) +
                               Frame(Opcode::Pong, "", true) + Frame(Opcode::Close, ClosePayload(kCloseNormal), true);
    const std::vector<std::string> expected = {
        "ping:p", "text:hello w\xC3\xB6rld", "binary:\x01\xFF", "text:", "pong:", "close:2"};
    // Chunks of one byte up to the whole stream put the cuts inside headers, masking keys and the
    // two-byte ö as well as between frames. Each size gets a new reader, since the stream ends in
    // a close and no state may carry over.
    for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
        FrameReader reader(true, 1024);
        EXPECT_EQ(ReadAll(reader, stream, chunk), expected) << "chunks of " << chunk;
    }
}

TEST(WebSocketFrames, ProtocolBreachesAreErrorsWithTheirCloseCode) {
    struct Case {
        std::string name;
        std::string bytes;
        bool peerMasks;
        // A part of the expected message, looked up with find, so the wording around it can
        // change.
        std::string error;
        std::uint16_t code;
    };
    const std::string big = Frame(Opcode::Text, std::string(200, 'x'), true);
    // Literals with zero bytes inside are given an explicit length, as they would otherwise end at
    // the first zero. In the fragmented case each part of 60 bytes fits the limit of 100 and only
    // their sum of 120 breaks it, so the limit counts the whole message.
    const std::vector<Case> cases = {
        {"reserved bit", "\xC1\x80" + std::string(4, '\0'), true, "reserved bits", kCloseProtocolError},
        {"unknown opcode", "\x83\x80" + std::string(4, '\0'), true, "unknown frame opcode 3", kCloseProtocolError},
        {"unmasked from a client", Frame(Opcode::Text, "hi", false), true, "unmasked frame from a client",
         kCloseProtocolError},
        {"masked from the server", Frame(Opcode::Text, "hi", true), false, "masked frame from the server",
         kCloseProtocolError},
        {"fragmented ping", Frame(Opcode::Ping, "", true, false), true, "control frame", kCloseProtocolError},
        {"long ping", Frame(Opcode::Ping, std::string(126, 'p'), true), true, "control frame", kCloseProtocolError},
        {"16-bit form for 125 bytes", std::string("\x81\xFE\x00\x7D", 4) + std::string(4, '\0'), true, "shortest form",
         kCloseProtocolError},
        {"64-bit form for 65535 bytes",
         std::string("\x82\xFF\x00\x00\x00\x00\x00\x00\xFF\xFF", 10) + std::string(4, '\0'), true, "shortest form",
         kCloseProtocolError},
        {"continuation first", Frame(Opcode::Continuation, "x", true), true, "continuation frame outside",
         kCloseProtocolError},
        {"message inside a message", Frame(Opcode::Text, "a", true, false) + Frame(Opcode::Text, "b", true), true,
         "before the fragmented one ended", kCloseProtocolError},
        {"one-byte close body", Frame(Opcode::Close, "x", true), true, "one-byte body", kCloseProtocolError},
        {"too big", big, true, "larger than 100 bytes", kCloseTooBig},
        {"too big in fragments",
         Frame(Opcode::Text, std::string(60, 'x'), true, false) +
             Frame(Opcode::Continuation, std::string(60, 'x'), true),
         true, "larger than 100 bytes", kCloseTooBig},
        {"bad UTF-8", Frame(Opcode::Text, "\xC0\x80", true), true, "not valid UTF-8", kCloseInvalidText},
        {"bad UTF-8 across fragments",
         Frame(Opcode::Text, "\xE2\x82", true, false) + Frame(Opcode::Continuation, "x", true), true, "not valid UTF-8",
         kCloseInvalidText},
    };
    for (const auto& c : cases) {
        // The limit of 100 also fixes the order of the reader's checks: the 126-byte ping and the
        // 65535-byte length both exceed it, yet must be reported as protocol errors and not as too
        // big.
        FrameReader reader(c.peerMasks, 100);
        std::string buffer = c.bytes;
        Received received;
        // Goes on only while the reader makes progress without a result. A reader that wrongly
        // waits for more leaves the loop with NeedMore and fails the check below instead of
        // hanging the test.
        do {
            received = reader.Next(buffer.data(), buffer.size());
            buffer.erase(0, received.consumed);
        } while (received.kind == Received::Kind::NeedMore && received.consumed > 0);
        ASSERT_EQ(received.kind, Received::Kind::Error) << c.name;
        EXPECT_NE(received.error.find(c.error), std::string::npos) << c.name << ": " << received.error;
        EXPECT_EQ(received.closeCode, c.code) << c.name;
    }
}

TEST(WebSocketFrames, AnAnnouncedGiantFailsBeforeItsPayloadArrives) {
    // Only the header of a 2^40-byte frame: the reader must not wait for it.
    std::string header("\x82\xFF\x00\x00\x01\x00\x00\x00\x00\x00", 10);
    // The masking key completes the header. Without it the reader could rightly ask for more bytes
    // before judging the length, which is far above the limit of 1 << 20.
    header += std::string(4, '\0');
    FrameReader reader(true, 1 << 20);
    const Received received = reader.Next(header.data(), header.size());
    EXPECT_EQ(received.kind, Received::Kind::Error);
    EXPECT_EQ(received.closeCode, kCloseTooBig);
}

TEST(WebSocketFrames, Utf8CheckFollowsTheStandard) {
    // The overlong, surrogate and out-of-range rows have well-formed lead and continuation bits,
    // so a check of bit patterns alone would let them through; the decoded value's range has to be
    // checked too.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"plain ASCII text, long enough for the fast path", true},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2", true},  // é € 🎲
        {"\xF4\x8F\xBF\xBF", true},                           // U+10FFFF
        {"\xC0\x80", false},                                  // overlong NUL
        {"\xE0\x80\x80", false},                              // overlong
        {"\xED\xA0\x80", false},                              // surrogate
        {"\xF4\x90\x80\x80", false},                          // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"abc\x80", false},           // stray continuation byte
        {"abcdefgh\xE2\x82", false},  // cut short at the end
        {"\xC3\x28", false},          // bad continuation
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(net::detail::IsValidUtf8(text), valid) << text;
    }
    // A sequence cut short by the end of the view, though the bytes after it
    // would complete it: the check must not look past the end.
    const std::string_view euro = "abcdefgh\xE2\x82\xAC";
    EXPECT_TRUE(net::detail::IsValidUtf8(euro));
    // Eight letters and a three-byte character make 11 bytes. The view of 10 shares their storage,
    // so the missing byte still lies right behind its end.
    EXPECT_FALSE(net::detail::IsValidUtf8(euro.substr(0, euro.size() - 1)));
}

}  // namespace
}  // namespace net::detail::ws
