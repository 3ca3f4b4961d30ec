#include "ModelCLass/PushEnvelope.h"

#include <utility>

#include "wire/JsonCursor.h"

namespace LudoClassic {

wire::ReadResult<PushEnvelope> PushEnvelope::Open(std::string_view text) {
    wire::ReadResult<std::string_view> message = wire::MemberText(text, "data");
    if (!message)
        return message.error();
    const wire::JsonKind kind = wire::JsonCursor(*message).Peek();
    if (kind != wire::JsonKind::Object) {
        wire::ReadError error("object", wire::JsonKindName(kind));
        error.PrependKey("data");
        return error;
    }
    wire::ReadResult<std::string> en = wire::StringMember(*message, "en");
    if (!en) {
        wire::ReadError error = en.error();
        error.PrependKey("data");
        return error;
    }
    return PushEnvelope(std::string(*message), std::move(*en));
}

std::string PushEnvelope::WrapMessage(LudoNumberEventList event, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json message = nlohmann::ordered_json::object();
    message.emplace("en", EventName(event));
    for (const auto& [key, value] : fields.items()) {
        if (key != "en")
            message[key] = value;
    }
    nlohmann::ordered_json push = nlohmann::ordered_json::object();
    push.emplace("data", std::move(message));
    return wire::WriteJson(push);
}

}  // namespace LudoClassic
