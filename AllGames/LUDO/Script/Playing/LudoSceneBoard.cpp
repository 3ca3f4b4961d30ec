// The board: its picture, one object per box (shared boxes once), the four
// colour paths over them, the yards, the home lines and the tokens.

#include <algorithm>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/CookieStartPositions.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoBoardArt.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Picture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;
using G = LudoBoardGeometry;

constexpr float kCell = LudoSceneBuilder::kCell;
constexpr float kBoardSize = kCell * G::kBoardCells;
constexpr engine::Vec2 kBoardCentre{0.0f, -20.0f};
constexpr float kFrameBorder = 18.0f;
constexpr int kShadowPixels = 64;
// A box's token container sits below its centre, so that a token standing at
// the container's (0, 30) stands in the middle of the box.
constexpr float kContainerDrop = -24.0f;
constexpr engine::Vec2 kTokenSize{64.0f, 80.0f};
constexpr float kHighlightSize = 72.0f;
constexpr int kRestingOrder = 301;
constexpr engine::Vec2 kAloneInBox{0.0f, 30.0f};

// Board-relative position of a point in continuous cell coordinates.
engine::Vec2 CellPoint(float column, float row) {
    const float half = G::kBoardCells / 2.0f;
    return {(column - half) * kCell, (row - half) * kCell};
}

// Colour 0's yard centre and its spots, turned to `slot`'s corner.
engine::Vec2 YardPoint(int slot, float column, float row) {
    for (int q = 0; q < slot; ++q) {
        const float turnedColumn = row;
        row = G::kBoardCells - column;
        column = turnedColumn;
    }
    return CellPoint(column, row);
}

engine::SceneObject& MakeBox(engine::SceneObject& parent, const std::string& name, BoardCell cell, int index, bool safe,
                             const std::shared_ptr<render::Picture>& trailPicture) {
    auto& box = parent.CreateChild(name);
    box.transform.SetAnchoredPosition(LudoSceneBuilder::CellCentre(cell));
    box.transform.rectSize = {kCell, kCell};
    auto& trail = box.AddComponent<engine::ui::Image>();
    trail.SetPicture(trailPicture);
    trail.SetColor(render::kClear);
    trail.SetAcceptsTouches(false);
    auto& property = box.AddComponent<LudoNumbersBoxProperty>();
    property.trail = &trail;
    property.index = index;
    property.boxType = safe ? BoxType::Star : BoxType::None;
    box.CreateChild("Effect");
    auto& container = box.CreateChild("Tokens");
    container.transform.SetAnchoredPosition({0.0f, kContainerDrop});
    return box;
}

CoockieMovement& MakeToken(engine::SceneObject& parent, const std::string& name, int slot, int number,
                           const std::shared_ptr<render::Picture>& picture,
                           const std::shared_ptr<render::Picture>& highlight, const LudoSceneParts& parts) {
    auto& token = parent.CreateChild(name);
    token.transform.rectSize = kTokenSize;
    // The selection ring is the first child: shown while the token may move.
    auto& ring =
        ScreenBuilder::Picture(token, "Highlight", highlight, {0.0f, -20.0f}, {kHighlightSize, kHighlightSize});
    ring.Object().SetActive(false);
    auto& image = token.AddComponent<engine::ui::Image>();
    image.SetPicture(picture);
    auto& canvas = token.AddComponent<engine::ui::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kRestingOrder);
    auto& movement = token.AddComponent<CoockieMovement>();
    movement.ludoNumbersPlayerHome = parts.paths[static_cast<std::size_t>(slot)];
    movement.ludoNumberGsNew = parts.ludoNumberGsNew;
    movement.jumpPower = parts.data.motion.jumpPower;
    movement.jumpnumber = parts.data.motion.jumpnumber;
    movement.moveTime = parts.data.motion.moveTime;
    movement.movedelay = parts.data.motion.movedelay;
    movement.cookieStaticIndex = number;
    movement.tokenIndex = number;
    const engine::Color colour = parts.data.seatColours[static_cast<std::size_t>(slot)];
    movement.myColor = render::WithAlpha(colour, 0.55f);
    movement.colorOverSpeed[0] = colour;
    movement.colorOverSpeed[1] = render::WithAlpha(render::kWhite, 0.0f);
    return movement;
}

