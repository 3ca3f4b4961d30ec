// The first-time tutorial's panel: a mock board of two players (the local
// green seat in the bottom-left corner, blue across the board), the score box,
// the moves-left boxes, the message card with its next and skip controls, and
// the pages of the scripted steps: the number card or dice, a first move of 3,
// a capture of the blue token 9 boxes from its start with a 4, a token brought
// home with a 4, and the tie breaker's two lines.
//
// The pages' tokens stand on boxes of the mock board laid out as the real
// board is; a walk moves a token into each box's resting place in turn.

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "BoardGeometry/LudoBoardGeometry.h"
#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/FTUEManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Managers/LudoSoundClips.h"
#include "LUDO/Script/Playing/DiceAnimationForFTUEPanel.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoBoardArt.h"
#include "LUDO/Script/Playing/LudoNumbersBoxProperty.h"
#include "LUDO/Script/Playing/LudoPanelArt.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "LUDO/Script/Playing/LudoTutorialAutoPlayer.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "Scripts/Screens/GameArt.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Colors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;
using G = LudoBoardGeometry;

// Above the board and its HUD bars, under the lifted score box and the HUD's popups.
constexpr int kTutorialSortingOrder = 650;
// Tokens sort on canvases of their own, above everything drawn at the tutorial's 650. Bursts add 1
// to this and the +56 label adds 2, so a capture plays over the tokens and the points over both.
constexpr int kTokenSortingOrder = 660;
constexpr float kCell = LudoSceneBuilder::kCell;
// Anything placed under the mock board is in unscaled board units. To place something on the panel
// over a box, multiply the box's position by this scale and then add the board's centre.
constexpr float kBoardScale = 0.9f;
constexpr engine::Vec2 kBoardCentre{0.0f, -10.0f};
// A token standing at a box's resting place stands in the middle of the box.
constexpr engine::Vec2 kRestingPlace{0.0f, 6.0f};
constexpr engine::Vec2 kTokenSize{64.0f, 80.0f};
constexpr float kRingSize = 84.0f;

constexpr float kScoreBoxY = 690.0f;
constexpr engine::Vec2 kScoreCardSize{420.0f, 150.0f};
constexpr float kMovesLeftY = 520.0f;
constexpr engine::Vec2 kMovesLeftSize{440.0f, 76.0f};
constexpr float kControlsY = -565.0f;
constexpr float kMessageY = -790.0f;
constexpr engine::Vec2 kMessageSize{1000.0f, 290.0f};
constexpr engine::Vec2 kPillSize{270.0f, 92.0f};
constexpr float kDiceTileSize = 120.0f;
constexpr float kDiceSize = 96.0f;
constexpr float kCardSize = 88.0f;
constexpr float kCardSpacing = 108.0f;
constexpr engine::Vec2 kArrowSize{96.0f, 60.0f};

// The scripted numbers: the strip, and what each page plays.
constexpr std::array<int, 6> kStrip = {3, 5, 4, 4, 2, 6};
// These have to agree with the strip, since the dice and the walks use them while the strip shows
// its own numbers: card 0 is the first 3, card 2 the capturing 4 and card 3 the 4 that goes home.
// Change a move and its card together.
constexpr int kFirstMove = 3;
constexpr int kCaptureMove = 4;
constexpr int kHomeMove = 4;
// Where the pages' tokens stand, as path indices of their colours.
constexpr int kCapturerBox = 31;
// The capture works only if both tokens meet on one box. Green walks from 31 to 35, and on a Ludo
// lap of 52 boxes the seat across starts 26 boxes on, so blue's 9 is green's 9 + 26 = 35. Moving
// either token means moving the other.
constexpr int kCapturedBox = 9;
// Counted back from home, so that a move of 4 lands exactly on the last box.
constexpr int kHomeRunBox = G::kHomeBox - kHomeMove;
constexpr int kRedTieBox = 30;
constexpr int kYellowTieBox = 24;

// The message of each step, 0 to 7.
constexpr std::array<const char*, 8> kNumberModeMessages = {
    "Tutorial_Number_0", "Tutorial_Number_1", "Tutorial_Number_2", "Tutorial_Number_3",
    "Tutorial_Number_4", "Tutorial_Number_5", "Tutorial_Number_6", "Tutorial_Number_7"};
// Both lists are handed to the tutorial manager and are indexed by the same steps, so a new step
// needs a key in each.
constexpr std::array<const char*, 8> kDiceModeMessages = {"Tutorial_Dice_0", "Tutorial_Dice_1", "Tutorial_Dice_2",
                                                          "Tutorial_Dice_3", "Tutorial_Dice_4", "Tutorial_Dice_5",
                                                          "Tutorial_Dice_6", "Tutorial_Dice_7"};

// Mock slots, clockwise from the local seat's corner.
constexpr int kGreen = 0;
// A slot number is used in two ways: as the index into the mock board's colours and as the colour
// whose path is looked up in the board geometry. Renumbering a slot would move its path as well as
// its tint.
constexpr int kYellow = 1;
constexpr int kBlue = 2;
constexpr int kRed = 3;

const engine::Color kGold = FromBytes(255, 213, 79);
const engine::Color kCardTop = FromBytes(94, 53, 177);
const engine::Color kCardBottom = FromBytes(49, 27, 146);
const engine::Color kGreenTop = FromBytes(102, 187, 106);
const engine::Color kGreenBottom = FromBytes(46, 125, 50);

// The tutorial's cards are named apart from the HUD's, whose sizes differ.
std::shared_ptr<render::Picture> Cached(const std::string& name, engine::Vec2 size, float radius, ShapeStyle style) {
    // The name is the whole key, with neither size nor style in it. Two calls may share a name
    // only if they ask for the same picture, as the two message cards do.
    return LudoPanelArt::Card("tutorial:" + name, size, radius, style);
}

// The body is clear, so the frame can lie over a card or dice without hiding it. As with the
// cards, the size and colour are not part of the key.
std::shared_ptr<render::Picture> Outline(const std::string& name, engine::Vec2 size, engine::Color colour) {
    return LudoArtCache::Get("tutorial:" + name, [=] {
        return ArtKit::RoundedRect(Pixels(size.x), Pixels(size.y), Pixels(30.0f),
                                   ShapeStyle::Solid(render::kClear).WithOutline(colour, 5.0f));
    });
}

