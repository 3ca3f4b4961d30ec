// The four seat panels around the board: avatar with its frame and timer
// ring, name, score box, missed-turn marks, the tile that holds the seat's
// dice, number or logo, and the marks of the turn and of a player who left.

#include <algorithm>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Playing/CoockieMovement.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoBoardArt.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"
#include "LUDO/Script/Playing/LudoNumbersPlayerHome.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Picture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;
using MGPSDK::LabelStyle;

// Everything in a panel is placed from its centre, so x runs from -250 to 250 and y from -88 to
// 88. With centres at -272 and 272 two neighbouring panels stay 44 apart, and their cards, drawn
// 24 wider than the panel, stay 20 apart.
constexpr engine::Vec2 kPanelSize{500.0f, 176.0f};
// Slot 0 bottom left, then clockwise: top left, top right, bottom right.
constexpr std::array<engine::Vec2, 4> kPanelPositions = {
    {{-272.0f, -652.0f}, {-272.0f, 610.0f}, {272.0f, 610.0f}, {272.0f, -652.0f}}};
// Offsets in x are written for a left-hand panel and multiplied by side, 1 or -1, to mirror them.
// The avatar goes to -165 * side, and its ring of radius 84 then reaches 249, just inside the
// panel's edge at 250. A larger ring or offset would stick out.
constexpr float kAvatarX = 165.0f;
constexpr float kAvatarSize = 118.0f;
constexpr float kFrameSize = 146.0f;
constexpr float kRingSize = 168.0f;
constexpr float kTileX = 172.0f;
// The name, score and marks sit between the avatar and the tile.
constexpr float kDetailsX = 10.0f;
constexpr float kTileSize = 104.0f;
constexpr float kDiceSize = 78.0f;
constexpr float kMarkSize = 26.0f;
constexpr float kMarkSpacing = 38.0f;
constexpr int kMissedTurnsAllowed = 3;
constexpr float kBadgeSize = 54.0f;
constexpr float kBadgeOffset = 58.0f;

// Objects that change every frame while they show draw on a layer of their
// own above the board's still canvas.
constexpr int kMovingPartsOrder = 5;

// Gives one object a nested canvas with its own sorting order. Use it for parts that are redrawn
// over many frames, here the timer ring and the dice; still parts stay on the shared canvas.
void OwnLayer(engine::SceneObject& object) {
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kMovingPartsOrder);
}

