#pragma once

#include <string>

#include "wire/Record.h"

namespace GameCommon {

// One entry of a language table: a key and its text in that language.
struct TextString {
    std::string k;
    std::string v;
    WIRE_RECORD(TextString, k, v)
};

}  // namespace GameCommon