// The label is made empty and its text is left to the language handler under `key`. Wrapping is on
// by default because translations differ in length; a caller that needs a single line turns it off
// on the returned label.
engine::ui::Text& Localized(LudoSceneParts& parts, engine::SceneObject& parent, const std::string& name,
                            const std::string& key, engine::Vec2 position, engine::Vec2 size,
                            const MGPSDK::LabelStyle& style) {
    auto& label = ScreenBuilder::Label(parent, name, "", position, size, style);
    label.SetWrap(true);
    parts.languageHandler->AddTextController(label.Object(), key);
    return label;
}

// A pill with a localized caption that runs `onClick`.
engine::ui::Button& Pill(LudoSceneParts& parts, engine::SceneObject& parent, const std::string& name,
                         const std::string& key, engine::Vec2 position, engine::Vec2 size, engine::Color top,
                         engine::Color bottom, std::function<void()> onClick) {
    // A corner radius of half the height gives fully round ends, 46 for a pill 92 high.
    auto& image = ScreenBuilder::Picture(
        parent, name,
        Cached(name, size, size.y / 2.0f,
               ShapeStyle::Gradient(top, bottom).WithOutline(render::WithAlpha(render::kWhite, 0.6f), 2.0f)),
        position, size);
    // The button sits on this picture, so the picture has to take touches for a tap to reach it.
    image.SetAcceptsTouches(true);
    auto& button = image.Object().AddComponent<engine::ui::Button>();
    button.AddClickListener(std::move(onClick));
    Localized(parts, image.Object(), "Label", key, {0.0f, 3.0f}, {size.x - 30.0f, size.y - 10.0f},
              {38, render::kWhite, true});
    return button;
}

// A gold arrow at `position` pointing `degrees` anticlockwise from the right.
engine::SceneObject& Arrow(engine::SceneObject& parent, const std::string& name, engine::Vec2 position, float degrees) {
    auto& arrow = ScreenBuilder::Picture(
        parent, name,
        LudoArtCache::Get(
            "tutorial:arrow",
            [] {
                return ArtKit::WithShadow(
                    ArtKit::Arrow(
                        Pixels(kArrowSize.x), Pixels(kArrowSize.y),
                        ShapeStyle::Gradient(FromBytes(255, 236, 130), kGold).WithOutline(FromBytes(121, 72, 0), 2.0f)),
                    4, 0, 3, FromBytes(0, 0, 0, 150));
            }),
        position, kArrowSize);
    // The shared picture points right, so 0 suits an arrow standing left of its target and -90 one
    // standing above it. The shadow belongs to the picture and turns with it.
    arrow.Object().transform.rotation = degrees;
    return arrow.Object();
}

// Lays the mock board's boxes on demand and turns path indices into places. The boxes are keyed by
// their cell on the grid rather than by colour and index, so two colours passing over the same
// cell get the same box. The struct owns nothing: the boxes are children of `root`, and pointers
// to them stay good after it goes out of scope. `root` and `colours` must be set before its
// methods are used.
struct MockBoard {
    engine::SceneObject* root = nullptr;
    std::array<engine::Color, 4> colours{};
    std::map<std::pair<int, int>, engine::SceneObject*> boxes;

    // The box under a mock colour's path index, made on first use.
    engine::SceneObject* Box(int colour, int pathIndex) {
        // An index that has no cell on the colour's path gives null. Path passes such a null on in
        // its list and At uses the box without a check, so their callers must keep to indices that
        // are on the path.
        const auto cell = G::PathCell(colour, pathIndex);
        if (!cell)
            return nullptr;
        const std::pair<int, int> key{cell->column, cell->row};
        if (const auto found = boxes.find(key); found != boxes.end())
            return found->second;
        auto& box = root->CreateChild("Box" + std::to_string(cell->column) + "_" + std::to_string(cell->row));
        box.transform.SetAnchoredPosition(LudoSceneBuilder::CellCentre(*cell));
        box.transform.rectSize = {kCell, kCell};
        auto& trail = box.AddComponent<engine::ui::Image>();
        trail.SetPicture(LudoSceneBuilder::TrailPicture());
        // The trail is there from the start but tinted fully clear, so it stays unseen until
        // something gives it a colour.
        trail.SetColor(render::kClear);
        trail.SetAcceptsTouches(false);
        auto& property = box.AddComponent<LudoNumbersBoxProperty>();
        property.trail = &trail;
        // A shared box keeps the index of the colour that laid it first. Green's whole path is
        // laid before any other, so the boxes on it carry green's indices, even when blue walks
        // over them.
        property.index = pathIndex;
        box.CreateChild("Effect");
        box.CreateChild("Tokens").transform.SetAnchoredPosition(kRestingPlace);
        boxes.emplace(key, &box);
        return &box;
    }

    // Lists the boxes from `from` to `to` with both ends included, in either direction.
    // Path(kGreen, 32, 35) gives four boxes, and a start above the end counts down, which is how
    // the captured token is sent back. Equal ends give one box. A walk should start one past the
    // token's own box.
    std::vector<engine::SceneObject*> Path(int colour, int from, int to) {
        std::vector<engine::SceneObject*> path;
        const int step = to >= from ? 1 : -1;
        for (int i = from; i != to + step; i += step)
            path.push_back(Box(colour, i));
        return path;
    }

    // The place is in the board's unscaled units and includes the resting offset, so a token
    // placed here matches one standing in the box's "Tokens" child.
    engine::Vec2 At(int colour, int pathIndex) {
        engine::SceneObject* box = Box(colour, pathIndex);
        return box->transform.AnchoredPosition() + kRestingPlace;
    }