// Avatar and the rings round it, on the outer side of the panel.
void BuildAvatar(engine::SceneObject& panel, LudoNumberPlayerControl& control, float side, engine::Color colour) {
    // The seat data and the control keep plain pointers to the objects built here, so these
    // pointers hold only while the panel and its children live.
    LudoNumbersUserData& seat = control.ludoNumbersUserData;
    const engine::Vec2 at{-kAvatarX * side, 0.0f};
    const std::string tone = LudoArtCache::Name(colour);
    // The halo is 1.3 times the ring, 218.4 against 168, so its coloured fade shows outside the
    // ring. The picture depends on the seat's colour, so its cache key carries the tone; a key
    // without it would stand for four different pictures.
    auto& blink = ScreenBuilder::Picture(panel, "TurnBlink",
                                         LudoArtCache::Get("blink:" + tone,
                                                           [&] {
                                                               return render::ArtKit::RadialGradient(
                                                                   Pixels(kRingSize * 1.3f),
                                                                   render::WithAlpha(render::kWhite, 0.7f),
                                                                   render::WithAlpha(colour, 0.0f));
                                                           }),
                                         at, {kRingSize * 1.3f, kRingSize * 1.3f});
    // Both fields name the same object: one is there to show and hide the halo, the other to
    // animate it.
    seat.turnProfileBlink = &Hidden(blink.Object());
    seat.animatorOnTurn = &blink.Object();

    // The dark ring is the track that stays visible as the coloured ring above it runs down. It
    // looks the same for each seat, so its key has no tone.
    auto& timer = ScreenBuilder::Picture(
        panel, "TimeImage",
        LudoArtCache::Get("ringShade",
                          [] {
                              return render::ArtKit::Ring(
                                  Pixels(kRingSize), Pixels(kRingSize) * 0.08f,
                                  render::ShapeStyle::Solid(render::WithAlpha(render::kBlack, 0.35f)));
                          }),
        at, {kRingSize, kRingSize});
    // The ring is painted white so that its colour can come from the Image's tint: green at the
    // start, and any other colour later without a new picture.
    const auto whiteRing = LudoArtCache::Get("ring", [] {
        return render::ArtKit::Ring(Pixels(kRingSize), Pixels(kRingSize) * 0.08f,
                                    render::ShapeStyle::Solid(render::kWhite));
    });
    auto& ring = ScreenBuilder::Picture(timer.Object(), "Ring", whiteRing, {0, 0}, {kRingSize, kRingSize});
    ring.SetFillMethod(engine::ui::FillMethod::Radial);
    ring.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    // The field holds the dark track, not the coloured ring. The ring is the track's child named
    // "Ring", so showing or hiding the track takes the ring with it, but the radial fill and the
    // tint belong to the child.
    seat.timeImage = &timer;
    // The ring empties all turn long: on a layer of its own, so that the still board stays kept.
    OwnLayer(timer.Object());
    Hidden(timer.Object());

    auto& avatar = ScreenBuilder::Picture(
        panel, "Avatar",
        LudoArtCache::Get("avatar:" + tone, [&] { return LudoBoardArt::DefaultAvatar(Pixels(kAvatarSize), colour); }),
        at, {kAvatarSize, kAvatarSize});
    // The seat data and the control share this one Image, so a picture set through either of them
    // shows for both.
    seat.userImage = &avatar;
    control.playerProfile = &avatar;
    ScreenBuilder::Picture(
        panel, "AvatarFrame",
        LudoArtCache::Get("avatarFrame:" + tone, [&] { return LudoBoardArt::AvatarFrame(Pixels(kFrameSize), colour); }),
        at, {kFrameSize, kFrameSize});
    // The badge of extra time sits on the avatar's upper corner, clear of the ring that runs out.
    auto& extra = ScreenBuilder::Picture(
        panel, "ExtraTimer",
        LudoArtCache::Get("extraTime", [] { return LudoBoardArt::ExtraTimeBadge(Pixels(kBadgeSize)); }),
        {at.x + kBadgeOffset * side, at.y + kBadgeOffset}, {kBadgeSize, kBadgeSize});
    seat.extraTimerImage = &extra;
    Hidden(extra.Object());
    // An empty anchor with no picture of its own. It sits 102.2 above the avatar's centre, which
    // is past the panel's upper edge at 88, so what is put here appears over the panel rather than
    // on the avatar.
    auto& emoji = panel.CreateChild("Emoji");
    emoji.transform.SetAnchoredPosition({at.x, at.y + kFrameSize * 0.7f});
    emoji.transform.rectSize = {kFrameSize, kFrameSize};
    control.emojiTransform = &emoji;
}

