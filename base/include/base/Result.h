#pragma once

// The one way a function reports failure across a layer boundary: a value, or
// the error that says why there is none. It is shaped as C++23's
// std::expected (has_value(), value(), error(), *, ->), so that it can give
// way to the standard type without touching its callers.
//
//   base::Result<Url> Url::Parse(std::string_view text);
//   auto url = net::Url::Parse(text);
//   if (!url)
//       return Refuse(url.error().Message());
//   Connect(*url);
//
// The error type is base::Error unless a layer has a richer one (the wire
// reader's ReadError knows the path of the faulty field); every error type
// answers Message(). Exceptions stay for what cannot happen in a correct
// program. Reading the value of a failed result, or the error of a good one,
// is such a fault: it throws std::bad_variant_access rather than read the
// wrong alternative.

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/Error.h"

namespace base {

template <class T, class E = Error>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<std::decay_t<T>, std::decay_t<E>>, "a result's value and error types differ");

public:
    using value_type = T;
    using error_type = E;

    Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : outcome_(std::in_place_index<1>, std::move(error)) {}
    // Any value T can be built from (a string literal for a Result<std::string>, say).
    template <class U>
    requires(std::is_constructible_v<T, U&&> && !std::is_convertible_v<U&&, E> &&
             !std::is_same_v<std::decay_t<U>, Result>) Result(U&& value)
        : outcome_(std::in_place_index<0>, std::forward<U>(value)) {}

    bool has_value() const { return outcome_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(outcome_); }
    const T& value() const& { return std::get<0>(outcome_); }
    T&& value() && { return std::get<0>(std::move(outcome_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const E& error() const& { return std::get<1>(outcome_); }
    E&& error() && { return std::get<1>(std::move(outcome_)); }

    // The value, or `fallback` when there is none.
    template <class U>
    T value_or(U&& fallback) const& {
        return has_value() ? std::get<0>(outcome_) : static_cast<T>(std::forward<U>(fallback));
    }

private:
    std::variant<T, E> outcome_;
};

// A result that carries no value: success, or the error.
template <class E>
class [[nodiscard]] Result<void, E> {
public:
    using value_type = void;
    using error_type = E;

    Result() = default;
    Result(E error) : error_(std::move(error)) {}

    bool has_value() const { return !error_.has_value(); }
    explicit operator bool() const { return has_value(); }

    const E& error() const& { return error_.value(); }

private:
    std::optional<E> error_;
};

// Success of a Result<void>, spelled out at the return.
inline Result<void> Ok() { return {}; }

}  // namespace base
