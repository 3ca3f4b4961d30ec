#pragma once

#include <array>
#include <string_view>

namespace Kalvex {

// The fruit game's languages. The value is also the index of the language's
// table among the handler's text assets.
enum class Langauge : int { EN = 0, FR = 1 };

// The language list the shared localization design is instantiated with.
struct KalvexLanguages {
    using Langauge = Kalvex::Langauge;
    static constexpr std::array<std::string_view, 2> kNames{"EN", "FR"};
    static constexpr Langauge kFrench = Langauge::FR;
    static constexpr Langauge kFallback = Langauge::EN;
    static constexpr std::string_view kLogName = "LanguageHandler";
};

}  // namespace Kalvex
