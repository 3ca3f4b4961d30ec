#pragma once
// Drives a running server's Socket.IO front from fuzz input, as peers on
// loopback would: arbitrary event names, raw JSON arguments, text arguments
// and whole packets, through the server's real event handlers. Two peers
// stay connected across inputs (a peer the server closed is replaced).
//
// An input is lines ('\n'); each line's first byte picks the peer (bit 0)
// and what the rest of the line is ((byte >> 1) % 4):
//   0  the payload of an EVENT that asks for an acknowledgement: `2<id>` + rest
//   1  an event name, a tab, a raw JSON argument: `2<id>[<name>,<argument>]`
//   2  an event name, a tab, a text argument:     `2<id>[<name>,"<text>"]`
//   3  a whole Socket.IO packet, sent as it is (CONNECT, DISCONNECT, ACK...)
// Text is made valid UTF-8 first (see ValidUtf8). After the lines, each peer sends `fenceEvent` with `fenceArgument`
// and waits for its acknowledgement: handled in order, it proves every earlier packet was handled. A server that stops
// answering a connected peer traps.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "RawSocketIoPeer.h"
#include "servers/ServerRunner.h"

namespace servers::testing {

class FrontFuzzDriver {
public:
    struct Settings {
        std::uint16_t port = 0;
        std::array<std::string, 2> tokens;  // one access token per peer
        std::string fenceEvent;             // as JSON, e.g. "\"HEART_BEAT\""
        std::string fenceArgument;          // as JSON
    };

    explicit FrontFuzzDriver(Settings settings);
    void Run(const std::uint8_t* data, std::size_t size);

private:
    static constexpr std::size_t kMostLinesPerInput = 16;

    RawSocketIoPeer& Peer(std::size_t index);
    void SendLine(std::string_view line);

    Settings settings_;
    std::array<std::unique_ptr<RawSocketIoPeer>, 2> peers_;
    std::uint64_t nextId_ = 1;
};

// A front fuzzer's whole run: one server on a thread of its own (starting a
// server per input would cost more than the input) and a driver whose two
// peers sign in as "fuzz-a" and "fuzz-b" with tokens of kSecret.
class FrontFuzzTarget {
public:
    static constexpr const char* kSecret = "front-fuzz-secret";

    // `makeServer` builds the server with kSecret; the log is silenced.
    FrontFuzzTarget(const std::string& name, ServerRunner::Factory makeServer, std::string fenceEvent,
                    std::string fenceArgument);
    void Run(const std::uint8_t* data, std::size_t size) { driver_->Run(data, size); }

private:
    ServerRunner runner_;
    std::unique_ptr<FrontFuzzDriver> driver_;
};

}  // namespace servers::testing
