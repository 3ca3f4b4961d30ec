/*
 * Builds whole Ludo scenes, compares them with LudoBoardGeometry and then plays single tokens on
 * them. A LudoSceneFixture makes each scene on the virtual clock, and LudoSceneParts hands out its
 * paths, tokens, yards and start containers. The first tests read a scene as built; the later ones
 * put tokens into boxes by hand, call the box's or the token's own methods and, for moves, run the
 * clock before reading the result. For a move they set a token's myLastBoxIndex and its parent
 * together and expect both to follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/CookieStartPositions.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LudoSceneFixture.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace LudoClassic::testing {
namespace {

using G = LudoBoardGeometry;

// Where a cell's centre lies, relative to the board's centre.
engine::Vec2 CellCentre(BoardCell cell) {
    // Cell (7, 7) is the origin, so column 9, row 6 lies at (2 * kCell, -kCell); y grows with the
    // row.
    const float cell_units = LudoSceneBuilder::kCell;
    return {(cell.column - 7) * cell_units, (cell.row - 7) * cell_units};
}

// Subtracting world positions makes the result independent of the object's parent and of where the
// board lies. It removes only the offset, not a scale or rotation.
engine::Vec2 RelativeToBoard(const engine::SceneObject& object, const LudoSceneParts& parts) {
    const engine::Vec3 at = object.WorldPosition();
    const engine::Vec3 board = parts.board->WorldPosition();
    return {at.x - board.x, at.y - board.y};
}

TEST(LudoSceneBoard, EveryPathWalksItsBoxesAndSharedBoxesAreOneObject) {
    LudoSceneFixture scene("DICE");
    const LudoSceneParts& parts = scene.Parts();
    // Keyed by address: a box that several paths reach collects one (colour, index) name per path,
    // while two objects lying at the same place would be counted twice.
    std::map<const engine::SceneObject*, std::set<std::pair<int, int>>> namesOfBox;
    for (int colour = 0; colour < G::kSeats; ++colour) {
        const LudoNumbersPlayerHome& path = *parts.paths[static_cast<std::size_t>(colour)];
        EXPECT_EQ(path.color, static_cast<COLOR>(colour));
        EXPECT_EQ(path.isMyPlayer, colour == 0);
        ASSERT_EQ(path.way_Point.size(), static_cast<std::size_t>(G::kPathLength));
        for (int index = 0; index < G::kPathLength; ++index) {
            const engine::SceneObject& box = *path.way_Point[static_cast<std::size_t>(index)];
            const auto* property = box.GetComponent<LudoNumbersBoxProperty>();
            ASSERT_NE(property, nullptr) << colour << "/" << index;
            ASSERT_EQ(box.ChildCount(), 2u);
            EXPECT_NE(property->trail, nullptr);
            EXPECT_EQ(property->boxType == BoxType::Star, G::IsSafe(colour, index)) << colour << "/" << index;
            const engine::Vec2 at = RelativeToBoard(box, parts);
            const engine::Vec2 expected = CellCentre(*G::PathCell(colour, index));
            EXPECT_NEAR(at.x, expected.x, 0.01f) << colour << "/" << index;
            EXPECT_NEAR(at.y, expected.y, 0.01f) << colour << "/" << index;
            namesOfBox[&box].insert({colour, index});
        }
    }
    // 52 shared boxes, four home columns of five and one home.
    EXPECT_EQ(namesOfBox.size(), 73u);
    for (const auto& [box, names] : namesOfBox) {
        const auto [colour, index] = *names.begin();
        for (const auto& [otherColour, otherIndex] : names) {
            // Round the shared ring the colours count from different starts, so their indices for
            // one box differ and only SharedBox can match them. Outside it SharedBox is empty and
            // the index itself must be the same.
            if (const auto shared = G::SharedBox(colour, index)) {
                EXPECT_EQ(G::SharedBox(otherColour, otherIndex), shared) << box->Name();
            } else {
                EXPECT_EQ(otherIndex, index) << box->Name();
            }
        }
        // A column box belongs to one colour; a shared box is passed by three or four (each colour
        // turns off before the box behind its start), home is reached by all four.
        if (G::IsHomeColumn(index)) {
            EXPECT_EQ(names.size(), 1u) << box->Name();
        } else if (index == G::kHomeBox) {
            EXPECT_EQ(names.size(), 4u) << box->Name();
        } else {
            // Each colour leaves out one of the 52 boxes, so four colours give 4 * 51 = 204 names:
            // 48 boxes with four and four boxes with three.
            EXPECT_GE(names.size(), 3u) << box->Name();
        }
    }
}

// Both token sets are built in each variant. The classic set is checked in its yard in all three;
// the plain set's place is checked only in NUMBER and DICE.
TEST(LudoSceneBoard, TokensOfEachVariantStartWhereTheVariantPutsThem) {
    const struct {
        const char* mode;
        bool classic;
    } cases[] = {{"NUMBER", false}, {"DICE", false}, {"CLASSIC", true}};
    for (const auto& c : cases) {
        LudoSceneFixture scene(c.mode);
        const LudoSceneParts& parts = scene.Parts();
        for (std::size_t slot = 0; slot < 4; ++slot) {
            ASSERT_EQ(parts.tokens[slot].size(), 4u);
            ASSERT_EQ(parts.classicTokens[slot].size(), 4u);
            for (std::size_t number = 0; number < 4; ++number) {
                const CoockieMovement& token = *parts.tokens[slot][number];
                const CoockieMovement& classic = *parts.classicTokens[slot][number];
                // Hidden until a player sits at the seat.
                EXPECT_FALSE(token.Object().ActiveSelf()) << c.mode;
                EXPECT_FALSE(classic.Object().ActiveSelf()) << c.mode;
                EXPECT_EQ(token.cookieStaticIndex, static_cast<int>(number));
                EXPECT_EQ(token.ludoNumbersPlayerHome, parts.paths[slot]);
                EXPECT_EQ(classic.myLastBoxIndex, G::kYard);
                // In the yard, standing over its own spot.
                ASSERT_EQ(classic.Object().Parent(), parts.yards[slot]);
                // The token stands 30 units above its spot: a spot at (40, -10) puts it at (40,
                // 20). Here the token is a child of the yard, not of the spot, so the spot's
                // position is part of its own.
                const engine::Vec2 spot = classic.tokenParent->transform.AnchoredPosition();
                EXPECT_FLOAT_EQ(classic.Object().transform.localPosition.x, spot.x);
                EXPECT_FLOAT_EQ(classic.Object().transform.localPosition.y, spot.y + 30.0f);
                if (c.classic)
                    continue;
                // The connection's placement: the table's local positions under the home parent...
                EXPECT_EQ(token.Object().Parent(), parts.tokenDefaultParent) << c.mode;
                const engine::Vec3 local = token.Object().transform.localPosition;
                EXPECT_FLOAT_EQ(local.x, CookieStartPositions::kPositions[slot][number].x);
                EXPECT_FLOAT_EQ(local.y, CookieStartPositions::kPositions[slot][number].y);
                EXPECT_FLOAT_EQ(token.Object().transform.localScale.x, CookieStartPositions::kScale);
                // ...which put every token on its own start box.
                const engine::Vec2 at = RelativeToBoard(token.Object(), parts);
                const engine::Vec2 start = CellCentre(*G::PathCell(static_cast<int>(slot), G::kStartBox));
                // Less than half a cell off on both axes means the token stands over this box and
                // no neighbour, while four tokens can still stand apart on it.
                EXPECT_LT(std::abs(at.x - start.x), LudoSceneBuilder::kCell / 2) << c.mode << " slot " << slot;
                EXPECT_LT(std::abs(at.y - start.y), LudoSceneBuilder::kCell / 2) << c.mode << " slot " << slot;
            }
        }
    }
}

TEST(LudoSceneBoard, ABoxArrangesItsTokensByHowManyStandThere) {
    LudoSceneFixture scene("DICE");
    LudoSceneParts& parts = scene.Parts();
    auto* box = parts.paths[0]->way_Point[20]->GetComponent<LudoNumbersBoxProperty>();
    for (std::size_t slot = 0; slot < 3; ++slot)
        parts.tokens[slot][0]->Object().SetParent(&box->TokenContainer(), false);
    box->CockieManage();
    // Places by child index, which follows the loop above: the first token in the middle, the
    // second to the left with the highest order (303), the third to the right with the lowest
    // (301).
    const struct {
        float x, y;
        int order;
    } three[] = {{0, 25, 302}, {-20, 25, 303}, {20, 25, 301}};
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::SceneObject& token = box->TokenContainer().Child(i);
        EXPECT_FLOAT_EQ(token.transform.localPosition.x, three[i].x);
        EXPECT_FLOAT_EQ(token.transform.localPosition.y, three[i].y);
        EXPECT_FLOAT_EQ(token.transform.localScale.x, 0.7f);
        EXPECT_EQ(token.GetComponent<engine::ui::Canvas>()->SortingOrder(), three[i].order);
    }
    // More than seven tokens keep the arrangement they had.
    for (std::size_t slot = 0; slot < 4; ++slot) {
        for (std::size_t number = 1; number < 3; ++number)
            parts.tokens[slot][number]->Object().SetParent(&box->TokenContainer(), false);
    }
    ASSERT_EQ(box->TokenContainer().ChildCount(), 11u);
    box->CockieManage();
    // Child 1 still has the place and scale of the three-token layout, although eleven now stand
    // in the box.
    EXPECT_FLOAT_EQ(box->TokenContainer().Child(1).transform.localPosition.x, -20.0f);
    EXPECT_FLOAT_EQ(box->TokenContainer().Child(1).transform.localScale.x, 0.7f);
}

// The walk takes its first step at once and one more after each movedelay, so five steps fall at
// 0, 1, 2, 3 and 4 delays.
TEST(LudoSceneBoard, ATokenWalksItsOwnPathOneBoxAStep) {
    LudoSceneFixture scene("DICE");
    LudoSceneParts& parts = scene.Parts();
    // Seated: slot 1's token on its start box; slot 0's token on the box where slot 1's walk ends.
    CoockieMovement& walker = *parts.tokens[1][0];
    walker.Object().SetActive(true);
    walker.Object().SetParent(parts.startContainers[1], false);
    // The walk counts on from this index, so it has to name the box the token stands in.
    walker.myLastBoxIndex = 0;
    const auto& path = parts.paths[1]->way_Point;
    // Indexes slot 1's path, so the resident from slot 0 is put on the box that slot 1 calls 5.
    auto containerOf = [&](int index) {
        return &path[static_cast<std::size_t>(index)]->GetComponent<LudoNumbersBoxProperty>()->TokenContainer();
    };
    CoockieMovement& resident = *parts.tokens[0][0];
    resident.Object().SetActive(true);
    resident.Object().SetParent(containerOf(5), false);

    walker.CoockieMove(5, UserTimeStart{});
    scene.Runtime().Run(walker.movedelay * 2.5);
    EXPECT_EQ(walker.myLastBoxIndex, 3);  // steps at 0, 1 and 2 pauses
    EXPECT_EQ(walker.Object().Parent(), containerOf(3));
    // Brings the total to 5.5 delays; the last step starts at 4 and needs moveTime more to land.
    scene.Runtime().Run(walker.movedelay * 3 + walker.moveTime + 0.1);
    EXPECT_EQ(walker.myLastBoxIndex, 5);
    ASSERT_EQ(walker.Object().Parent(), containerOf(5));
    // Two tokens share the box: side by side, smaller.
    for (const CoockieMovement* token : {&resident, &walker}) {
        // The place follows the sibling index: -10 for the first child, 10 for the second,
        // whichever token that is.
        const std::size_t at = token->Object().SiblingIndex();
        EXPECT_FLOAT_EQ(token->Object().transform.localPosition.x, at == 0 ? -10.0f : 10.0f);
        EXPECT_FLOAT_EQ(token->Object().transform.localPosition.y, 30.0f);
        EXPECT_FLOAT_EQ(token->Object().transform.localScale.x, 0.8f);
    }
    // The trail of a box walked over fades out behind the token.
    const auto* passed = path[2]->GetComponent<LudoNumbersBoxProperty>();
    scene.Runtime().Run(walker.movedelay * 10 + 0.1);
    EXPECT_FLOAT_EQ(passed->trail->GetColor().a, 0.0f);
}

// DICE sends a captured token to its start box at index 0; CLASSIC sends it on to the yard. Each
// uses the token set of its variant.
TEST(LudoSceneBoard, ACapturedTokenHopsBackToItsStartOrItsYard) {
    const struct {
        const char* mode;
        bool classic;
    } cases[] = {{"DICE", false}, {"CLASSIC", true}};
    for (const auto& c : cases) {
        LudoSceneFixture scene(c.mode);
        LudoSceneParts& parts = scene.Parts();
        CoockieMovement& victim = c.classic ? *parts.classicTokens[2][1] : *parts.tokens[2][1];
        const auto& path = parts.paths[2]->way_Point;
        victim.Object().SetActive(true);
        victim.myLastBoxIndex = 20;
        victim.Object().SetParent(&path[20]->GetComponent<LudoNumbersBoxProperty>()->TokenContainer(), false);
        victim.KillMove();
        EXPECT_EQ(victim.myLastBoxIndex, 19) << c.mode;  // the first hop back happens at once
        // Allows 0.02 s for each of the twenty boxes, 0.4 s in all, then the last hop's moveTime
        // and a margin.
        scene.Runtime().Run(20 * 0.02 + victim.moveTime + 0.1);
        if (c.classic) {
            EXPECT_EQ(victim.myLastBoxIndex, G::kYard);
            // The way back parents the token to its spot, whereas the built scene had it under the
            // yard. That is why the height alone, 30, is expected here without the spot's own
            // position.
            EXPECT_EQ(victim.Object().Parent(), victim.tokenParent);
            EXPECT_FLOAT_EQ(victim.Object().transform.localPosition.y, 30.0f);
        } else {
            EXPECT_EQ(victim.myLastBoxIndex, 0);
            EXPECT_EQ(victim.Object().Parent(), parts.startContainers[2]);
        }
    }
}

TEST(LudoSceneBoard, AWalkEndsAtHomeAndTheTokenIsNoLongerTapped) {
    LudoSceneFixture scene("NUMBER");
    CoockieMovement& token = *scene.Parts().tokens[0][2];
    token.Object().SetActive(true);
    token.Object().SetParent(scene.Parts().startContainers[0], false);
    // The path has 51 shared boxes, five column boxes and home, so its last index is 56. From 50
    // only six of the eight steps can be taken.
    token.myLastBoxIndex = 50;
    token.CoockieMove(8, UserTimeStart{});  // more than the path holds: it stops at home
    scene.Runtime().Run(token.movedelay * 8 + token.moveTime + 0.1);
    EXPECT_EQ(token.myLastBoxIndex, LudoBoardGeometry::kHomeBox);
    EXPECT_EQ(token.Object().Parent(),
              &scene.Parts().paths[0]->way_Point.back()->GetComponent<LudoNumbersBoxProperty>()->TokenContainer());
    EXPECT_FALSE(token.Object().GetComponent<engine::ui::Image>()->AcceptsTouches());
}

}  // namespace
}  // namespace LudoClassic::testing
