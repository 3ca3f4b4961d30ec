/*
 * Takes push texts apart and begins new ones. Open works from the outside in and keeps the message
 * as text, so the caller can pick the record type later. OpenPush leaves two objects open, which
 * Wrap fills and closes.
 */
#include "ModelCLass/PushEnvelope.h"

#include <utility>

#include "wire/JsonAppend.h"
#include "wire/JsonCursor.h"

namespace LudoClassic {

namespace {
// Enough for most pushes in one allocation; a sign-up answer grows once or twice.
constexpr std::size_t kTypicalPushSize = 256;
}  // namespace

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
        // The error's path starts inside the message object, so the outer key goes in front: `en`
        // becomes `data.en`.
        wire::ReadError error = en.error();
        error.PrependKey("data");
        return error;
    }
    // Copied, so the envelope does not depend on the caller's text.
    return PushEnvelope(std::string(*message), std::move(*en));
}

std::string PushEnvelope::OpenPush(LudoNumberEventList event) {
    std::string text;
    text.reserve(kTypicalPushSize);
    text += R"({"data":{"en":)";
    wire::AppendJsonString(text, EventName(event));
    return text;
}

}  // namespace LudoClassic
