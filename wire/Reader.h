#pragma once

// The lenient reader of wire records. Keys the record does not define are
// ignored, missing keys (and JSON null) leave the zero value, key order does
// not matter and keys are matched case-sensitively. A value whose JSON type
// does not fit its field, or an integer that does not fit its width, makes
// the whole read fail with a ReadError; the caller's state is never touched,
// because a failed read returns no record at all.
//
// Integers also accept a JSON number with a fractional part of zero (3.0),
// which is how some JSON writers print whole numbers.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "wire/JsonText.h"
#include "wire/ReadResult.h"
#include "wire/Record.h"
#include "wire/Traits.h"

namespace wire {

namespace detail {

inline bool mismatch(ReadError& error, const char* expected, const nlohmann::json& found) {
    error = ReadError(expected, found.type_name());
    return false;
}

template <class Int>
bool readInteger(const nlohmann::json& value, Int& out, ReadError& error) {
    using Limits = std::numeric_limits<Int>;
    const char* expected = sizeof(Int) == 8 ? "64-bit integer" : "32-bit integer";
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Limits::max())) {
            error = ReadError(expected, "out-of-range number");
            return false;
        }
        out = static_cast<Int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < static_cast<std::int64_t>(Limits::min()) || number > static_cast<std::int64_t>(Limits::max())) {
            error = ReadError(expected, "out-of-range number");
            return false;
        }
        out = static_cast<Int>(number);
        return true;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The bounds are powers of two, exact as doubles; max() + 1 is the first value too large.
        const double low = static_cast<double>(Limits::min());
        const double pastHigh = -low;
        if (!(number >= low && number < pastHigh) || std::trunc(number) != number) {
            error = ReadError(expected, "fractional or out-of-range number");
            return false;
        }
        out = static_cast<Int>(number);
        return true;
    }
    return mismatch(error, expected, value);
}

template <class Real>
bool readReal(const nlohmann::json& value, Real& out, ReadError& error) {
    if (!value.is_number()) return mismatch(error, "number", value);
    const double number = value.get<double>();
    if constexpr (std::is_same_v<Real, float>) {
        if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            error = ReadError("32-bit floating point number", "out-of-range number");
            return false;
        }
    }
    out = static_cast<Real>(number);
    return true;
}

template <Record R>
bool readRecord(const nlohmann::json& value, R& out, ReadError& error);

template <class T>
bool readValue(const nlohmann::json& value, T& out, ReadError& error) {
    if (value.is_null()) {
        out = T{};
        return true;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return mismatch(error, "boolean", value);
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        return readInteger(value, out, error);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return readReal(value, out, error);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return mismatch(error, "string", value);
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (kIsFree<T>) {
        out.value = value;
        return true;
    } else if constexpr (kIsOptional<T> || kIsBox<T>) {
        return readValue(value, out.emplace(), error);
    } else if constexpr (kIsVector<T>) {
        if (!value.is_array()) return mismatch(error, "array", value);
        out.clear();
        out.resize(value.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (!readValue(value[i], out[i], error)) {
                error.prependIndex(i);
                return false;
            }
        }
        return true;
    } else if constexpr (Record<T>) {
        return readRecord(value, out, error);
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be read from the wire");
    }
}

template <class T>
bool readField(const nlohmann::json& object, std::string_view key, T& field, ReadError& error) {
    const auto found = object.find(key);
    if (found == object.end()) return true;
    if (readValue(*found, field, error)) return true;
    error.prependKey(key);
    return false;
}

template <Record R>
bool readRecord(const nlohmann::json& value, R& out, ReadError& error) {
    static_assert(fieldListIsPlainNames<R>, "WIRE_RECORD lists plain field names only");
    if (!value.is_object()) return mismatch(error, "object", value);
    auto fields = out.wireFields();
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (readField(value, fieldNames<R>[I], std::get<I>(fields), error) && ...);
    }(std::make_index_sequence<fieldCount<R>>{});
}

}  // namespace detail

// Reads a record from an already parsed JSON value.
template <Record R>
ReadResult<R> fromJson(const nlohmann::json& value) {
    R record{};
    ReadError error;
    if (!detail::readRecord(value, record, error)) return error;
    return record;
}

// Reads a record from a JSON text.
template <Record R>
ReadResult<R> read(std::string_view text) {
    ReadResult<nlohmann::json> parsed = parseJson(text);
    if (!parsed) return parsed.error();
    return fromJson<R>(*parsed);
}

}  // namespace wire
