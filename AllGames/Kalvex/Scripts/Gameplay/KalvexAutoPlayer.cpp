/*
 * Runs one small state machine a frame from OnUpdate: log changed scores, handle the result
 * screen, lift a finished stroke, refresh the memory of thrown objects, then move the finger or
 * plan a new stroke. LookAtPlayArea turns successive positions into velocities kept in seen_, and
 * PlanStroke extrapolates those to choose a line that clears the bombs. The chosen line is stored
 * in stroke_ as canvas points, which later frames play back one at a time. Planning happens in
 * world units; only the finished points are converted for the input.
 */
#include "Gameplay/KalvexAutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Events/FruitFlight.h"
#include "Gameplay/Bomb.h"
#include "Gameplay/FruitController.h"
#include "Gameplay/UIManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/OrthographicCamera.h"
#include "engine/ui/ScreenView.h"
#include "engine/ui/Text.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "KalvexAutoPlayer";
// Where on the screen a person would still reach for a fruit (world units from the edges).
constexpr float kBottomMargin = 0.8f;
constexpr float kTopMargin = 0.4f;
constexpr float kSideMargin = 0.4f;
// A finger stays this far inside the screen's edges.
constexpr float kTouchMargin = 0.1f;
// Strokes across the fruit's path first, then turned away from a bomb by these angles (degrees).
constexpr float kStrokeTurns[] = {0.0f, 35.0f, -35.0f, 70.0f, -70.0f, 90.0f};
// After the last move the blade stays a few frames where it ended.
constexpr int kLingerFrames = 4;
// Below this speed (world units a second) a fruit counts as still, and is cut straight across.
constexpr float kStillSpeed = 0.5f;

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

float Length(engine::Vec2 v) { return std::hypot(v.x, v.y); }

// Where a thrown object will be `t` seconds from now under the fruit gravity.
engine::Vec2 Ahead(engine::Vec2 at, engine::Vec2 velocity, double t) {
    const auto s = static_cast<float>(t);
    // Constant-acceleration motion: x keeps its speed, while y loses half of gravity times the
    // time squared. At t = 0 it returns the current position.
    return {at.x + velocity.x * s, at.y + velocity.y * s - 0.5f * kFruitGravity * s * s};
}

// Projects p onto the line through a and b and clamps to the segment's ends. For p (0, 3), a (-1,
// 0), b (1, 0), t is 0.5 and the distance is 3; for p (5, 0), t clamps to 1 and the distance is 4.
float DistanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 ab{b.x - a.x, b.y - a.y};
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    float t = 0.0f;
    // A segment of zero length keeps t at 0, which avoids dividing by zero and measures to a.
    if (lengthSquared > 0.0f)
        t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0f, 1.0f);
    return Length({p.x - (a.x + ab.x * t), p.y - (a.y + ab.y * t)});
}

