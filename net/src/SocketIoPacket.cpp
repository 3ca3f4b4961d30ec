#include "net/SocketIoPacket.h"

#include <charconv>
#include <limits>

#include "JsonText.h"
#include "wire/JsonText.h"

namespace net {
namespace {

// Acknowledgement ids are JavaScript numbers on the other side; beyond 2^53
// they lose precision, so larger ones are refused rather than misrouted.
constexpr std::uint64_t kMaxAckId = (std::uint64_t{1} << 53) - 1;

const std::string kTooDeep = "JSON payload nested deeper than " + std::to_string(wire::kMaxNestingDepth) + " levels";

// Nothing when the payload has the shape its type asks for, else why not.
const char* PayloadMisfit(SocketIoType type, const nlohmann::json& data) {
    switch (type) {
        case SocketIoType::Connect:
            return data.is_null() || data.is_object() ? nullptr : "CONNECT payload must be an object";
        case SocketIoType::Disconnect:
            return data.is_null() ? nullptr : "DISCONNECT carries no payload";
        case SocketIoType::ConnectError:
            return data.is_object() || data.is_string() ? nullptr
                                                        : "CONNECT_ERROR payload must be an object or a string";
        case SocketIoType::Event:
            return data.is_array() && !data.empty() && data[0].is_string()
                       ? nullptr
                       : "EVENT payload must be an array starting with the event name";
        case SocketIoType::Ack:
            return data.is_array() ? nullptr : "ACK payload must be an array";
        default:
            return "binary packets are not supported";
    }
}

// Writes the arguments comma-separated; `afterFirst` when something already
// stands inside the brackets (the event name).
void AppendArgs(std::string& out, const Args& args, bool afterFirst) {
    for (const auto& arg : args) {
        if (afterFirst) {
            out.push_back(',');
        }
        detail::AppendJson(out, arg);
        afterFirst = true;
    }
}

// Room for the type, an id and the brackets, so that most packets are
// written without growing the text again.
constexpr std::size_t kHeadroom = 32;

// About the size the arguments take once written: texts dominate what the
// games send; anything else gets a guess.
std::size_t SizeHint(const Args& args) {
    std::size_t size = 0;
    for (const auto& arg : args) {
        size += arg.is_string() ? arg.get_ref<const std::string&>().size() + 3 : 16;
    }
    return size;
}

void AppendId(std::string& out, std::uint64_t id) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    out.append(digits, end);
}

}  // namespace

SocketIoPacket SocketIoPacket::Of(SocketIoType type, nlohmann::json data) {
    SocketIoPacket packet;
    packet.type = type;
    packet.data = std::move(data);
    return packet;
}

namespace {

// The type, namespace and acknowledgement id in front of the payload, read
// into `packet`; `at` is left where the payload starts.
base::Result<void> DecodeHeader(std::string_view text, SocketIoPacket& packet, std::size_t& at) {
    if (text.empty() || text[0] < '0' || text[0] > '6') {
        return base::Error("unknown packet type");
    }
    packet.type = static_cast<SocketIoType>(text[0] - '0');
    if (packet.type == SocketIoType::BinaryEvent || packet.type == SocketIoType::BinaryAck) {
        return base::Error("binary packets are not supported");
    }
    at = 1;
    if (at < text.size() && text[at] == '/') {
        const std::size_t comma = text.find(',', at);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        packet.nsp.assign(text.substr(at, end - at));
        at = comma == std::string_view::npos ? text.size() : comma + 1;
    }
    if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        std::uint64_t id = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            id = id * 10 + static_cast<std::uint64_t>(text[at] - '0');
            if (id > kMaxAckId) {
                return base::Error("acknowledgement id out of range");
            }
            ++at;
        }
        packet.id = id;
    }
    return base::Ok();
}

}  // namespace

std::optional<std::uint64_t> SocketIoPacket::EventAckId(std::string_view text) {
    SocketIoPacket packet;
    std::size_t at = 0;
    if (!DecodeHeader(text, packet, at) || packet.type != SocketIoType::Event) {
        return std::nullopt;
    }
    return packet.id;
}

base::Result<SocketIoPacket> SocketIoPacket::Decode(std::string_view text) {
    SocketIoPacket packet;
    std::size_t at = 0;
    if (auto header = DecodeHeader(text, packet, at); !header) {
        return header.error();
    }
    if (at < text.size() && !detail::ParseAsciiStringArray(text.substr(at), packet.data)) {
        // The JSON library copies, compares and prints values recursively: a
        // payload of a hundred thousand brackets would overflow the stack of
        // whoever touched it next. The bound is the one the wire records keep.
        if (wire::NestingDepth(text.substr(at)) > wire::kMaxNestingDepth) {
            return base::Error(kTooDeep);
        }
        packet.data = nlohmann::json::parse(text.substr(at), nullptr, /*allow_exceptions=*/false);
        if (packet.data.is_discarded()) {
            return base::Error("malformed JSON payload");
        }
    }
    if (const char* misfit = PayloadMisfit(packet.type, packet.data)) {
        return base::Error(misfit);
    }
    if (packet.type == SocketIoType::Ack && !packet.id) {
        return base::Error("ACK without an id");
    }
    return packet;
}

std::string SocketIoPacket::Encode() const {
    std::string out(1, static_cast<char>('0' + static_cast<int>(type)));
    if (nsp != "/") {
        out += nsp;
        out.push_back(',');
    }
    if (id) {
        out += std::to_string(*id);
    }
    if (!data.is_null()) {
        detail::AppendJson(out, data);
    }
    return out;
}

std::string SocketIoPacket::EncodeEvent(std::string_view event, const Args& args, std::optional<std::uint64_t> id) {
    std::string out;
    AppendEvent(out, event, args, id);
    return out;
}

std::string SocketIoPacket::EncodeAck(std::uint64_t id, const Args& args) {
    std::string out;
    AppendAck(out, id, args);
    return out;
}

void SocketIoPacket::AppendEvent(std::string& out, std::string_view event, const Args& args,
                                 std::optional<std::uint64_t> id) {
    out.reserve(out.size() + kHeadroom + event.size() + SizeHint(args));
    out.push_back('2');
    if (id) {
        AppendId(out, *id);
    }
    out.push_back('[');
    detail::AppendJsonString(out, event);
    AppendArgs(out, args, true);
    out.push_back(']');
}

void SocketIoPacket::AppendAck(std::string& out, std::uint64_t id, const Args& args) {
    out.reserve(out.size() + kHeadroom + SizeHint(args));
    out.push_back('3');
    AppendId(out, id);
    out.push_back('[');
    AppendArgs(out, args, false);
    out.push_back(']');
}

std::string SocketIoPacket::EventName() const {
    if (type == SocketIoType::Event && data.is_array() && !data.empty() && data[0].is_string()) {
        return data[0].get<std::string>();
    }
    return {};
}

Args SocketIoPacket::TakeArguments() {
    if (!data.is_array()) {
        return {};
    }
    const std::size_t first = type == SocketIoType::Event ? 1 : 0;
    Args args;
    args.reserve(data.size() > first ? data.size() - first : 0);
    for (std::size_t i = first; i < data.size(); ++i) {
        args.push_back(std::move(data[i]));
    }
    return args;
}

Args SocketIoPacket::Arguments() const {
    SocketIoPacket copy = *this;
    return copy.TakeArguments();
}

}  // namespace net
