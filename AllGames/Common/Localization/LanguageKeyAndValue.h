#pragma once

#include <vector>

#include "Common/Localization/TextString.h"
#include "wire/Record.h"

namespace GameCommon {

// A whole language table as its JSON text asset holds it:
// {"textStringList":[{"k":"Go","v":"Partez !"}, ...]}, entries in file order.
struct LanguageKeyAndValue {
    std::vector<TextString> textStringList;
    WIRE_RECORD(LanguageKeyAndValue, textStringList)
};

}  // namespace GameCommon