    // A token of `colour` standing on its box `pathIndex`, in the page `parent`.
    engine::SceneObject& Token(engine::SceneObject& parent, const std::string& name, int colour, int pathIndex,
                               bool ringed) {
        // The place comes from At, so `parent` must share the board's frame: a group at the origin
        // of the board root, or one with the same centre and scale. The cache key has no
        // "tutorial:" in front, so the size drawn here must suit any other user of that key.
        const engine::Color tint = colours[static_cast<std::size_t>(colour)];
        auto& token = ScreenBuilder::Picture(
            parent, name,
            LudoArtCache::Get("token:" + LudoArtCache::Name(tint),
                              [tint] { return LudoBoardArt::Token(Pixels(kTokenSize.x), Pixels(kTokenSize.y), tint); }),
            At(colour, pathIndex), kTokenSize);
        auto& canvas = token.Object().AddComponent<engine::ui::Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(kTokenSortingOrder);
        // The steps look the ring up by the name "Ring" to fill their ring lists, so the name must
        // not change. A token made without one has nothing to find.
        if (ringed) {
            auto& ring = ScreenBuilder::Picture(
                token.Object(), "Ring",
                LudoArtCache::Get("tokenHighlight", [] { return LudoBoardArt::TokenHighlight(Pixels(kRingSize)); }),
                {0.0f, -20.0f}, {kRingSize, kRingSize});
            ring.Object().SetAsFirstSibling();
        }
        return token.Object();
    }
};

DiceAnimationForFTUEPanel::Sprite Face(int value, bool tumbling) {
    // The "t" keeps the greyer tumbling faces apart from the resting ones in the cache; without
    // it, whichever was drawn first would serve for both.
    return LudoArtCache::Get("tutorial:dice" + std::to_string(value) + (tumbling ? "t" : ""), [value, tumbling] {
        return ArtKit::DiceFace(Pixels(kDiceSize), value, tumbling ? FromBytes(236, 236, 244) : render::kWhite,
                                FromBytes(33, 33, 33));
    });
}

// A dice tile with its tutorial dice, landing on `face`.
DiceAnimationForFTUEPanel& DiceTile(engine::SceneObject& parent, const std::string& name, int face, FTUEManager& ftue,
                                    engine::Color colour, bool tappable) {
    // The tile's key does not include the colour, which is fine while every caller passes green. A
    // tile in another colour would need the colour in its key.
    auto& tile = ScreenBuilder::Picture(
        parent, name,
        LudoArtCache::Get("tutorial:diceTile",
                          [colour] { return LudoBoardArt::DiceTile(Pixels(kDiceTileSize), colour); }),
        {0.0f, kControlsY}, {kDiceTileSize, kDiceTileSize});
    auto& glow = ScreenBuilder::Picture(tile.Object(), "Logo", Outline("diceGlow", {132.0f, 132.0f}, kGold), {0, 0},
                                        {kDiceTileSize + 16.0f, kDiceTileSize + 16.0f});
    // A tile waiting for a tap rests on 6, so that rolling a 3 or a 4 visibly changes it. A tile
    // that takes no taps shows its result straight away.
    auto& dice = ScreenBuilder::Picture(tile.Object(), "Dice", Face(tappable ? 6 : face, false), {0.0f, 0.0f},
                                        {kDiceSize, kDiceSize});
    dice.SetAcceptsTouches(tappable);
    auto& roller = tile.Object().AddComponent<DiceAnimationForFTUEPanel>();
    roller.dice = &dice.Object();
    // The result is fixed in advance, because the scripted walks that follow are laid out for
    // exactly this number.
    roller.diceNumber = face;
    roller.ftueManager = &ftue;
    roller.logo = &glow.Object();
    glow.Object().SetActive(tappable);
    // The list counts from 0, so face f lies at f - 1.
    for (int f = 1; f <= 6; ++f)
        roller.diceList.push_back(Face(f, false));
    // The tumble runs through the faces in order and starts over: frame 0 shows 1, frame 5 shows 6
    // and frame 6 shows 1 again.
    for (int frame = 0; frame < DiceAnimationForFTUEPanel::kRollFrames; ++frame)
        roller.diceAnimtion.push_back(Face(frame % 6 + 1, true));
    return roller;
}

// The number strip with the card of this turn ringed; returns the ring.
engine::SceneObject& NumberStrip(engine::SceneObject& parent, const std::string& name, int current,
                                 engine::SceneObject*& ring) {
    // The strip itself is the return value, and the gold ring comes back through `ring`. For six
    // cards the strip is 108 * 6 + 40 = 688 wide.
    auto& strip =
        ScreenBuilder::Picture(parent, name,
                               Cached("strip", {kCardSpacing * kStrip.size() + 40.0f, kCardSize + 40.0f}, 36.0f,
                                      ShapeStyle::Gradient(FromBytes(38, 22, 84, 235), FromBytes(20, 12, 50, 235))
                                          .WithOutline(render::WithAlpha(render::kWhite, 0.35f), 2.0f)),
                               {0.0f, kControlsY}, {kCardSpacing * kStrip.size() + 40.0f, kCardSize + 40.0f});
    // Centres the row: six cards 108 apart start at -270 and end at 270, so card 2 stands at -54.
    const float left = -kCardSpacing * (static_cast<float>(kStrip.size()) - 1.0f) / 2.0f;
    for (std::size_t i = 0; i < kStrip.size(); ++i) {
        // Cards before the current one are greyed as already played. With `current` at 2, the
        // first 3 and the 5 are grey and the ring stands on the 4.
        const bool played = static_cast<int>(i) < current;
        auto& card = ScreenBuilder::Picture(
            strip.Object(), "Card" + std::to_string(i),
            Cached(played ? "cardPlayed" : "card", {kCardSize, kCardSize}, 18.0f,
                   ShapeStyle::Gradient(played ? FromBytes(120, 120, 140) : FromBytes(255, 255, 255),
                                        played ? FromBytes(90, 90, 110) : FromBytes(225, 225, 235))),
            {left + kCardSpacing * static_cast<float>(i), 0.0f}, {kCardSize, kCardSize});
        ScreenBuilder::Label(card.Object(), "Number", std::to_string(kStrip[i]), {0.0f, 2.0f}, {kCardSize, kCardSize},
                             {50, FromBytes(49, 27, 146), true});
    }
    auto& highlight = ScreenBuilder::Picture(
        strip.Object(), "Current", Outline("cardRing", {kCardSize + 20.0f, kCardSize + 20.0f}, kGold),
        {left + kCardSpacing * static_cast<float>(current), 0.0f}, {kCardSize + 20.0f, kCardSize + 20.0f});
    ring = &highlight.Object();
    return strip.Object();
}

