#include "Events/MessageEnvelope.h"

#include <utility>

namespace Kalvex {

namespace {
constexpr const char* kEventKey = "EVENT";
}

wire::ReadResult<MessageEnvelope> MessageEnvelope::open(std::string_view text) {
    wire::ReadResult<std::string> event = wire::stringMember(text, kEventKey);
    if (!event)
        return event.error();
    return MessageEnvelope(std::string(text), std::move(*event));
}

std::string MessageEnvelope::wrapFields(std::string_view name, nlohmann::ordered_json fields) {
    if (fields.contains(kEventKey)) {
        fields[kEventKey] = name;
        return wire::writeJson(fields);
    }
    nlohmann::ordered_json message = nlohmann::ordered_json::object();
    message[kEventKey] = name;
    for (auto& [key, value] : fields.items())
        message[key] = std::move(value);
    return wire::writeJson(message);
}

}  // namespace Kalvex
