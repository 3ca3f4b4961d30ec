// Feeds arbitrary bytes to the WebSocket frame reader as both sides run it,
// cut at a point the input chooses: it must never read past what it was
// given, every text message it returns must be valid UTF-8, and any bytes
// written as a frame must read back as themselves.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Utf8.h"
#include "WebSocketFrames.h"

namespace {

using net::detail::ws::FrameReader;
using net::detail::ws::Received;

void ReadThrough(bool peerMasks, const std::string& input, std::size_t cut) {
    FrameReader reader(peerMasks, 4096);
    std::string buffer = input.substr(0, cut);
    std::size_t given = buffer.size();
    while (true) {
        const Received received = reader.Next(buffer.data(), buffer.size());
        if (received.consumed > buffer.size()) {
            std::abort();
        }
        if (received.kind == Received::Kind::Error) {
            return;
        }
        if (received.kind == Received::Kind::Message && !received.binary &&
            !net::detail::IsValidUtf8(received.payload)) {
            std::abort();
        }
        buffer.erase(0, received.consumed);
        if (received.kind == Received::Kind::NeedMore && received.consumed == 0) {
            if (given == input.size()) {
                return;
            }
            buffer.append(input, given, std::string::npos);
            given = input.size();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    ReadThrough(true, input, cut);
    ReadThrough(false, input, cut);

    for (const bool masked : {false, true}) {
        std::string frame;
        net::detail::ws::AppendFrame(
            frame, net::detail::ws::Opcode::Binary, input,
            masked ? std::optional<std::uint32_t>(0x9E3779B9u * static_cast<std::uint32_t>(size + 1)) : std::nullopt);
        FrameReader reader(masked, 1 << 20);
        const Received received = reader.Next(frame.data(), frame.size());
        if (received.kind != Received::Kind::Message || !received.binary || received.payload != input ||
            received.consumed != frame.size()) {
            std::abort();
        }
    }
    return 0;
}
