#include "ModelCLass/PushEnvelope.h"

#include <utility>

#include "wire/JsonCursor.h"

namespace LudoClassic {

wire::ReadResult<PushEnvelope> PushEnvelope::open(std::string_view text) {
    wire::ReadResult<std::string_view> message = wire::memberText(text, "data");
    if (!message)
        return message.error();
    const wire::JsonKind kind = wire::JsonCursor(*message).peek();
    if (kind != wire::JsonKind::Object) {
        wire::ReadError error("object", wire::jsonKindName(kind));
        error.prependKey("data");
        return error;
    }
    wire::ReadResult<std::string> en = wire::stringMember(*message, "en");
    if (!en) {
        wire::ReadError error = en.error();
        error.prependKey("data");
        return error;
    }
    return PushEnvelope(std::string(*message), std::move(*en));
}

std::string PushEnvelope::wrapMessage(LudoNumberEventList event, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json message = nlohmann::ordered_json::object();
    message.emplace("en", eventName(event));
    for (const auto& [key, value] : fields.items()) {
        if (key != "en")
            message[key] = value;
    }
    nlohmann::ordered_json push = nlohmann::ordered_json::object();
    push.emplace("data", std::move(message));
    return wire::writeJson(push);
}

}  // namespace LudoClassic
