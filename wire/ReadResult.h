#pragma once

// The outcome of reading a text: the value, or the error that says why not.

#include <utility>
#include <variant>

#include "wire/ReadError.h"

namespace wire {

template <class T>
class ReadResult {
public:
    ReadResult(T value) : outcome_(std::move(value)) {}
    ReadResult(ReadError error) : outcome_(std::move(error)) {}

    bool has_value() const { return std::holds_alternative<T>(outcome_); }
    explicit operator bool() const { return has_value(); }

    // Only valid when has_value().
    T& value() & { return std::get<T>(outcome_); }
    const T& value() const& { return std::get<T>(outcome_); }
    T&& value() && { return std::get<T>(std::move(outcome_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Only valid when !has_value().
    const ReadError& error() const { return std::get<ReadError>(outcome_); }

private:
    std::variant<T, ReadError> outcome_;
};

}  // namespace wire