engine::ui::ParticleEffect& Burst(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                                  engine::Color colour) {
    auto& object = ScreenBuilder::Group(parent, name, position);
    auto& effect = object.AddComponent<engine::ui::ParticleEffect>();
    effect.SetPicture(LudoArtCache::Get("tutorial:spark",
                                        [] { return ArtKit::Star(24, 5, 0.45f, ShapeStyle::Solid(render::kWhite)); }));
    effect.settings.burst = 30;
    effect.settings.minSpeed = 150.0f;
    effect.settings.maxSpeed = 420.0f;
    effect.settings.gravity = {0.0f, -500.0f};
    effect.settings.startColor = colour;
    effect.settings.endColor = render::WithAlpha(colour, 0.0f);
    // A canvas of its own lifts the burst one above the tokens, which would otherwise cover it.
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kTokenSortingOrder + 1);
    return effect;
}

// Each sound gets a child object and a source of its own with the clip already set. Nothing plays
// until the tutorial manager asks for it.
engine::audio::AudioSource& Source(engine::SceneObject& owner, const std::string& name,
                                   std::shared_ptr<engine::audio::AudioClip> clip) {
    auto& source = owner.CreateChild(name).AddComponent<engine::audio::AudioSource>();
    source.SetClip(std::move(clip));
    return source;
}

void BuildScoreBox(LudoSceneParts& parts, MockBoard& board, FTUEManager& ftue, engine::SceneObject& panel) {
    auto& box = ScreenBuilder::Group(panel, "CaptureStep", {0.0f, kScoreBoxY});
    ftue.CaptureStep = &box;
    const std::array<std::pair<const char*, int>, 2> seats = {{{"Tutorial_You", kGreen}, {"Tutorial_Opponent", kBlue}}};
    std::array<engine::ui::Text*, 2> scores{};
    for (std::size_t i = 0; i < seats.size(); ++i) {
        // Puts the cards at x -230 and 230, which leaves 40 between them. The local player is
        // always the left one.
        const float x = (i == 0 ? -1.0f : 1.0f) * (kScoreCardSize.x / 2.0f + 20.0f);
        const engine::Color colour = board.colours[static_cast<std::size_t>(seats[i].second)];
        auto& card = ScreenBuilder::Picture(box, i == 0 ? "MyScore" : "OpponentScore",
                                            LudoArtCache::Get("tutorial:scoreCard:" + LudoArtCache::Name(colour),
                                                              [colour] {
                                                                  return LudoBoardArt::SeatCard(
                                                                      Pixels(kScoreCardSize.x),
                                                                      Pixels(kScoreCardSize.y), colour);
                                                              }),
                                            {x, 0.0f}, kScoreCardSize);
        Localized(parts, card.Object(), "Name", seats[i].first, {0.0f, 38.0f}, {380.0f, 56.0f},
                  {34, render::kWhite, true});
        scores[i] = &ScreenBuilder::Label(card.Object(), "Score", "0", {0.0f, -24.0f}, {380.0f, 80.0f},
                                          {64, render::kWhite, true});
    }
    ftue.Score_Txt = scores[0];
    ftue.OpponentScore_Txt = scores[1];
    // The two cards and their gap span 880 by 150, so a ring of 930 by 190 clears them by 25 at
    // the sides and 20 above and below.
    const engine::Vec2 ringSize{kScoreCardSize.x * 2.0f + 90.0f, kScoreCardSize.y + 40.0f};
    ftue.CaptureStepHighLight = &LudoSceneBuilder::Hidden(
        ScreenBuilder::Picture(box, "HighLight", Outline("scoreRing", ringSize, kGold), {0.0f, 0.0f}, ringSize)
            .Object());
    ftue.CaptureStepHighLightSecond = &LudoSceneBuilder::Hidden(
        ScreenBuilder::Picture(box, "HighLightSecond", Outline("scoreRing", ringSize, kGold), {0.0f, 0.0f}, ringSize)
            .Object());
    // Step 4 in NUMBER: the +5 a capture earns, on my score; shown only with the highlight.
    const float myX = -kScoreCardSize.x / 2.0f - 20.0f;
    // The +5 and the ring round my score are children of the first highlight and are also hidden
    // themselves. Both the highlight and the child have to be active before either is seen.
    auto& plus = ScreenBuilder::Label(*ftue.CaptureStepHighLight, "ScoreStep4", "+5", {myX + 150.0f, -20.0f},
                                      {120.0f, 70.0f}, {50, kGold, true});
    ftue.scoreStep4 = &LudoSceneBuilder::Hidden(plus.Object());
    ftue.score2Step4 =
        &LudoSceneBuilder::Hidden(ScreenBuilder::Picture(*ftue.CaptureStepHighLight, "ScoreStep4Ring",
                                                         Outline("myScoreRing", kScoreCardSize, kGold), {myX, 0.0f},
                                                         kScoreCardSize + engine::Vec2{16.0f, 16.0f})
                                      .Object());
    // Hangs on the panel and not in the score box, so its height is counted from the panel: 690 +
    // 128 = 818, pointing down at the cards.
    ftue.arrowOnHighLightScoreOnFTUE =
        &LudoSceneBuilder::Hidden(Arrow(panel, "ArrowOnHighLightScore", {0.0f, kScoreBoxY + 128.0f}, -90.0f));
}

