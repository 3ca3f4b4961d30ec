#include "wire/JsonAppend.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace wire {

void AppendJsonNumber(std::string& out, std::int64_t value) {
    char digits[24];
    const auto printed = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, printed.ptr);
}

void AppendJsonNumber(std::string& out, double value) {
    // Rare in messages, so the JSON library's own printing is used as it is.
    out += nlohmann::json(value).dump();
}

}  // namespace wire
