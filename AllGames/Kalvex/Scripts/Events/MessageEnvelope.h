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
        return WrapFields(name, wire::ToJson(record));
    }

private:
    MessageEnvelope(std::string message, std::string event) : message_(std::move(message)), event_(std::move(event)) {}

    static std::string WrapFields(std::string_view name, nlohmann::ordered_json fields);

    std::string message_;
    std::string event_;
};

}  // namespace Kalvex
