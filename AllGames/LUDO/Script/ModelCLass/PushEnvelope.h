#pragma once

// A server push: a Socket.IO event whose one text argument is
//   {"data":{"en":"USER_TURN_START", ...the fields of the message record...}}
// The receiver routes by the inner `en`, never by the Socket.IO event name,
// and reads the message record from the inner object.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ModelCLass/LudoNumberEventList.h"
#include "wire/JsonText.h"
#include "wire/ReadResult.h"
#include "wire/Reader.h"
#include "wire/Record.h"
#include "wire/Writer.h"

namespace LudoClassic {

class PushEnvelope {
public:
    // Fails when the text is not a JSON object, has no object under `data`,
    // or that object has no text under `en`.
    static wire::ReadResult<PushEnvelope> Open(std::string_view text);

    // The inner event name, as sent.
    const std::string& En() const { return en_; }

    // The catalogue member the inner name stands for, if any.
    std::optional<LudoNumberEventList> Event() const { return EventFromName(en_); }

    // The message object's text, as sent (what a log line shows).
    const std::string& MessageText() const { return message_; }

    template <wire::Record R>
    wire::ReadResult<R> Read() const {
        return wire::Read<R>(message_);
    }

    // The server's side: the push text for a message record. `en` comes first
    // and is the event's name; a record that declares its own `en` at the top
    // has it replaced by that name.
    template <wire::Record R>
    static std::string Wrap(LudoNumberEventList event, const R& record) {
        std::string text = OpenPush(event);
        wire::AppendMembers(text, record, "en");
        return text += "}}";
    }

private:
    PushEnvelope(std::string message, std::string en) : message_(std::move(message)), en_(std::move(en)) {}

    // {"data":{"en":"NAME" — the start every push shares.
    static std::string OpenPush(LudoNumberEventList event);

    std::string message_;
    std::string en_;
};

}  // namespace LudoClassic
