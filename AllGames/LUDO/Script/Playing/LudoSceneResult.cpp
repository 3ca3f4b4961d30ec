// The end of the match on screen: the result board in the win panel (the
// two-player columns and the four-player rows, the label ribbons in English
// and French, the crowns, the rematch and exit controls), the wait card shown
// while the board clears, the winner's confetti, the tie breaker's title and
// banners, and the look of the home lines it draws.

#include <string>

#include "LUDO/Script/LanguageHandler/LanguageHandler.h"
#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoBoardArt.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"
#include "LUDO/Script/Playing/LudoNumberResultPlayerData.h"
#include "LUDO/Script/Playing/LudoNumberWinnerData.h"
#include "LUDO/Script/Playing/LudoResultArt.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;
using engine::Vec2;

const engine::Color kGold = FromBytes(255, 213, 79);
// Dark text for the gold and orange surfaces: the title ribbons, the "VS" badge and the extra
// score banner.
const engine::Color kInk = FromBytes(74, 20, 140);
const engine::Color kCardTop = FromBytes(94, 53, 177);
const engine::Color kCardBottom = FromBytes(40, 22, 110);

// With the origin at the card's centre, its edges lie at x -490 and 490 and y -710 and 710. The
// positions below are measured in that frame, as are the duel and four-player rows.
constexpr Vec2 kBoardCard{980.0f, 1420.0f};
// The 140 high title ribbon covers y 620 to 760, so it straddles the card's top edge at 710.
constexpr float kTitleY = 690.0f;
// The 130 high buttons cover y -655 to -525, which leaves 55 below them. Rows placed on the card
// have to end above -525.
constexpr float kButtonRowY = -590.0f;
constexpr Vec2 kButtonSize{400.0f, 130.0f};
// Used with both signs. Each 400 wide button then runs from 20 to 420 on its side, with a gap of
// 40 between the two.
constexpr float kButtonX = 220.0f;
constexpr float kTieBreakerTitleY = 776.0f;
constexpr float kTieBreakerRuleX = -60.0f;
constexpr float kTieBreakerRuleY = -848.0f;
// Home lines: wide enough to read over the boxes, under the tokens.
constexpr float kHomeLineWidth = 16.0f;

// How a result row lays out its parts: the four-player rows run across, the
// two-player columns stand side by side.
struct RowLayout {
    // Positions are centres measured from the row's centre, x to the right and y upwards. Sizes
    // are full widths and heights. The width also goes into the art key of the row's neutral
    // picture.
    Vec2 size;
    Vec2 avatar;
    float avatarSize;
    Vec2 crown;
    Vec2 name;
    Vec2 nameBox;
    int nameFont;
    // Besides aligning the name and score to the left, this chooses how BuildRow places the score
    // and its star.
    bool nameLeft;
    Vec2 score;
    int scoreFont;
    Vec2 amount;
    int amountFont;
    Vec2 label;
    Vec2 labelSize;
};

// Both the duel and the four-player rows are built from this layout. From left to right the avatar
// covers x -405 to -255, the name box -210 to 130 and the amount box 170 to 430, all within the
// row's half width of 450. The label sits above the amount.
constexpr RowLayout kWideRow{{900.0f, 220.0f},
                             {-330.0f, 0.0f},
                             150.0f,
                             {-330.0f, 104.0f},
                             {-40.0f, 40.0f},
                             {340.0f, 70.0f},
                             46,
                             true,
                             {-40.0f, -38.0f},
                             40,
                             {300.0f, -42.0f},
                             48,
                             {300.0f, 44.0f},
                             {240.0f, 84.0f}};
// The two rows of a duel stand further apart, the "VS" badge between them.
constexpr float kDuelRowY = 200.0f;

