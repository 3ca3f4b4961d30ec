#pragma once
// A Socket.IO 5 packet, the content of an Engine.IO message: type digit, then
// the namespace and "," when it is not "/", then the acknowledgement id when
// there is one, then the JSON payload.
//   40{"token":"abc"}        CONNECT to "/" with an auth object
//   4217["SIGNUP","..."]     EVENT asking for acknowledgement 17
//   4317["..."]              ACK 17
// Binary packets (types 5 and 6) are not supported and fail to decode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Result.h"
#include "net/Types.h"

namespace net {

enum class SocketIoType : int {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6,
};

struct SocketIoPacket {
    SocketIoType type = SocketIoType::Event;
    std::string nsp = "/";
    std::optional<std::uint64_t> id;
    nlohmann::json data;  // null when the packet has no payload

    // A packet for "/" without an acknowledgement id.
    static SocketIoPacket Of(SocketIoType type, nlohmann::json data = nullptr);

    // Refuses, saying why: bad type, binary packets, an id that overflows,
    // malformed JSON, and payloads of the wrong shape for the type (an EVENT
    // needs a non-empty array that starts with its name, an ACK an array, a
    // CONNECT an object or nothing, a DISCONNECT nothing).
    static base::Result<SocketIoPacket> Decode(std::string_view text);
    // The acknowledgement id that an EVENT packet asks for, read from its head
    // alone: a packet whose payload does not decode can still be answered.
    static std::optional<std::uint64_t> EventAckId(std::string_view text);
    std::string Encode() const;

    // The common packets, written straight to text for "/".
    static std::string EncodeEvent(std::string_view event, const Args& args = {},
                                   std::optional<std::uint64_t> id = std::nullopt);
    static std::string EncodeAck(std::uint64_t id, const Args& args);
    // The same, appended to `out` (after an Engine.IO type, say, so that a
    // frame is written in one piece).
    static void AppendEvent(std::string& out, std::string_view event, const Args& args = {},
                            std::optional<std::uint64_t> id = std::nullopt);
    static void AppendAck(std::string& out, std::uint64_t id, const Args& args);

    // The event's name and arguments of a decoded EVENT (or the arguments of an ACK).
    std::string EventName() const;
    Args Arguments() const;
    // The same, moved out of `data` (which is left with empty values).
    Args TakeArguments();
};

}  // namespace net
