// Emoji from the server's "EMOJI" event: where they show, for how long, which
// numbers play, and the emoji panel's pop in and out; on the virtual clock.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/EmojiAnimate.h"
#include "LUDO/Script/Playing/EmojiHandler.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LudoSceneFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace LudoClassic::testing {
namespace {

using nlohmann::json;

// Emoji events are fed to the receiver as raw JSON text, and the tests count the "Emoji" objects
// that appear under a player's place. The sender's id picks the place, the number picks the
// animation, and the virtual clock decides when a copy goes. The panel tests follow the same path
// from the other end: a click only sends, and the arriving event shows the emoji and closes the
// panel.
constexpr const char* kSelf = "me-1";

// Two senders are known: the local player, and "left-2" in slot 2. An id other than these stands
// for somebody who is not seated.
class Emoji : public ::testing::Test {
protected:
    Emoji() : scene_("NUMBER") {
        Game().selfUserID = kSelf;
        Parts().slots[2]->playerInfoData.userId = "left-2";
        Runtime().Run(0.5);
    }
    LudoSceneParts& Parts() { return scene_.Parts(); }
    engine::Runtime& Runtime() { return scene_.Runtime(); }
    GameManager& Game() { return *Parts().managers->GetComponent<GameManager>(); }
    // The payload goes under "Data" with a capital D and is written out as text, so each push also
    // passes through the receiver's parsing.
    void Push(const json& payload) {
        Parts().managers->GetComponent<SocketNumberEvnetReceiver>()->ReciveData(
            json{{"en", "EMOJI"}, {"Data", payload}}.dump());
    }
    static std::size_t Copies(const engine::SceneObject* place) {
        std::size_t count = 0;
        // A destroyed copy can still be listed as a child, so it is left out of the count.
        for (std::size_t i = 0; i < place->ChildCount(); ++i)
            count += !place->Child(i).IsDestroyed() && place->Child(i).Name() == "Emoji";
        return count;
    }
    engine::SceneObject* SelfPlace() { return Game().emojiParent; }
    engine::SceneObject* LeftPlace() { return Parts().slots[2]->emojiTransform; }

