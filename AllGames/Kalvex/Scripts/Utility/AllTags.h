#pragma once
// The tags and animation flag the fruit game's components recognise each other by.

#include <string_view>

namespace Kalvex {

struct AllTags {
    static constexpr std::string_view Blade = "Blade";
    static constexpr std::string_view DownCol = "DownCol";
    static constexpr std::string_view Fruit = "Fruit";
    static constexpr std::string_view isTitle = "isTitle";
};

}  // namespace Kalvex
