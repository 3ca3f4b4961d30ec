/*
 * Converts between text frames and Engine.IO packets, where a frame's first character is the type
 * and the rest is the data.
 */
#include "net/EngineIoPacket.h"

namespace net {

// The enum values are the digit characters themselves, so the checked character casts directly:
// "42[]" gives type '4' and data "2[]".
std::optional<EngineIoPacket> EngineIoPacket::Decode(std::string_view frame) {
    if (frame.empty() || frame[0] < '0' || frame[0] > '6') {
        return std::nullopt;
    }
    return EngineIoPacket{static_cast<EngineIoType>(frame[0]), frame.substr(1)};
}

std::optional<EngineIoPacket> EngineIoPacket::FromMessage(std::string_view message, bool binary, std::string& dropped) {
    if (binary) {
        dropped = "dropped a binary frame (not supported)";
        return std::nullopt;
    }
    auto packet = Decode(message);
    if (!packet) {
        dropped = "dropped a malformed frame";
    }
    return packet;
}

std::string EngineIoPacket::Encode(EngineIoType type, std::string_view data) {
    std::string frame;
    frame.reserve(1 + data.size());
    frame.push_back(static_cast<char>(type));
    frame.append(data);
    return frame;
}

}  // namespace net