// The name alone is the art key: neither size nor colours are added to it. Whatever varies between
// callers must therefore be part of the name, as the row width is in "resultRowNeutral:900".
std::shared_ptr<render::Picture> CardPicture(const std::string& name, Vec2 size, float radius, engine::Color top,
                                             engine::Color bottom, engine::Color outline) {
    return LudoArtCache::Get(name, [=] {
        return LudoResultArt::Card(Pixels(size.x), Pixels(size.y), static_cast<float>(Pixels(radius)), top, bottom,
                                   outline);
    });
}

// The label is created empty and registered with the language handler under the key, which
// supplies the words. For text set by the game while it runs, a plain ScreenBuilder::Label is used
// instead.
engine::ui::Text& Localized(LudoSceneParts& parts, engine::SceneObject& parent, const std::string& name,
                            const std::string& key, Vec2 position, Vec2 size, const MGPSDK::LabelStyle& style) {
    auto& label = ScreenBuilder::Label(parent, name, "", position, size, style);
    parts.languageHandler->AddTextController(label.Object(), key);
    return label;
}

// A pill with a localized caption and a click action.
engine::ui::Button& ActionButton(LudoSceneParts& parts, engine::SceneObject& parent, const std::string& name,
                                 const std::string& key, Vec2 position, engine::Color top, engine::Color bottom) {
    // The pill is drawn without a word, since the caption is a separate localized label on top, so
    // one picture serves every language. The object's name goes into the art key, which keeps the
    // green rematch pill and the red exit pill apart. The caller adds the listener.
    auto& image = ScreenBuilder::Picture(
        parent, name,
        LudoArtCache::Get(
            "resultButton:" + name,
            [=] { return LudoResultArt::LabelRibbon("", Pixels(kButtonSize.x), Pixels(kButtonSize.y), top, bottom); }),
        position, kButtonSize);
    image.SetAcceptsTouches(true);
    Localized(parts, image.Object(), "Label", key, {0.0f, 4.0f}, {kButtonSize.x - 40.0f, 100.0f},
              {46, render::kWhite, true});
    return image.Object().AddComponent<engine::ui::Button>();
}

// The ribbon that carries a card's title across its top edge.
void TitleRibbon(LudoSceneParts& parts, engine::SceneObject& parent, const std::string& key, float y, Vec2 size) {
    // The art key holds only the width, as in "resultTitle:640" for the board and
    // "resultTitle:600" for the tie breaker. A new ribbon that reuses one of these widths must
    // also have the same height.
    auto& ribbon = ScreenBuilder::Picture(parent, "TitleRibbon",
                                          LudoArtCache::Get("resultTitle:" + std::to_string(static_cast<int>(size.x)),
                                                            [=] {
                                                                return LudoResultArt::LabelRibbon(
                                                                    "", Pixels(size.x), Pixels(size.y),
                                                                    FromBytes(255, 202, 40), FromBytes(255, 143, 0));
                                                            }),
                                          {0.0f, y}, size);
    Localized(parts, ribbon.Object(), "Title", key, {0.0f, 4.0f}, {size.x - 60.0f, size.y - 20.0f}, {54, kInk, true});
}

// Unlike the buttons, these ribbons have their word painted into the picture, so each outcome
// needs one picture per language. The board receives one entry per outcome, with its type string
// as the identifier.
void AddLabels(LudoNumberWinnerData& board) {
    struct Kind {
        std::string_view type;
        std::string_view english;
        std::string_view french;
        engine::Color top;
        engine::Color bottom;
    };
    const Kind kinds[] = {
        {LudoNumberWinnerData::kWin, "WINNER", "GAGNANT", FromBytes(255, 202, 40), FromBytes(239, 108, 0)},
        {LudoNumberWinnerData::kLost, "LOST", "PERDU", FromBytes(144, 164, 174), FromBytes(69, 90, 100)},
        {LudoNumberWinnerData::kTie, "TIE", "\u00C9GALIT\u00C9", FromBytes(77, 208, 225), FromBytes(0, 131, 143)},
    };
    // Drawn at twice the screen's density: the words are small and must stay crisp.
    const int width = Pixels(kWideRow.labelSize.x) * 2;
    const int height = Pixels(kWideRow.labelSize.y) * 2;
    for (const Kind& kind : kinds) {
        LudoNumberWinnerData::WinLossLable label;
        label.lableType = std::string(kind.type);
        // The key is the word itself. The six words all differ, so each gets its own picture, and
        // none collides with the blank ribbon that BuildRow stores under "resultLabel:" with
        // nothing after the colon.
        const auto draw = [&](std::string_view word) {
            return LudoArtCache::Get("resultLabel:" + std::string(word), [&] {
                return LudoResultArt::LabelRibbon(word, width, height, kind.top, kind.bottom);
            });
        };
        // The order matters: index 0 is English and index 1 French, for each outcome.
        label.lableText = {draw(kind.english), draw(kind.french)};
        board.winLossLables.push_back(std::move(label));
    }
}

