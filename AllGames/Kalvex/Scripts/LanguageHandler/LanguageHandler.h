#pragma once
// The fruit scene's language handler: the shared localization design with the
// fruit game's language order (EN 0, FR 1).
//
//   Kalvex::LanguageHandler::GetDynamicTextString("Bomb_Struck")  // text built in code
//   handler.AddTextController(label, "Play_Again");               // a fixed label, when building
//
// Main thread only.

#include "Common/Localization/LanguageHandlerCore.h"
#include "Kalvex/Scripts/LanguageHandler/Langauge.h"
#include "Kalvex/Scripts/LanguageHandler/LanguageTextController.h"

namespace Kalvex {

using LanguageKeyAndValue = GameCommon::LanguageKeyAndValue;

class LanguageHandler final
    : public GameCommon::LanguageHandlerCore<LanguageHandler, LanguageTextController, KalvexLanguages> {};

}  // namespace Kalvex

extern template class GameCommon::LanguageHandlerCore<Kalvex::LanguageHandler, Kalvex::LanguageTextController,
                                                      Kalvex::KalvexLanguages>;
extern template class GameCommon::LanguageTextControllerCore<Kalvex::KalvexLanguages>;