void LinkSeatTokens(std::vector<CoockieMovement*>& tokens) {
    std::vector<engine::SceneObject*> objects;
    for (CoockieMovement* token : tokens)
        objects.push_back(&token->Object());
    for (CoockieMovement* token : tokens)
        token->playerCoockie = objects;
}

}  // namespace

engine::Vec2 LudoSceneBuilder::CellCentre(BoardCell cell) {
    return CellPoint(static_cast<float>(cell.column) + 0.5f, static_cast<float>(cell.row) + 0.5f);
}

std::shared_ptr<render::Picture> LudoSceneBuilder::TrailPicture() {
    return LudoArtCache::Get("trail", [] {
        return render::ArtKit::RoundedRect(Pixels(kCell), Pixels(kCell), Pixels(kCell) * 0.18f,
                                           render::ShapeStyle::Solid(render::kWhite));
    });
}

void LudoSceneBuilder::BuildBoard(LudoSceneParts& parts) {
    const LudoSceneData& data = parts.data;
    auto& board = ScreenBuilder::Group(*parts.canvas, "Board", kBoardCentre);
    board.transform.rectSize = {kBoardSize, kBoardSize};
    parts.board = &board;
    // The frame shows only as a band round the board: drawn at a quarter of
    // its pixels, and its soft shadow at less still, both stretched.
    const float framed = kBoardSize + kFrameBorder * 2.0f;
    ScreenBuilder::Picture(
        board, "Shadow", LudoArtCache::Get("boardShadow", [] { return LudoBoardArt::SoftSquareShadow(kShadowPixels); }),
        {0.0f, -kFrameBorder}, {framed * 1.12f, framed * 1.12f});
    ScreenBuilder::Picture(
        board, "Frame",
        LudoArtCache::Get("frame",
                          [] { return LudoBoardArt::BoardFrame(Pixels(kBoardSize) / 2, Pixels(kFrameBorder) / 2); }),
        {0.0f, 0.0f}, {framed, framed});
    std::string boardName = "board";
    for (const engine::Color& colour : data.seatColours)
        boardName += ":" + LudoArtCache::Name(colour);
    const auto art =
        LudoArtCache::Get(boardName, [&] { return LudoBoardArt::Board(Pixels(kBoardSize), data.seatColours); });
    ScreenBuilder::Picture(board, "Art", art, {0.0f, 0.0f}, {kBoardSize, kBoardSize});

    // One object per box: the 52 shared boxes, each colour's home column and home.
    const auto trail = TrailPicture();
    auto& boxes = board.CreateChild("Boxes");
    std::vector<engine::SceneObject*> shared;
    for (int box = 0; box < G::kSharedBoxCount; ++box) {
        shared.push_back(
            &MakeBox(boxes, "Box" + std::to_string(box), G::SharedBoxCell(box), box, G::IsSafeSharedBox(box), trail));
    }
    std::array<std::vector<engine::SceneObject*>, G::kSeats> columns;
    for (int slot = 0; slot < G::kSeats; ++slot) {
        for (int index = G::kFirstHomeColumnBox; index < G::kHomeBox; ++index) {
            columns[static_cast<std::size_t>(slot)].push_back(
                &MakeBox(boxes, "Column" + std::to_string(slot) + "_" + std::to_string(index),
                         *G::PathCell(slot, index), index, true, trail));
        }
    }
    engine::SceneObject& home = MakeBox(boxes, "Home", G::kCentre, G::kHomeBox, true, trail);

    auto& paths = board.CreateChild("Paths");
    auto& homeLines = board.CreateChild("HomeLines");
    for (int slot = 0; slot < G::kSeats; ++slot) {
        auto& path = paths.CreateChild("Path" + std::to_string(slot)).AddComponent<LudoNumbersPlayerHome>();
        path.playerIndex = slot;
        path.color = static_cast<COLOR>(slot);
        path.isMyPlayer = slot == 0;
        for (int index = G::kStartBox; index <= G::kHomeBox; ++index) {
            if (const auto box = G::SharedBox(slot, index)) {
                path.way_Point.push_back(shared[static_cast<std::size_t>(*box)]);
            } else if (G::IsHomeColumn(index)) {
                path.way_Point.push_back(
                    columns[static_cast<std::size_t>(slot)][static_cast<std::size_t>(index - G::kFirstHomeColumnBox)]);
            } else {
                path.way_Point.push_back(&home);
            }
        }
        parts.paths[static_cast<std::size_t>(slot)] = &path;
        parts.startContainers[static_cast<std::size_t>(slot)] =
            &path.way_Point.front()->GetComponent<LudoNumbersBoxProperty>()->TokenContainer();

        // The tie breaker draws this seat's path as a line over the board.
        auto& lineObject = homeLines.CreateChild(std::to_string(slot + 1));
        auto& line = lineObject.AddComponent<LudoNumberPlayerHome>();
        line.playerIndex = slot;
        line.color = static_cast<COLOR>(slot);
        line.line = &lineObject.AddComponent<engine::ui::LineRenderer>();
        line.linePoints = path.way_Point;
        parts.homeLines[static_cast<std::size_t>(slot)] = &line;
    }

    // The yards with their four spots, where CLASSIC tokens wait for a six.
    auto& yards = board.CreateChild("Yards");
    for (int slot = 0; slot < G::kSeats; ++slot) {
        auto& yard = yards.CreateChild("Yard" + std::to_string(slot));
        yard.transform.SetAnchoredPosition(YardPoint(slot, 3.0f, 3.0f));
        parts.yards[static_cast<std::size_t>(slot)] = &yard;
    }

    // The tokens' home parent sits on slot 0's start box container.
    auto& defaultParent = board.CreateChild("TokenDefaultParent");
    defaultParent.transform.SetAnchoredPosition(LudoSceneBuilder::CellCentre(*G::PathCell(0, G::kStartBox)) +
                                                engine::Vec2{0.0f, kContainerDrop});
    parts.tokenDefaultParent = &defaultParent;

    const auto highlight =
        LudoArtCache::Get("highlight", [] { return LudoBoardArt::TokenHighlight(Pixels(kHighlightSize)); });
    for (int slot = 0; slot < G::kSeats; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        // Tokens are drawn at twice the screen's density: they are small and seen up close.
        const auto picture = LudoArtCache::Get("token:" + LudoArtCache::Name(data.seatColours[s]), [&] {
            return LudoBoardArt::Token(Pixels(kTokenSize.x) * 2, Pixels(kTokenSize.y) * 2, data.seatColours[s]);
        });
        for (int number = 0; number < G::kTokensPerSeat; ++number) {
            CoockieMovement& token = MakeToken(defaultParent, "Token" + std::to_string(slot) + std::to_string(number),
                                               slot, number, picture, highlight, parts);
            parts.tokens[s].push_back(&token);

            // The CLASSIC token waits on its yard spot.
            const float dx = number % 2 == 0 ? -1.0f : 1.0f;
            const float dy = number < 2 ? -1.1f : 0.9f;
            auto& spot = parts.yards[s]->CreateChild("Spot" + std::to_string(number));
            spot.transform.SetAnchoredPosition(engine::Vec2{dx * kCell, dy * kCell + kContainerDrop});
            // It stands in the yard over its spot, so that the seating can put it
            // under the yard as it is; a capture sends it back into the spot.
            CoockieMovement& classic =
                MakeToken(*parts.yards[s], "ClassicToken" + std::to_string(slot) + std::to_string(number), slot, number,
                          picture, highlight, parts);
            classic.Object().transform.SetAnchoredPosition(spot.transform.AnchoredPosition() + kAloneInBox);
            classic.tokenParent = &spot;
            classic.myLastBoxIndex = G::kYard;
            classic.isClassicMode = true;
            parts.classicTokens[s].push_back(&classic);
        }
        LinkSeatTokens(parts.tokens[s]);
        LinkSeatTokens(parts.classicTokens[s]);
        parts.homeLines[s]->AllTokensForThisHome = parts.tokens[s];
        parts.homeLines[s]->AllTokensForThisHomeForClassicMode = parts.classicTokens[s];
    }
    // A seat's tokens show when a player sits there (the variant's set).
    for (std::size_t s = 0; s < parts.tokens.size(); ++s) {
        for (CoockieMovement* token : parts.tokens[s])
            token->Object().SetActive(false);
        for (CoockieMovement* token : parts.classicTokens[s])
            token->Object().SetActive(false);
    }
}

}  // namespace LudoClassic
