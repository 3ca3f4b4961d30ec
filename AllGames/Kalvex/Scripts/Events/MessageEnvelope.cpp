/*
 * Opens a received text by its event name and writes that name's member for outgoing ones.
 */
#include "Events/MessageEnvelope.h"

#include <utility>

namespace Kalvex {

wire::ReadResult<MessageEnvelope> MessageEnvelope::Open(std::string_view text) {
    wire::ReadResult<std::string> event = wire::StringMember(text, kEventKey);
    if (!event)
        return event.error();
    // The envelope keeps its own copy of the text, so Read still works after the caller's buffer
    // is gone.
    return MessageEnvelope(std::string(text), std::move(*event));
}

// Adds no comma or brace; Wrap supplies those.
void MessageEnvelope::AppendEventKey(std::string& text, std::string_view name) {
    wire::AppendJsonString(text, kEventKey);
    text += ':';
    wire::AppendJsonString(text, name);
}

}  // namespace Kalvex
