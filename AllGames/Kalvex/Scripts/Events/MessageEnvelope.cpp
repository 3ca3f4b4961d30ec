#include "Events/MessageEnvelope.h"

#include <utility>

namespace Kalvex {

namespace {
constexpr const char* kEventKey = "EVENT";
}

wire::ReadResult<MessageEnvelope> MessageEnvelope::Open(std::string_view text) {
    wire::ReadResult<std::string> event = wire::StringMember(text, kEventKey);
    if (!event)
        return event.error();
    return MessageEnvelope(std::string(text), std::move(*event));
}

std::string MessageEnvelope::WrapFields(std::string_view name, nlohmann::ordered_json fields) {
    if (fields.contains(kEventKey)) {
        fields[kEventKey] = name;
        return wire::WriteJson(fields);
    }
    nlohmann::ordered_json message = nlohmann::ordered_json::object();
    message[kEventKey] = name;
    for (auto& [key, value] : fields.items())
        message[key] = std::move(value);
    return wire::WriteJson(message);
}

}  // namespace Kalvex
