#include "Kalvex/Scripts/LanguageHandler/LanguageHandler.h"

// The handler is the shared design instantiated once for this game; its code
// is compiled here, so that users of the header do not each instantiate it.
template class GameCommon::LanguageHandlerCore<Kalvex::LanguageHandler, Kalvex::LanguageTextController,
                                               Kalvex::KalvexLanguages>;
template class GameCommon::LanguageTextControllerCore<Kalvex::KalvexLanguages>;
