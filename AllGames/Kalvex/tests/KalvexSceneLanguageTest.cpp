// The fruit scene's fixed labels against the tables the game ships.

#include <gtest/gtest.h>

#include "Common/tests/ShippedTables.h"
#include "KalvexSceneFixture.h"
#include "LanguageHandler/LanguageHandler.h"

namespace Kalvex::testing {
namespace {

TEST(KalvexSceneLanguage, EveryFixedLabelHasItsTextInBothTables) {
    for (const char* language : {"FR", "EN"}) {
        SCOPED_TRACE(language);
        LanguageHandler::currentLanguage = language;
        KalvexSceneFixture scene;
        scene.Configure(1);  // nothing listens there: the scene stays on its first screens
        scene.Build();
        scene.Run(0.1);
        LanguageHandler& handler = *LanguageHandler::instance;
        handler.languageTextAssets = {GameCommon::testing::ShippedTable("kalvex", "EN"),
                                      GameCommon::testing::ShippedTable("kalvex", "FR")};
        handler.LoadLocalizationFile();
        handler.LanguageHandling();
        GameCommon::testing::ExpectEveryLabelInBothTables<LanguageTextController>(scene.runtime, "kalvex");
    }
    LanguageHandler::currentLanguage.clear();
}

}  // namespace
}  // namespace Kalvex::testing
