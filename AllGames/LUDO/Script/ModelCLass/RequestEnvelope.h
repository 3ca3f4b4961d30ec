#pragma once

// A client request: a Socket.IO event named after the request whose one
// text argument is the request record's JSON text. Every request asks for an
// acknowledgement, whose first argument is the answer record's text itself
// (no envelope), read with wire::Read.

#include <string>
#include <string_view>

#include "ModelCLass/LudoNumberEventList.h"
#include "wire/ReadResult.h"
#include "wire/Reader.h"
#include "wire/Record.h"
#include "wire/Writer.h"

namespace LudoClassic {

struct RequestEnvelope {
    std::string eventName;
    std::string text;

    template <wire::Record R>
    static RequestEnvelope Of(std::string_view name, const R& record) {
        return {std::string(name), wire::Write(record)};
    }

    template <wire::Record R>
    static RequestEnvelope Of(LudoNumberEventList event, const R& record) {
        return Of(LudoClassic::EventName(event), record);
    }

    // The server's side: the request record from the argument text.
    template <wire::Record R>
    wire::ReadResult<R> Read() const {
        return wire::Read<R>(text);
    }
};

}  // namespace LudoClassic