void BuildMovesLeft(LudoSceneParts& parts, FTUEManager& ftue, engine::SceneObject& panel) {
    const auto pill = Cached("movesLeft", kMovesLeftSize, kMovesLeftSize.y / 2.0f,
                             ShapeStyle::Gradient(FromBytes(255, 202, 40), FromBytes(255, 143, 0))
                                 .WithOutline(render::WithAlpha(render::kWhite, 0.6f), 2.0f));
    // The count and the clock use the same picture in the same place and both start hidden, so
    // just one of them should be shown at a time.
    auto& number =
        ScreenBuilder::Picture(panel, "Moves_Left_BG_ForNumberMode", pill, {0.0f, kMovesLeftY}, kMovesLeftSize);
    // The caption is moved left to make room for the count: it spans -200 to 120 and the count 125
    // to 205. Wrapping is turned off to keep it on one line.
    Localized(parts, number.Object(), "Label", "Moves_Left", {-40.0f, 2.0f}, {320.0f, 64.0f},
              {32, FromBytes(74, 20, 140), true})
        .SetWrap(false);
    // Six cards less the one being played leaves 5. The number follows the strip's length but does
    // not change during the tutorial.
    ScreenBuilder::Label(number.Object(), "Count", std::to_string(kStrip.size() - 1), {165.0f, 2.0f}, {80.0f, 64.0f},
                         {44, FromBytes(74, 20, 140), true});
    ftue.Moves_Left_BG_ForNumberMode = &LudoSceneBuilder::Hidden(number.Object());
    auto& clock = ScreenBuilder::Picture(panel, "Moves_Left_BG", pill, {0.0f, kMovesLeftY}, kMovesLeftSize);
    ScreenBuilder::Label(clock.Object(), "Clock", "04:52", {0.0f, 2.0f}, {300.0f, 64.0f},
                         {46, FromBytes(74, 20, 140), true});
    ftue.Moves_Left_BG = &LudoSceneBuilder::Hidden(clock.Object());
}

void BuildMessage(LudoSceneParts& parts, FTUEManager& ftue, engine::SceneObject& panel) {
    auto& card = ScreenBuilder::Picture(
        panel, "TutorialTextDisplay",
        Cached("message", kMessageSize, 44.0f,
               ShapeStyle::Gradient(kCardTop, kCardBottom).WithOutline(render::WithAlpha(kGold, 0.9f), 3.0f)),
        {0.0f, kMessageY}, kMessageSize);
    ftue.tutorialTextDisplay = &card.Object();
    ftue.TutorialTextMessage = &ScreenBuilder::Label(card.Object(), "Message", "", {0.0f, 48.0f},
                                                     {kMessageSize.x - 80.0f, 170.0f}, {40, render::kWhite, true});
    ftue.TutorialTextMessage->SetWrap(true);
    // The step is read when the control is tapped, so this one button serves all the pages. The
    // callback holds a reference to the manager, as do the other buttons here, so the manager must
    // outlive the panel.
    ftue.NextButton = &Pill(parts, card.Object(), "NextButton", "Tutorial_Next", {300.0f, -85.0f}, kPillSize, kGreenTop,
                            kGreenBottom, [&ftue] {
                                // Past the last page the next control starts the game, unless the
                                // tie breaker's page offers its own way in.
                                if (ftue.TutorialIndex >= FTUEManager::kLastStep) {
                                    ftue.EndTutorial();
                                    return;
                                }
                                ftue.Next_FTUE();
                            });
    ftue.NextArrow = &Arrow(card.Object(), "NextArrow", {110.0f, -85.0f}, 0.0f);
}

void BuildStep1(FTUEManager& ftue, engine::SceneObject& panel, const MockBoard& board) {
    auto& page = LudoSceneBuilder::Hidden(ScreenBuilder::Group(panel, "Step1UI", {0.0f, 0.0f}));
    ftue.Step1UI = &page;
    // The strip and the dice tile stand in the same place and are both left active inside the
    // page. Picking the one that suits the game mode is left to the tutorial manager. Steps 2, 5
    // and 6 are built the same way.
    ftue.numnerviewPanal = &NumberStrip(page, "NumberView", 0, ftue.num);
    auto& roller = DiceTile(page, "Dice", kFirstMove, ftue, board.colours[kGreen], true);
    ftue.dice = &roller.Object();
    ftue.step1Arrow = &Arrow(page, "Step1Arrow", {-150.0f, kControlsY}, 0.0f);
    roller.arrowFirstStep = ftue.step1Arrow;
}

// The page hangs on the panel while the tokens hang on the scaled board, so this step is spread
// over several groups that are hidden one by one. Hiding Step2UI alone leaves the tokens standing
// on the board.
void BuildStep2(FTUEManager& ftue, engine::SceneObject& panel, MockBoard& board) {
    auto& page = LudoSceneBuilder::Hidden(ScreenBuilder::Group(panel, "Step2UI", {0.0f, 0.0f}));
    ftue.Step2UI = &page;
    engine::SceneObject* ring = nullptr;
    ftue.num2 = &NumberStrip(page, "Number", 0, ring);
    ftue.dice2 = &DiceTile(page, "Dice", kFirstMove, ftue, board.colours[kGreen], false).Object();

    ftue.tokens = &LudoSceneBuilder::Hidden(ScreenBuilder::Group(*board.root, "Tokens", {0.0f, 0.0f}));
    auto& token = board.Token(*ftue.tokens, "Step_2_Token", kGreen, G::kStartBox, true);
    ftue.Step_2_Token = &token;
    ftue.Step2_Token_ScaleAnimator = &token;
    ftue.Step2_Token_Rings = {token.FindChild("Ring")};
    // Three boxes, starting after the token's own and ending where a 3 takes it.
    ftue.Step2_Way_Points = board.Path(kGreen, G::kStartBox + 1, G::kStartBox + kFirstMove);
    ftue.tokenParent = &LudoSceneBuilder::Hidden(ScreenBuilder::Group(*board.root, "OpponentTokens", {0.0f, 0.0f}));
    board.Token(*ftue.tokenParent, "BlueToken", kBlue, G::kStartBox, false);

    // The tap target over the token.
    auto& target = ScreenBuilder::Picture(
        *board.root, "TokenForStep2",
        LudoArtCache::Get("tutorial:clear", [] { return ArtKit::Circle(8, ShapeStyle::Solid(render::kClear)); }),
        board.At(kGreen, G::kStartBox), {kCell * 1.4f, kCell * 1.4f});
    target.SetAcceptsTouches(true);
    target.Object().AddComponent<engine::ui::Button>().AddClickListener([&ftue] { ftue.Step2TokenClick(); });
    ftue.TokenForStep2 = &LudoSceneBuilder::Hidden(target.Object());
    ftue.Step_2_Arrow = &Arrow(page, "Step_2_Arrow", {0.0f, 0.0f}, -90.0f);
    // The arrow stands over the token, on the panel (the board is scaled).
    const engine::Vec2 at = board.At(kGreen, G::kStartBox) * kBoardScale + kBoardCentre;
    // The position is scaled first and the centre added after. A box at (100, 100) on the board
    // lies at (90, 80) on the panel, so its arrow stands at (90, 175).
    ftue.Step_2_Arrow->transform.SetAnchoredPosition(at + engine::Vec2{0.0f, 95.0f});
}