// Name, score box and missed-turn marks in the middle of the panel.
void BuildDetails(engine::SceneObject& panel, LudoNumberPlayerControl& control, float side, bool classic,
                  const std::shared_ptr<render::Picture>& tokenPicture) {
    // The middle column is shifted only 10 towards the tile, because the avatar's ring takes more
    // of the panel than the tile does.
    const float x = kDetailsX * side;
    LudoNumbersUserData& seat = control.ludoNumbersUserData;
    // The label starts empty. Both the seat data and the control point to it, and BuildSeats
    // writes the local player's name into slot 0's label at the end.
    auto& name = ScreenBuilder::Label(panel, "Name", "", {x, 46.0f}, {200.0f, 52.0f}, {30, render::kWhite, true});
    seat.userNameText = &name;
    control.userName = &name;

    auto& score = ScreenBuilder::Picture(
        panel, "ScoreBox",
        render::ArtKit::RoundedRect(
            Pixels(150), Pixels(46), Pixels(23),
            render::ShapeStyle::Gradient(render::FromBytes(18, 12, 40, 220), render::FromBytes(10, 6, 26, 220))
                .WithOutline(render::WithAlpha(render::kWhite, 0.25f), 1.5f)),
        {x, -6.0f}, {150.0f, 46.0f});
    ScreenBuilder::Picture(score.Object(), "Star",
                           render::ArtKit::Star(Pixels(30), 5, 0.45f,
                                                render::ShapeStyle::Gradient(render::FromBytes(255, 213, 79),
                                                                             render::FromBytes(255, 143, 0))),
                           {-46.0f, 0.0f}, {30.0f, 30.0f});
    auto& scoreText = ScreenBuilder::Label(score.Object(), "Score", "0", {14.0f, 2.0f}, {96.0f, 46.0f},
                                           {30, render::FromBytes(255, 236, 179), true});
    seat.scoreText = &scoreText;
    seat.scoreBox = &score.Object();
    // The score box and the classic round share one place, and exactly one of them is active. Both
    // are built in either mode, so scoreBox and smallRoundImage are set whichever game is played.
    score.Object().SetActive(!classic);

    // CLASSIC: the seat's token on a glowing round, in place of the score.
    auto& round = ScreenBuilder::Picture(
        panel, "SmallRound",
        LudoArtCache::Get("smallRound",
                          [] {
                              return render::ArtKit::Circle(
                                  Pixels(52), render::ShapeStyle::Solid(render::WithAlpha(render::kWhite, 0.16f))
                                                  .WithOutline(render::WithAlpha(render::kWhite, 0.55f), 1.5f));
                          }),
        {x, -6.0f}, {52.0f, 52.0f});
    // Uses the picture of the seat's own classic token, handed in by BuildSeats, so the round
    // matches the pieces on the board.
    ScreenBuilder::Picture(round.Object(), "Token", tokenPicture, {0.0f, 2.0f}, {34.0f, 42.0f});
    seat.smallRoundImage = &round.Object();
    round.Object().SetActive(classic);

    // Three slots always show; a miss lights its slot's box and puts its cross in it.
    auto& marks = ScreenBuilder::Group(panel, "Misses", {x, -58.0f});
    const auto hollow = LudoArtCache::Get("missSlot", [] { return LudoBoardArt::MissMark(Pixels(kMarkSize)); });
    const auto glow = LudoArtCache::Get("missBox", [] {
        return render::ArtKit::RadialGradient(Pixels(kMarkSize * 1.5f),
                                              render::WithAlpha(render::FromBytes(255, 82, 82), 0.8f),
                                              render::WithAlpha(render::FromBytes(255, 82, 82), 0.0f));
    });
    const auto cross = LudoArtCache::Get("missCross", [] { return LudoBoardArt::MissCross(Pixels(kMarkSize)); });
    // Pointers to the three named fields let the loop fill them by index. The list is tied to
    // kMissedTurnsAllowed: a smaller constant does not compile, and a larger one leaves null
    // entries that the loop would write through.
    std::array<engine::SceneObject**, kMissedTurnsAllowed> boxes = {&seat.fristBox, &seat.secondBox, &seat.thirdBox};
    for (int i = 0; i < kMissedTurnsAllowed; ++i) {
        // Taking 1 from the index centres three marks on the group: -38, 0 and 38. Another count
        // of marks needs another centre. The row is not mirrored, so the first miss is the
        // leftmost on both sides of the board.
        const engine::Vec2 at{(static_cast<float>(i) - 1.0f) * kMarkSpacing, 0.0f};
        auto& box =
            ScreenBuilder::Picture(marks, "Box" + std::to_string(i), glow, at, {kMarkSize * 1.5f, kMarkSize * 1.5f});
        *boxes[static_cast<std::size_t>(i)] = &Hidden(box.Object());
        // boxList holds the same objects as the three named fields, in the same order.
        seat.boxList.push_back(&box.Object());
        ScreenBuilder::Picture(marks, "Slot" + std::to_string(i), hollow, at, {kMarkSize, kMarkSize});
        // The life group itself stays active and only its child "Missed" is hidden. Code that
        // marks a miss has to show that child, as switching the group on changes nothing.
        auto& life = ScreenBuilder::Group(marks, "Life" + std::to_string(i), at);
        Hidden(ScreenBuilder::Picture(life, "Missed", cross, {0.0f, 0.0f}, {kMarkSize, kMarkSize}).Object());
        seat.lives.push_back(&life);
    }
    // The info circle takes the next place in the row, at 76. On a right-hand panel the row's
    // centre is at -10, so the circle ends at -10 + 76 + 15 = 81, exactly where the timer ring
    // begins (165 - 84). There is no room to move it further out.
    auto& info = ScreenBuilder::Picture(
        marks, "Info",
        render::ArtKit::Circle(
            Pixels(30), render::ShapeStyle::Solid(render::FromBytes(66, 165, 245)).WithOutline(render::kWhite, 1.5f)),
        {2.0f * kMarkSpacing, 0.0f}, {30.0f, 30.0f});
    ScreenBuilder::Label(info.Object(), "I", "i", {0.0f, 1.0f}, {30.0f, 30.0f}, {22, render::kWhite, true});
    // Shrunk to nothing in x and y instead of hidden: the object remains active and appears when
    // its scale is raised, which suits a pop-in. Calling SetActive on it would not make it
    // visible.
    info.Object().transform.localScale = {0.0f, 0.0f, 1.0f};
    seat.infoBtn = &info.Object();
}

