#pragma once

// A wire record is a plain struct whose public fields are named exactly as
// their JSON keys. It lists those fields once, in declaration order, with
// WIRE_RECORD; the writer and the reader of this library both work from that
// one list, so the key of a field can never drift from its name.
//
//   struct MoveTokenData {
//       int32_t tokenMove = 0;
//       bool flashMove = false;
//       WIRE_RECORD(MoveTokenData, tokenMove, flashMove)
//   };
//
// The macro adds no data: the record stays an aggregate, so designated
// initialisers keep working, and it gains a memberwise operator==.

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#define WIRE_RECORD(Type, ...)                                      \
    static constexpr std::string_view wireFieldList = #__VA_ARGS__; \
    auto WireFields() { return std::tie(__VA_ARGS__); }             \
    auto WireFields() const { return std::tie(__VA_ARGS__); }       \
    friend bool operator==(const Type&, const Type&) = default;

namespace wire {

template <class T>
concept Record = requires(T& record, const T& constRecord) {
    { T::wireFieldList } -> std::convertible_to<std::string_view>;
    record.WireFields();
    constRecord.WireFields();
};

namespace detail {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits the stringified field list "a, b, c" into its names.
template <std::size_t Count>
constexpr std::array<std::string_view, Count> SplitFieldList(std::string_view list) {
    std::array<std::string_view, Count> names{};
    std::size_t index = 0;
    while (index < Count) {
        const std::size_t comma = list.find(',');
        names[index++] = Trimmed(list.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

constexpr std::size_t CountFieldList(std::string_view list) {
    if (Trimmed(list).empty())
        return 0;
    std::size_t count = 1;
    for (char c : list)
        count += c == ',' ? 1 : 0;
    return count;
}

}  // namespace detail

template <Record R>
inline constexpr std::size_t fieldCount = std::tuple_size_v<decltype(std::declval<const R&>().WireFields())>;

// The JSON keys of a record, in declaration order.
template <Record R>
inline constexpr std::array<std::string_view, fieldCount<R>> fieldNames =
    detail::SplitFieldList<fieldCount<R>>(R::wireFieldList);

// True when every entry of the list is a plain field name, which the readers
// and writers check at compile time.
template <Record R>
inline constexpr bool fieldListIsPlainNames = detail::CountFieldList(R::wireFieldList) == fieldCount<R>;

}  // namespace wire
