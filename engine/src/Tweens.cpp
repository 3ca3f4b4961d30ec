/*
 * Animates object and widget properties over time. Each factory method hands Add a begin closure,
 * and Advance steps the stored tweens. Once its delay is over, a tween calls begin, which captures
 * the starting value and returns the apply closure that writes the eased values. The list tweens_
 * owns the tweens, while byId_ lets handles look them up. Ending a tween only marks it dead;
 * Compact erases it later, and a nonzero depth_ holds that back while a pass is indexing the list.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Tween.h"
#include "engine/Guarded.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
// A loop ends a hair early rather than a frame late when the clock lands on it exactly.
constexpr double kEndTolerance = 1e-6;
}  // namespace

Tweens::Tweens(const Time& time) : time_(time) {}
Tweens::~Tweens() = default;

TweenHandle Tweens::Add(SceneObject& object, const Component* component, double duration, Begin begin) {
    auto t = std::make_unique<Tween>();
    t->id = nextId_++;
    t->object = &object;
    t->component = component;
    t->duration = std::max(0.0, duration);
    t->bornFrame = time_.FrameCount();
    t->begin = std::move(begin);
    // The raw pointer stays valid when tweens_ grows, because only the unique_ptr moves and not
    // the tween it owns.
    byId_[t->id] = t.get();
    tweens_.push_back(std::move(t));
    return TweenHandle(this, tweens_.back()->id);
}

TweenHandle Tweens::Scale(SceneObject& target, Vec3 to, double duration) {
    SceneObject* o = &target;
    return Add(target, nullptr, duration, [o, to] {
        // Read when the tween begins and not when it is made, so a delayed or chained tween starts
        // from the scale the object has by then.
        const Vec3 from = o->transform.localScale;
        return [o, from, to](float e) { o->transform.localScale = Lerp(from, to, e); };
    });
}

TweenHandle Tweens::MoveLocal(SceneObject& target, Vec3 to, double duration) {
    SceneObject* o = &target;
    return Add(target, nullptr, duration, [o, to] {
        const Vec3 from = o->transform.localPosition;
        return [o, from, to](float e) { o->transform.localPosition = Lerp(from, to, e); };
    });
}

TweenHandle Tweens::MoveLocalX(SceneObject& target, float x, double duration) {
    SceneObject* o = &target;
    return Add(target, nullptr, duration, [o, x] {
        const float from = o->transform.localPosition.x;
        // Only x is written, so a MoveLocalY running on the same object is not disturbed.
        return [o, from, x](float e) { o->transform.localPosition.x = from + (x - from) * e; };
    });
}

TweenHandle Tweens::MoveLocalY(SceneObject& target, float y, double duration) {
    SceneObject* o = &target;
    return Add(target, nullptr, duration, [o, y] {
        const float from = o->transform.localPosition.y;
        return [o, from, y](float e) { o->transform.localPosition.y = from + (y - from) * e; };
    });
}

// Anchored positions are the local x and y (see Transform), so the anchored
// moves only differ from the local ones in leaving z alone.
TweenHandle Tweens::MoveAnchored(SceneObject& target, Vec2 to, double duration) {
    SceneObject* o = &target;
    return Add(target, nullptr, duration, [o, to] {
        const Vec2 from = o->transform.AnchoredPosition();
        return [o, from, to](float e) { o->transform.SetAnchoredPosition(Lerp(from, to, e)); };
    });
}

TweenHandle Tweens::MoveAnchoredX(SceneObject& target, float x, double duration) {
    return MoveLocalX(target, x, duration);
}

TweenHandle Tweens::MoveAnchoredY(SceneObject& target, float y, double duration) {
    return MoveLocalY(target, y, duration);
}

TweenHandle Tweens::Jump(SceneObject& target, Vec2 to, float power, int jumps, double duration) {
    SceneObject* o = &target;
    const int hops = std::max(1, jumps);
    return Add(target, nullptr, duration, [o, to, power, hops] {
        const Vec2 from = o->transform.AnchoredPosition();
        return [o, from, to, power, hops](float e) {
            Vec2 p = Lerp(from, to, e);
            const float along = e * static_cast<float>(hops);
            const float hop = along - std::floor(along);  // progress within the current arc
            // The parabola is 0 at both ends of a hop and 1 in its middle, so power is the peak
            // height. With two hops, e = 0.25 gives hop = 0.5 and adds the full power; at e = 1
            // hop is 0 and nothing is added.
            p.y += power * 4.0f * hop * (1.0f - hop);
            o->transform.SetAnchoredPosition(p);
        };
    });
}

TweenHandle Tweens::ShakePosition(SceneObject& target, double duration, float strength, int vibrato) {
    SceneObject* o = &target;
    // This is the id Add will assign below, so it must be read before that call; it gives each
    // shake its own seed.
    const std::uint64_t seed = nextId_;
    const double shakesPerSecond = std::max(1, vibrato);
    TweenHandle h = Add(target, nullptr, duration, [o, seed, strength, duration, shakesPerSecond] {
        const Vec3 origin = o->transform.localPosition;
        return [o, origin, seed, strength, duration, shakesPerSecond](float e) {
            if (e >= 1.0f) {
                o->transform.localPosition = origin;
                return;
            }
            // A fixed pseudo-random direction per shake, so that replays are identical.
            std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(e * duration * shakesPerSecond);
            // Mixes the bits so that consecutive shake numbers do not give neighbouring angles.
            x ^= x >> 31;
            x *= 0xBF58476D1CE4E5B9ull;
            x ^= x >> 27;
            // The remainder gives 0 to 6.282 radians, just under a full turn; 1571 becomes 1.571,
            // about a quarter turn.
            const float angle = static_cast<float>(x % 6283) / 1000.0f;
            const float reach = strength * (1.0f - e);
            o->transform.localPosition = origin + Vec3{std::cos(angle) * reach, std::sin(angle) * reach, 0.0f};
        };
    });
    // Linear easing makes e * duration the elapsed seconds, so shakes change at an even rate and
    // the reach fades evenly. With 10 shakes per second over 2 seconds, e = 0.5 is shake 10.
    return h.SetEase(Ease::Linear);
}

TweenHandle Tweens::Value(SceneObject& owner, float from, float to, double duration,
                          std::function<void(float)> onValue) {
    // The start value is given, so nothing is sampled. The owner is not written to; it only bounds
    // the tween's life, which ends when the owner is destroyed.
    return Add(owner, nullptr, duration, [from, to, onValue = std::move(onValue)] {
        return [from, to, onValue](float e) {
            if (onValue)
                onValue(from + (to - from) * e);
        };
    });
}

TweenHandle Tweens::FadeOf(Component& c, ColorHolder& holder, float alpha, double duration) {
    ColorHolder* h = &holder;
    // Passing the component as well as its object ends the tween when either is destroyed, and
    // lets the component overload of KillTweensOf find it.
    return Add(c.Object(), &c, duration, [h, alpha] {
        const float from = h->GetColor().a;
        return [h, from, alpha](float e) {
            // The colour is read again at each step so that changes others make to red, green and
            // blue survive the fade.
            Color color = h->GetColor();
            color.a = from + (alpha - from) * e;
            h->SetColor(color);
        };
    });
}

TweenHandle Tweens::RecolorOf(Component& c, ColorHolder& holder, Color to, double duration) {
    ColorHolder* h = &holder;
    return Add(c.Object(), &c, duration, [h, to] {
        const Color from = h->GetColor();
        return [h, from, to](float e) { h->SetColor(Lerp(from, to, e)); };
    });
}

TweenHandle Tweens::FillOf(Component& c, FillHolder& holder, float to, double duration) {
    FillHolder* h = &holder;
    return Add(c.Object(), &c, duration, [h, to] {
        const float from = h->GetFill();
        return [h, from, to](float e) { h->SetFill(from + (to - from) * e); };
    });
}

void Tweens::KillTweensOf(const SceneObject& target, bool complete) {
    ++depth_;
    // Completion callbacks may append tweens during the loop; the count taken here leaves those
    // alone.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tweens_[i]->dead && tweens_[i]->object == &target)
            Kill(*tweens_[i], complete);
    }
    --depth_;
    if (depth_ == 0)
        Compact();
}

// Matches only tweens made with a component, such as fades and fills; moves of the same object
// carry on.
void Tweens::KillTweensOf(const Component& target, bool complete) {
    ++depth_;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tweens_[i]->dead && tweens_[i]->component == &target)
            Kill(*tweens_[i], complete);
    }
    --depth_;
    if (depth_ == 0)
        Compact();
}

// No final value is applied and no completion callback runs.
void Tweens::KillAll() {
    for (auto& t : tweens_)
        t->dead = true;
    if (depth_ == 0)
        Compact();
}

// Tests each tween because ended ones can stay in the list until the next Compact.
std::size_t Tweens::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [this](const auto& t) { return !t->dead && TargetAlive(*t); }));
}

void Tweens::Advance() {
    ++depth_;
    // Tweens made by a completion callback start next frame; Tween objects do not
    // move in memory, and nothing is erased until the pass is over.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A tween whose callback fails is dropped rather than failing every frame.
        Tween& t = *tweens_[i];
        if (!RunGuarded("Tweens", [&] { Step(t); }))
            t.dead = true;
    }
    --depth_;
    if (depth_ == 0)
        Compact();
}

// Compact finds destroyed targets by itself. Call this before their memory is freed, since
// TargetAlive reads through raw pointers.
void Tweens::DropDeadTargets() {
    if (depth_ == 0)
        Compact();
}

Tweens::Tween* Tweens::Find(std::uint64_t id) {
    auto it = byId_.find(id);
    if (it == byId_.end() || it->second->dead)
        return nullptr;
    return it->second;
}

bool Tweens::TargetAlive(const Tween& t) const {
    return !t.object->IsDestroyed() && (t.component == nullptr || !t.component->IsDestroyed());
}

void Tweens::Step(Tween& t) {
    if (t.dead)
        return;
    if (!TargetAlive(t)) {
        t.dead = true;
        return;
    }
    // A tween made during this frame's updates starts counting next frame, so it
    // lasts its full duration from the moment it was made. One without duration
    // or delay lands in this frame, before drawing: "at once".
    const bool instant = t.duration <= 0.0 && t.delayLeft <= 0.0;
    if (t.bornFrame == time_.FrameCount() && !instant)
        return;
    double dt = t.unscaled ? time_.UnscaledDelta() : time_.Delta();
    if (t.delayLeft > 0.0) {
        if (dt < t.delayLeft) {
            t.delayLeft -= dt;
            return;
        }
        // Time left over after the delay goes into the animation: a delay of 0.25 and a step of
        // 0.4 leave 0.15.
        dt -= t.delayLeft;
        t.delayLeft = 0.0;
    }
    if (!t.begun) {
        t.begun = true;
        t.apply = t.begin();
    }
    if (t.duration <= 0.0) {
        Complete(t);
        return;
    }
    t.elapsed += dt;
    if (t.elapsed + kEndTolerance >= t.duration) {
        // Counted, not stepped through: a long frame may finish many short loops.
        const double finished = std::floor((t.elapsed + kEndTolerance) / t.duration);
        const bool endless = t.loops == TweenHandle::kInfiniteLoops;
        // With a duration of 0.5 and 1.3 elapsed, two loops are finished: a two-loop tween
        // completes here, while a three-loop one carries on with 0.3 elapsed.
        if (!endless && t.loopsDone + finished >= t.loops) {
            Complete(t);
            return;
        }
        // An endless tween only needs the parity of its loop count, for yoyo.
        const double done = t.loopsDone + finished;
        t.loopsDone = static_cast<int>(endless ? std::fmod(done, 2.0) : done);
        // The tolerance can count a loop slightly before its real end, which would leave a tiny
        // negative remainder.
        t.elapsed = std::max(0.0, t.elapsed - finished * t.duration);
    }
    // In the other loop mode odd loops run backwards, and progress is mirrored before easing: 0.25
    // is evaluated as 0.75.
    const bool forward = t.mode == LoopMode::Restart || t.loopsDone % 2 == 0;
    const float progress = static_cast<float>(t.elapsed / t.duration);
    t.apply(Evaluate(t.ease, forward ? progress : 1.0f - progress));
}

void Tweens::Complete(Tween& t) {
    // Kill can complete a tween that is still waiting out its delay, so apply may not exist yet.
    if (!t.begun) {
        t.begun = true;
        t.apply = t.begin();
    }
    // An infinite tween has no last loop, so the current one decides the end value. With two loops
    // that alternate, lastLoop is 1 and the tween ends back at its start.
    const int lastLoop = t.loops == TweenHandle::kInfiniteLoops ? t.loopsDone : t.loops - 1;
    const bool forward = t.mode == LoopMode::Restart || lastLoop % 2 == 0;
    t.apply(forward ? 1.0f : 0.0f);
    // Set before the callback runs, so that a Kill from inside it returns at once and handles no
    // longer find this tween.
    t.dead = true;
    // Moved out first: the callback may start new tweens or kill this one again.
    std::function<void()> done = std::move(t.onComplete);
    if (done)
        done();
}

void Tweens::Kill(Tween& t, bool complete) {
    if (t.dead)
        return;
    if (complete && TargetAlive(t)) {
        Complete(t);
    } else {
        t.dead = true;
    }
}

void Tweens::Compact() {
    std::erase_if(tweens_, [this](const std::unique_ptr<Tween>& t) {
        if (!t->dead && TargetAlive(*t))
            return false;
        // The index entry goes together with its owner, so Find cannot return a freed tween.
        byId_.erase(t->id);
        return true;
    });
}

}  // namespace engine
