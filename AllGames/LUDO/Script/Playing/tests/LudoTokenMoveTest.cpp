// A pushed MOVE_TOKEN on the virtual clock: the turn seat's token walks its
// own path from its box, one box a step, and ends arranged with the tokens it
// meets; a capture walks the victim back; home ends the walk; scores are the
// server's; sounds follow the stored settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LUDO/Script/Playing/LudoBoardWitness.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Playing/tests/LudoPlayFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace LudoClassic::testing {
namespace {

// `box` counts along this token's own path, so one number names different squares for tokens of
// different seats. It must be a real index into way_Point: the yard is -1, which the cast would
// turn into a huge index.
engine::SceneObject& ContainerOf(CoockieMovement& token, int box) {
    return token.ludoNumbersPlayerHome->way_Point[static_cast<std::size_t>(box)]
        ->GetComponent<LudoNumbersBoxProperty>()
        ->TokenContainer();
}

// Runs `seconds` and lists every token container `token` enters after `from`
// (a walk takes its first step at once, as its move arrives).
// `drift`, when given, gets the furthest the token strayed from the box it was in.
std::vector<engine::SceneObject*> Steps(LudoPlayFixture& play, CoockieMovement& token, double seconds,
                                        engine::SceneObject* from, float* drift = nullptr) {
    std::vector<engine::SceneObject*> visited;
    engine::SceneObject* last = from;
    // The first hop may have happened before this call, so it is recorded here. Left to the loop,
    // it would be noticed only after another Step and lost if that Step moved the token again.
    if (token.Object().Parent() != last) {
        last = token.Object().Parent();
        visited.push_back(last);
    }
    const double end = play.Runtime().GetTime().Now() + seconds;
    // The parent is compared once per Step, so the list is complete only while a token stays in a
    // box for at least one Step. Two hops within one Step would show as one.
    while (play.Runtime().GetTime().Now() < end) {
        play.Runtime().Step();
        if (drift != nullptr) {
            // The distance is taken to the parent the token has now. Just after a hop it is
            // therefore the gap from the box it came from to its new box, and it shrinks as the
            // token arrives.
            const engine::Vec3 at = token.Object().WorldPosition();
            const engine::Vec3 box = token.Object().Parent()->WorldPosition();
            *drift = std::max(*drift, std::hypot(at.x - box.x, at.y - box.y));
        }
        if (token.Object().Parent() != last) {
            last = token.Object().Parent();
            visited.push_back(last);
        }
    }
    return visited;
}

// The message names a token but no seat: the token is looked for at the seat whose turn is
// running, so TurnStart has to come first. Keys in `extra` are laid over the two basic ones, which
// is how a capture or new scores are added.
void PushMove(LudoPlayFixture& play, int token, int value, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json data = {{"tokenMove", token}, {"movementValue", value}};
    data.update(extra);
    play.Push("MOVE_TOKEN", data);
}

struct WalkCase {
    const char* name;
    const char* mode;
    int slot;  // the mover's board slot (0 is mine)
    int from;
    int value;
    // Kept apart from `value` because the two differ when a token leaves the yard: a six from -1
    // walks a single box, to box 0.
    int boxes;  // boxes walked
};

const WalkCase kWalkCases[] = {
    {"NUMBER, mine, 5 from the start box", "NUMBER", 0, 0, 5, 5},
    {"NUMBER, another's, 3 from box 40", "NUMBER", 2, 40, 3, 3},
    {"DICE, mine, 6 into the home column", "DICE", 0, 47, 6, 6},
    {"DICE, another's, 1 round the corner", "DICE", 3, 12, 1, 1},
    {"CLASSIC, a six out of the yard is one box", "CLASSIC", 0, -1, 6, 1},
    {"CLASSIC, a six on the board is six boxes", "CLASSIC", 1, 10, 6, 6},
};

// Each case gets a fresh fixture, places token 2, starts the turn and compares the containers the
// token enters with consecutive boxes of its path. Comparing the whole list catches a skipped box
// or a jump, which a check of the end box alone would miss.
TEST(LudoTokenMove, WalksItsOwnPathFromItsBoxOneBoxAStep) {
    for (const WalkCase& c : kWalkCases) {
        SCOPED_TRACE(c.name);
        LudoPlayFixture play(c.mode);
        CoockieMovement& token = play.Token(c.slot, 2);
        play.Place(c.slot, 2, c.from);
        play.Runtime().Run(0.5);
        play.TurnStart(play.SeatOf(c.slot), c.value);
        play.Runtime().Step();
        // The starting container is read before the push, because the first hop comes as the move
        // arrives. Read afterwards, it would already be the first box of the walk and that hop
        // would be missing from the list.
        engine::SceneObject* from = token.Object().Parent();
        PushMove(play, 2, c.value);
        const double step = token.movedelay;
        // Two delays more than the walk needs: five boxes are watched for seven delays. A walk
        // that went too far would add a hop and fail the size check.
        const std::vector<engine::SceneObject*> visited = Steps(play, token, step * (c.boxes + 2), from);
        const int start = c.from < 0 ? -1 : c.from;
        // The size is asserted, not just expected, since the loop below indexes `visited` up to
        // this count.
        ASSERT_EQ(static_cast<int>(visited.size()), c.boxes);
        for (int i = 0; i < c.boxes; ++i)
            EXPECT_EQ(visited[static_cast<std::size_t>(i)], &ContainerOf(token, start + 1 + i)) << "step " << i;
        EXPECT_EQ(token.myLastBoxIndex, start + c.boxes);
        EXPECT_FALSE(token.IsWalking());
        EXPECT_FALSE(token.IsLit()) << "a move clears the rings";
    }
}

TEST(LudoTokenMove, TheFinalBoxArrangesEveryTokenOnIt) {
    LudoPlayFixture play("DICE");
    // My token 0 on my box 8 meets a token of slot 1 there (the same box object).
    CoockieMovement& mover = play.Token(0, 0);
    CoockieMovement& other = play.Token(1, 3);
    play.Place(0, 0, 5);
    engine::SceneObject& target = ContainerOf(mover, 8);
    // The two tokens number the same square differently, so the other token's index is found by
    // comparing container addresses along its path. If no box matches, the index stays -1 and the
    // assertion stops the test before Place is given it.
    int otherBox = -1;
    for (int b = 0; b < 51; ++b)
        if (&ContainerOf(other, b) == &target)
            otherBox = b;
    ASSERT_GE(otherBox, 0) << "the shared box is on both paths";
    play.Place(1, 3, otherBox);
    play.Runtime().Run(0.5);
    play.TurnStart(play.SeatOf(0), 3);
    play.Runtime().Step();
    PushMove(play, 0, 3);
    // Three delays cover the walk from box 5 to box 8, and the extra half second leaves time for
    // the arranging that follows it.
    play.Runtime().Run(mover.movedelay * 3 + 0.5);
    ASSERT_EQ(target.ChildCount(), 2u);
    // Places are checked by child order and not by seat: the first child sits at x -10 with
    // sorting order 301, the second at x 10 with 302. The test thus does not depend on which of
    // the two tokens comes first.
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::SceneObject& t = target.Child(i);
        EXPECT_FLOAT_EQ(t.transform.AnchoredPosition().x, i == 0 ? -10.0f : 10.0f);
        EXPECT_FLOAT_EQ(t.transform.AnchoredPosition().y, 30.0f);
        EXPECT_FLOAT_EQ(t.transform.localScale.x, 0.8f);
        EXPECT_EQ(t.GetComponent<engine::ui::Canvas>()->SortingOrder(), 301 + static_cast<int>(i));
    }
}