// The tile beside the avatar: the seat's logo while it waits, its dice
// (DICE, CLASSIC) or its number (NUMBER) on its turn.
void BuildTile(engine::SceneObject& panel, LudoNumberPlayerControl& control, float side, engine::Color colour) {
    LudoNumbersUserData& seat = control.ludoNumbersUserData;
    const std::string tone = LudoArtCache::Name(colour);
    // Logo, dice and number are all children of the tile, with the same centre and size. Only the
    // logo starts visible, so whoever shows one of the three should hide the others.
    auto& tile = ScreenBuilder::Picture(
        panel, "DiceTile",
        LudoArtCache::Get("tile:" + tone, [&] { return LudoBoardArt::DiceTile(Pixels(kTileSize), colour); }),
        {kTileX * side, 0.0f}, {kTileSize + 16.0f, kTileSize + 16.0f});
    auto& logo = ScreenBuilder::Picture(
        tile.Object(), "Logo",
        LudoArtCache::Get("logo:" + tone, [&] { return LudoBoardArt::Logo(Pixels(kDiceSize), colour); }), {0.0f, 0.0f},
        {kDiceSize, kDiceSize});
    seat.quorinLogo = &logo.Object();
    // The dice shows a six until another face is set.
    auto& dice = ScreenBuilder::Picture(
        tile.Object(), "Dice",
        render::ArtKit::DiceFace(Pixels(kDiceSize), 6, render::kWhite, render::FromBytes(33, 33, 48)), {0.0f, 0.0f},
        {kDiceSize, kDiceSize});
    seat.dice = &Hidden(dice.Object());
    OwnLayer(dice.Object());  // the dice rolls over frames
    auto& number = ScreenBuilder::Picture(
        tile.Object(), "DiceNumber",
        render::ArtKit::RoundedRect(Pixels(kDiceSize), Pixels(kDiceSize), Pixels(16),
                                    render::ShapeStyle::Gradient(render::kWhite, render::FromBytes(230, 230, 240))),
        {0.0f, 0.0f}, {kDiceSize, kDiceSize});
    seat.diceNumber = &Hidden(number.Object());
    seat.diceNumberText = &ScreenBuilder::Label(number.Object(), "Text", "", {0.0f, 2.0f}, {kDiceSize, kDiceSize},
                                                {52, render::FromBytes(40, 30, 80), true});
    // Names the same object as diceNumber, so hiding one hides the other.
    seat.numberView = &number.Object();
    // Placed from the tile's inner edge: 172 - 52 - 30 = 90. At 44 wide the arrow spans 68 to 112,
    // and the tile, drawn 120 wide, begins at 112, so the two just touch.
    auto& arrow = ScreenBuilder::Picture(
        panel, "TurnArrow",
        render::ArtKit::Arrow(
            Pixels(44), Pixels(36),
            render::ShapeStyle::Gradient(render::FromBytes(255, 235, 59), render::FromBytes(255, 160, 0))),
        {(kTileX - kTileSize * 0.5f - 30.0f) * side, 0.0f}, {44.0f, 36.0f});
    // Multiplying by side moves the arrow but does not flip its picture, so right-hand panels turn
    // it by half a circle to keep its direction relative to the tile.
    arrow.Object().transform.rotation = side > 0.0f ? 0.0f : 180.0f;
    seat.turnTimeShowArrow = &Hidden(arrow.Object());
    seat.arrowAnimationOnTurnTime = &arrow.Object();
}