// Positive angles turn counter-clockwise: (1, 0) turned by 90 degrees becomes (0, 1).
engine::Vec2 Turned(engine::Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

double KalvexAutoPlayer::FrameSeconds() const {
    const double delta = GetRuntime().GetTime().Delta();
    // A frame without elapsed time would collapse every prediction onto the present, so 10 ms
    // stands in for it.
    return delta > 0.0 ? delta : 0.01;
}

// Without a camera both halves are 0, and with a zero screen height the width is 0; PlanStroke's
// edge test then rejects every fruit.
engine::Vec2 KalvexAutoPlayer::HalfExtent() const {
    const auto screen = engine::platform::DeviceServices::Current().ScreenSize();
    const float halfHeight = camera != nullptr ? camera->HalfHeight() : 0.0f;
    const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 0;
    return {halfHeight * aspect, halfHeight};
}

std::optional<engine::Vec2> KalvexAutoPlayer::CanvasPoint(engine::Vec2 world) const {
    if (camera == nullptr)
        return std::nullopt;
    const auto screen = engine::platform::DeviceServices::Current().ScreenSize();
    const auto scalers = GetRuntime().FindComponents<engine::ui::CanvasScaler>(false);
    // The first scaler found decides the scale, and 1 is used when there is none.
    const float scale = scalers.empty() ? 1.0f : scalers.front()->ScaleFactor(screen);
    const engine::ui::ScreenView view = engine::ui::ScreenView::For(screen, scale);
    return view.ScreenToCanvas(camera->WorldToScreen(view).Apply(world));
}

void KalvexAutoPlayer::OnStart() {
    // A camera linked beforehand is kept. If none is found either, the pointer stays null and
    // OnUpdate does nothing.
    if (camera == nullptr) {
        const auto cameras = GetRuntime().FindComponents<engine::ui::OrthographicCamera>(true);
        camera = cameras.empty() ? nullptr : cameras.front();
    }
    engine::Log::Info(kLogName, "Plays the fruit game by itself");
}

void KalvexAutoPlayer::OnUpdate() {
    if (uiManager == nullptr || camera == nullptr)
        return;
    const double now = GetRuntime().GetTime().Now();
    // Read before the result screen is handled, so a score that changes at the very end is still
    // logged.
    ReadScores();
    if (uiManager->backToLobby != nullptr && uiManager->backToLobby->Object().ActiveInHierarchy()) {
        LeaveResult(now);
        return;
    }
    const bool playing = uiManager->IsPanelActive(GamePanels::Gameplay) && !uiManager->isWin;
    // strokeStep_ reaches the size one frame after the last move was sent, so the blade gets a
    // frame at the final point before the lift.
    if (fingerDown_ && (!playing || strokeStep_ >= stroke_.size())) {
        // The stroke is done (or the play area went): the finger lifts where it is.
        GetRuntime().GetInput().FingerUp(kFingerId, stroke_.empty() ? engine::Vec2{} : stroke_.back());
        fingerDown_ = false;
        stroke_.clear();
        nextStrokeAt_ = now + kPauseBetweenStrokesSeconds;
    }
    // Runs even when not playing, so that seen_ drops objects that have gone instead of carrying
    // them into later play.
    const std::vector<Thrown> thrown = LookAtPlayArea(now);
    if (!playing)
        return;
    if (fingerDown_) {
        ContinueStroke();
        return;
    }
    if (now >= nextStrokeAt_)
        PlanStroke(thrown, now);
}

std::vector<KalvexAutoPlayer::Thrown> KalvexAutoPlayer::LookAtPlayArea(double now) {
    std::vector<Thrown> thrown;
    for (FruitController* fruit : GetRuntime().FindComponents<FruitController>(false)) {
        if (!fruit->IsCut() && fruit->wholeFruit != nullptr && fruit->wholeFruit->ActiveInHierarchy())
            thrown.push_back({&fruit->Object(), Flat(fruit->Object().WorldPosition()), {}, false});
    }
    for (Bomb* bomb : GetRuntime().FindComponents<Bomb>(false)) {
        if (!bomb->IsStruck())
            thrown.push_back({&bomb->Object(), Flat(bomb->Object().WorldPosition()), {}, true});
    }
    // Only what is on screen now is remembered: a gone object is forgotten before anything reads it.
    std::map<const engine::SceneObject*, Seen> seen;
    // missShare is a probability and must lie between 0 and 1.
    std::bernoulli_distribution letFall(missShare);
    for (Thrown& item : thrown) {
        auto before = seen_.find(item.object);
        Seen record;
        if (before == seen_.end()) {
            record.at = item.at;
            record.firstSeen = now;
            // Drawn once, at first sight, and carried along in the record; drawing every frame
            // would sooner or later give up on nearly every fruit. Bombs skip the draw and use up
            // no random number.
            record.letFall = !item.bomb && letFall(random_);
            if (record.letFall) {
                ++letFall_;
                engine::Log::Info(kLogName, "Lets the " + item.object->Name() + " fall");
            }
        } else {
            record = before->second;
            // Bodies move at physics steps, frames come between: speed is read across a real move.
            if (record.at.x != item.at.x || record.at.y != item.at.y) {
                // The time runs from the last seen move, not the last frame: 0.2 units after 0.02
                // s gives 10 units a second, even if a frame in between showed no movement.
                const double since = now - record.movedAt;
                if (since > 0.0) {
                    record.velocity = {static_cast<float>((item.at.x - record.at.x) / since),
                                       static_cast<float>((item.at.y - record.at.y) / since)};
                    record.hasVelocity = true;
                }
                record.at = item.at;
                record.movedAt = now;
            }
        }
        // First sight starts the clock for the first velocity, which exists only once the object
        // has moved.
        if (before == seen_.end())
            record.movedAt = now;
        item.velocity = record.velocity;
        seen.emplace(item.object, record);
    }
    // Replacing the whole map is what forgets absent objects; the old keys are only compared,
    // never dereferenced.
    seen_ = std::move(seen);
    return thrown;
}

// Expects the list LookAtPlayArea built this frame, since seen_.at throws for an object without a
// record. When nothing suits it returns false and leaves nextStrokeAt_ alone, so the next frame
// tries again.
bool KalvexAutoPlayer::PlanStroke(const std::vector<Thrown>& thrown, double now) {
    const engine::Vec2 half = HalfExtent();
    std::vector<const Thrown*> targets;
    std::vector<Thrown> bombs;
    for (const Thrown& item : thrown) {
        if (item.bomb) {
            bombs.push_back(item);
            continue;
        }
        const Seen& record = seen_.at(item.object);
        if (record.letFall || !record.hasVelocity || now - record.firstSeen < kReactionSeconds)
            continue;
        // With a half height of 5, a fruit qualifies between y = -4.2 and y = 4.6.
        if (item.at.y < -half.y + kBottomMargin || item.at.y > half.y - kTopMargin ||
            std::abs(item.at.x) > half.x - kSideMargin)
            continue;
        targets.push_back(&item);
    }
    // The one about to leave first: falling before rising, lowest first.
    std::sort(targets.begin(), targets.end(), [](const Thrown* a, const Thrown* b) {
        // A fruit falling at y = 3 goes before one rising at y = -2; of two falling at 1 and -1,
        // the one at -1 goes first.
        const bool aFalls = a->velocity.y < 0.0f;
        const bool bFalls = b->velocity.y < 0.0f;
        if (aFalls != bFalls)
            return aFalls;
        return a->at.y < b->at.y;
    });
    const double frame = FrameSeconds();
    // The blade reaches the middle of the stroke half-way through it, a frame after each move is made.
    const double toMiddle = (kStrokeMoves * 0.5 + 1.0) * frame;
    for (const Thrown* target : targets) {
        const engine::Vec2 aim = Ahead(target->at, target->velocity, toMiddle);
        const engine::Vec2 motion{target->velocity.x,
                                  target->velocity.y - kFruitGravity * static_cast<float>(toMiddle)};
        // Dividing by the speed gives a unit vector at right angles to the motion: (3, 4) has
        // speed 5 and gives (0.8, -0.6).
        const float speed = Length(motion);
        // Across its path, so the timing matters least.
        const engine::Vec2 across =
            speed > kStillSpeed ? engine::Vec2{motion.y / speed, -motion.x / speed} : engine::Vec2{1.0f, 0.0f};
        for (const float turn : kStrokeTurns) {
            const engine::Vec2 d = Turned(across, turn);
            const engine::Vec2 from{aim.x - d.x * kStrokeReach, aim.y - d.y * kStrokeReach};
            const engine::Vec2 to{aim.x + d.x * kStrokeReach, aim.y + d.y * kStrokeReach};
            const auto inside = [&half](engine::Vec2 p) {
                return std::abs(p.x) < half.x - kTouchMargin && std::abs(p.y) < half.y - kTouchMargin;
            };
            // Checking both ends is enough, because a straight line between two points of a
            // rectangle stays inside it.
            if (!inside(from) || !inside(to) || !IsSafe(from, to, bombs))
                continue;
            // A candidate turned down below may have left its points here.
            stroke_.clear();
            for (int i = 0; i <= kStrokeMoves; ++i) {
                const float t = static_cast<float>(i) / kStrokeMoves;
                const auto point = CanvasPoint({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                if (!point)
                    return false;
                stroke_.push_back(*point);
            }
            // A finger put down on a control presses it (the leave control): strokes start elsewhere.
            if (engine::SceneObject* under = GetRuntime().FindTouchTargetAt(stroke_.front());
                under != nullptr && under->GetComponent<engine::ui::Button>() != nullptr)
                continue;
            GetRuntime().GetInput().FingerDown(kFingerId, stroke_.front());
            fingerDown_ = true;
            // Point 0 went out with the finger down, so the moves begin at point 1.
            strokeStep_ = 1;
            ++strokes_;
            engine::Log::Info(kLogName, "Swipes at the " + target->object->Name());
            return true;
        }
    }
    return false;
}

// Replays the planned stroke frame by frame against the predicted bombs, counting the blade as a
// segment from tip back to tail. Any bomb centre nearer than kBombClearance at any sampled frame
// rejects the line.
bool KalvexAutoPlayer::IsSafe(engine::Vec2 from, engine::Vec2 to, const std::vector<Thrown>& bombs) const {
    const double frame = FrameSeconds();
    // A unit vector only because PlanStroke places the ends kStrokeReach to each side of the aim;
    // another stroke length would stretch or shrink the blade's tail.
    const engine::Vec2 d{(to.x - from.x) / (2.0f * kStrokeReach), (to.y - from.y) / (2.0f * kStrokeReach)};
    for (int k = 0; k <= kStrokeMoves + kLingerFrames; ++k) {
        // Steps 0 to 8 travel the stroke; steps 9 to 12 hold the tip at its end while the bombs
        // keep moving.
        const float t = std::min(1.0f, static_cast<float>(k) / kStrokeMoves);
        const engine::Vec2 tip{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        const engine::Vec2 tail{tip.x - d.x * kEdgeReach, tip.y - d.y * kEdgeReach};
        for (const Thrown& bomb : bombs) {
            // One frame later than the step, matching the extra frame in toMiddle: point 4, the
            // middle, is tested 5 frames ahead.
            const engine::Vec2 there = Ahead(bomb.at, bomb.velocity, (k + 1) * frame);
            if (DistanceToSegment(there, tail, tip) < kBombClearance)
                return false;
        }
    }
    return true;
}

void KalvexAutoPlayer::ContinueStroke() {
    if (strokeStep_ >= stroke_.size())
        return;
    GetRuntime().GetInput().FingerMove(kFingerId, stroke_[strokeStep_]);
    ++strokeStep_;
}

// Looks only at each slot's first text and logs it when it differs from the last one logged.
// playerDetails must have an entry for each slot in shownScores_.
void KalvexAutoPlayer::ReadScores() {
    for (std::size_t slot = 0; slot < shownScores_.size(); ++slot) {
        const auto& texts = uiManager->playerDetails[slot].playerScoreText;
        if (texts.empty() || texts[0] == nullptr || texts[0]->GetText() == shownScores_[slot])
            continue;
        shownScores_[slot] = texts[0]->GetText();
        engine::Log::Info(kLogName, "The score of slot " + std::to_string(slot) + " shows " + shownScores_[slot]);
    }
}

void KalvexAutoPlayer::LeaveResult(double now) {
    // OnUpdate returns right after this method, so its own lift is not reached and a stroke cut
    // short by the result must end here.
    if (fingerDown_) {
        GetRuntime().GetInput().FingerUp(kFingerId, stroke_.empty() ? engine::Vec2{} : stroke_.back());
        fingerDown_ = false;
        stroke_.clear();
    }
    engine::ui::Button& leave = *uiManager->backToLobby;
    // leftResult_ is never cleared, so one instance taps at most once.
    if (leftResult_ || !leave.Interactable())
        return;
    // The reading time starts when the control first accepts input, not when it first appears.
    if (!resultShownAt_) {
        resultShownAt_ = now;
        engine::Log::Info(kLogName, "The match is over; leaving the result screen in " +
                                        std::to_string(static_cast<int>(kResultReadingSeconds)) + " s");
        return;
    }
    if (now - *resultShownAt_ < kResultReadingSeconds)
        return;
    const engine::Vec2 point = leave.Object().WorldRect().center;
    // Nothing touchable there yet: the tap is tried again next frame, with the waiting time
    // already served.
    if (GetRuntime().FindTouchTargetAt(point) == nullptr)
        return;
    leftResult_ = true;
    engine::Log::Info(kLogName, "Taps the leave control");
    GetRuntime().GetInput().FingerDown(kFingerId, point);
    GetRuntime().GetInput().FingerUp(kFingerId, point);
}

}  // namespace Kalvex
