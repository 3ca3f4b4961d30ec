#include "Events/MessageEnvelope.h"

#include <utility>

namespace Kalvex {

namespace {
constexpr const char* kEventKey = "EVENT";
}

wire::ReadResult<MessageEnvelope> MessageEnvelope::open(std::string_view text) {
    wire::ReadResult<nlohmann::json> message = wire::parseJson(text);
    if (!message) return message.error();
    if (!message->is_object()) return wire::ReadError("object", message->type_name());

    const auto event = message->find(kEventKey);
    if (event == message->end() || !event->is_string()) {
        wire::ReadError error("string", event == message->end() ? "no such key" : event->type_name());
        error.prependKey(kEventKey);
        return error;
    }
    std::string name = event->get<std::string>();
    return MessageEnvelope(std::move(*message), std::move(name));
}

std::string MessageEnvelope::wrapFields(std::string_view name, nlohmann::ordered_json fields) {
    if (fields.contains(kEventKey)) {
        fields[kEventKey] = name;
        return wire::writeJson(fields);
    }
    nlohmann::ordered_json message = nlohmann::ordered_json::object();
    message[kEventKey] = name;
    for (auto& [key, value] : fields.items()) message[key] = std::move(value);
    return wire::writeJson(message);
}

}  // namespace Kalvex
