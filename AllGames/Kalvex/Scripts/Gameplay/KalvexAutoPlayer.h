#pragma once
// Plays the fruit game by itself (`--autoplay`) as a person would: it looks
// at what the play area shows (the whole fruits in flight, the bombs, where
// each is and how it moves from frame to frame) and swipes a finger through
// the engine's input across a fruit, never along a path that would touch a
// bomb. It lets some fruits fall on purpose, so that misses, lives and the end
// of a game show; everything else (what is thrown, what counts, the score, the
// result) stays the server's. When the match is over and the leave control is
// lit, it taps it after a moment, as a player reading the result would.
//
// Nothing in the game asks whether it is there: it only reads the screen and
// touches it. It also says in the log what each player's score shows whenever
// it changes ("The score of slot 0 shows 12"), so that a run can be checked
// against the server's own account. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {
class SceneObject;
namespace ui {
class OrthographicCamera;
}
}  // namespace engine

namespace Kalvex {

class UIManager;

class KalvexAutoPlayer : public engine::Component {
public:
    static constexpr int kFingerId = 0;
    // A person notices a fruit a moment after it comes up, and lets about one in eight fall.
    static constexpr double kReactionSeconds = 0.12;
    static constexpr double kDefaultMissShare = 0.12;
    // A stroke: this many moves, one a frame, of this reach to each side of the aim.
    static constexpr int kStrokeMoves = 8;
    static constexpr float kStrokeReach = 1.9f;
    static constexpr double kPauseBetweenStrokesSeconds = 0.05;
    // How near a bomb may come to the blade's tip or edge (world units, beyond their sizes).
    static constexpr float kBombClearance = 2.1f;
    // The blade's edge reaches back this far behind its tip.
    static constexpr float kEdgeReach = 2.1f;
    static constexpr double kResultReadingSeconds = 2.5;

    // --- scene links ---
    UIManager* uiManager = nullptr;
    // The play area's camera; the scene's own when left unset.
    engine::ui::OrthographicCamera* camera = nullptr;

    double missShare = kDefaultMissShare;
    void SetSeed(unsigned seed) { random_.seed(seed); }

    // What it has done, for the log and tests.
    int Strokes() const { return strokes_; }
    int LetFall() const { return letFall_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Seen {
        engine::Vec2 at;
        engine::Vec2 velocity;
        double firstSeen = 0.0;
        double movedAt = 0.0;
        bool hasVelocity = false;
        bool letFall = false;
    };
    struct Thrown {
        engine::SceneObject* object = nullptr;
        engine::Vec2 at;
        engine::Vec2 velocity;
        bool bomb = false;
    };

    std::vector<Thrown> LookAtPlayArea(double now);
    bool PlanStroke(const std::vector<Thrown>& thrown, double now);
    bool IsSafe(engine::Vec2 from, engine::Vec2 to, const std::vector<Thrown>& bombs) const;
    void ContinueStroke();
    void LeaveResult(double now);
    void ReadScores();
    std::optional<engine::Vec2> CanvasPoint(engine::Vec2 world) const;
    engine::Vec2 HalfExtent() const;
    double FrameSeconds() const;

    std::map<const engine::SceneObject*, Seen> seen_;
    std::array<std::string, 2> shownScores_;
    std::vector<engine::Vec2> stroke_;  // canvas points still to visit
    std::size_t strokeStep_ = 0;
    bool fingerDown_ = false;
    double nextStrokeAt_ = 0.0;
    std::optional<double> resultShownAt_;
    bool leftResult_ = false;
    int strokes_ = 0;
    int letFall_ = 0;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace Kalvex
