#pragma once
// WebSocket framing (RFC 6455) without extensions: writing frames and reading
// messages out of the bytes a connection has received so far. The channel
// reads whatever the socket has in one call and takes every complete message
// from it before it reads again, so a burst of small Socket.IO packets costs
// one system call rather than one composed read per message.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net::detail::ws {

enum class Opcode : std::uint8_t {
    Continuation = 0x0,
    Text = 0x1,
    Binary = 0x2,
    Close = 0x8,
    Ping = 0x9,
    Pong = 0xA,
};

// Close codes we send.
constexpr std::uint16_t kCloseNormal = 1000;
constexpr std::uint16_t kCloseProtocolError = 1002;
constexpr std::uint16_t kCloseInvalidText = 1007;
constexpr std::uint16_t kCloseTooBig = 1009;
constexpr std::uint16_t kCloseInternalError = 1011;

// Appends one final frame carrying `payload`. Clients mask every frame they
// send (with `mask`); servers never do.
void AppendFrame(std::string& out, Opcode opcode, std::string_view payload, std::optional<std::uint32_t> mask);
// Room for the reason of a close frame: a control frame carries 125 bytes, two of them the code.
constexpr std::size_t kMaxCloseReason = 123;
// The payload of a close frame: the code, big-endian, then `reason` cut to
// kMaxCloseReason bytes (pass ASCII: a cut must not split a character).
std::string ClosePayload(std::uint16_t code, std::string_view reason = {});

// What the reader found at the front of the received bytes.
struct Received {
    enum class Kind {
        NeedMore,  // no complete frame yet (or a fragment was kept): read more
        Message,   // a whole text or binary message
        Ping,
        Pong,
        Close,
        Error,  // the peer broke the protocol; `error` says how
    };
    Kind kind = Kind::NeedMore;
    bool binary = false;
    // Valid until the next call; it may point into the bytes passed in.
    std::string_view payload;
    // How many of the bytes passed in were used (also for NeedMore after a fragment).
    std::size_t consumed = 0;
    std::string error;
    std::uint16_t closeCode = 0;  // for an Error: the close code to answer with
};

class FrameReader {
public:
    // `peerMasks`: a server's peer (a client) must mask its frames, a client's
    // peer must not. Messages longer than `maxMessage` bytes are an error.
    FrameReader(bool peerMasks, std::size_t maxMessage) : peerMasks_(peerMasks), maxMessage_(maxMessage) {}

    // Looks at the bytes at the front of `data` (unmasking them in place).
    // Consume `consumed` bytes after using the result, then call again.
    Received Next(char* data, std::size_t size);

private:
    // A complete message, once a text one is known to be UTF-8.
    static Received Whole(Received received, std::string_view message, bool binary);
    static Received Fail(std::string error, std::uint16_t closeCode = kCloseProtocolError);

    bool peerMasks_;
    std::size_t maxMessage_;
    // A fragmented message being put together.
    bool fragmented_ = false;
    bool fragmentedBinary_ = false;
    std::string fragments_;
};

}  // namespace net::detail::ws
