// Feeds arbitrary frames to the decoders the client and the server run on
// every frame from the network. A decoded packet must re-encode and decode
// again to the same packet, and the fast text reader must agree with the
// general JSON parser; the text writer's output must read back; nothing
// nested beyond the shared bound may decode.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "JsonText.h"
#include "net/EngineIoPacket.h"
#include "net/SocketIoPacket.h"
#include "net/Url.h"
#include "wire/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    (void)net::Url::Parse(frame);
    // The fast reader for arrays of texts must agree with the general one.
    nlohmann::json fast;
    if (net::detail::ParseAsciiStringArray(frame, fast) && fast != nlohmann::json::parse(frame, nullptr, false)) {
        std::abort();
    }
    // Any bytes written as a text read back as a text; ASCII ones as themselves.
    std::string written;
    net::detail::AppendJsonString(written, frame);
    const auto back = nlohmann::json::parse(written, nullptr, false);
    if (!back.is_string()) {
        std::abort();
    }
    bool ascii = true;
    for (const char c : frame) {
        ascii &= static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii && back.get_ref<const std::string&>() != frame) {
        std::abort();
    }
    const auto engine = net::EngineIoPacket::Decode(frame);
    if (!engine || engine->type != net::EngineIoType::Message) {
        return 0;
    }
    const auto packet = net::SocketIoPacket::Decode(engine->data);
    if (!packet) {
        if (packet.error().Message().empty()) {
            std::abort();  // every refusal names its reason
        }
        return 0;
    }
    // What decodes nests within the bound, so that no copy, comparison or
    // print of it can exhaust the stack. Only what follows the namespace
    // counts: a namespace is a text, and may hold any brackets.
    const std::size_t afterNamespace = packet->nsp == "/" ? 1 : 1 + packet->nsp.size() + 1;
    const std::string_view payload(engine->data);
    if (wire::NestingDepth(payload.substr(std::min(afterNamespace, payload.size()))) > wire::kMaxNestingDepth) {
        std::abort();
    }
    packet->EventName();
    packet->Arguments();
    const auto again = net::SocketIoPacket::Decode(packet->Encode());
    if (!again || again->type != packet->type || again->nsp != packet->nsp || again->id != packet->id ||
        again->data != packet->data) {
        std::abort();
    }
    return 0;
}