TEST(LudoTokenMove, ASecondMoveDuringAWalkStartsWhereTheFirstEnds) {
    LudoPlayFixture play("DICE");
    CoockieMovement& token = play.Token(0, 1);
    play.Place(0, 1, 10);
    play.Runtime().Run(0.5);
    play.TurnStart(play.SeatOf(0), 6);
    play.Runtime().Step();
    PushMove(play, 1, 6);
    // With the first hop at once and one more per delay, 2.5 delays put the token three boxes on,
    // at 13, with three still to walk. The assertion below makes sure the second move really
    // arrives during the walk.
    play.Runtime().Run(token.movedelay * 2.5);
    ASSERT_TRUE(token.IsWalking());
    PushMove(play, 1, 4);
    play.Runtime().Run(token.movedelay * 6 + 0.5);
    // The first walk ends on 10 + 6 = 16 and the second adds 4, which gives 20. Counting the
    // second move from the box the token was passing would give 17, and counting it from the
    // original box 14.
    EXPECT_EQ(token.myLastBoxIndex, 20);
    EXPECT_EQ(token.Object().Parent(), &ContainerOf(token, 20));
}

struct CaptureCase {
    const char* name;
    const char* mode;
    int moverSlot;
    int victimSlot;
    // Whether the label for a capture shows. In these cases it does when slot 0 captures outside
    // CLASSIC, and not when my own token is the victim.
    bool plusFive;
};

