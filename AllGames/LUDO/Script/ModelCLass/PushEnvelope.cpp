#include "ModelCLass/PushEnvelope.h"

#include <utility>

namespace LudoClassic {

wire::ReadResult<PushEnvelope> PushEnvelope::open(std::string_view text) {
    wire::ReadResult<nlohmann::json> outer = wire::parseJson(text);
    if (!outer) return outer.error();
    if (!outer->is_object()) return wire::ReadError("object", outer->type_name());

    const auto data = outer->find("data");
    if (data == outer->end()) return wire::ReadError("a \"data\" key", "none");
    if (!data->is_object()) {
        wire::ReadError error("object", data->type_name());
        error.prependKey("data");
        return error;
    }

    const auto en = data->find("en");
    if (en == data->end() || !en->is_string()) {
        wire::ReadError error("string", en == data->end() ? "no such key" : en->type_name());
        error.prependKey("data.en");
        return error;
    }
    std::string name = en->get<std::string>();
    return PushEnvelope(std::move(*data), std::move(name));
}

std::string PushEnvelope::wrapMessage(LudoNumberEventList event, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json message = nlohmann::ordered_json::object();
    message.emplace("en", eventName(event));
    for (const auto& [key, value] : fields.items()) {
        if (key != "en") message[key] = value;
    }
    nlohmann::ordered_json push = nlohmann::ordered_json::object();
    push.emplace("data", std::move(message));
    return wire::writeJson(push);
}

}  // namespace LudoClassic