LudoNumberResultPlayerData& BuildRow(LudoSceneParts& parts, engine::SceneObject& parent, const std::string& name,
                                     Vec2 position, const RowLayout& layout) {
    // The width as text, "900" for kWideRow, keeps neutral pictures of different row widths under
    // separate keys.
    const std::string shape = std::to_string(static_cast<int>(layout.size.x));
    // A neutral row until the result says how it went.
    auto& box =
        ScreenBuilder::Picture(parent, name,
                               CardPicture("resultRowNeutral:" + shape, layout.size, 36.0f, FromBytes(103, 58, 183),
                                           FromBytes(69, 39, 160), render::WithAlpha(render::kWhite, 0.35f)),
                               position, layout.size);
    auto& row = box.Object().AddComponent<LudoNumberResultPlayerData>();
    row.boxImage = &box;
    row.ludoNumberUiManager = parts.ludoNumberUiManager;

    // The avatar is 0.86 of the frame, which leaves 7 percent on each side, the same share that is
    // passed to the ring. For the frame of 150 the avatar is 129 wide with 10.5 around it, so a
    // change to one factor needs the other changed too.
    const float frame = layout.avatarSize;
    ScreenBuilder::Picture(box.Object(), "AvatarFrame",
                           LudoArtCache::Get("resultAvatarFrame:" + std::to_string(static_cast<int>(frame)),
                                             [=] {
                                                 return ArtKit::Ring(
                                                     Pixels(frame), Pixels(frame) * 0.07f,
                                                     ShapeStyle::Gradient(kGold, FromBytes(255, 143, 0)));
                                             }),
                           layout.avatar, {frame, frame});
    row.profilePic = &ScreenBuilder::Picture(
        box.Object(), "ProfilePic",
        LudoArtCache::Get("resultAvatar:" + std::to_string(static_cast<int>(frame)),
                          [=] { return LudoBoardArt::DefaultAvatar(Pixels(frame * 0.86f), FromBytes(126, 87, 194)); }),
        layout.avatar, {frame * 0.86f, frame * 0.86f});
    // Sized from the avatar: for a frame of 150 it is 142.5 by 99. Centred at y 104, it reaches
    // 153.5 and so stands 43.5 above the top of a 220 high row.
    auto& crown = ScreenBuilder::Picture(
        box.Object(), "Crown",
        LudoArtCache::Get("resultCrown:" + std::to_string(static_cast<int>(frame)),
                          [=] { return LudoResultArt::Crown(Pixels(frame * 0.95f), Pixels(frame * 0.66f)); }),
        layout.crown, {frame * 0.95f, frame * 0.66f});
    // Hidden at first, so a row has no crown until the object is activated through row.crown.
    crown.Object().SetActive(false);
    row.crown = &crown.Object();

    row.userName = &ScreenBuilder::Label(box.Object(), "UserName", "", layout.name, layout.nameBox,
                                         {layout.nameFont, render::kWhite, true});
    // The score gives up 60 units of the name's width to the star before it. For kWideRow the box
    // is 280 wide and centred at -40 + 60 = 20, so it begins at x -120.
    const float scoreWidth = layout.nameBox.x - 60.0f;
    const Vec2 scoreAt{layout.score.x + (layout.nameLeft ? 60.0f : 30.0f), layout.score.y};
    // For a left-aligned row the star follows the name box: -40 - 170 + 22 = -188. Being 48 wide
    // it begins at -212, almost level with the name's left edge at -210, and ends 44 before the
    // score box. In the other case it stands 80 left of the score's centre.
    const float starX = layout.nameLeft ? layout.score.x - layout.nameBox.x / 2.0f + 22.0f : layout.score.x - 80.0f;
    ScreenBuilder::Picture(
        box.Object(), "ScoreStar",
        LudoArtCache::Get(
            "resultScoreStar",
            [] { return ArtKit::Star(Pixels(48.0f), 5, 0.45f, ShapeStyle::Gradient(kGold, FromBytes(255, 143, 0))); }),
        {starX, layout.score.y}, {48.0f, 48.0f});
    row.score = &ScreenBuilder::Label(box.Object(), "Score", "", scoreAt, {scoreWidth, 60.0f},
                                      {layout.scoreFont, FromBytes(255, 236, 179), true});
    row.winAmount = &ScreenBuilder::Label(box.Object(), "WinAmount", "", layout.amount, {260.0f, 76.0f},
                                          {layout.amountFont, kGold, true});
    // The left alignment makes the score start right after its star and the name start at its
    // box's edge. Other layouts keep the alignment that ScreenBuilder::Label gives.
    if (layout.nameLeft) {
        row.userName->SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
        row.score->SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
    }
    // A blank ribbon holds the place of the outcome label. It is drawn at the same doubled pixel
    // size as the worded ribbons, so swapping one in changes neither the proportions nor the
    // sharpness. All rows share the one key.
    row.lable = &ScreenBuilder::Picture(box.Object(), "Lable",
                                        LudoArtCache::Get("resultLabel:",
                                                          [&] {
                                                              return LudoResultArt::LabelRibbon(
                                                                  "", Pixels(kWideRow.labelSize.x) * 2,
                                                                  Pixels(kWideRow.labelSize.y) * 2,
                                                                  FromBytes(149, 117, 205), FromBytes(94, 53, 177));
                                                          }),
                                        layout.label, layout.labelSize);
    return row;
}

