#pragma once
// Plays an emoji next to the player who sent it: a copy of the emoji template
// under the sender's place (the game manager's emoji place for the local
// player, the seat panel's emoji place for anybody else) with the emoji's
// animation and sound, gone after a fixed lifetime. Copies are independent,
// so quick emoji of one player overlap.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
}  // namespace engine

namespace LudoClassic {

class GameManager;
class LudoNumberPlayerControl;

// How one emoji moves while it shows.
enum class EmojiMotion { Bounce, Shake, Pulse, Float };

// One emoji's animation: its face and its motion.
struct EmojiAnimationController {
    std::shared_ptr<engine::render::Picture> face;
    EmojiMotion motion = EmojiMotion::Bounce;
};

class EmojiAnimate : public engine::Component {
public:
    static constexpr double kLifetime = 2.2;
    static constexpr double kPopIn = 0.25;
    static constexpr double kFadeOut = 0.35;
    static constexpr const char* kFaceChild = "Face";

    std::string id;
    // One emoji display; the copy's child kFaceChild shows the face.
    engine::ObjectTemplate emojiTemplate;
    // By emoji number.
    std::vector<EmojiAnimationController> emojiAnimatiorList;
    // Where the last emoji was placed.
    engine::SceneObject* cloneEmojiParent = nullptr;

    GameManager* gameManager = nullptr;
    std::vector<LudoNumberPlayerControl*> playerList;

    // Refuses (logged) a number outside the list: the number comes from the server.
    void EmojiAnimation(int number, const std::string& id);

private:
    engine::SceneObject* PlaceOf(const std::string& userId) const;
    void Animate(engine::SceneObject& copy, const EmojiAnimationController& controller);
};

}  // namespace LudoClassic
