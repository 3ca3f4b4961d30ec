#pragma once

// The "EMOJI" request and push, in their holder namespace. The push keeps its
// payload under `Data` with a capital D; a push that uses `data` instead
// reads with `Data` absent, so the handler can tell and ignore it.

#include <cstdint>
#include <string>

#include <optional>

#include "wire/Record.h"

namespace LudoClassic {

namespace LudoNumberEmojiDataClass {

struct EmojiRequestData {
    std::string userId;
    std::string tableId;
    std::int32_t emoji = 0;
    std::string message;
    WIRE_RECORD(EmojiRequestData, userId, tableId, emoji, message)
};

struct EmojiRequest {
    std::string en;
    EmojiRequestData data;
    WIRE_RECORD(EmojiRequest, en, data)
};

struct EmojiResponseData {
    std::string userId;
    std::string tableId;
    std::int32_t emoji = 0;
    std::string message;
    WIRE_RECORD(EmojiResponseData, userId, tableId, emoji, message)
};

struct EmojiResponse {
    std::string en;
    std::optional<EmojiResponseData> Data;
    WIRE_RECORD(EmojiResponse, en, Data)
};

}  // namespace LudoNumberEmojiDataClass

}  // namespace LudoClassic
