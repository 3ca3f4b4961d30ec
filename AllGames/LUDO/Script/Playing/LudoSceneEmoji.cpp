// Emoji in the Ludo scene: the emoji panel's card of faces over the emoji
// button, the button's own face, and the emoji player with its template and
// one animation per face; linked to the connection and the seats.

#include "LUDO/Script/Managers/GameManager.h"
#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "LUDO/Script/Managers/LudoSoundClips.h"
#include "LUDO/Script/Playing/EmojiAnimate.h"
#include "LUDO/Script/Playing/EmojiHandler.h"
#include "LUDO/Script/Playing/LudoArtCache.h"
#include "LUDO/Script/Playing/LudoEmojiArt.h"
#include "LUDO/Script/Playing/LudoNumberGsNew.h"
#include "LUDO/Script/Playing/LudoNumberPlayerControl.h"
#include "LUDO/Script/Playing/LudoPanelArt.h"
#include "LUDO/Script/Playing/LudoSceneBuilder.h"
#include "LUDO/Script/Playing/LudoScenePrelude.h"
#include "LUDO/Script/Socket/LudoNumberEventManager.h"
#include "LUDO/Script/Socket/LudoNumbersAcknowledgementHandler.h"
#include "LUDO/Script/Socket/SocketConnection.h"
#include "Scripts/Screens/ScreenBuilder.h"
#include "engine/SceneObject.h"
#include "engine/render/ArtKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace LudoClassic {

namespace {

using namespace LudoScenePrelude;

constexpr float kFaceSize = 112.0f;
// Measured from centre to centre, so faces of 112 units stand 16 units apart.
constexpr float kFaceSpacing = 128.0f;
constexpr int kColumns = 4;
constexpr float kShownEmojiSize = 150.0f;
// Indexed by face number. Extra entries would not compile, but a face added without one would
// silently get the motion whose value is zero.
constexpr EmojiMotion kMotions[LudoEmojiArt::kFaces] = {EmojiMotion::Bounce, EmojiMotion::Shake, EmojiMotion::Bounce,
                                                        EmojiMotion::Pulse,  EmojiMotion::Float, EmojiMotion::Pulse,
                                                        EmojiMotion::Float,  EmojiMotion::Shake};
// The panel sits over the emoji button at the bottom right, inside the screen.
constexpr engine::Vec2 kPanelPosition{250.0f, -640.0f};

// The key carries the face number and the pixel size, so the same face drawn for the panel and for
// the player gets two separate pictures. The lambda captures both by value and depends on nothing
// local.
std::shared_ptr<render::Picture> Face(std::size_t number, float units) {
    const int size = Pixels(units);
    return LudoArtCache::Get("emoji" + std::to_string(number) + "_" + std::to_string(size), [number, size] {
        return LudoEmojiArt::Draw(static_cast<LudoEmojiArt::Face>(number), size);
    });
}

// Dresses the empty panel that the HUD made: moves it to its final place, adds the card and one
// button per face, and leaves it hidden. It expects hud.emojiPanel to be set, which BuildEmoji
// tests before calling.
void BuildPanel(LudoNumberUiManager& hud, EmojiHandler& handler) {
    engine::SceneObject& panel = *hud.emojiPanel;
    panel.transform.SetAnchoredPosition(kPanelPosition);
    // Rounds up so that a part-filled last row still gets its height: eight faces in four columns
    // give (8 + 3) / 4 = 2 rows, and a card of 552 by 296 units.
    const int rows = static_cast<int>((LudoEmojiArt::kFaces + kColumns - 1) / kColumns);
    const engine::Vec2 size{kColumns * kFaceSpacing + 40.0f, rows * kFaceSpacing + 40.0f};
    auto& card = ScreenBuilder::Picture(
        panel, "Card",
        LudoPanelArt::Card("emojiPanelCard", size, 36.0f,
                           ShapeStyle::Gradient(FromBytes(94, 53, 177), FromBytes(49, 27, 146))
                               .WithOutline(render::WithAlpha(FromBytes(255, 213, 79), 0.9f), 2.5f)),
        {0.0f, 0.0f}, size);
    // A touch on the card between faces must not reach the board under it.
    card.SetAcceptsTouches(true);
    for (std::size_t number = 0; number < LudoEmojiArt::kFaces; ++number) {
        const int column = static_cast<int>(number) % kColumns;
        const int row = static_cast<int>(number) / kColumns;
        // Centres the grid on the card and fills it row by row from the top left. With two rows,
        // face 0 lands at (-1.5 * 128, 0.5 * 128) = (-192, 64) and face 5 at (-64, -64).
        const engine::Vec2 at{(column - (kColumns - 1) / 2.0f) * kFaceSpacing,
                              ((rows - 1) / 2.0f - row) * kFaceSpacing};
        auto& face = ScreenBuilder::Picture(card.Object(), "Emoji" + std::to_string(number), Face(number, kFaceSize),
                                            at, {kFaceSize, kFaceSize});
        face.SetAcceptsTouches(true);
        // The number is copied because the loop variable is gone by the time of a tap. The handler
        // is held by reference, so it has to outlive these buttons.
        face.Object().AddComponent<engine::ui::Button>().AddClickListener(
            [&handler, number] { handler.InsidePopUpEmojiClick(static_cast<int>(number)); });
    }
    // Hidden twice over, by zero scale and by being inactive, so whatever opens the panel has to
    // undo both. The z scale stays 1.
    panel.transform.localScale = {0.0f, 0.0f, 1.0f};
    panel.SetActive(false);
}

// Describes one shown emoji: a root and a face child of the same size. The child's name comes from
// EmojiAnimate, so the two must stay in step. Its image gets no picture here; the pictures go into
// the player's animation list.
engine::ObjectTemplate EmojiTemplate() {
    return engine::ObjectTemplate("Emoji", [](engine::SceneObject& copy) {
        copy.transform.rectSize = {kShownEmojiSize, kShownEmojiSize};
        auto& face = copy.CreateChild(EmojiAnimate::kFaceChild);
        face.transform.rectSize = {kShownEmojiSize, kShownEmojiSize};
        face.AddComponent<engine::ui::Image>();
    });
}

}  // namespace

