// The older layering component: tokens of one box ordered from the home
// line's base order when the process-wide event is raised, and only while
// they listen.

#include <gtest/gtest.h>

#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"
#include "LUDO/Script/Playing/LudoNumberToken.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace LudoClassic::testing {
namespace {

class LudoNumberTokenTest : public ::testing::Test {
protected:
    LudoNumberTokenTest() {
        auto& box = runtime_.CreateObject("Box");
        home_ = &box.AddComponent<LudoNumberPlayerHome>();
        home_->CanvasOrder = 400;
        for (int colour = 0; colour < 2; ++colour) {
            auto& path = runtime_.CreateObject("Path" + std::to_string(colour)).AddComponent<LudoNumbersPlayerHome>();
            path.playerIndex = colour;
            path.way_Point = {&runtime_.CreateObject("Start"), &box};
            paths_.push_back(&path);
        }
        // Two green tokens and a red one share the box.
        for (const int colour : {1, 1, 0}) {
            auto& object = runtime_.CreateObject("Token");
            object.AddComponent<engine::ui::Canvas>().SetSortingOrder(301);
            object.transform.localScale = {0.6f, 0.6f, 1.0f};
            auto& token = object.AddComponent<LudoNumberToken>();
            token.playerHome = paths_[static_cast<std::size_t>(colour)];
            token.MovementStep = 1;
            tokens_.push_back(&token);
            home_->tokensOnthisBox.push_back(&token);
        }
        runtime_.Step();
    }

    static int Order(const LudoNumberToken* token) {
        return token->Object().GetComponent<engine::ui::Canvas>()->SortingOrder();
    }

    engine::Runtime runtime_{engine::ClockMode::Virtual};
    LudoNumberPlayerHome* home_ = nullptr;
    std::vector<LudoNumbersPlayerHome*> paths_;
    std::vector<LudoNumberToken*> tokens_;
};

TEST_F(LudoNumberTokenTest, TheEventOrdersTheBoxFromTheHomeLinesBase) {
    EXPECT_EQ(LudoNumberToken::SubscriberCount(), 3u);
    EXPECT_FLOAT_EQ(tokens_[0]->Object().transform.localScale.x, 1.0f) << "its start lays it out at full size";
    tokens_[2]->movement_able = false;
    tokens_[2]->Object().transform.localScale = {0.6f, 0.6f, 1.0f};
    LudoNumberToken::OnSetPlayerring(true);
    // Told in turn: each green token puts the green entries at 400 and 401 and
    // then itself at the red entry's 402; the red token puts itself at every
    // index and ends at 402. The first green token is at 400 after the second's turn.
    EXPECT_EQ(Order(tokens_[0]), 400);
    EXPECT_EQ(Order(tokens_[1]), 402);
    EXPECT_EQ(Order(tokens_[2]), 402);
    EXPECT_FLOAT_EQ(tokens_[2]->Object().transform.localScale.x, 0.6f) << "a token that may not move keeps its size";
}

TEST_F(LudoNumberTokenTest, AnInactiveTokenNoLongerListens) {
    tokens_[0]->Object().SetActive(false);
    EXPECT_EQ(LudoNumberToken::SubscriberCount(), 2u);
    home_->tokensOnthisBox = {tokens_[1]};
    tokens_[1]->Object().GetComponent<engine::ui::Canvas>()->SetSortingOrder(305);
    LudoNumberToken::OnSetPlayerring(false);
    EXPECT_EQ(Order(tokens_[1]), 305) << "a box of one token needs no layering";
}

}  // namespace
}  // namespace LudoClassic::testing