// What stands in a seat's place once its player has left (or when nobody
// took it): the seat's card greyed, the crossed avatar and the word. It is
// the panel's sibling, so it shows while the panel itself is hidden.
void BuildLeftSeat(engine::SceneObject& canvas, LanguageHandler& language, LudoNumberPlayerControl& control,
                   engine::Vec2 place, float side, engine::Color colour) {
    // The name uses control.SeatIndex, so BuildSeats has to set the index before this call. The
    // place is the panel's own, so the group covers the same spot.
    auto& left = Hidden(ScreenBuilder::Group(canvas, "LeftSeat" + std::to_string(control.SeatIndex), place));
    left.transform.rectSize = kPanelSize;
    // The grey card is the same for all seats and needs no tone in its key.
    ScreenBuilder::Picture(left, "Card",
                           LudoArtCache::Get("leftCard",
                                             [] {
                                                 return LudoBoardArt::SeatCard(Pixels(kPanelSize.x),
                                                                               Pixels(kPanelSize.y),
                                                                               render::FromBytes(96, 96, 110));
                                             }),
                           {0, -2}, {kPanelSize.x + 24.0f, kPanelSize.y + 24.0f})
        .SetColor(render::WithAlpha(render::kWhite, 0.7f));
    const engine::Vec2 at{-kAvatarX * side, 0.0f};
    // Shares its cache key with the avatar in BuildAvatar, so both places must ask for the same
    // picture. The fading is a tint on this Image alone.
    ScreenBuilder::Picture(left, "Avatar",
                           LudoArtCache::Get("avatar:" + LudoArtCache::Name(colour),
                                             [&] { return LudoBoardArt::DefaultAvatar(Pixels(kAvatarSize), colour); }),
                           at, {kAvatarSize, kAvatarSize})
        .SetColor(render::WithAlpha(render::kWhite, 0.45f));
    ScreenBuilder::Picture(left, "Mark",
                           LudoArtCache::Get("left", [] { return LudoBoardArt::LeftMark(Pixels(kAvatarSize)); }), at,
                           {kAvatarSize, kAvatarSize});
    // Centred at 51.6 and 300 wide, the word starts at -98.4 on a left-hand panel, clear of the
    // avatar, which ends at -106. The text stays empty here and is left to the language handler
    // under its key.
    auto& word = ScreenBuilder::Label(left, "Text", "", {kTileX * 0.3f * side, 0.0f}, {300.0f, 60.0f},
                                      {28, render::WithAlpha(render::kWhite, 0.85f), true});
    language.AddTextController(word.Object(), "Player_Left");
    control.ludoNumbersUserData.leaveTableImage = &left;
}

}  // namespace