// Links the handler, the panel, the button and the player. It must run after BuildHud, which
// creates hud.emojiPanel and controller.emojiBtn. If either is null its part is skipped, while the
// player is still built. The managers, the HUD canvas and the controllers are used without a test
// and must exist.
void LudoSceneBuilder::BuildEmoji(LudoSceneParts& parts) {
    engine::SceneObject& managers = *parts.managers;
    LudoNumberGsNew& controller = *parts.ludoNumberGsNew;
    LudoNumberUiManager& hud = *parts.ludoNumberUiManager;
    auto* game = managers.GetComponent<GameManager>();

    auto& handler = managers.AddComponent<EmojiHandler>();
    handler.socketConnection = managers.GetComponent<SocketConnection>();
    handler.ludoNumberEventManager = managers.GetComponent<LudoNumberEventManager>();
    handler.emojiPanel = hud.emojiPanel;
    handler.emojiCount = LudoEmojiArt::kFaces;
    // Faces and sounds are counted separately, so adding a face without a sound stops the build
    // here.
    static_assert(LudoEmojiArt::kFaces == LudoSoundClips::kEmojiCount, "every face has its sound");
    hud.emojiHandler = &handler;
    if (auto* ack = managers.GetComponent<LudoNumbersAcknowledgementHandler>())
        ack->emojiHandler = &handler;
    if (hud.emojiPanel != nullptr)
        BuildPanel(hud, handler);
    if (controller.emojiBtn != nullptr) {
        engine::SceneObject& button = controller.emojiBtn->Object();
        if (engine::SceneObject* icon = button.FindChild("Icon")) {
            // Replaces the plain yellow disc from BuildBottomBar with face 0, drawn at the icon's
            // own width: 104 * 0.56 = 58.24 units.
            if (auto* image = icon->GetComponent<engine::ui::Image>())
                image->SetPicture(Face(0, icon->transform.rectSize.x));
        }
        if (auto* click = button.GetComponent<engine::ui::Button>())
            click->AddClickListener([&handler] { handler.OnClickEmojiBtn(); });
    }

    auto& player = parts.hudCanvas->CreateChild("EmojiAnimate");
    auto& animate = player.AddComponent<EmojiAnimate>();
    animate.emojiTemplate = EmojiTemplate();
    // Pushed in face order, so an entry's index here is the same face number that the panel's
    // buttons pass to the handler.
    for (std::size_t number = 0; number < LudoEmojiArt::kFaces; ++number)
        animate.emojiAnimatiorList.push_back({Face(number, kShownEmojiSize), kMotions[number]});
    animate.gameManager = game;
    animate.playerList = controller.playerList;
    // Slot 0 is only a fallback: an emoji parent set earlier is kept. Slot 0 must exist when this
    // branch runs.
    if (game != nullptr && game->emojiParent == nullptr)
        game->emojiParent = parts.slots[0]->emojiTransform;
    player.SetActive(false);
    controller.emojiAnimate = &animate;
    parts.emojiHandler = &handler;
    parts.emojiAnimate = &animate;
}

}  // namespace LudoClassic
