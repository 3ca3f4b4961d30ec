#pragma once

// The writer of wire records: every field present, in declaration order, no
// whitespace. An empty text is written as "", a nested record that was never
// filled as an object of zero values (it is a value, so it always exists).
// Two kinds of field may be left out: free-type fields, never written, and
// maybe-absent fields (optional, Box) that hold nothing.
//
// A 32-bit float is written with the shortest digits that read back as the
// same float, so 0.1f goes out as 0.1 and not as its double expansion.
//
// Write() appends the text directly; ToJson() builds the same content as a
// JSON value, for code that edits a message before sending it.

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "wire/JsonAppend.h"
#include "wire/JsonText.h"
#include "wire/Record.h"
#include "wire/Traits.h"

namespace wire {

namespace detail {

inline double WidenedShortest(float value) {
    char digits[32];
    const auto printed = std::to_chars(digits, digits + sizeof digits, value);
    double widened = value;
    if (printed.ec == std::errc())
        std::from_chars(digits, printed.ptr, widened);
    return widened;
}

template <class T>
inline constexpr bool kIsScalar =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;

// Calls visit(name, field) for every field that is written, in order.
template <Record R, class Visit>
void ForEachWrittenField(const R& record, Visit&& visit) {
    static_assert(fieldListIsPlainNames<R>, "WIRE_RECORD lists plain field names only");
    const auto fields = record.WireFields();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((IsLeftOut(std::get<I>(fields)) ? void() : visit(fieldNames<R>[I], std::get<I>(fields))), ...);
    }
    (std::make_index_sequence<fieldCount<R>>{});
}

template <class T>
void AppendValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        AppendJsonNumber(out, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        AppendJsonNumber(out, WidenedShortest(value));
    } else if constexpr (std::is_same_v<T, double>) {
        AppendJsonNumber(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendJsonString(out, value);
    } else if constexpr (kIsFree<T>) {
        // Only reached for elements of a list of free values; a free field is left out.
        out += WriteJson(value.value);
    } else if constexpr (kIsOptional<T> || kIsBox<T>) {
        AppendValue(out, *value);
    } else if constexpr (kIsVector<T>) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0)
                out += ',';
            AppendValue(out, value[i]);
        }
        out += ']';
    } else if constexpr (Record<T>) {
        out += '{';
        bool first = true;
        ForEachWrittenField(value, [&](std::string_view name, const auto& field) {
            if (!first)
                out += ',';
            first = false;
            AppendJsonString(out, name);
            out += ':';
            AppendValue(out, field);
        });
        out += '}';
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be written to the wire");
    }
}

template <class T>
nlohmann::ordered_json JsonValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return WidenedShortest(value);
    } else if constexpr (kIsScalar<T>) {
        return value;
    } else if constexpr (kIsFree<T>) {
        return value.value;
    } else if constexpr (kIsOptional<T> || kIsBox<T>) {
        return JsonValue(*value);
    } else if constexpr (kIsVector<T>) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value)
            array.push_back(JsonValue(element));
        return array;
    } else if constexpr (Record<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        ForEachWrittenField(value, [&](std::string_view name, const auto& field) {
            object.emplace(std::string(name), JsonValue(field));
        });
        return object;
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be written to the wire");
    }
}

}  // namespace detail

// The record as compact JSON text.
template <Record R>
std::string Write(const R& record) {
    std::string text;
    text.reserve(256);
    detail::AppendValue(text, record);
    return text;
}

// True when the record declares a field of that JSON key.
template <Record R>
constexpr bool HasField(std::string_view key) {
    for (std::string_view name : fieldNames<R>) {
        if (name == key)
            return true;
    }
    return false;
}

// Appends `,"name":value` for every written field of the record, in order,
// for an envelope that wraps the record's fields in an object of its own.
// The field whose key is `key` is left out, or, when `replacement` is given,
// written with that text as its value in its declared place.
template <Record R>
void AppendMembers(std::string& out, const R& record, std::string_view key,
                   const std::string_view* replacement = nullptr) {
    detail::ForEachWrittenField(record, [&](std::string_view name, const auto& field) {
        if (name == key && replacement == nullptr)
            return;
        out += ',';
        AppendJsonString(out, name);
        out += ':';
        if (name == key)
            AppendJsonString(out, *replacement);
        else
            detail::AppendValue(out, field);
    });
}

// The record as a JSON value whose keys keep declaration order; its
// compact text is exactly Write(record).
template <Record R>
nlohmann::ordered_json ToJson(const R& record) {
    return detail::JsonValue(record);
}

}  // namespace wire
