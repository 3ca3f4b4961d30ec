// The fruit scene's panels: the header of the match, the matchmaking screen,
// loading, the internet warning, alerts, game over, the invite panel, the
// result and profile screens. Canvas units: 1080 x 1920, origin at the
// centre, y up.
#include <array>

#include "Events/FruitKinds.h"
#include "Gameplay/GameMaster.h"
#include "Gameplay/KalvexArt.h"
#include "Gameplay/KalvexSceneParts.h"
#include "Gameplay/MatchmakingHandler.h"
#include "Gameplay/ObjectDisable.h"
#include "Gameplay/Spinner.h"
#include "Gameplay/Splashscreen.h"
#include "Gameplay/UIManager.h"
#include "LanguageHandler/LanguageHandler.h"
#include "Scripts/Screens/GameArt.h"
#include "Socket/SocketEventSender.h"
#include "engine/Ease.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kalvex {

namespace {

namespace render = engine::render;
using MGPSDK::LabelStyle;
using MGPSDK::ScreenBuilder;
using render::ArtKit;
using render::FromBytes;
using render::Picture;
using render::ShapeStyle;

const engine::Color kCream = FromBytes(255, 240, 214);
const engine::Color kGold = FromBytes(255, 196, 70);
// The cream colour at alpha 190 of 255, about three quarters, for secondary text.
const engine::Color kDim = FromBytes(255, 240, 214, 190);
// Each top and bottom pair makes the gradient of a pill button or a result ribbon. On buttons red
// stands for cancelling or confirming a leave, green for the main or staying choice, wood for the
// neutral one.
const engine::Color kGreenTop = FromBytes(120, 214, 84);
const engine::Color kGreenBottom = FromBytes(44, 150, 50);
const engine::Color kRedTop = FromBytes(255, 120, 90);
const engine::Color kRedBottom = FromBytes(214, 52, 40);
const engine::Color kWoodTop = FromBytes(206, 140, 72);
const engine::Color kWoodBottom = FromBytes(150, 90, 40);

constexpr float kAvatarHeader = 150.0f;
// The shared avatar pictures are drawn for this size, the largest one shown, and the smaller
// images (150 in the header, 220 on the result, 240 in the profile) scale the same picture down.
constexpr float kAvatarLarge = 300.0f;
constexpr float kMissMark = 84.0f;
// How long the "copied" confirmation stays.
constexpr float kCopiedSeconds = 1.5f;

// Creates a canvas-sized child and files it in allGamePanels under its enum value, which is how
// other code, such as the combo builder, finds it again. The order of these calls is also the
// drawing order of the panels.
engine::SceneObject& Panel(KalvexSceneParts& parts, GamePanels panel, const std::string& name) {
    auto& object = parts.canvas->CreateChild(name);
    object.transform.rectSize = {1080, 1920};
    parts.ui->allGamePanels[static_cast<std::size_t>(panel)] = &object;
    return object;
}

// A full-screen veil that also keeps touches from the screen below.
void Veil(engine::SceneObject& panel, float alpha) {
    // A small flat tile stretched to 1600 x 2600, which overlaps the panel by 260 units left and
    // right and 340 above and below, so screens of other proportions show no bare edge.
    auto& veil = ScreenBuilder::Picture(panel, "Veil", ArtKit::RoundedRect(8, 8, 0, ShapeStyle::Solid(render::kBlack)),
                                        {0, 0}, {1600, 2600});
    // The black is already in the picture; the white tint is there to carry the alpha, so 0.55
    // darkens the screen below by about half.
    veil.SetColor(render::WithAlpha(render::kWhite, alpha));
    veil.SetAcceptsTouches(true);
}

// Divides by three and drops the fraction: 1040 x 230 becomes 346 x 76 and a corner of 56 becomes
// 18. The lower bound of 1 keeps a tiny size from giving an empty picture.
int CardPixels(float canvasUnits) { return std::max(1, static_cast<int>(canvasUnits / 3.0f)); }

// Three card sizes serve every panel, so that each is drawn once.
enum class CardSize { Header, Dialog, Small };
// Indexed by the value of CardSize, so the entries follow the order of the enum: Header, Dialog,
// Small. A new kind needs its size added at the same position.
constexpr engine::Vec2 kCardSizes[] = {{1040, 230}, {920, 760}, {600, 360}};

// The index of the kind picks the size and also names the cached picture ("Card0" to "Card2"). Two
// cards of one kind therefore share their art, and differ only in parent and position.
engine::ui::Image& Card(engine::SceneObject& parent, engine::Vec2 position, CardSize kind) {
    const auto index = static_cast<std::size_t>(kind);
    const engine::Vec2 size = kCardSizes[index];
    // A flat card scales up without showing it: drawn at a third of its canvas size.
    const auto picture = DrawnOnce("Card" + std::to_string(index), [size] {
        // The corner radius goes through the same division as the width and height, so that it
        // keeps its proportion when the card is stretched back to canvas size.
        return KalvexArt::Card(CardPixels(size.x), CardPixels(size.y), CardPixels(56.0f));
    });
    return ScreenBuilder::Picture(parent, "Card", picture, position, size);
}

// Shows a picture that may be shared: the same own avatar appears in several panels, each with its
// own Image and its own square size.
engine::ui::Image& Avatar(engine::SceneObject& parent, const std::string& name, const std::shared_ptr<Picture>& picture,
                          engine::Vec2 position, float size) {
    auto& image = ScreenBuilder::Picture(parent, name, picture, position, {size, size});
    return image;
}

// Makes a label with no text yet. The caller either attaches a text controller with a language
// key, sets a fixed string, or hands the label to the component that will write into it.
engine::ui::Text& Text(engine::SceneObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                       int fontSize, engine::Color color, bool bold = true) {
    return ScreenBuilder::Label(parent, name, "", position, size, {fontSize, color, bold});
}

// --- the match header ---

void BuildHeaderSlot(KalvexSceneParts& parts, engine::SceneObject& header, int slot) {
    // Mirrors the slot around the centre of the header. For slot 0 the group is at -300, its
    // avatar at -420 and its texts at -230; for slot 1 these become 300, 420 and 230. The avatars
    // thus stand outside and the texts towards the middle.
    const float side = slot == 0 ? -1.0f : 1.0f;
    auto& group = ScreenBuilder::Group(header, slot == 0 ? "OwnPlayer" : "OpponentPlayer", {side * 300.0f, 0});
    auto& avatar =
        Avatar(group, "Avatar", slot == 0 ? parts.ownAvatar : parts.opponentAvatar, {side * 120.0f, 10}, kAvatarHeader);
    auto& name = Text(group, "Name", {-side * 70.0f, 38}, {250, 60}, 44, kCream);
    auto& score = Text(group, "Score", {-side * 70.0f, -36}, {250, 70}, 60, kGold);
    PlayerData& data = parts.ui->playerDetails[static_cast<std::size_t>(slot)];
    // These three assignments replace the whole list, while the later panels append to it. The
    // header must therefore be built before matchmaking and results, or their labels and pictures
    // would drop out of the player's data.
    data.playerNameText = {&name};
    data.playerScoreText = {&score};
    data.userProfilesPics = {&avatar};
    if (slot == 1)
        parts.ui->opponentPlayer = &group;
}

// The question the in-game leave control asks, over the match: last in the
// gameplay panel, so that it covers the header and the marks.
void BuildLeaveConfirmation(KalvexSceneParts& parts, engine::SceneObject& gameplay) {
    // The veil and the card are children of one group, so a single switch of that group shows or
    // hides the question together with its touch block.
    auto& question = ScreenBuilder::Group(gameplay, "LeaveConfirmation", {0, 0});
    Veil(question, 0.55f);
    auto& content = ScreenBuilder::Group(question, "Content", {0, 0});
    Card(content, {0, 0}, CardSize::Dialog);
    ScreenBuilder::Picture(content, "Mark", KalvexArt::MissMark(ArtPixels(120), true), {0, 250}, {120, 120});
    auto& title = Text(content, "Title", {0, 120}, {820, 100}, 62, kCream);
    // The label was created empty; its words come from the language key given here. The same
    // pairing of an empty label and a key serves the translated texts in the other panels.
    parts.language->AddTextController(title.Object(), "Leave_Title");
    auto& body = Text(content, "Body", {0, -10}, {780, 140}, 38, kDim, false);
    body.SetWrap(true);
    parts.language->AddTextController(body.Object(), "Leave_Warning");
    // The handler holds a copy of the UIManager pointer and no reference to parts, so it does not
    // depend on parts outliving the build. The UIManager itself has to live as long as the button
    // can be tapped.
    auto& yes = ScreenBuilder::PillButton(content, "YesButton", "", {-210, -230}, {360, 130}, kRedTop, kRedBottom,
                                          [ui = parts.ui] { ui->LeaveYesButton(); });
    parts.language->AddTextController(Caption(yes), "Yes");
    auto& no = ScreenBuilder::PillButton(content, "NoButton", "", {210, -230}, {360, 130}, kGreenTop, kGreenBottom,
                                         [ui = parts.ui] { ui->LeaveNoButton(); });
    parts.language->AddTextController(Caption(no), "No");
    parts.ui->leaveConfirmation = &question;
    // Built hidden, since its veil would otherwise block the match from the first frame. The Leave
    // button of the gameplay panel asks for it through OpenLeaveConfirmation.
    question.SetActive(false);
}

// Lays the match out from the top down: header card, info strip, miss marks, titles and
// count-downs, then the bottom row. Children created later lie above earlier ones, so the order of
// the blocks matters where they overlap.
void BuildGameplay(KalvexSceneParts& parts) {
    auto& panel = Panel(parts, GamePanels::Gameplay, "Gameplay");
    // The header card is 230 high around y 820, so it spans 705 to 935 and stays inside the top
    // edge of the panel at 960. The positions of its children are relative to this group.
    auto& header = ScreenBuilder::Group(panel, "Header", {0, 820});
    Card(header, {0, 0}, CardSize::Header);
    BuildHeaderSlot(parts, header, 0);
    BuildHeaderSlot(parts, header, 1);
    auto& versus = ScreenBuilder::Group(header, "Versus", {0, 6});
    ScreenBuilder::Picture(versus, "Badge", KalvexArt::VersusBadge(ArtPixels(110)), {0, 0}, {110, 110});
    ScreenBuilder::Label(versus, "Text", "VS", {0, 2}, {110, 110}, {46, FromBytes(90, 30, 6), true});
    // Links the group, not the badge, so that the picture and its letters switch together.
    parts.ui->vrsIcon = &versus;
    // Solo play has no opponent: the header's right side shows the score.
    auto& soloScore = ScreenBuilder::Group(header, "SoloScore", {300, 0});
    auto& scoreTitle = Text(soloScore, "Title", {0, 42}, {400, 56}, 40, kDim);
    parts.language->AddTextController(scoreTitle.Object(), "Your_Score");
    parts.ui->currentScoreText = &Text(soloScore, "Score", {0, -30}, {400, 100}, 80, kGold);
    // The label starts without text, so the zero is written here for a match in which nothing has
    // been scored yet.
    parts.ui->currentScoreText->SetText("0");
    parts.ui->soloScore = &soloScore;
    // This group is centred at x 300, exactly where the opponent's group is. Only one of the two
    // may be visible at a time; the header starts in its duel form.
    soloScore.SetActive(false);

    auto& strip = ScreenBuilder::Group(panel, "InfoStrip", {0, 676});
    // The two strip labels are 300 wide around -380 and 380, so they run out to -530 and 530, ten
    // units short of the panel's edges. The outward alignment keeps the texts at those ends
    // whatever their length.
    parts.ui->tebleID = &Text(strip, "TableId", {-380, 0}, {300, 50}, 30, kDim, false);
    parts.ui->tebleID->SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
    parts.ui->realTimeText = &Text(strip, "Clock", {380, 0}, {300, 50}, 30, kDim, false);
    parts.ui->realTimeText->SetAlignment(engine::ui::HorizontalAlignment::Right, engine::ui::VerticalAlignment::Middle);

    // The three miss marks; the first miss fills the last one.
    auto& marks = ScreenBuilder::Group(panel, "MissMarks", {0, 560});
    // The two states of a mark, drawn with the flag off and on. The pictures are kept in the
    // UIManager, so a mark can change state by a swap of its picture, without new drawing.
    parts.ui->writeSprite = Picture::Make(KalvexArt::MissMark(ArtPixels(kMissMark), false));
    parts.ui->wrongSprite = Picture::Make(KalvexArt::MissMark(ArtPixels(kMissMark), true));
    for (int i = 0; i < UIManager::kMissMarkCount; ++i) {
        // The offset (i - 1) * 100 gives -100, 0 and 100, which centres a row of three; another
        // kMissMarkCount would need another offset. Each mark starts with the flag-off picture.
        parts.ui->wrongImages[static_cast<std::size_t>(i)] = &ScreenBuilder::Picture(
            marks, "Mark" + std::to_string(i), parts.ui->writeSprite, {(i - 1) * 100.0f, 0}, {kMissMark, kMissMark});
    }

    // The start count-down and the title that pops in with it.
    auto& title = ScreenBuilder::Group(panel, "Title", {0, 120});
    ScreenBuilder::Picture(
        title, "Glow",
        DrawnOnce("TitleGlow", [] { return KalvexArt::Glow(ArtPixels(700), FromBytes(255, 170, 60, 120)); }), {0, 0},
        {700, 700});
    auto& getReady = Text(title, "GetReady", {0, 150}, {900, 110}, 76, kCream);
    parts.language->AddTextController(getReady.Object(), "Get_Ready");
    auto& count = Text(title, "Count", {0, -40}, {400, 260}, 220, kGold);
    // The count-down belongs to the GameMaster, unlike most links of this panel, which go to the
    // UIManager. It gets the number's label and the whole title group.
    parts.gameMaster->gamestartCountDowntext = &count;
    parts.gameMaster->titleObject = &title;
    // Lists by name the children whose images go into titleImages. The texts are not part of it; a
    // further picture of the title joins by adding its name here.
    for (const char* picture : {"Glow"}) {
        // The name has to equal the one given to the child above. A name that finds no child is
        // passed over, so a renamed picture would silently stay out of titleImages.
        if (auto* image = title.FindChild(picture))
            parts.gameMaster->titleImages.push_back(image->GetComponent<engine::ui::Image>());
    }

    // The resume count-down after a rejoin.
    auto& resume = ScreenBuilder::Group(panel, "ResumeCountDown", {0, 100});
    Card(resume, {0, 0}, CardSize::Small);
    auto& resumeTitle = Text(resume, "Title", {0, 90}, {560, 80}, 48, kCream);
    parts.language->AddTextController(resumeTitle.Object(), "Resume_In");
    // The UIManager gets the seconds label to write into and the surrounding group to show or
    // hide, so the card and its caption come and go with the number.
    parts.ui->cowndownTimertxt = &Text(resume, "Seconds", {0, -40}, {300, 160}, 130, kGold);
    parts.ui->cowndownObj = &resume;
    // Hidden for a normal start, because it lies over the same part of the screen as the start
    // count-down.
    resume.SetActive(false);

    auto& leave = ScreenBuilder::PillButton(panel, "LeaveButton", "", {-370, -860}, {280, 100}, kWoodTop, kWoodBottom,
                                            [ui = parts.ui] { ui->OpenLeaveConfirmation(); });
    parts.language->AddTextController(Caption(leave), "Leave");
    // The hint spans -210 to 430 and the Leave button -510 to -230, so 20 units stay free between
    // them. A wider hint has to move to the right as well.
    ScreenBuilder::Label(panel, "Hint", "", {110, -860}, {640, 80}, {34, kDim, false});
    // Looked up by the name given in the line above; the two strings must be changed together.
    parts.language->AddTextController(*panel.FindChild("Hint"), "Slice_Hint");
    BuildLeaveConfirmation(parts, panel);
}

// --- matchmaking ---

void BuildMatchmaking(KalvexSceneParts& parts) {
    auto& panel = Panel(parts, GamePanels::MatchcMaking, "MatchMaking");
    Veil(panel, 0.55f);
    // The panel's links are split: what concerns the search goes to this handler, while player
    // names, pictures and the timer label go to the UIManager.
    MatchmakingHandler& handler = *parts.matchmaking;
    // The size is part of the key, because the loading panel draws the same melon for 380 units
    // under its own key. One key for both would give one of them the wrong resolution.
    auto& emblem = ScreenBuilder::Picture(
        panel, "Emblem", DrawnOnce("Melon260", [] { return MGPSDK::GameArt::Watermelon(ArtPixels(260)); }), {0, 700},
        {260, 260});
    emblem.SetAcceptsTouches(false);
    auto& gameName = Text(panel, "GameName", {0, 530}, {900, 120}, 92, kCream);
    parts.language->AddTextController(gameName.Object(), "game_name");

    Card(panel, {0, 80}, CardSize::Dialog);
    auto& finding = Text(panel, "FindingPlayers", {0, 370}, {900, 90}, 52, kCream);
    parts.language->AddTextController(finding.Object(), "Finding_Players");
    // The handler receives the object and not the text, as it has to switch the line on and off.
    // The not-found line below occupies the same place, so just one of the two may be shown.
    handler.finding_players = &finding.Object();
    auto& notFound = Text(panel, "PlayersNotFound", {0, 370}, {900, 90}, 52, FromBytes(255, 150, 120));
    parts.language->AddTextController(notFound.Object(), "Players_Not_Found");
    handler.players_Not_Found = &notFound.Object();

    const std::vector<engine::Color> discs = {FromBytes(66, 165, 245), FromBytes(171, 71, 188), FromBytes(255, 167, 38),
                                              FromBytes(38, 166, 154), FromBytes(239, 83, 80)};
    // Draws one avatar per disc colour, "Avatar0" to "Avatar4". The colour is copied into the
    // drawing function, so that function does not depend on the local list.
    for (std::size_t i = 0; i < discs.size(); ++i) {
        handler.randomProfiles.push_back(DrawnOnce("Avatar" + std::to_string(i), [disc = discs[i]] {
            return KalvexArt::Avatar(ArtPixels(kAvatarLarge), disc);
        }));
    }
    handler.opponentInfoIcon =
        DrawnOnce("AvatarUnknown", [] { return KalvexArt::Avatar(ArtPixels(kAvatarLarge), FromBytes(120, 120, 120)); });

    auto& own = Avatar(panel, "OwnAvatar", parts.ownAvatar, {-270, 110}, kAvatarLarge);
    auto& ownName = Text(panel, "OwnName", {-270, -90}, {380, 70}, 44, kCream);
    // Needs randomProfiles to be filled already, and kRestingProfile to be below the number of
    // discs, which is five. Until an opponent is known this picture stands in the opponent's
    // place.
    auto& opponent = Avatar(panel, "OpponentAvatar", handler.randomProfiles[MatchmakingHandler::kRestingProfile],
                            {270, 110}, kAvatarLarge);
    handler.opponentProfileImage = &opponent;
    auto& opponentName = Text(panel, "OpponentName", {270, -90}, {380, 70}, 44, kCream);
    // Appended to the entries the header has set, with index 0 for the own player and 1 for the
    // opponent. Whoever writes a name goes through the whole list and so reaches each screen that
    // shows it.
    parts.ui->playerDetails[0].playerNameText.push_back(&ownName);
    parts.ui->playerDetails[0].userProfilesPics.push_back(&own);
    parts.ui->playerDetails[1].playerNameText.push_back(&opponentName);
    // The opponent's image is now reachable in two ways, through the handler's
    // opponentProfileImage and through this list. Both point to the same Image, so the later write
    // is the one that shows.
    parts.ui->playerDetails[1].userProfilesPics.push_back(&opponent);

    auto& versus = ScreenBuilder::Group(panel, "Versus", {0, 110});
    ScreenBuilder::Picture(versus, "Badge", KalvexArt::VersusBadge(ArtPixels(150)), {0, 0}, {150, 150});
    ScreenBuilder::Label(versus, "Text", "VS", {0, 3}, {150, 150}, {62, FromBytes(90, 30, 6), true});
    handler.vs = &versus;

    auto& searching = ScreenBuilder::Group(panel, "Searching", {0, -190});
    auto& spinner =
        ScreenBuilder::Picture(searching, "Spinner", KalvexArt::SpinnerArc(ArtPixels(120)), {-150, 0}, {120, 120});
    // Although it sits in the matchmaking panel, the seconds label is linked to the UIManager.
    // Hiding the searching group hides it too, without touching this link.
    parts.ui->matchmakingTimertxt = &Text(searching, "Seconds", {60, 0}, {300, 110}, 84, kGold);
    spinner.Object().AddComponent<Spinner>();
    handler.findingObject = &searching;
    // Takes the same place, y -190, as the searching group, so the handler has to show them in
    // turn and not together.
    auto& tryAgain = Text(panel, "TryAgain", {0, -190}, {900, 90}, 44, kDim, false);
    parts.language->AddTextController(tryAgain.Object(), "Try_Again");
    handler.pleaseTryAgainImg = &tryAgain.Object();

    auto& cancel = ScreenBuilder::PillButton(panel, "CancelButton", "", {0, -520}, {520, 150}, kRedTop, kRedBottom,
                                             [ui = parts.ui] { ui->BackToLobby(); });
    parts.language->AddTextController(Caption(cancel), "Cancel");
    handler.cancleButton = &cancel;
    auto& waiting = Text(panel, "WaitingOpponent", {0, -700}, {900, 70}, 36, kDim, false);
    parts.language->AddTextController(waiting.Object(), "Waiting_Opponent");
    parts.ui->waitingOpponentText = &waiting.Object();
    // Comes last, when the links set in this function are in place. The handler's pwfCancelButton
    // is filled later by BuildInvite, so this call cannot count on it.
    handler.ShowSearching();
}

// --- loading, internet, alerts ---

void BuildLoading(KalvexSceneParts& parts) {
    auto& panel = Panel(parts, GamePanels::LoadingScreen, "Loading");
    Veil(panel, 0.35f);
    ScreenBuilder::Picture(
        panel, "Glow",
        DrawnOnce("LoadingGlow", [] { return KalvexArt::Glow(ArtPixels(900), FromBytes(255, 170, 60, 110)); }),
        {0, 260}, {900, 900});
    ScreenBuilder::Picture(panel, "Emblem",
                           DrawnOnce("Melon380", [] { return MGPSDK::GameArt::Watermelon(ArtPixels(380)); }), {0, 300},
                           {380, 380});
    auto& gameName = Text(panel, "GameName", {0, 30}, {900, 140}, 110, kCream);
    parts.language->AddTextController(gameName.Object(), "game_name");
    auto& tagline = Text(panel, "Tagline", {0, -70}, {900, 70}, 44, kGold);
    parts.language->AddTextController(tagline.Object(), "variant_kalvex");

    // First the loading bar, then the dashboard: the best score and the connection under way.
    auto& splash = panel.AddComponent<Splashscreen>();
    // The loader and the dashboard below share the position {0, -330}: they are two stages of the
    // same area, and just one of them should be active.
    auto& loader = ScreenBuilder::Group(panel, "FillLoader", {0, -330});
    constexpr float kBarWidth = 640.0f;
    constexpr float kBarHeight = 44.0f;
    // The track is 16 units larger than the fill in both directions, 656 x 60 against 640 x 44,
    // which leaves a rim of 8 all round. The radii 30 and 22 are half of each height, so the ends
    // are full half circles.
    ScreenBuilder::Picture(loader, "Track",
                           ArtKit::RoundedRect(ArtPixels(kBarWidth + 16), ArtPixels(kBarHeight + 16), ArtPixels(30),
                                               ShapeStyle::Solid(FromBytes(0, 0, 0, 120)).WithOutline(kWoodTop, 2)),
                           {0, 0}, {kBarWidth + 16, kBarHeight + 16});
    splash.slider =
        &ScreenBuilder::Picture(loader, "Fill",
                                ArtKit::RoundedRect(ArtPixels(kBarWidth), ArtPixels(kBarHeight), ArtPixels(22),
                                                    ShapeStyle::Gradient(kGold, FromBytes(232, 120, 40))),
                                {0, 0}, {kBarWidth, kBarHeight});
    // The full width of the fill, given separately to the component. It must stay equal to the
    // width the fill was created with, so both use kBarWidth.
    splash.sliderWidth = kBarWidth;
    // The number is 200 wide around -95 and ends at x 5; the percent sign is 80 wide around 45 and
    // begins at x 5. With right and left alignment they meet there, so the sign stays put as the
    // number grows from one digit to three.
    splash.percentageText = &Text(loader, "Percentage", {-95, -80}, {200, 70}, 48, kCream);
    splash.percentageText->SetAlignment(engine::ui::HorizontalAlignment::Right, engine::ui::VerticalAlignment::Middle);
    splash.percentageText->SetText("0");
    auto& percent = Text(loader, "Percent", {45, -80}, {80, 70}, 48, kCream);
    percent.SetAlignment(engine::ui::HorizontalAlignment::Left, engine::ui::VerticalAlignment::Middle);
    percent.SetText("%");
    auto& loading = Text(loader, "Loading", {0, -160}, {900, 70}, 42, kDim, false);
    parts.language->AddTextController(loading.Object(), "Loading");
    splash.fillLoaderScreen = &loader;

    auto& dashboard = ScreenBuilder::Group(panel, "Dashboard", {0, -330});
    ScreenBuilder::Picture(dashboard, "BestBox",
                           ArtKit::RoundedRect(ArtPixels(520), ArtPixels(110), ArtPixels(40),
                                               ShapeStyle::Solid(FromBytes(0, 0, 0, 110)).WithOutline(kGold, 2)),
                           {0, 60}, {520, 110});
    // One of four labels in bestScoreText, next to those of the duel result, the solo result and
    // the game-over panel. The list has no fixed roles, so a new best score goes to each entry.
    parts.ui->bestScoreText.push_back(&Text(dashboard, "Best", {0, 60}, {500, 90}, 56, kGold));
    auto& spinner =
        ScreenBuilder::Picture(dashboard, "Spinner", KalvexArt::SpinnerArc(ArtPixels(110)), {0, -100}, {110, 110});
    spinner.Object().AddComponent<Spinner>();
    auto& connecting = Text(dashboard, "Connecting", {0, -210}, {900, 70}, 42, kDim, false);
    parts.language->AddTextController(connecting.Object(), "Connecting");
    splash.deshBoardScreen = &dashboard;
    // The loader is the stage shown first; without this both groups would be drawn over each
    // other.
    dashboard.SetActive(false);
}

// Has no button: the player can do nothing here but wait, and the veil keeps taps from the panels
// below in the meantime.
void BuildInternet(KalvexSceneParts& parts) {
    auto& panel = Panel(parts, GamePanels::IntenetConnection, "InternetConnection");
    Veil(panel, 0.6f);
    Card(panel, {0, 0}, CardSize::Dialog);
    ScreenBuilder::Picture(panel, "Mark", KalvexArt::MissMark(ArtPixels(120), true), {0, 140}, {120, 120});
    auto& title = Text(panel, "Title", {0, 10}, {800, 80}, 50, kCream);
    parts.language->AddTextController(title.Object(), "No_Internet");
    auto& body = Text(panel, "Body", {0, -110}, {760, 120}, 36, kDim, false);
    body.SetWrap(true);
    parts.language->AddTextController(body.Object(), "Reconnecting");
}

void BuildAlert(KalvexSceneParts& parts) {
    auto& panel = Panel(parts, GamePanels::AlerPopup, "AlertPopup");
    Veil(panel, 0.6f);
    Card(panel, {0, 0}, CardSize::Dialog);
    auto& title = Text(panel, "Title", {0, 210}, {800, 80}, 52, kGold);
    parts.language->AddTextController(title.Object(), "Alert_Title");
    auto& message = Text(panel, "Message", {0, 30}, {780, 240}, 38, kCream, false);
    // The message comes from outside and may be long, so it wraps inside its 780 x 240 box. The
    // box spans y -90 to 150, clear of the title above and of the button, whose top is at -135.
    message.SetWrap(true);
    parts.ui->messageText = &message;
    // Confirming an alert does not just close it: it takes the player back to the lobby. Messages
    // after which play should go on do not fit this panel as it is.
    auto& ok = ScreenBuilder::PillButton(panel, "OkButton", "", {0, -200}, {420, 130}, kGreenTop, kGreenBottom,
                                         [ui = parts.ui] { ui->BackToLobby(); });
    parts.language->AddTextController(Caption(ok), "Ok");
}

// --- game over, invite, results, profile ---

void BuildGameOver(KalvexSceneParts& parts) {
    auto& panel = Panel(parts, GamePanels::GameOver, "GameOver");
    Veil(panel, 0.5f);
    // The texts and the card are in a group of their own beside the veil, so moving or scaling the
    // content leaves the full-screen veil where it is.
    auto& content = ScreenBuilder::Group(panel, "Content", {0, 40});
    Card(content, {0, 0}, CardSize::Dialog);
    auto& title = Text(content, "Title", {0, 290}, {800, 100}, 72, FromBytes(255, 120, 90));
    parts.language->AddTextController(title.Object(), "Game_Over");
    parts.ui->reasonTxt = &Text(content, "Reason", {0, 185}, {820, 80}, 40, kCream, false);
    auto& scoreTitle = Text(content, "ScoreTitle", {0, 85}, {780, 70}, 38, kDim, false);
    parts.language->AddTextController(scoreTitle.Object(), "Your_Score");
    parts.ui->gameoverScoreText = &Text(content, "Score", {0, -25}, {600, 160}, 130, kGold);
    parts.ui->bestScoreText.push_back(&Text(content, "Best", {0, -140}, {600, 60}, 40, kCream));
    auto& newBest = Text(content, "NewBest", {0, -205}, {600, 60}, 38, kGreenTop);
    parts.language->AddTextController(newBest.Object(), "New_Best");
    // Shares the list newBestObjects with the solo result. The object, not its text, is stored,
    // since a new record only has to switch the line on; it starts hidden for the usual case.
    parts.ui->newBestObjects.push_back(&newBest.Object());
    newBest.Object().SetActive(false);
    auto& waiting = Text(content, "Waiting", {0, -300}, {780, 70}, 34, kDim, false);
    parts.language->AddTextController(waiting.Object(), "Waiting_Result");
}

void BuildInvite(KalvexSceneParts& parts) {
    auto& panel = Panel(parts, GamePanels::InviteFrdPanel, "InviteFriend");
    Veil(panel, 0.5f);
    Card(panel, {0, 0}, CardSize::Dialog);
    auto& title = Text(panel, "Title", {0, 280}, {800, 90}, 56, kCream);
    parts.language->AddTextController(title.Object(), "Invite_Friend");
    auto& codeTitle = Text(panel, "CodeTitle", {0, 170}, {800, 60}, 36, kDim, false);
    parts.language->AddTextController(codeTitle.Object(), "Table_Code");
    ScreenBuilder::Picture(
        panel, "CodeBox",
        ArtKit::RoundedRect(ArtPixels(560), ArtPixels(150), ArtPixels(30),
                            ShapeStyle::Solid(FromBytes(0, 0, 0, 90)).WithOutline(FromBytes(232, 170, 92), 2)),
        {0, 50}, {560, 150});
    // The table code is written here by the UIManager, over the box drawn just before. The label
    // has to be created after the box, or the box would cover it.
    parts.ui->tableCodeText = &Text(panel, "Code", {0, 50}, {540, 140}, 88, kGold);
    auto& share = ScreenBuilder::PillButton(panel, "ShareButton", "", {-200, -140}, {340, 130}, kGreenTop, kGreenBottom,
                                            [ui = parts.ui] { ui->NativeShare(); });
    parts.language->AddTextController(Caption(share), "Share");
    auto& copy = ScreenBuilder::PillButton(panel, "CopyButton", "", {200, -140}, {340, 130}, kWoodTop, kWoodBottom,
                                           [ui = parts.ui] { ui->CopyText(); });
    parts.language->AddTextController(Caption(copy), "Copy");
    auto& copied = Text(panel, "Copied", {0, -270}, {600, 60}, 34, kGreenTop, false);
    parts.language->AddTextController(copied.Object(), "Copied");
    parts.ui->copiedText = &copied.Object();
    // The time is set before the object is first shown. The line is then hidden, so opening the
    // panel does not display a confirmation for a copy that has not happened.
    copied.Object().AddComponent<ObjectDisable>().disappearTime = kCopiedSeconds;
    copied.Object().SetActive(false);
    // Stands below the card: it is 120 high around -440, so its top is at -380, exactly the lower
    // edge of the 760 high dialog card.
    auto& cancel = ScreenBuilder::PillButton(panel, "CancelButton", "", {0, -440}, {420, 120}, kRedTop, kRedBottom,
                                             [ui = parts.ui] { ui->BackToLobby(); });
    parts.language->AddTextController(Caption(cancel), "Cancel");
    // The same button is needed by the matchmaking handler, apart from the cancel button of its
    // own panel, which it keeps in cancleButton.
    parts.matchmaking->pwfCancelButton = &cancel;
}

// A ribbon across the top of the result card, one per result.
engine::SceneObject& Banner(KalvexSceneParts& parts, engine::SceneObject& parent, const std::string& name,
                            const std::string& key, engine::Color top, engine::Color bottom) {
    // The dialog card is 760 high, so y 380 is its top edge and the ribbon lies half above and
    // half on it. The parent must therefore be a group with such a card at its centre.
    auto& banner = ScreenBuilder::Group(parent, name, {0, 380});
    // The key is built from the banner's name and not from its colours, so each banner needs a
    // name of its own; two with one name would share one ribbon.
    ScreenBuilder::Picture(
        banner, "Ribbon",
        DrawnOnce("Ribbon" + name,
                  [top, bottom] {
                      return ArtKit::WithShadow(
                          ArtKit::RoundedRect(ArtPixels(760), ArtPixels(150), ArtPixels(44),
                                              ShapeStyle::Gradient(top, bottom).WithOutline(FromBytes(90, 40, 10), 3)),
                          6, 0, 4, FromBytes(0, 0, 0, 140));
                  }),
        {0, 0}, {760, 150});
    auto& text = Text(banner, "Text", {0, 4}, {740, 120}, 56, kCream);
    parts.language->AddTextController(text.Object(), key);
    // The banners of the duel card share one place, so each starts hidden and the result decides
    // which one is shown.
    banner.SetActive(false);
    return banner;
}

// The key names the picture on its own: colour and size are not part of it. Calls with the same
// key must pass the same values, as the two calls for "Win" do.
std::shared_ptr<Picture> Frame(const std::string& key, engine::Color color, float size) {
    return DrawnOnce("Frame" + key,
                     [color, size] { return ArtKit::Ring(ArtPixels(size), ArtPixels(14), ShapeStyle::Solid(color)); });
}

// Builds two result cards in one place, one for a duel and one for solo play, and a row of buttons
// that belongs to neither. Labels of both cards join the lists in playerDetails, so the cards need
// no separate filling.
void BuildResult(KalvexSceneParts& parts) {
    constexpr float kResultAvatar = 220.0f;
    constexpr float kFrameSize = 250.0f;
    constexpr int kResultCaptionSize = 40;
    UIManager& ui = *parts.ui;
    auto& panel = Panel(parts, GamePanels::ResultScreen, "Result");
    Veil(panel, 0.55f);
    auto& content = ScreenBuilder::Group(panel, "Content", {0, 0});
    // The three frames have equal size, so the outcome can be shown by swapping the picture of a
    // frame, without a change of layout.
    ui.frameSprite = Frame("Plain", FromBytes(232, 170, 92), kFrameSize);
    ui.winFrameSprite = Frame("Win", FromBytes(255, 206, 60), kFrameSize);
    ui.tieFrameSprite = Frame("Tie", FromBytes(120, 200, 255), kFrameSize);

    auto& duel = ScreenBuilder::Group(content, "DuelResult", {0, 120});
    Card(duel, {0, 0}, CardSize::Dialog);
    ui.waitingOpponent = &Banner(parts, duel, "WaitingOpponent", "Opponent_Playing", kWoodTop, kWoodBottom);
    ui.youWon = &Banner(parts, duel, "YouWon", "You_Won", kGreenTop, kGreenBottom);
    ui.youLost = &Banner(parts, duel, "YouLost", "You_Lost", kRedTop, kRedBottom);
    ui.gameTie = &Banner(parts, duel, "GameTie", "Game_Tie", FromBytes(110, 180, 255), FromBytes(40, 110, 210));
    for (int slot = 0; slot < 2; ++slot) {
        const float x = slot == 0 ? -220.0f : 220.0f;
        PlayerData& data = ui.playerDetails[static_cast<std::size_t>(slot)];
        auto& avatar = Avatar(duel, "Avatar" + std::to_string(slot), slot == 0 ? parts.ownAvatar : parts.opponentAvatar,
                              {x, 130}, kResultAvatar);
        // Created after the avatar, so the ring lies over its edge. With 250 against 220 units it
        // stands out by 15 on each side.
        auto& frame = ScreenBuilder::Picture(duel, "Frame" + std::to_string(slot), ui.frameSprite, {x, 130},
                                             {kFrameSize, kFrameSize});
        auto& name = Text(duel, "Name" + std::to_string(slot), {x, -30}, {400, 60}, 42, kCream);
        auto& score = Text(duel, "Score" + std::to_string(slot), {x, -125}, {400, 110}, 84, kGold);
        auto& winning = Text(duel, "Winning" + std::to_string(slot), {x, -225}, {400, 60}, 40, kGreenTop);
        // Adds the duel card to what the header and the matchmaking panel have entered. With the
        // solo card below, the own player ends with four pictures, four names and three scores;
        // the opponent with three, three and two.
        data.userProfilesPics.push_back(&avatar);
        data.playerNameText.push_back(&name);
        data.playerScoreText.push_back(&score);
        // A single link and not a list, because the winnings appear on the duel card alone.
        data.playerWinningText = &winning;
        data.userProfilesFrame = &frame;
        (slot == 0 ? ui.playerOneFrame : ui.playerTwoFrame) = &frame;
    }
    // What only a duel shows; a solo match hides it with the duel card.
    ui.resultButtonSlot = &ScreenBuilder::Label(duel, "Versus", "VS", {0, 130}, {120, 80}, {52, kDim, true}).Object();
    ui.bestScoreText.push_back(&Text(duel, "Best", {0, -310}, {700, 56}, 36, kDim, false));
    ui.resultScreen = &duel;

    auto& solo = ScreenBuilder::Group(content, "SoloResult", {0, 120});
    Card(solo, {0, 0}, CardSize::Dialog);
    auto& soloTitle = Text(solo, "Title", {0, 300}, {800, 90}, 64, kGold);
    parts.language->AddTextController(soloTitle.Object(), "Result");
    // Solo play has one player, so just index 0 gets further entries here; the opponent's lists
    // stay as the duel card left them.
    PlayerData& own = ui.playerDetails[0];
    own.userProfilesPics.push_back(&Avatar(solo, "Avatar", parts.ownAvatar, {0, 105}, 220));
    ScreenBuilder::Picture(solo, "Frame", Frame("Win", FromBytes(255, 206, 60), kFrameSize), {0, 105}, {250, 250});
    own.playerNameText.push_back(&Text(solo, "Name", {0, -55}, {600, 60}, 44, kCream));
    own.playerScoreText.push_back(&Text(solo, "Score", {0, -160}, {600, 130}, 110, kGold));
    ui.bestScoreText.push_back(&Text(solo, "Best", {0, -255}, {600, 56}, 40, kCream));
    auto& newBest = Text(solo, "NewBest", {0, -318}, {600, 56}, 38, kGreenTop);
    parts.language->AddTextController(newBest.Object(), "New_Best");
    ui.newBestObjects.push_back(&newBest.Object());
    newBest.Object().SetActive(false);
    ui.soloResultScreen = &solo;
    // The solo card lies exactly over the duel card, which stays active as the default. Showing
    // one means hiding the other.
    solo.SetActive(false);

    // A child of the content and not of a card, so the row stays when the cards are switched. Its
    // buttons start at y -415, below the cards' lower edge at -260.
    auto& buttons = ScreenBuilder::Group(content, "Buttons", {0, -480});
    auto& back = ScreenBuilder::PillButton(buttons, "BackToLobby", "", {-230, 0}, {430, 130}, kWoodTop, kWoodBottom,
                                           [ui = parts.ui] { ui->BackToLobby(); });
    parts.language->AddTextController(Caption(back), "back_to_lobby");
    // "Retour au lobby" keeps to one line.
    Caption(back).GetComponent<engine::ui::Text>()->SetFontSize(kResultCaptionSize);
    ui.backToLobby = &back;
    // Play again loads the scene anew instead of resetting this panel.
    auto& again = ScreenBuilder::PillButton(buttons, "PlayAgain", "", {230, 0}, {430, 130}, kGreenTop, kGreenBottom,
                                            [ui = parts.ui] { ui->LoadScene(); });
    parts.language->AddTextController(Caption(again), "Play_Again");
    Caption(again).GetComponent<engine::ui::Text>()->SetFontSize(kResultCaptionSize);
    // A ring at the button's left end fills while the button waits; the
    // caption moves over to leave it room.
    constexpr float kRingX = -158.0f;
    // The ring is 86 wide around -158, so it covers -201 to -115 in a button that begins at -215.
    // Moving the caption 28 to the right gives it the space on the left.
    constexpr float kCaptionBesideRingX = 28.0f;
    Caption(again).transform.SetAnchoredPosition({kCaptionBesideRingX, 4.0f});
    auto& fill =
        ScreenBuilder::Picture(again.Object(), "Fill",
                               DrawnOnce("NewBattleRing",
                                         [] {
                                             return ArtKit::Ring(ArtPixels(86), ArtPixels(12),
                                                                 ShapeStyle::Solid(FromBytes(255, 255, 255, 230)));
                                         }),
                               {kRingX, 0}, {86, 86});
    // With a radial fill the ring closes around its centre as the value goes from 0 to 1; it
    // starts empty.
    fill.SetFillMethod(engine::ui::FillMethod::Radial);
    fill.SetFill(0.0f);
    // The ring is a child lying on the button, so it must let touches through or a tap on it would
    // not reach the button.
    fill.SetAcceptsTouches(false);
    ui.newBattleAnim = &fill;
    ui.playBattle = &again;
    // Both results share the controls; the solo result pops them in again as it shows.
    ui.submitBtnAnimator = &buttons;
}

void BuildProfile(KalvexSceneParts& parts) {
    auto& panel = Panel(parts, GamePanels::ProfileScreen, "Profile");
    Veil(panel, 0.5f);
    Card(panel, {0, 0}, CardSize::Dialog);
    Avatar(panel, "Avatar", parts.ownAvatar, {0, 90}, 240);
    auto& title = Text(panel, "Title", {0, -110}, {700, 80}, 48, kCream);
    parts.language->AddTextController(title.Object(), "Profile");
}

}  // namespace

// Expects the canvas, the UIManager, the GameMaster, the matchmaking handler and the language
// component to be set in parts, since the builders use them directly.
void BuildKalvexPanels(KalvexSceneParts& parts) {
    // The two avatars come first because the header, matchmaking, result and profile builders read
    // them from parts.
    parts.ownAvatar =
        DrawnOnce("AvatarOwn", [] { return KalvexArt::Avatar(ArtPixels(kAvatarLarge), FromBytes(255, 112, 67)); });
    parts.opponentAvatar =
        DrawnOnce("AvatarOpponent", [] { return KalvexArt::Avatar(ArtPixels(kAvatarLarge), FromBytes(66, 165, 245)); });
    // Drawn in this order: the match below, the overlays above it.
    BuildGameplay(parts);
    BuildMatchmaking(parts);
    BuildResult(parts);
    BuildProfile(parts);
    BuildGameOver(parts);
    BuildInvite(parts);
    BuildLoading(parts);
    BuildInternet(parts);
    // Last, so that an alert covers the loading panel and the internet warning too.
    BuildAlert(parts);
}

}  // namespace Kalvex