const CaptureCase kCaptureCases[] = {
    {"NUMBER, I capture", "NUMBER", 0, 2, true},
    {"DICE, I capture", "DICE", 0, 1, true},
    {"DICE, another captures mine", "DICE", 3, 0, false},
    {"CLASSIC, I capture: no label", "CLASSIC", 0, 2, false},
};

TEST(LudoTokenMove, ACaptureWalksTheVictimBackWithTheBurstAndTheLabel) {
    for (const CaptureCase& c : kCaptureCases) {
        SCOPED_TRACE(c.name);
        LudoPlayFixture play(c.mode);
        CoockieMovement& victim = play.Token(c.victimSlot, 1);
        // The capture is told by the keys of the message. The mover goes from its box 3 to its box
        // 5 while the victim stands on its own box 20, and the test does not require these to be
        // the same square.
        play.Place(c.moverSlot, 0, 3);
        play.Place(c.victimSlot, 1, 20);
        play.Runtime().Run(0.5);
        play.TurnStart(play.SeatOf(c.moverSlot), 2);
        play.Runtime().Step();
        const int killsBefore = play.Played("killAudio");
        engine::SceneObject* from = victim.Object().Parent();
        PushMove(
            play, 0, 2,
            {{"isCapturedToken", true}, {"capturedSeatIndex", play.SeatOf(c.victimSlot)}, {"capturedTokenIndex", 1}});
        // The mover's two steps, then the walk back.
        std::vector<engine::SceneObject*> back = Steps(play, victim, 2 * victim.movedelay + 0.1, from);
        EXPECT_TRUE(play.Controller().killPratical->IsAlive()) << "the capture burst plays";
        float drift = 0.0f;
        // The second watch starts from wherever the victim stands now, and its hops are appended,
        // so `back` holds one unbroken list even if the walk back began during the first watch.
        // Drift is measured in this second part only.
        for (engine::SceneObject* hop : Steps(play, victim, 1.0, victim.Object().Parent(), &drift))
            back.push_back(hop);
        // A hop from a neighbouring box starts about one cell away, and even a diagonal neighbour
        // is only about 1.41 cells off. A token sent back in one long slide would exceed 1.5.
        EXPECT_LT(drift, LudoSceneBuilder::kCell * 1.5f) << "each hop back carries it from the box before";
        const bool classic = std::string(c.mode) == "CLASSIC";
        // From box 20 the hops enter boxes 19 down to 0, which makes 20. CLASSIC adds a last one
        // from box 0 into the yard, which makes 21.
        ASSERT_EQ(static_cast<int>(back.size()), classic ? 21 : 20) << "one hop a box back to the start";
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(back[static_cast<std::size_t>(i)], &ContainerOf(victim, 19 - i)) << "hop " << i;
        EXPECT_EQ(victim.myLastBoxIndex, classic ? -1 : 0);
        if (classic) {
            EXPECT_EQ(victim.Object().Parent(), victim.tokenParent) << "back in its yard";
        }
        EXPECT_EQ(play.Played("killAudio") - killsBefore, 1);
        EXPECT_EQ(play.Controller().plusPoint->ActiveSelf(), c.plusFive);
    }
}

// BATTLE_FINISH a moment after the match's last MOVE_TOKEN: the walk goes on
// while the board clears, and by the time the result board opens the mover
// (and a captured token) stand where the server has them, all tokens hidden.
struct LastWalkCase {
    const char* name;
    const char* mode;
    int slot;  // the mover's board slot (0 is mine)
    int from;
    int value;
    int victimSlot;  // whose token 1 on its box 20 the move captures; -1 none
};

const LastWalkCase kLastWalkCases[] = {
    {"DICE, my 6 outlasts the clearing's second", "DICE", 0, 10, 6, -1},
    {"NUMBER, another's 6 home", "NUMBER", 2, 50, 6, -1},
    {"DICE, my last move captures", "DICE", 0, 3, 3, 1},
    {"CLASSIC, another's last move sends mine to the yard", "CLASSIC", 3, 10, 3, 0},
};