    LudoSceneFixture scene_;
};

struct NumberCase {
    int number;
    bool plays;
};

class EmojiNumbers : public Emoji, public ::testing::WithParamInterface<NumberCase> {};

// Numbers 0 to 7 index the animation list. 8 is just past its end, and -1 and 1000 lie well
// outside; these must show nothing.
TEST_P(EmojiNumbers, OnlyTheNumbersOfTheListPlay) {
    Push({{"userId", kSelf}, {"emoji", GetParam().number}});
    Runtime().Step();
    EXPECT_EQ(Copies(SelfPlace()), GetParam().plays ? 1u : 0u);
    // The list is indexed only for numbers that play, so -1 is never turned into a huge index.
    if (GetParam().plays) {
        const auto* face = SelfPlace()->FindChild("Emoji/Face")->GetComponent<engine::ui::Image>();
        EXPECT_EQ(face->GetPicture(),
                  Parts().emojiAnimate->emojiAnimatiorList[static_cast<std::size_t>(GetParam().number)].face);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, EmojiNumbers,
                         ::testing::Values(NumberCase{0, true}, NumberCase{3, true}, NumberCase{7, true},
                                           NumberCase{8, false}, NumberCase{-1, false}, NumberCase{1000, false}),
                         [](const auto& info) {
                             const int n = info.param.number;
                             // A test name may not contain a minus sign, so -1 becomes "Minus1".
                             return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
                         });

TEST_F(Emoji, EveryNumberThePanelOffersHasAnAnimation) {
    // The panel's count and the list must stay equal, or the panel could offer a number that plays
    // nothing.
    EXPECT_EQ(Parts().emojiAnimate->emojiAnimatiorList.size(), Parts().emojiHandler->emojiCount);
    for (const auto& controller : Parts().emojiAnimate->emojiAnimatiorList)
        EXPECT_NE(controller.face, nullptr);
}

TEST_F(Emoji, TheSenderDecidesThePlace) {
    // This push has to come first, since the unknown sender below falls back on the place used
    // last. Both copies are then under slot 2, as the first is still within its lifetime.
    Push({{"userId", "left-2"}, {"emoji", 0}});
    Runtime().Step();
    EXPECT_EQ(Copies(LeftPlace()), 1u);
    EXPECT_EQ(Copies(SelfPlace()), 0u);
    // Nobody seated has this id: the last place serves again.
    Push({{"userId", "gone-9"}, {"emoji", 1}});
    Runtime().Step();
    EXPECT_EQ(Copies(LeftPlace()), 2u);
    Push({{"userId", kSelf}, {"emoji", 2}});
    Runtime().Step();
    EXPECT_EQ(Copies(SelfPlace()), 1u);
}

TEST_F(Emoji, AnEmojiLastsItsLifetimeAndQuickOnesOverlap) {
    Push({{"userId", kSelf}, {"emoji", 3}});
    Runtime().Run(1.0);
    Push({{"userId", kSelf}, {"emoji", 4}});
    Runtime().Step();
    EXPECT_EQ(Copies(SelfPlace()), 2u);
    // The second emoji starts 1 s after the first. This run ends with the first 0.1 s short of its
    // lifetime; 0.2 s later it is gone, and another second takes the second one past its own end.
    Runtime().Run(EmojiAnimate::kLifetime - 1.0 - 0.1);
    EXPECT_EQ(Copies(SelfPlace()), 2u);
    Runtime().Run(0.2);
    EXPECT_EQ(Copies(SelfPlace()), 1u);
    Runtime().Run(1.0);
    EXPECT_EQ(Copies(SelfPlace()), 0u);
}

TEST_F(Emoji, AnEventWithoutItsDataShowsNothing) {
    // The key is "data" in small letters here. Keys are matched by case, so the event counts as
    // having no payload.
    Parts().managers->GetComponent<SocketNumberEvnetReceiver>()->ReciveData(
        json{{"en", "EMOJI"}, {"data", {{"userId", kSelf}, {"emoji", 1}}}}.dump());
    Runtime().Step();
    EXPECT_EQ(Copies(SelfPlace()), 0u);
}

TEST_F(Emoji, ThePanelPopsInOnItsButtonAndOutWhenTheEmojiArrives) {
    EmojiHandler& handler = *Parts().emojiHandler;
    engine::SceneObject& panel = *handler.emojiPanel;
    EXPECT_FALSE(panel.ActiveSelf());
    handler.OnClickEmojiBtn();
    EXPECT_TRUE(panel.ActiveSelf());
    // The panel is active at once but starts at scale 0, and it grows to 1 over kPanelSeconds. The
    // extra 0.05 s lets the last frame of the growth pass.
    EXPECT_FLOAT_EQ(panel.transform.localScale.x, 0.0f);
    Runtime().Run(EmojiHandler::kPanelSeconds + 0.05);
    EXPECT_FLOAT_EQ(panel.transform.localScale.x, 1.0f);
    // Sending shows nothing until the server answers.
    handler.InsidePopUpEmojiClick(3);
    Runtime().Step();
    EXPECT_EQ(Copies(SelfPlace()), 0u);
    // The panel stays open after the click; the event pushed next both closes it and shows the
    // emoji.
    EXPECT_TRUE(handler.IsPanelOpen());
    Push({{"userId", kSelf}, {"emoji", 3}});
    Runtime().Run(EmojiHandler::kPanelSeconds + 0.05);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(Copies(SelfPlace()), 1u);
}

TEST_F(Emoji, TheButtonClosesAnOpenPanel) {
    EmojiHandler& handler = *Parts().emojiHandler;
    handler.OnClickEmojiBtn();
    Runtime().Run(0.3);
    handler.OnClickEmojiBtn();
    // The panel must stay active while it shrinks or the shrinking would not be seen: it is still
    // on after 0.1 s and off after 0.3 s.
    Runtime().Run(0.1);
    EXPECT_TRUE(handler.emojiPanel->ActiveSelf()) << "it shrinks first";
    Runtime().Run(0.2);
    EXPECT_FALSE(handler.emojiPanel->ActiveSelf());
}

}  // namespace
}  // namespace LudoClassic::testing