// This dice and its arrow hang directly on the panel instead of in a page, so each is shown and
// hidden by itself.
void BuildStep4Dice(FTUEManager& ftue, engine::SceneObject& panel, const MockBoard& board) {
    auto& roller = DiceTile(panel, "DiceStep4", kCaptureMove, ftue, board.colours[kGreen], true);
    ftue.diceStep4 = &LudoSceneBuilder::Hidden(roller.Object());
    ftue.logoStpe4 = roller.logo;
    ftue.arrowStep4 = &LudoSceneBuilder::Hidden(Arrow(panel, "ArrowStep4", {-150.0f, kControlsY}, 0.0f));
    roller.arrowFirstStep = ftue.arrowStep4;
}

void BuildStep5(FTUEManager& ftue, engine::SceneObject& panel, MockBoard& board) {
    auto& page = LudoSceneBuilder::Hidden(ScreenBuilder::Group(panel, "Step5UI", {0.0f, 0.0f}));
    ftue.Step5UI = &page;
    engine::SceneObject* ring = nullptr;
    ftue.numberViewPanalStep5 = &NumberStrip(page, "NumberView", 2, ring);
    ftue.num5 = ring;
    auto& roller = DiceTile(page, "Dice", kCaptureMove, ftue, board.colours[kGreen], true);
    ftue.dice5 = &roller.Object();
    // The arrow is a child of the dice tile, so its place is relative to the tile and it
    // disappears with it. It ends up left of the dice, where the other steps' arrows stand.
    roller.arrowFirstStep = &Arrow(roller.Object(), "Arrow", {-150.0f, 0.0f}, 0.0f);

    ftue.greenKillType = &LudoSceneBuilder::Hidden(ScreenBuilder::Group(*board.root, "GreenKillType", {0.0f, 0.0f}));
    auto& mine = board.Token(*ftue.greenKillType, "Step_5_Token", kGreen, kCapturerBox, true);
    ftue.Step_5_Token = &mine;
    ftue.Step5_Token_ScaleAnimator = &mine;
    ftue.Step5_Token_Rings = {mine.FindChild("Ring")};
    // Boxes 32 to 35, the last being the one the blue token stands on.
    ftue.Step5_Way_Points = board.Path(kGreen, kCapturerBox + 1, kCapturerBox + kCaptureMove);
    // Here the token takes the tap itself, without the separate target that step 2 lays over its
    // token.
    mine.GetComponent<engine::ui::Image>()->SetAcceptsTouches(true);
    mine.AddComponent<engine::ui::Button>().AddClickListener([&ftue] { ftue.Step5TokenClick(); });

    ftue.blueKillToken = &LudoSceneBuilder::Hidden(ScreenBuilder::Group(*board.root, "BlueKillToken", {0.0f, 0.0f}));
    auto& victim = board.Token(*ftue.blueKillToken, "Step_5_OpponentToken", kBlue, kCapturedBox, false);
    ftue.Step_5_OpponentToken = &victim;
    ftue.Step5_OpponentToken_ScaleAnimator = &victim;
    // The captured token goes home backwards, from box 8 down to its start, so the list runs
    // against the path.
    ftue.Step5_Opponent_Way_Points = board.Path(kBlue, kCapturedBox - 1, G::kStartBox);

    const engine::Vec2 at = board.At(kGreen, kCapturerBox) * kBoardScale + kBoardCentre;
    ftue.Step_5_Arrow = &LudoSceneBuilder::Hidden(Arrow(panel, "Step_5_Arrow", at + engine::Vec2{0.0f, 95.0f}, -90.0f));
}

void BuildStep6(FTUEManager& ftue, engine::SceneObject& panel, MockBoard& board) {
    auto& page = LudoSceneBuilder::Hidden(ScreenBuilder::Group(panel, "Step6UI", {0.0f, 0.0f}));
    ftue.Step6UI = &page;
    engine::SceneObject* ring = nullptr;
    ftue.numberViewPanalStep6 = &NumberStrip(page, "NumberView", 3, ring);
    ftue.num6 = ring;
    auto& roller = DiceTile(page, "Dice", kHomeMove, ftue, board.colours[kGreen], true);
    ftue.dice6 = &roller.Object();
    ftue.arrow6 = &Arrow(page, "Arrow6", {-150.0f, kControlsY}, 0.0f);
    roller.arrowFirstStep = ftue.arrow6;

    ftue.greenInHome = &LudoSceneBuilder::Hidden(ScreenBuilder::Group(*board.root, "GreenInHome", {0.0f, 0.0f}));
    // Four boxes short of home. The walk below starts one box on and ends on the home box, so a 4
    // uses it up exactly.
    auto& token = board.Token(*ftue.greenInHome, "Step_6_Token", kGreen, kHomeRunBox, true);
    ftue.Step_6_Token = &token;
    ftue.Step6_Token_ScaleAnimator = &token;
    ftue.Step6_Token_Rings = {token.FindChild("Ring")};
    ftue.Step6_Way_Points = board.Path(kGreen, kHomeRunBox + 1, G::kHomeBox);
    token.GetComponent<engine::ui::Image>()->SetAcceptsTouches(true);
    ftue.Step_6_Token_Btn = &token.AddComponent<engine::ui::Button>();
    ftue.Step_6_Token_Btn->AddClickListener([&ftue] { ftue.Step6TokenClick(); });

    const engine::Vec2 at = board.At(kGreen, kHomeRunBox) * kBoardScale + kBoardCentre;
    // This arrow stands 100 to the left of the token and points right, unlike the ones in steps 2
    // and 5 that point down from above.
    ftue.Step_6_Arrow = &Arrow(page, "Step_6_Arrow", at + engine::Vec2{-100.0f, 0.0f}, 0.0f);
    auto& plus = ScreenBuilder::Label(page, "Plus56PointsMessage", "+56", kBoardCentre + engine::Vec2{0.0f, 150.0f},
                                      {400.0f, 160.0f}, {120, kGold, true});
    // Without a canvas of its own the label would sort with the panel and lie under the tokens and
    // the bursts.
    plus.Object().AddComponent<engine::ui::Canvas>().SetOverrideSorting(true);
    plus.Object().GetComponent<engine::ui::Canvas>()->SetSortingOrder(kTokenSortingOrder + 2);
    ftue.Plus56PointsMessage = &LudoSceneBuilder::Hidden(plus.Object());
}