// Runs after the board and its tokens are built: it reads the home lines, paths, tokens, start
// containers and yards of each slot, and fills parts.slots for the steps that follow.
void LudoSceneBuilder::BuildSeats(LudoSceneParts& parts) {
    const LudoSceneData& data = parts.data;
    // kPanelPositions has four entries, so there may be no more than four slots. There must be at
    // least one, since slot 0 is used after the loop.
    for (std::size_t slot = 0; slot < parts.slots.size(); ++slot) {
        const engine::Color colour = data.seatColours[slot];
        // Panels on the left have the avatar on their left, those on the right on their right.
        const float side = slot == 0 || slot == 1 ? 1.0f : -1.0f;
        auto& panel = ScreenBuilder::Group(*parts.canvas, "Seat" + std::to_string(slot), kPanelPositions[slot]);
        panel.transform.rectSize = kPanelSize;
        auto& control = panel.AddComponent<LudoNumberPlayerControl>();
        // The local player always sits in slot 0, at the bottom left.
        control.isMyPlayer = slot == 0;
        control.SeatIndex = static_cast<int>(slot);
        control.PlayerHome = parts.homeLines[slot];
        LudoNumbersUserData& seat = control.ludoNumbersUserData;
        seat.color = colour;
        seat.ludoNumbersPlayerHome = parts.paths[slot];

        ScreenBuilder::Picture(
            panel, "Card",
            LudoArtCache::Get(
                "card:" + LudoArtCache::Name(colour),
                [&] { return LudoBoardArt::SeatCard(Pixels(kPanelSize.x), Pixels(kPanelSize.y), colour); }),
            {0, -2}, {kPanelSize.x + 24.0f, kPanelSize.y + 24.0f});
        // A wash of the seat's colour at a quarter strength, exactly the panel's size and so
        // inside the card's border.
        auto& mover = ScreenBuilder::Picture(
            panel, "MoverBG",
            render::ArtKit::RoundedRect(Pixels(kPanelSize.x), Pixels(kPanelSize.y), Pixels(kPanelSize.y) * 0.28f,
                                        render::ShapeStyle::Solid(render::WithAlpha(colour, 0.25f))),
            {0, 0}, kPanelSize);
        control.MoverBG = &Hidden(mover.Object());
        BuildAvatar(panel, control, side, colour);
        // The small round's picture comes from the first classic token, so each slot needs at
        // least one, with an Image on it, even when another mode is played.
        BuildDetails(panel, control, side, data.IsClassic(),
                     parts.classicTokens[slot].front()->Object().GetComponent<engine::ui::Image>()->GetPicture());
        BuildTile(panel, control, side, colour);
        BuildLeftSeat(*parts.canvas, *parts.languageHandler, control, kPanelPositions[slot], side, colour);

        // The three lists grow together, so one index means the same token in playerCoockie, ring
        // and coockieMovementList. Keep the order when changing this.
        for (CoockieMovement* token : parts.tokens[slot]) {
            seat.playerCoockie.push_back(&token->Object());
            seat.ring.push_back(token->Highlight().GetComponent<engine::ui::Image>());
            control.coockieMovementList.push_back(token);
        }
        // Classic tokens go into their own pair of matching lists and are not added to
        // coockieMovementList.
        for (CoockieMovement* token : parts.classicTokens[slot]) {
            seat.playerCoockieForClassicMode.push_back(&token->Object());
            seat.ringForClassicMode.push_back(token->Highlight().GetComponent<engine::ui::Image>());
        }
        seat.tokenParent = parts.startContainers[slot];
        seat.tokenParentForClassicMode = parts.yards[slot];
        parts.slots[slot] = &control;
    }
    // The tokens of a seat nobody plays any more wait here, out of sight.
    auto& gone = Hidden(ScreenBuilder::Group(*parts.canvas, "TokenKill", {0.0f, 0.0f}));
    // Two fields whose names differ only in the case of the first letter; both must point to the
    // same group.
    parts.ludoNumberGsNew->tokenKill = &gone;
    parts.ludoNumberGsNew->TokenKill = &gone;
    // Until the seating fills the panels, the local player's own shows their name.
    parts.slots[0]->ludoNumbersUserData.userNameText->SetText(data.selfDisplayName);
}

}  // namespace LudoClassic
