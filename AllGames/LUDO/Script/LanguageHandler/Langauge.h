#pragma once

#include <array>
#include <string_view>

namespace LudoClassic {

// The Ludo game's languages. The value is also the index of the language's
// table among the handler's text assets.
enum class Langauge : int { FR = 0, EN = 1 };

// The language list the shared localization design is instantiated with.
struct LudoLanguages {
    using Langauge = LudoClassic::Langauge;
    static constexpr std::array<std::string_view, 2> kNames{"FR", "EN"};
    static constexpr Langauge kFrench = Langauge::FR;
    static constexpr Langauge kFallback = Langauge::EN;
    static constexpr std::string_view kLogName = "LanguageHandler";
};

}  // namespace LudoClassic
