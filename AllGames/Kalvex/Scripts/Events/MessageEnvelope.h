#pragma once

// A message text of either direction: the receiver looks at "EVENT" first,
// then reads the record that belongs to that name from the same text.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "wire/JsonText.h"
#include "wire/ReadResult.h"
#include "wire/Reader.h"
#include "wire/Record.h"
#include "wire/Writer.h"

namespace Kalvex {

class MessageEnvelope {
public:
    // Fails when the text is not a JSON object or has no text under "EVENT".
    static wire::ReadResult<MessageEnvelope> Open(std::string_view text);

    const std::string& EVENT() const { return event_; }

    template <wire::Record R>
    wire::ReadResult<R> Read() const {
        return wire::Read<R>(message_);
    }

    // The server's side: the text of a message record whose "EVENT" holds
    // the name. A record that declares EVENT keeps it in its declared place;
    // one that does not (the leave answer, which names itself under
    // `eventName`) gets it first, so the receiver can still dispatch it.
    template <wire::Record R>
    static std::string Wrap(std::string_view name, const R& record) {
        std::string text = "{";
        if constexpr (wire::HasField<R>(kEventKey)) {
            wire::AppendMembers(text, record, kEventKey, &name);
            text.erase(1, 1);  // the comma before the first member
        } else {
            AppendEventKey(text, name);
            wire::AppendMembers(text, record, kEventKey);
        }
        return text += '}';
    }

private:
    MessageEnvelope(std::string message, std::string event) : message_(std::move(message)), event_(std::move(event)) {}

    static constexpr std::string_view kEventKey = "EVENT";
    // "EVENT":"NAME"
    static void AppendEventKey(std::string& text, std::string_view name);

    std::string message_;
    std::string event_;
};

}  // namespace Kalvex