// Both arrangements are built and left hidden, since the number of players is not looked at here.
// The board gets the two groups and their row lists, and activating one group is what shows it.
void BuildLayouts(LudoSceneParts& parts, engine::SceneObject& card, LudoNumberWinnerData& board) {
    auto& two = ScreenBuilder::Group(card, "TwoPlayer", {0.0f, 0.0f});
    // Over the duel, the prize: a large crown in a golden glow.
    ScreenBuilder::Picture(two, "Glow",
                           LudoArtCache::Get("resultGlow",
                                             [] {
                                                 return ArtKit::RadialGradient(Pixels(560.0f),
                                                                               FromBytes(255, 213, 79, 150),
                                                                               FromBytes(255, 143, 0, 0));
                                             }),
                           {0.0f, 410.0f}, {560.0f, 560.0f});
    // Shares its centre with the glow. The glow reaches down to y 130, past the upper row's top
    // edge at 250, and both are created before the rows.
    ScreenBuilder::Picture(
        two, "Crown",
        LudoArtCache::Get("resultDuelCrown", [] { return LudoResultArt::Crown(Pixels(230.0f), Pixels(160.0f)); }),
        {0.0f, 410.0f}, {230.0f, 160.0f});
    // Row 0 is centred at 200 - 60 = 140 and row 1 at -200 - 60 = -260. With a height of 220 they
    // cover 30 to 250 and -370 to -150.
    for (int k = 0; k < 2; ++k) {
        board.twoPlayerDataList.push_back(&BuildRow(parts, two, "Player" + std::to_string(k),
                                                    {0.0f, (k == 0 ? 1.0f : -1.0f) * kDuelRowY - 60.0f}, kWideRow));
    }
    // The gap between the rows runs from -150 to 30 and its middle is -60. The 120 high badge
    // therefore has 30 units free above and below, and moving the rows means moving the badge.
    auto& versus = ScreenBuilder::Picture(
        two, "Versus",
        LudoArtCache::Get("resultVersus",
                          [] {
                              return ArtKit::WithShadow(
                                  ArtKit::Circle(Pixels(120.0f),
                                                 ShapeStyle::Gradient(FromBytes(255, 202, 40), FromBytes(239, 108, 0))
                                                     .WithOutline(render::kWhite, 2.5f)),
                                  3, 0, 2, FromBytes(0, 0, 0, 130));
                          }),
        {0.0f, -60.0f}, {120.0f, 120.0f});
    ScreenBuilder::Label(versus.Object(), "Text", "VS", {0.0f, 2.0f}, {100.0f, 80.0f}, {44, kInk, true});
    two.SetActive(false);
    board.twoPlayer = &two;

    // The group is raised by 40, so its rows lie between y 525 and -445 on the card, under the
    // title ribbon's lower edge at 620 and above the buttons at -525.
    auto& four = ScreenBuilder::Group(card, "FourPlayer", {0.0f, 40.0f});
    // Rows stand 250 apart at 375, 125, -125 and -375, which leaves 30 between rows of 220. The
    // first list entry is the topmost row.
    for (int k = 0; k < 4; ++k) {
        board.fourPlayerDataList.push_back(&BuildRow(parts, four, "Player" + std::to_string(k),
                                                     {0.0f, 375.0f - 250.0f * static_cast<float>(k)}, kWideRow));
    }
    four.SetActive(false);
    board.fourPlayer = &four;
}

