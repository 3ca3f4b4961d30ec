#pragma once
// An Engine.IO 4 packet as it rides in one WebSocket text frame: a type digit
// followed by its data ("2" ping, "4..." message).

#include <optional>
#include <string>
#include <string_view>

namespace net {

enum class EngineIoType : char {
    Open = '0',
    Close = '1',
    Ping = '2',
    Pong = '3',
    Message = '4',
    Upgrade = '5',
    Noop = '6',
};

struct EngineIoPacket {
    EngineIoType type = EngineIoType::Noop;
    std::string_view data;  // points into the decoded frame

    // Empty for an empty frame or an unknown type digit.
    static std::optional<EngineIoPacket> Decode(std::string_view frame);
    // The packet a received WebSocket message carries; empty, with `dropped`
    // saying why, for a binary message (not supported) or a malformed one.
    static std::optional<EngineIoPacket> FromMessage(std::string_view message, bool binary, std::string& dropped);
    static std::string Encode(EngineIoType type, std::string_view data = {});
};

}  // namespace net