// The finish is pushed in the middle of a walk, and the board is then looked at three times: while
// the walk goes on, shortly before the result board opens, and after it has opened. The end state
// must match the server's although the tokens are hidden by then.
TEST(LudoTokenMove, TheLastMovesWalkEndsWhereTheServerHasItAsTheMatchEnds) {
    for (const LastWalkCase& c : kLastWalkCases) {
        SCOPED_TRACE(c.name);
        LudoPlayFixture play(c.mode);
        const bool classic = play.Classic();
        CoockieMovement& mover = play.Token(c.slot, 2);
        play.Place(c.slot, 2, c.from);
        if (c.victimSlot >= 0)
            play.Place(c.victimSlot, 1, 20);
        play.Runtime().Run(0.5);
        play.TurnStart(play.SeatOf(c.slot), c.value);
        play.Runtime().Step();
        nlohmann::json capture = nlohmann::json::object();
        if (c.victimSlot >= 0)
            capture = {
                {"isCapturedToken", true}, {"capturedSeatIndex", play.SeatOf(c.victimSlot)}, {"capturedTokenIndex", 1}};
        PushMove(play, 2, c.value, capture);
        play.Runtime().Run(mover.movedelay * 0.5);
        play.Push("BATTLE_FINISH", {{"payload", {{"players", {{{"userId", "u-1"}, {"winType", "win"}}}}}}});
        // This is 1.5 delays after the move. The shortest walk in the table has three boxes and
        // makes its third hop at two delays, so each mover is still on its way here.
        play.Runtime().Run(mover.movedelay);
        EXPECT_TRUE(mover.IsWalking()) << "the walk goes on while the board clears";
        EXPECT_TRUE(mover.Object().ActiveSelf());
        EXPECT_FALSE(play.Token(c.slot, 0).Object().ActiveSelf()) << "a token standing still goes at once";
        // What a walk's end plays (a burst, points) shows beneath the wait card, not over it.
        play.Runtime().Run(LudoNumberGsNew::kResultBoardDelay - 2.5 * mover.movedelay);
        // One delay had already passed since the finish, so the clock now stands 1.5 delays short
        // of kResultBoardDelay and the wait card should still be up. A later place in this order
        // means drawn on top.
        const auto order = play.Runtime().ObjectsInDrawingOrder();
        const auto at = [&order](const engine::SceneObject* object) { return std::ranges::find(order, object); };
        const auto card = at(play.Controller().waitPanel);
        ASSERT_NE(card, order.end()) << "the wait card shows";
        int effectsShown = 0;
        for (const engine::SceneObject* effect :
             {&play.Controller().homePartical->Object(), &play.Controller().killPratical->Object(),
              play.Controller().plusPoint, play.Controller().pointPanel}) {
            // An object that is not drawn is found at end(), which would compare as later than the
            // card, so effects that are not showing are left out. The count keeps the capture
            // cases from passing with nothing compared.
            if (at(effect) != order.end()) {
                EXPECT_LT(at(effect), card) << effect->Name();
                ++effectsShown;
            }
        }
        if (c.victimSlot >= 0) {
            EXPECT_GT(effectsShown, 0) << "a capture's burst plays";
        }

        play.Runtime().Run(LudoNumberGsNew::kResultBoardDelay);
        ASSERT_TRUE(play.Controller().winPanel->ActiveSelf()) << "the result board is open";
        const int end = (c.from < 0 ? -1 : c.from) + c.value;
        EXPECT_FALSE(mover.IsWalking());
        // Two things are compared with the expected box: the index the token keeps and the box the
        // witness finds it shown on. A walk cut short could leave one right and the other wrong.
        EXPECT_EQ(mover.myLastBoxIndex, end);
        EXPECT_EQ(LudoBoardWitness::ShownBox(mover), end) << "on the box the walk was going to";
        if (c.victimSlot >= 0) {
            CoockieMovement& victim = play.Token(c.victimSlot, 1);
            EXPECT_FALSE(victim.IsWalkingBack());
            EXPECT_EQ(victim.myLastBoxIndex, classic ? -1 : 0);
            EXPECT_EQ(LudoBoardWitness::ShownBox(victim), classic ? -1 : 0) << "captured, back at its start";
        }
        for (int slot = 0; slot < 4; ++slot) {
            for (int t = 0; t < 4; ++t)
                EXPECT_FALSE(play.Token(slot, t).Object().ActiveSelf()) << "slot " << slot << " token " << t;
        }
    }
}