// Fills the win panel that the controller already holds. Without the panel or its "Content" child
// nothing is built, and the winner data pointers on the controller and in parts are left as they
// were.
void BuildResultBoard(LudoSceneParts& parts) {
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    engine::SceneObject* panel = controller.winPanel;
    if (panel == nullptr || panel->FindChild("Content") == nullptr)
        return;
    engine::SceneObject& card = *panel->FindChild("Content");
    // The card already exists at another builder's size, so it is resized first and then given a
    // picture drawn for the new size. A card without an Image is only resized.
    card.transform.rectSize = kBoardCard;
    if (auto* image = card.GetComponent<engine::ui::Image>()) {
        image->SetPicture(
            CardPicture("resultBoard", kBoardCard, 56.0f, kCardTop, kCardBottom, render::WithAlpha(kGold, 0.9f)));
    }
    // The component goes on the panel and not on the card, while the rows and buttons are children
    // of the card.
    auto& board = panel->AddComponent<LudoNumberWinnerData>();
    // The green and blue boxes have the size and corner radius of the neutral one, so a row can
    // change its picture without changing shape. The 900 in the keys is written by hand and has to
    // follow kWideRow's width.
    board.greenSprite = CardPicture("resultRowGreen:900", kWideRow.size, 36.0f, FromBytes(102, 187, 106),
                                    FromBytes(46, 125, 50), render::WithAlpha(render::kWhite, 0.5f));
    board.blueSprite = CardPicture("resultRowBlue:900", kWideRow.size, 36.0f, FromBytes(66, 165, 245),
                                   FromBytes(21, 101, 192), render::WithAlpha(render::kWhite, 0.5f));
    AddLabels(board);
    TitleRibbon(parts, card, "Result_Title", kTitleY, {640.0f, 140.0f});
    BuildLayouts(parts, card, board);

    board.rematchButton = &ActionButton(parts, card, "RematchBtn", "Result_Rematch", {-kButtonX, kButtonRowY},
                                        FromBytes(102, 187, 106), FromBytes(46, 125, 50));
    // The reference names the controller itself and not a local, so it is still good after this
    // function returns, provided the controller outlives the button.
    board.rematchButton->AddClickListener([&controller] { controller.ClickOnRematch(); });
    board.exitButton = &ActionButton(parts, card, "ResultExitBtn", "Alert_Exit", {kButtonX, kButtonRowY},
                                     FromBytes(239, 83, 80), FromBytes(183, 28, 28));
    // Looked up once, now, so the game manager must already be on the managers object. If it is
    // not, the listener keeps a null pointer and a click on exit does nothing.
    GameManager* game = parts.managers->GetComponent<GameManager>();
    board.exitButton->AddClickListener([game] {
        if (game != nullptr)
            game->OnClickExit();
    });
    controller.ludoNumberWinnerData = &board;
    parts.ludoNumberWinnerData = &board;
}