void BuildStep8(LudoSceneParts& parts, FTUEManager& ftue, engine::SceneObject& panel) {
    // The page carries the offset to the controls row, so the button inside it sits at the page's
    // origin.
    auto& page = LudoSceneBuilder::Hidden(ScreenBuilder::Group(panel, "Step8UI", {0.0f, kControlsY}));
    ftue.Step8UI = &page;
    Pill(parts, page, "LetsPlay", "Tutorial_Lets_Play", {0.0f, 0.0f}, {420.0f, 110.0f}, kGreenTop, kGreenBottom,
         [&ftue] { ftue.EndTutorial(); });
}

void BuildTieBreaker(LudoSceneParts& parts, FTUEManager& ftue, engine::SceneObject& panel, MockBoard& board) {
    auto& page = LudoSceneBuilder::Hidden(ScreenBuilder::Group(panel, "TieBreakerUI", {0.0f, 0.0f}));
    ftue.tieBreakerUI = &page;
    // The lines and their tokens lie on the board: a group of the page in the board's own frame.
    auto& onBoard = ScreenBuilder::Group(page, "OnBoard", kBoardCentre);
    onBoard.transform.localScale = {kBoardScale, kBoardScale, 1.0f};
    // Each entry pairs a colour and its last box with the manager's fields that receive the line
    // and the boxes under it, so one loop sets up both. Red's line runs to box 30 and yellow's to
    // 24.
    const std::array<std::tuple<int, int, engine::ui::LineRenderer**, std::vector<engine::SceneObject*>*>, 2> lines = {
        {{kRed, kRedTieBox, &ftue.line1, &ftue.redPath}, {kYellow, kYellowTieBox, &ftue.line2, &ftue.yellowPath}}};
    for (const auto& [colour, box, line, path] : lines) {
        const engine::Color tint = board.colours[static_cast<std::size_t>(colour)];
        // The line gets its width and colours here but no points. The boxes it should follow are
        // stored beside it, from the start box up to and including the token's own.
        auto& renderer = onBoard.CreateChild("Line" + std::to_string(colour)).AddComponent<engine::ui::LineRenderer>();
        renderer.SetWidth(18.0f, 18.0f);
        renderer.SetColors(render::WithAlpha(tint, 0.6f), render::WithAlpha(tint, 0.95f));
        *line = &renderer;
        *path = board.Path(colour, G::kStartBox, box);
    }
    // A second pass, so that both tokens are added after both lines.
    for (const auto& [colour, box, line, path] : lines)
        board.Token(onBoard, "Token" + std::to_string(colour), colour, box, false);

    // Shares its cached picture with the ordinary message card, so size and style must be changed
    // in both places together. It also lies in the same spot, so the two cards should not be shown
    // at once.
    auto& card = ScreenBuilder::Picture(
        page, "Card",
        Cached("message", kMessageSize, 44.0f,
               ShapeStyle::Gradient(kCardTop, kCardBottom).WithOutline(render::WithAlpha(kGold, 0.9f), 3.0f)),
        {0.0f, kMessageY}, kMessageSize);
    Localized(parts, card.Object(), "Title", "Tutorial_Tie_Breaker_Title", {0.0f, 95.0f}, {800.0f, 60.0f},
              {44, kGold, true});
    Localized(parts, card.Object(), "Text", "Tutorial_Tie_Breaker", {0.0f, 10.0f}, {kMessageSize.x - 80.0f, 110.0f},
              {36, render::kWhite, true});
    ftue.tieNextButton = &Pill(parts, card.Object(), "TieNextButton", "Tutorial_Next", {300.0f, -95.0f}, kPillSize,
                               kGreenTop, kGreenBottom, [&ftue] { ftue.EndTutorial(); })
                              .Object();
    ftue.tieArrow = &Arrow(card.Object(), "TieArrow", {110.0f, -95.0f}, 0.0f);
    auto& letsPlay = Pill(parts, page, "Step7LetsPlayBtn", "Tutorial_Lets_Play", {0.0f, kControlsY}, {420.0f, 110.0f},
                          kGreenTop, kGreenBottom, [&ftue] { ftue.EndTutorial(); });
    // Starts hidden, while the next control on the card is there from the start. Both end the
    // tutorial.
    ftue.Step7LetsPlayBtn = &LudoSceneBuilder::Hidden(letsPlay.Object());
}

}  // namespace