// A 6 from box 50 ends on 56, the home box. The same walk is run for my token and for another's,
// because the sound and burst belong to both while the points label belongs to mine alone.
TEST(LudoTokenMove, HomeEndsTheWalkWithItsSoundBurstAndLabel) {
    for (const int slot : {0, 2}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        LudoPlayFixture play("NUMBER");
        CoockieMovement& token = play.Token(slot, 3);
        play.Place(slot, 3, 50);
        play.Runtime().Run(0.5);
        play.TurnStart(play.SeatOf(slot), 6);
        play.Runtime().Step();
        PushMove(play, 3, 6);
        play.Runtime().Run(token.movedelay * 6 + 0.5);
        EXPECT_EQ(token.myLastBoxIndex, 56);
        EXPECT_EQ(play.Played("tokenEnterHomeAudio"), 1);
        EXPECT_TRUE(play.Controller().homePartical->IsAlive());
        EXPECT_EQ(play.Controller().pointPanel->ActiveSelf(), slot == 0) << "+56 only for my own token";
        EXPECT_FALSE(token.IsTappable());
    }
}

TEST(LudoTokenMove, ScoresAreTheServersForExactlyTheSeatsItNames) {
    LudoPlayFixture play("DICE");
    std::vector<std::string> before;
    for (int slot = 0; slot < 4; ++slot)
        before.push_back(play.Panel(slot).ludoNumbersUserData.scoreText->GetText());
    play.TurnStart(play.SeatOf(1), 4);
    // No time is run between this push and the checks, so the new scores have to be on the panels
    // when the push returns and may not wait for the walk to end. The seats left out must keep the
    // text they had before.
    PushMove(play, 0, 4,
             {{"updatedScore",
               {{{"seatIndex", play.SeatOf(1)}, {"score", 17}}, {{"seatIndex", play.SeatOf(3)}, {"score", 3}}}}});
    EXPECT_EQ(play.Panel(1).ludoNumbersUserData.scoreText->GetText(), "17");
    EXPECT_EQ(play.Panel(3).ludoNumbersUserData.scoreText->GetText(), "3");
    EXPECT_EQ(play.Panel(0).ludoNumbersUserData.scoreText->GetText(), before[0]);
    EXPECT_EQ(play.Panel(2).ludoNumbersUserData.scoreText->GetText(), before[2]);
}

TEST(LudoTokenMove, StepSoundsObeyTheStoredSetting) {
    for (const char* setting : {"On", "Off", "on"}) {
        SCOPED_TRACE(setting);
        LudoPlayFixture play("DICE");
        // The setting is stored after the fixture is built, so a value read once during
        // construction would not pass. The match is exact: "on" in small letters counts as off.
        play.Runtime().GetSettings().SetString(SoundManager::kSoundKey, setting);
        CoockieMovement& token = play.Token(0, 0);
        play.TurnStart(play.SeatOf(0), 4);
        play.Runtime().Step();
        PushMove(play, 0, 4);
        play.Runtime().Run(token.movedelay * 4 + 0.5);
        // Four boxes give four step sounds, one for each hop.
        EXPECT_EQ(play.Played("tokenMoveAudio"), std::string(setting) == "On" ? 4 : 0);
    }
}

TEST(LudoTokenMove, AMoveNamingNoTokenMovesNothingButStillScores) {
    LudoPlayFixture play("DICE");
    play.TurnStart(play.SeatOf(0), 4);
    // A seat's tokens are numbered 0 to 3, so 9 matches none of them. The score in the same
    // message has to be applied all the same.
    PushMove(play, 9, 4, {{"updatedScore", {{{"seatIndex", play.SeatOf(0)}, {"score", 8}}}}});
    // Long enough for a walk started by mistake to show in the indexes below.
    play.Runtime().Run(1.5);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(play.Token(0, t).myLastBoxIndex, 0);
    EXPECT_EQ(play.Panel(0).ludoNumbersUserData.scoreText->GetText(), "8");
}

}  // namespace
}  // namespace LudoClassic::testing
