#pragma once

#include "Common/Localization/LanguageTextControllerCore.h"
#include "Kalvex/Scripts/LanguageHandler/Langauge.h"

namespace Kalvex {

using TextString = GameCommon::TextString;

// A fixed label or picture of the fruit scene, rewritten from the language table.
class LanguageTextController final : public GameCommon::LanguageTextControllerCore<KalvexLanguages> {};

}  // namespace Kalvex