// Builds everything once and leaves it hidden. The board's colours and root come first, because
// every page reads them, and the pages follow before the message card. The manager is reached
// later through the UI manager, which must already be in `parts`.
void LudoSceneBuilder::BuildTutorial(LudoSceneParts& parts) {
    // CLASSIC has no tutorial.
    if (parts.data.IsClassic())
        return;
    engine::Scene& scene = parts.managers->GetScene();
    auto& canvas = ScreenBuilder::Canvas(scene, "LudoTutorialCanvas");
    canvas.GetComponent<engine::ui::Canvas>()->SetSortingOrder(kTutorialSortingOrder);
    auto& panel = Hidden(ScreenBuilder::Group(canvas, "FTUE_Panel", {0.0f, 0.0f}));
    panel.transform.rectSize = {1600.0f, 2600.0f};
    ScreenBuilder::Picture(panel, "Backdrop", MGPSDK::GameArt::Backdrop(FromBytes(74, 44, 140), FromBytes(24, 14, 58)),
                           {0, 0}, {1600, 2600});

    auto& ftue = parts.managers->AddComponent<FTUEManager>();
    // Disabled while its fields are still being filled, and left so at the end; enabling it is up
    // to whoever starts the tutorial.
    ftue.SetEnabled(false);
    ftue.gameModeName = parts.data.gameModeName;
    ftue.FTUE_Panel = &panel;
    ftue.display = parts.canvas;
    ftue.ludoNumberUiManager = parts.ludoNumberUiManager;
    ftue.socketConnection = parts.managers->GetComponent<SocketConnection>();
    ftue.numberModeMsgKey.assign(kNumberModeMessages.begin(), kNumberModeMessages.end());
    ftue.diceModeMsgKey.assign(kDiceModeMessages.begin(), kDiceModeMessages.end());
    parts.ludoNumberUiManager->FTUEmanager = &ftue;
    // The connection is optional. When there is one, it and the tutorial manager each get a
    // pointer to the other.
    if (ftue.socketConnection != nullptr) {
        ftue.socketConnection->fTUEManager = &ftue;
        ftue.socketConnection->tutorialPanel = &panel;
    }

    MockBoard board;
    // Slot s takes seat colour (s + 1) % 4: green comes from entry 1, yellow from 2, blue from 3
    // and red from 0. This is a rotation, so the order round the board is kept.
    const auto& seats = parts.data.seatColours;
    // The seat colours' order, turned so that green sits in the local corner.
    board.colours = {seats[1], seats[2], seats[3], seats[0]};
    auto& boardRoot = ScreenBuilder::Group(panel, "MockBoard", kBoardCentre);
    boardRoot.transform.localScale = {kBoardScale, kBoardScale, 1.0f};
    boardRoot.transform.rectSize = {kCell * G::kBoardCells, kCell * G::kBoardCells};
    board.root = &boardRoot;
    // The key names the four colours in slot order, so a board turned another way has a picture of
    // its own instead of reusing this one.
    std::string boardName = "board";
    for (const engine::Color& colour : board.colours)
        boardName += ":" + LudoArtCache::Name(colour);
    ScreenBuilder::Picture(
        boardRoot, "Art",
        LudoArtCache::Get(boardName,
                          [&] { return LudoBoardArt::Board(Pixels(kCell * G::kBoardCells), board.colours); }),
        {0.0f, 0.0f}, {kCell * G::kBoardCells, kCell * G::kBoardCells});
    // Every box a page walks over, laid before the pages' tokens.
    board.Path(kGreen, G::kStartBox, G::kHomeBox);
    // The lists are dropped, since making the boxes is what counts here. Boxes that green has
    // already laid are reused, and any that only red or yellow pass over are made later with the
    // tie breaker's lines.
    board.Path(kBlue, G::kStartBox, kCapturedBox);

    BuildScoreBox(parts, board, ftue, panel);
    BuildMovesLeft(parts, ftue, panel);
    BuildStep1(ftue, panel, board);
    BuildStep2(ftue, panel, board);
    BuildStep4Dice(ftue, panel, board);
    BuildStep5(ftue, panel, board);
    BuildStep6(ftue, panel, board);
    BuildStep8(parts, ftue, panel);
    BuildTieBreaker(parts, ftue, panel, board);
    BuildMessage(parts, ftue, panel);
    // Hangs on the panel itself rather than on a page, so it can end the tutorial at any step.
    Pill(parts, panel, "Skip", "Tutorial_Skip", {400.0f, 880.0f}, {200.0f, 76.0f}, FromBytes(126, 87, 194),
         FromBytes(81, 45, 168), [&ftue] { ftue.EndTutorial(); });

    // Placed on green's box 35, where the capture happens, in the colour of the captured token.
    // The bursts are children of the board, so the places need no scaling.
    ftue.killPartical =
        &Burst(boardRoot, "KillPartical", board.At(kGreen, kCapturerBox + kCaptureMove), board.colours[kBlue]);
    ftue.tokenAtHomePartical = &Burst(boardRoot, "TokenAtHomePartical", board.At(kGreen, G::kHomeBox), kGold);
    auto& sounds = parts.managers->CreateChild("TutorialSounds");
    ftue.tokenMoveSound = &Source(sounds, "TokenMove", LudoSoundClips::TokenMove());
    ftue.tokenKillSound = &Source(sounds, "TokenKill", LudoSoundClips::Kill());
    ftue.tokenAtHomeSound = &Source(sounds, "TokenAtHome", LudoSoundClips::TokenEnterHome());
    ftue.nextBtnSound = &Source(sounds, "NextButton", LudoSoundClips::TokenEnterSafeZone());
    ftue.greenColor = render::WithAlpha(board.colours[kGreen], 0.85f);
}

// Must run after BuildTutorial, which sets the manager this looks up. In CLASSIC no tutorial is
// built, the manager is null and nothing is added.
void LudoSceneBuilder::AddTutorialAutoplay(LudoSceneParts& parts) {
    FTUEManager* ftue = parts.ludoNumberUiManager->FTUEmanager;
    if (ftue == nullptr)
        return;
    auto& player = parts.managers->CreateChild("TutorialAutoplay").AddComponent<LudoTutorialAutoPlayer>();
    player.ftueManager = ftue;
    // Lists the dice that wait for a tap, in the order of their steps. The one of step 2 is left
    // out because it just shows its result. A missing tile, or one without a roller, is passed
    // over.
    for (engine::SceneObject* tile : {ftue->dice, ftue->diceStep4, ftue->dice5, ftue->dice6}) {
        if (auto* roller = tile != nullptr ? tile->GetComponent<DiceAnimationForFTUEPanel>() : nullptr)
            player.dice.push_back(roller);
    }
}

}  // namespace LudoClassic
