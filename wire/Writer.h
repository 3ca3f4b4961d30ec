#pragma once

// The writer of wire records: every field present, in declaration order, no
// whitespace. An empty text is written as "", a nested record that was never
// filled as an object of zero values (it is a value, so it always exists).
// Two kinds of field may be left out: free-type fields, never written, and
// maybe-absent fields (optional, Box) that hold nothing.
//
// A 32-bit float is written with the shortest digits that read back as the
// same float, so 0.1f goes out as 0.1 and not as its double expansion.

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "wire/JsonText.h"
#include "wire/Record.h"
#include "wire/Traits.h"

namespace wire {

namespace detail {

inline double widenedShortest(float value) {
    char digits[32];
    const auto printed = std::to_chars(digits, digits + sizeof digits, value);
    double widened = value;
    if (printed.ec == std::errc()) std::from_chars(digits, printed.ptr, widened);
    return widened;
}

template <Record R>
nlohmann::ordered_json writeRecord(const R& record);

template <class T>
nlohmann::ordered_json writeValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                  std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return widenedShortest(value);
    } else if constexpr (kIsFree<T>) {
        // Only reached for elements of a list of free values; a free field is left out.
        return value.value;
    } else if constexpr (kIsOptional<T> || kIsBox<T>) {
        return writeValue(*value);
    } else if constexpr (kIsVector<T>) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) array.push_back(writeValue(element));
        return array;
    } else if constexpr (Record<T>) {
        return writeRecord(value);
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be written to the wire");
    }
}

template <Record R>
nlohmann::ordered_json writeRecord(const R& record) {
    static_assert(fieldListIsPlainNames<R>, "WIRE_RECORD lists plain field names only");
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    const auto fields = record.wireFields();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((isLeftOut(std::get<I>(fields)) ? void()
                                         : void(object.emplace(std::string(fieldNames<R>[I]),
                                                               writeValue(std::get<I>(fields))))),
         ...);
    }(std::make_index_sequence<fieldCount<R>>{});
    return object;
}

}  // namespace detail

// The record as a JSON value whose keys keep declaration order.
template <Record R>
nlohmann::ordered_json toJson(const R& record) {
    return detail::writeRecord(record);
}

// The record as compact JSON text.
template <Record R>
std::string write(const R& record) {
    return writeJson(detail::writeRecord(record));
}

}  // namespace wire
