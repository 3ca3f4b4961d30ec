// The board witness: one line once the walks of each move have ended, the
// boxes the board shows by server seat, and a "?" where a token is not where
// its own count says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoBoardWitness.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Playing/tests/LudoSceneFixture.h"
#include "LUDO/Script/Socket/SocketNumberEvnetReceiver.h"
#include "LUDO/Script/Socket/tests/LudoConnectionFixture.h"
#include "engine/LogMessage.h"
#include "engine/SceneObject.h"

namespace LudoClassic::testing {
namespace {

// These tests move tokens or set them down directly, let the virtual clock run, and compare the
// lines the board witness logs. A raised moveTokenCount tells the witness that there is something
// to write, and a walk under way makes it wait. The line starts with the move count and then lists
// four boxes for each seated player, in order of seat and not of slot. The last test asks ShownBox
// directly where single tokens stand.
constexpr std::string_view kBoardLine = "LudoBoardWitness || Board after move ";
constexpr double kFrame = 0.01;

// The fixture seats two players and puts their tokens on box 0, so a test's expected line differs
// from zeros only where that test moved something. The watch is declared last, after the list its
// callback fills.
class LudoBoardWitnessTest : public ::testing::Test {
protected:
    LudoBoardWitnessTest()
        : watch_([this](const engine::LogMessage& m) {
              if (m.text.rfind(kBoardLine, 0) == 0)
                  lines_.push_back(m.text.substr(kBoardLine.size()));
          }) {
        scene_.Runtime().SetFrameStep(kFrame);
        // A two-player table: the local seat 2 in slot 0, seat 0 opposite in slot 2.
        Panel(0).playerInfoData.playerSeatIndex = 2;
        // Slots 1 and 3 are given no seat, and the expected lines have no entry for them.
        Panel(2).playerInfoData.playerSeatIndex = 0;
        for (const int slot : {0, 2}) {
            for (CoockieMovement* token : Tokens(slot)) {
                token->Object().SetActive(true);
                PlaceOn(*token, 0);
            }
        }
    }

    LudoNumberPlayerControl& Panel(int slot) { return *scene_.Parts().slots[static_cast<std::size_t>(slot)]; }
    std::vector<CoockieMovement*>& Tokens(int slot) { return scene_.Parts().tokens[static_cast<std::size_t>(slot)]; }
    SocketNumberEvnetReceiver& Receiver() { return *scene_.Parts().ludoNumberGsNew->socketNumberEvnetReceiver; }
    void PlaceOn(CoockieMovement& token, int box) {
        auto* property = token.ludoNumbersPlayerHome->way_Point[static_cast<std::size_t>(box)]
                             ->GetComponent<LudoNumbersBoxProperty>();
        token.Object().SetParent(&property->TokenContainer(), false);
        // The token is set down without a walk, with its count equal to the box that holds it. A
        // test for a mismatch changes the count afterwards.
        token.myLastBoxIndex = box;
    }
    // What the receiver does with a MOVE_TOKEN push before the walk.
    void MovePushed(CoockieMovement& token, int boxes) {
        // The count goes up before the walk starts, as the number in the line is the count at the
        // time of writing.
        ++Receiver().moveTokenCount;
        token.CoockieMove(boxes, Receiver().userTurnStart);
    }

    LudoSceneFixture scene_{"DICE", [](LudoSceneParts& parts) { LudoSceneBuilder::AddAutoplay(parts); }};
    std::vector<std::string> lines_;
    LogWatch watch_;
};

TEST_F(LudoBoardWitnessTest, WritesTheShownBoardBySeatOnceTheWalkHasEnded) {
    // Slot 0 is seat 2, so its token 1 appears in the second group of the line, after seat 0.
    MovePushed(*Tokens(0)[1], 4);
    scene_.Runtime().Run(0.5);
    EXPECT_TRUE(lines_.empty()) << "not while the token walks";
    scene_.Runtime().Run(2.0);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0], "1: seat 0 [0,0,0,0] seat 2 [0,4,0,0]");
    scene_.Runtime().Run(2.0);
    EXPECT_EQ(lines_.size(), 1u) << "one line a move";

