#pragma once
// The matchmaking screen: a pulsing versus sign, placeholder avatars
// shuffled while the server looks for an opponent, and the "not found" state.

#include <memory>
#include <vector>

#include "Utility/Hook.h"
#include "engine/Component.h"

namespace engine {
class SceneObject;
namespace render {
class Picture;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kalvex {

class UIManager;

class MatchmakingHandler : public engine::Component {
public:
    static constexpr double kShuffleSeconds = 0.3;
    static constexpr double kPulseSeconds = 0.8;
    static constexpr float kPulseScale = 1.1f;
    // The resting picture among randomProfiles.
    static constexpr std::size_t kRestingProfile = 2;

    static inline MatchmakingHandler* instance = nullptr;
    static inline float matchMakingTimer = 0.0f;

    // --- scene links ---
    UIManager* uiManager = nullptr;
    engine::ui::Image* opponentProfileImage = nullptr;
    engine::SceneObject* vs = nullptr;
    std::vector<std::shared_ptr<engine::render::Picture>> randomProfiles;
    std::shared_ptr<engine::render::Picture> opponentInfoIcon;
    engine::SceneObject* pleaseTryAgainImg = nullptr;
    engine::SceneObject* findingObject = nullptr;
    engine::SceneObject* finding_players = nullptr;
    engine::SceneObject* players_Not_Found = nullptr;
    engine::ui::Button* cancleButton = nullptr;
    engine::ui::Button* pwfCancelButton = nullptr;

    bool isStop = false;

    void VsAnim();
    void ChangeProfile();
    void ProfileChangeRandom();
    void StopProfilePicture();
    void MatchNotFoundOn();
    void ResetAllGame();
    // The searching state: finding shown, not-found hidden.
    void ShowSearching();

    bool IsShuffling() const;

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void ShowOpponentPicture(const std::shared_ptr<engine::render::Picture>& picture);
    HookRegistration<> resetRegistration_;
};

}  // namespace Kalvex
