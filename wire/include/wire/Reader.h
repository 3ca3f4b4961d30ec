#pragma once

// The lenient reader of wire records. Keys the record does not define are
// ignored, missing keys (and JSON null) leave the zero value, key order does
// not matter and keys are matched case-sensitively; a key given twice counts
// once, the last time. A value whose JSON type does not fit its field, or an
// integer that does not fit its width, makes the whole read fail with a
// ReadError; the caller's state is never touched, because a failed read
// returns no record at all.
//
// Integers also accept a JSON number with a fractional part of zero (3.0),
// which is how some JSON writers print whole numbers.
//
// The text is read in one pass straight into the fields (JsonCursor), which
// keeps a four-player sign-up answer well within a few microseconds.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "wire/JsonCursor.h"
#include "wire/JsonText.h"
#include "wire/ReadResult.h"
#include "wire/Record.h"
#include "wire/Traits.h"

namespace wire {

namespace detail {

inline bool Mismatch(JsonCursor& cursor, ReadError& error, const char* expected, JsonKind found) {
    // Nothing can start here: that is a fault of the text, not of its types.
    if (found == JsonKind::Invalid)
        return cursor.SkipValue();
    error = ReadError(expected, JsonKindName(found));
    return false;
}

template <class Int>
bool ParseInteger(std::string_view token, bool integral, Int& out, ReadError& error) {
    using Limits = std::numeric_limits<Int>;
    const char* expected = sizeof(Int) == 8 ? "64-bit integer" : "32-bit integer";
    if (integral) {
        std::int64_t number = 0;
        const auto parsed = std::from_chars(token.data(), token.data() + token.size(), number);
        if (parsed.ec != std::errc() || number < Limits::min() || number > Limits::max()) {
            error = ReadError(expected, "out-of-range number");
            return false;
        }
        out = static_cast<Int>(number);
        return true;
    }
    double number = 0;
    const auto parsed = std::from_chars(token.data(), token.data() + token.size(), number);
    // The bounds are powers of two, exact as doubles; -min() is the first value too large.
    const double low = static_cast<double>(Limits::min());
    if (parsed.ec != std::errc() || !(number >= low && number < -low) || std::trunc(number) != number) {
        error = ReadError(expected, "fractional or out-of-range number");
        return false;
    }
    out = static_cast<Int>(number);
    return true;
}

template <class Real>
bool ParseReal(std::string_view token, Real& out, ReadError& error) {
    double number = 0;
    const auto parsed = std::from_chars(token.data(), token.data() + token.size(), number);
    const bool fits =
        std::is_same_v<Real, double> || std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max());
    if (parsed.ec != std::errc() || !fits) {
        error =
            ReadError(std::is_same_v<Real, float> ? "32-bit floating point number" : "number", "out-of-range number");
        return false;
    }
    out = static_cast<Real>(number);
    return true;
}

template <class T>
bool ReadValue(JsonCursor& cursor, T& out, ReadError& error);

// Reads into the field at a position known only at run time: the fold walks
// the positions and stops at the one that matches.
template <class Fields, std::size_t... I>
bool ReadFieldAt(std::size_t index, JsonCursor& cursor, Fields& fields, ReadError& error, std::index_sequence<I...>) {
    bool ok = true;
    (void)((index == I ? (ok = ReadValue(cursor, std::get<I>(fields), error), true) : false) || ...);
    return ok;
}

template <Record R>
bool ReadRecord(JsonCursor& cursor, R& out, ReadError& error) {
    static_assert(fieldListIsPlainNames<R>, "WIRE_RECORD lists plain field names only");
    constexpr auto& names = fieldNames<R>;
    out = R{};  // a record given twice keeps only its last form
    auto fields = out.WireFields();
    if (!cursor.BeginObject())
        return false;
    while (cursor.NextMember()) {
        std::size_t index = 0;
        while (index < names.size() && names[index] != cursor.Key())
            ++index;
        if (index == names.size()) {
            if (!cursor.SkipValue())
                return false;
            continue;
        }
        if (!ReadFieldAt(index, cursor, fields, error, std::make_index_sequence<fieldCount<R>>{})) {
            error.PrependKey(names[index]);
            return false;
        }
    }
    return !cursor.Failed();
}

template <class T>
bool ReadValue(JsonCursor& cursor, T& out, ReadError& error) {
    const JsonKind kind = cursor.Peek();
    if (kind == JsonKind::Null) {
        out = T{};
        return cursor.ReadNull();
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (kind != JsonKind::Boolean)
            return Mismatch(cursor, error, "boolean", kind);
        return cursor.ReadBool(out);
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        if (kind != JsonKind::Number) {
            return Mismatch(cursor, error, sizeof(T) == 8 ? "64-bit integer" : "32-bit integer", kind);
        }
        std::string_view token;
        bool integral = false;
        return cursor.ReadNumber(token, integral) && ParseInteger(token, integral, out, error);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (kind != JsonKind::Number)
            return Mismatch(cursor, error, "number", kind);
        std::string_view token;
        bool integral = false;
        return cursor.ReadNumber(token, integral) && ParseReal(token, out, error);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (kind != JsonKind::String)
            return Mismatch(cursor, error, "string", kind);
        return cursor.ReadString(out);
    } else if constexpr (kIsFree<T>) {
        const std::size_t start = cursor.Position();
        if (!cursor.SkipValue())
            return false;
        // The grammar is already checked; what the JSON library can still
        // refuse is a number beyond a double's range.
        out.value = nlohmann::json::parse(cursor.TextSince(start), nullptr, false);
        if (!out.value.is_discarded())
            return true;
        out.value = nullptr;
        error = ReadError("any JSON value", "out-of-range number");
        return false;
    } else if constexpr (kIsOptional<T> || kIsBox<T>) {
        return ReadValue(cursor, out.emplace(), error);
    } else if constexpr (kIsVector<T>) {
        if (kind != JsonKind::Array)
            return Mismatch(cursor, error, "array", kind);
        out.clear();
        if (!cursor.BeginArray())
            return false;
        while (cursor.NextElement()) {
            if (!ReadValue(cursor, out.emplace_back(), error)) {
                error.PrependIndex(out.size() - 1);
                return false;
            }
        }
        return !cursor.Failed();
    } else if constexpr (Record<T>) {
        if (kind != JsonKind::Object)
            return Mismatch(cursor, error, "object", kind);
        return ReadRecord(cursor, out, error);
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be read from the wire");
    }
}

}  // namespace detail

// Reads a record from a JSON text whose top level is an object.
template <Record R>
ReadResult<R> Read(std::string_view text) {
    JsonCursor cursor(text);
    R record{};
    ReadError error;
    const JsonKind kind = cursor.Peek();
    const bool ok = kind == JsonKind::Object && detail::ReadRecord(cursor, record, error) && cursor.AtEnd();
    if (kind != JsonKind::Object)
        detail::Mismatch(cursor, error, "object", kind);
    if (cursor.Failed())
        return ReadError("a JSON text", cursor.Failure());
    if (!ok)
        return error;
    return record;
}

// Reads a record from an already parsed JSON value (a convenience for code
// that holds one; receivers read the text directly).
template <Record R>
ReadResult<R> FromJson(const nlohmann::json& value) {
    return Read<R>(WriteJson(value));
}

}  // namespace wire