    // Seat 0's token 3 walks 2 boxes, and 0.1 s later seat 2's token 1 goes from 4 to 5. The count
    // passes 2 while a token is still walking, so the one line that follows carries 3 and shows
    // both results.
    MovePushed(*Tokens(2)[3], 2);
    scene_.Runtime().Run(0.1);
    MovePushed(*Tokens(0)[1], 1);
    scene_.Runtime().Run(3.0);
    ASSERT_EQ(lines_.size(), 2u) << "moves walked at once share a line";
    EXPECT_EQ(lines_[1], "3: seat 0 [0,0,0,2] seat 2 [0,5,0,0]");
}

TEST_F(LudoBoardWitnessTest, WritesTheBoardTheMatchEndedOnAndNothingAfter) {
    MovePushed(*Tokens(0)[1], 4);
    scene_.Runtime().Run(0.1);
    // BATTLE_FINISH during the last move's walk.
    Receiver().battleFinish.data.payload.players.resize(2);
    // The match ends with the token still walking. The line must wait for the walk and show box 4,
    // not a box on the way.
    scene_.Parts().ludoNumberGsNew->Battle();
    scene_.Runtime().Run(3.0);
    ASSERT_EQ(lines_.size(), 1u) << "the last move's board, once its walk has ended";
    EXPECT_EQ(lines_[0], "1: seat 0 [0,0,0,0] seat 2 [0,4,0,0]");
    // A raised count with no walk is otherwise enough to bring a line, as the next test relies on.
    // Here the final board has been written, so none may follow.
    ++Receiver().moveTokenCount;
    scene_.Runtime().Run(1.0);
    EXPECT_EQ(lines_.size(), 1u) << "nothing once the board the match ended on is written";
}

// The witness compares a token's count with the box that holds it. Counted on 6 but held by 5
// gives "?", while 6 and 6 gives a plain 6: an error that shifts both alike cannot be seen from
// the board alone.
TEST_F(LudoBoardWitnessTest, ATokenOffTheBoxItCountsShowsWhereTheBoardHasIt) {
    struct Fault {
        const char* name;
        int counted;  // myLastBoxIndex
        int shownOn;  // the box whose container holds it
        const char* line;
    };
    const Fault faults[] = {
        {"counted one further than shown", 6, 5, "seat 0 [0,0,0,0] seat 2 [?,0,0,0]"},
        {"shown and counted one box off together", 6, 6, "seat 0 [0,0,0,0] seat 2 [6,0,0,0]"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        // Both cases share one scene, so the lines are cleared here and the token goes back to box
        // 0 at the end.
        lines_.clear();
        PlaceOn(*Tokens(0)[0], f.shownOn);
        // This must come after PlaceOn, which has just set the count to the box shown.
        Tokens(0)[0]->myLastBoxIndex = f.counted;
        ++Receiver().moveTokenCount;
        scene_.Runtime().Run(0.5);
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(lines_[0], std::to_string(Receiver().moveTokenCount) + ": " + f.line);
        PlaceOn(*Tokens(0)[0], 0);
    }
}

// ShownBox goes by the token's parent. The yard and the token's own spot in it both give -1, a box
// container gives its place on the path, and the bare board gives no value. The counts are never
// set here, so they cannot be the source of the answers.
TEST(LudoBoardWitness, ClassicTokensInTheYardStandOnTheYardAndNowhereElse) {
    LudoSceneFixture scene("CLASSIC");
    LudoSceneParts& parts = scene.Parts();
    const auto& tokens = parts.classicTokens[0];
    // Over its spot in the yard, as the seating leaves it; on its spot, as a
    // capture sends it back; on a box; and on the board itself.
    tokens[0]->Object().SetParent(parts.yards[0], false);
    tokens[1]->Object().SetParent(tokens[1]->tokenParent, false);
    auto* box = tokens[2]->ludoNumbersPlayerHome->way_Point[3]->GetComponent<LudoNumbersBoxProperty>();
    tokens[2]->Object().SetParent(&box->TokenContainer(), false);
    tokens[3]->Object().SetParent(parts.board, false);
    EXPECT_EQ(LudoBoardWitness::ShownBox(*tokens[0]), -1);
    EXPECT_EQ(LudoBoardWitness::ShownBox(*tokens[1]), -1);
    EXPECT_EQ(LudoBoardWitness::ShownBox(*tokens[2]), 3);
    EXPECT_EQ(LudoBoardWitness::ShownBox(*tokens[3]), std::nullopt);
}

}  // namespace
}  // namespace LudoClassic::testing