// Furnishes the wait panel's existing card at the size it has. The crown covers y 14 to 126 and
// the message -130 to -30, so they do not meet. Nothing is added if the panel or its card is
// absent.
void BuildWaitCard(LudoSceneParts& parts) {
    engine::SceneObject* panel = parts.ludoNumberGsNew->waitPanel;
    if (panel == nullptr || panel->FindChild("Content") == nullptr)
        return;
    engine::SceneObject& card = *panel->FindChild("Content");
    ScreenBuilder::Picture(
        card, "Crown", LudoArtCache::Get("waitCrown", [] { return LudoResultArt::Crown(Pixels(160), Pixels(112)); }),
        {0.0f, 70.0f}, {160.0f, 112.0f});
    Localized(parts, card, "Message", "Result_Wait", {0.0f, -80.0f}, {740.0f, 100.0f}, {46, render::kWhite, true});
}

// The effect sits on the HUD canvas at y 640, near the height of the board's title, and not inside
// the win panel. It is therefore shown and hidden on its own, through the pointer given to the
// controller.
void BuildConfetti(LudoSceneParts& parts) {
    auto& object = ScreenBuilder::Group(*parts.hudCanvas, "WinningPartical", {0.0f, 640.0f});
    auto& confetti = object.AddComponent<engine::ui::ParticleEffect>();
    confetti.SetPicture(LudoArtCache::Get("confetti", [] { return LudoResultArt::Confetti(Pixels(40)); }));
    // A burst of 90 followed by 40 a second for 2.5 seconds makes about 190 pieces in a run. The
    // last may live another 2.4 seconds, so the screen is clear after about 4.9.
    confetti.settings.burst = 90;
    confetti.settings.ratePerSecond = 40.0f;
    confetti.settings.duration = 2.5;
    confetti.settings.minLifetime = 1.4f;
    confetti.settings.maxLifetime = 2.4f;
    confetti.settings.minSpeed = 350.0f;
    confetti.settings.maxSpeed = 950.0f;
    // Gravity pulls downwards, y being up. A piece thrown straight up at the top speed of 950
    // climbs about 950 * 950 / 2200 = 410 units before it falls.
    confetti.settings.gravity = {0.0f, -1100.0f};
    confetti.settings.startSize = 44.0f;
    confetti.settings.endSize = 22.0f;
    confetti.settings.startColor = FromBytes(255, 248, 200);
    // An alpha of 0 at the end makes the pieces fade out as they shrink to half their size, so
    // they do not vanish abruptly.
    confetti.settings.endColor = FromBytes(255, 202, 40, 0);
    confetti.settings.spinDegreesPerSecond = 360.0f;
    object.SetActive(false);
    parts.ludoNumberGsNew->winningPartical = &confetti;
}

