/*
 * Examines the four seat panels and some HUD pieces of freshly built scenes, before any player has
 * sat down. One test follows the pointers each panel holds and sees that panel, path and manager
 * share the same objects. Another compares which widgets are active in each variant. The last
 * writes server seat numbers into the panels and looks them up through LudoNumberGsNew.
 */
#include <gtest/gtest.h>

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"
#include "LudoSceneFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

TEST(LudoSceneSeats, EverySeatPanelHasItsWidgets) {
    LudoSceneFixture scene("NUMBER");
    const LudoSceneParts& parts = scene.Parts();
    for (std::size_t slot = 0; slot < 4; ++slot) {
        const LudoNumberPlayerControl& panel = *parts.slots[slot];
        const LudoNumbersUserData& seat = panel.ludoNumbersUserData;
        // Until a server seat is written here the value is -1. It is separate from the slot, which
        // is the panel's index in parts.slots.
        EXPECT_EQ(panel.playerInfoData.playerSeatIndex, -1);
        EXPECT_EQ(panel.isMyPlayer, slot == 0);
        ASSERT_NE(panel.PlayerHome, nullptr);
        // Names count from 1: slot 0 has the home object "1".
        EXPECT_EQ(panel.PlayerHome->Object().Name(), std::to_string(slot + 1));
        EXPECT_EQ(seat.ludoNumbersPlayerHome, parts.paths[slot]);
        // The cast to const void* lets pointers of different types stand in one list. The failure
        // message gives only the slot, so the missing widget has to be found in the list by hand.
        for (const void* widget : {static_cast<const void*>(seat.userNameText),
                                   static_cast<const void*>(seat.userImage),
                                   static_cast<const void*>(seat.quorinLogo),
                                   static_cast<const void*>(seat.timeImage),
                                   static_cast<const void*>(seat.diceNumber),
                                   static_cast<const void*>(seat.diceNumberText),
                                   static_cast<const void*>(seat.dice),
                                   static_cast<const void*>(seat.scoreText),
                                   static_cast<const void*>(seat.scoreBox),
                                   static_cast<const void*>(seat.infoBtn),
                                   static_cast<const void*>(seat.leaveTableImage),
                                   static_cast<const void*>(seat.tokenParent),
                                   static_cast<const void*>(seat.tokenParentForClassicMode),
                                   static_cast<const void*>(seat.turnProfileBlink),
                                   static_cast<const void*>(seat.turnTimeShowArrow),
                                   static_cast<const void*>(seat.extraTimerImage),
                                   static_cast<const void*>(seat.smallRoundImage),
                                   static_cast<const void*>(seat.numberView),
                                   static_cast<const void*>(panel.MoverBG),
                                   static_cast<const void*>(panel.emojiTransform)}) {
            EXPECT_NE(widget, nullptr) << "slot " << slot;
        }
        EXPECT_EQ(seat.playerCoockie.size(), 4u);
        EXPECT_EQ(seat.playerCoockieForClassicMode.size(), 4u);
        EXPECT_EQ(seat.ring.size(), 4u);
        EXPECT_EQ(seat.lives.size(), 3u);
        EXPECT_EQ(seat.boxList.size(), 3u);
        // The timer ring empties clockwise from its holder; the logo shows while the seat waits.
        ASSERT_EQ(seat.timeImage->Object().ChildCount(), 1u);
        // The radial fill is on the holder's only child, and the count asserted just above makes
        // Child(0) valid.
        EXPECT_EQ(seat.timeImage->Object().Child(0).GetComponent<engine::ui::Image>()->GetFillMethod(),
                  engine::ui::FillMethod::Radial);
        EXPECT_TRUE(seat.quorinLogo->ActiveInHierarchy());
        // ActiveInHierarchy is also false under a hidden parent, so this asks only whether the
        // widget can be seen, not which object hides it.
        for (engine::SceneObject* hidden :
             {seat.dice, seat.diceNumber, seat.leaveTableImage, seat.turnTimeShowArrow, &seat.timeImage->Object()})
            EXPECT_FALSE(hidden->ActiveInHierarchy()) << hidden->Name();
        EXPECT_EQ(parts.ludoNumberGsNew->ludoNumberPlayerControl[slot], &panel);
    }
    EXPECT_NE(parts.networkIndicator, nullptr);
    EXPECT_NE(parts.networkLatencyText, nullptr);
    ASSERT_NE(parts.noInternetPanel, nullptr);
    EXPECT_FALSE(parts.noInternetPanel->ActiveSelf());
}

TEST(LudoSceneSeats, TheVariantChoosesScoreBoxesAndProgress) {
    // NUMBER shows the moves left, DICE shows a clock, and CLASSIC has neither of them nor a score
    // box.
    const struct {
        const char* mode;
        bool score;
        bool movesLeft;
        bool clock;
    } cases[] = {{"NUMBER", true, true, false}, {"DICE", true, false, true}, {"CLASSIC", false, false, false}};
    for (const auto& c : cases) {
        LudoSceneFixture scene(c.mode);
        const LudoSceneParts& parts = scene.Parts();
        for (const LudoNumberPlayerControl* panel : parts.slots) {
            EXPECT_EQ(panel->ludoNumbersUserData.scoreBox->ActiveSelf(), c.score) << c.mode;
            // The round image is the score box's counterpart: exactly one of the two is active.
            EXPECT_EQ(panel->ludoNumbersUserData.smallRoundImage->ActiveSelf(), !c.score) << c.mode;
        }
        EXPECT_EQ(parts.ludoNumberUiManager->moveLeft->ActiveSelf(), c.movesLeft) << c.mode;
        EXPECT_EQ(parts.ludoNumberUiManager->numberView->ActiveSelf(), c.movesLeft) << c.mode;
        EXPECT_EQ(parts.ludoNumberUiManager->timerView->ActiveSelf(), c.clock) << c.mode;
    }
}

TEST(LudoSceneSeats, ASeatIsFoundByTheServerSeatItShows) {
    LudoSceneFixture scene("DICE");
    LudoSceneParts& parts = scene.Parts();
    // Slot and server seat are made to differ, so finding slot 1 under seat 3 shows that the
    // lookup reads playerSeatIndex.
    parts.slots[1]->playerInfoData.playerSeatIndex = 3;
    parts.slots[2]->playerInfoData.playerSeatIndex = 0;
    EXPECT_EQ(parts.ludoNumberGsNew->ReturnPlayerFromSeatIndex(3), parts.slots[1]);
    // No panel holds seat 1, and slot 1 is not taken in its place.
    EXPECT_EQ(parts.ludoNumberGsNew->ReturnPlayerFromSeatIndex(1), nullptr);
    parts.slots[3]->playerInfoData.playerSeatIndex = 3;  // a seat on two panels is no answer
    EXPECT_EQ(parts.ludoNumberGsNew->ReturnPlayerFromSeatIndex(3), nullptr);
}

}  // namespace
}  // namespace LudoClassic::testing
