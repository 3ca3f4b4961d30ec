#pragma once

// The shapes a wire field may take besides the scalars and records.

#include <optional>
#include <type_traits>
#include <vector>

#include "wire/Box.h"
#include "wire/Free.h"

namespace wire::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsBox : std::false_type {};
template <class T>
struct IsBox<Box<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kIsOptional = IsOptional<T>::value;
template <class T>
inline constexpr bool kIsBox = IsBox<T>::value;
template <class T>
inline constexpr bool kIsVector = IsVector<T>::value;
template <class T>
inline constexpr bool kIsFree = std::is_same_v<T, Free>;

// Fields that may be missing from a written record: maybe-absent values
// (empty optional or Box) and free-type fields, which are never written.
template <class T>
bool IsLeftOut(const T& field) {
    if constexpr (kIsFree<T>)
        return true;
    else if constexpr (kIsOptional<T> || kIsBox<T>)
        return !field.has_value();
    else
        return false;
}

template <class T>
inline constexpr bool kUnsupported = false;

}  // namespace wire::detail