void BuildTieBreaker(LudoSceneParts& parts) {
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    // The missing-backdrop case skips only the title and the rule. The two banners and the home
    // lines below do not depend on it and are set up regardless.
    if (engine::SceneObject* backdrop = controller.tieBreakerBgNumberMode) {
        // Over the moves-left counter and the number strip, whose play is over.
        TitleRibbon(parts, *backdrop, "TieBreaker_Title", kTieBreakerTitleY, {600.0f, 124.0f});
        // Where the number strip lies, clear of the emoji button beside it.
        const Vec2 size{780.0f, 100.0f};
        // The rule is centred at x -60 like the number strip and is 20 narrower, covering -450 to
        // 330 against the strip's -460 to 340.
        auto& rule = ScreenBuilder::Picture(*backdrop, "Rule",
                                            CardPicture("tieBreakerRule", size, 40.0f, FromBytes(38, 22, 84, 235),
                                                        FromBytes(20, 12, 50, 235), render::WithAlpha(kGold, 0.8f)),
                                            {kTieBreakerRuleX, kTieBreakerRuleY}, size);
        Localized(parts, rule.Object(), "Text", "TieBreaker_Rule", {0.0f, 2.0f}, {size.x - 50.0f, size.y - 10.0f},
                  {30, render::kWhite, true});
    }

    const Vec2 bannerSize{940.0f, 170.0f};
    // The banner's text changes from one use to the next, so it is a plain label whose address
    // goes to the controller. The ribbon behind it is drawn without a word.
    auto& extra = ScreenBuilder::Picture(*parts.hudCanvas, "ExtraScore",
                                         LudoArtCache::Get("extraScoreBanner",
                                                           [=] {
                                                               return LudoResultArt::LabelRibbon(
                                                                   "", Pixels(bannerSize.x), Pixels(bannerSize.y),
                                                                   FromBytes(255, 202, 40), FromBytes(255, 143, 0));
                                                           }),
                                         {0.0f, 0.0f}, bannerSize);
    controller.extraScoreText = &ScreenBuilder::Label(extra.Object(), "Text", "", {0.0f, 4.0f},
                                                      {bannerSize.x - 80.0f, bannerSize.y - 30.0f}, {54, kInk, true});
    extra.Object().SetActive(false);
    controller.extraScore = &extra.Object();

    const Vec2 homeSize{860.0f, 120.0f};
    // This banner says one fixed thing, so its text comes from a language key and the controller
    // needs only the object to show and hide it.
    auto& home = ScreenBuilder::Picture(*parts.hudCanvas, "TokenHome",
                                        CardPicture("tokenHomeBanner", homeSize, 60.0f, FromBytes(126, 87, 194),
                                                    FromBytes(81, 45, 168), render::WithAlpha(render::kWhite, 0.6f)),
                                        {0.0f, 250.0f}, homeSize);
    Localized(parts, home.Object(), "Text", "TieBreaker_TokenHome", {0.0f, 2.0f},
              {homeSize.x - 60.0f, homeSize.y - 20.0f}, {40, render::kWhite, true});
    home.Object().SetActive(false);
    controller.tokenHome = &home.Object();

    // Entries may be null or have no line renderer, and those are passed over. The rest get their
    // own colour at full length.
    for (LudoNumberPlayerHome* line : parts.homeLines) {
        if (line == nullptr || line->line == nullptr)
            continue;
        // The line colour comes as four bytes and is converted to the colour type SetColors takes,
        // with its alpha kept. Both ends get the same colour and width, so the line neither fades
        // nor tapers.
        const render::Rgba8 q = line->GetLineColor();
        const engine::Color colour = FromBytes(q.r, q.g, q.b, q.a);
        line->line->SetColors(colour, colour);
        line->line->SetWidth(kHomeLineWidth, kHomeLineWidth);
    }
}

}  // namespace

// Expects the controller, canvas, language handler and managers to be set in parts, and the
// controller's panels to exist already, since a part whose panel is absent is skipped. The home
// lines have to be in parts by now to get their look.
void LudoSceneBuilder::BuildResult(LudoSceneParts& parts) {
    BuildWaitCard(parts);
    BuildResultBoard(parts);
    BuildTieBreaker(parts);
    // Over the result board, which the confetti celebrates.
    BuildConfetti(parts);
}

}  // namespace LudoClassic
