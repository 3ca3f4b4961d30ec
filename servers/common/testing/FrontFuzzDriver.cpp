/*
 * Turns fuzz input into Socket.IO packets and traps when the server stops taking connections or
 * answering. FrontFuzzTarget starts the server and builds the driver. For each input, Run cuts
 * lines, SendLine sends each through one of the two peers, and a closing request per peer waits
 * for the server to catch up. Peers and the packet id counter carry over from one input to the
 * next.
 */
#include "FrontFuzzDriver.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "servers/ServerLog.h"
#include "servers/TokenAuth.h"
#include "wire/Utf8.h"

namespace servers::testing {

namespace {

// Counted once, from the building of the target, so it also bounds how long one process can sign
// in new peers.
constexpr auto kTokenLifetime = std::chrono::hours(24);

// Long enough for a busy machine under the sanitizers; a healthy server answers in microseconds.
constexpr auto kFenceBound = std::chrono::seconds(20);

// The text with every byte that starts no well-formed UTF-8 sequence replaced
// by U+FFFD: a text frame that is not UTF-8 only ends the connection, which
// the frame fuzzers cover; the handlers behind it are what this one is for.
std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = wire::Utf8SequenceLength(text, at);
        if (length == 0) {
            valid += "\xEF\xBF\xBD";
            ++at;
        } else {
            valid.append(text.substr(at, length));
            at += length;
        }
    }
    return valid;
}

std::string JsonText(std::string_view text) {
    // The default error handler throws on invalid UTF-8; this one puts in U+FFFD, so arbitrary
    // bytes always give a JSON string.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

FrontFuzzDriver::FrontFuzzDriver(Settings settings) : settings_(std::move(settings)) {}

RawSocketIoPeer& FrontFuzzDriver::Peer(std::size_t index) {
    auto& peer = peers_[index];
    if (!peer || peer->Closed()) {
        // A replacement signs in with the same token, so a line that gets its peer disconnected
        // does not waste the lines after it.
        peer = std::make_unique<RawSocketIoPeer>(settings_.port, settings_.tokens[index]);
        if (!peer->WaitForConnect(kFenceBound)) {
            __builtin_trap();  // the server no longer takes connections
        }
    }
    return *peer;
}

void FrontFuzzDriver::SendLine(std::string_view line) {
    if (line.empty()) {
        return;
    }
    // The character "2" (50) has bit 0 clear and 25 % 4 is 1, so it picks peer 0 and a raw JSON
    // argument; "3" (51) does the same for peer 1.
    const auto control = static_cast<std::uint8_t>(line.front());
    const std::string_view rest = line.substr(1);
    RawSocketIoPeer& peer = Peer(control & 1u);
    const std::string id = std::to_string(nextId_++);
    const std::size_t tab = rest.find('\t');
    // Without a tab, find gives npos and the name is the whole rest, with an empty argument.
    const std::string_view name = rest.substr(0, tab);
    const std::string_view argument = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    switch ((control >> 1) % 4) {
        case 0:
            peer.Send("2" + id + ValidUtf8(rest));
            break;
        case 1:
            // With id 7, name "a" and argument "{}" this sends 27["a",{}]. The argument goes in
            // unparsed, so it may well be broken JSON, while the next case would quote it as "{}".
            peer.Send("2" + id + "[" + JsonText(name) + "," + ValidUtf8(argument) + "]");
            break;
        case 2:
            peer.Send("2" + id + "[" + JsonText(name) + "," + JsonText(argument) + "]");
            break;
        default:
            peer.Send(ValidUtf8(rest));
            break;
    }
}

void FrontFuzzDriver::Run(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Empty lines send nothing but still count towards the limit, and what follows the last
    // counted line is ignored.
    for (std::size_t lines = 0; !input.empty() && lines < kMostLinesPerInput; ++lines) {
        const std::size_t end = input.find('\n');
        SendLine(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    for (std::size_t index = 0; index < peers_.size(); ++index) {
        // Reconnects a peer that the lines got closed, so each input also ends with proof that the
        // server takes both users.
        RawSocketIoPeer& peer = Peer(index);
        const std::uint64_t fence = nextId_++;
        const auto answer = peer.Request(fence, settings_.fenceEvent, settings_.fenceArgument, kFenceBound);
        // A missing answer is accepted from a closed peer, since the server may end a connection
        // over what it was sent.
        if (!answer && !peer.Closed()) {
            __builtin_trap();  // connected, yet nothing answered: the front is wedged
        }
        // Otherwise packets would pile up over a long run and every search for an acknowledgement
        // would go through them.
        peer.ClearReceived();
    }
}

FrontFuzzTarget::FrontFuzzTarget(const std::string& name, ServerRunner::Factory makeServer, std::string fenceEvent,
                                 std::string fenceArgument)
    : runner_(name, std::move(makeServer)) {
    // Set before Start, which writes the ready line to the log.
    ServerLog::SetSink([](std::string_view) {});
    // Port 0 lets the system pick a free port, so several fuzzers can run side by side; the driver
    // needs the one returned.
    const auto port = runner_.Start("127.0.0.1", 0).value();
    const auto now = std::chrono::system_clock::now() + kTokenLifetime;
    const auto expires = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    driver_ = std::make_unique<FrontFuzzDriver>(
        FrontFuzzDriver::Settings{port,
                                  {MintToken(kSecret, "fuzz-a", expires), MintToken(kSecret, "fuzz-b", expires)},
                                  std::move(fenceEvent),
                                  std::move(fenceArgument)});
}

}  // namespace servers::testing
