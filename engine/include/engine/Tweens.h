#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/ColorHolder.h"
#include "engine/Component.h"
#include "engine/FillHolder.h"
#include "engine/TweenHandle.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

class SceneObject;
class Time;

// Every running tween; advanced once a frame after the components update.
//
// A tween takes its start value when it begins (after its delay), so that a
// tween queued behind another starts from wherever the first one left off.
// A tween dies with its target object or component. Without SetEase a tween
// eases out quadratically, a soft stop that suits interface motion.
class Tweens {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    explicit Tweens(const Time& time);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    TweenHandle Scale(SceneObject& target, Vec3 to, double duration);
    TweenHandle MoveLocal(SceneObject& target, Vec3 to, double duration);
    TweenHandle MoveLocalX(SceneObject& target, float x, double duration);
    TweenHandle MoveLocalY(SceneObject& target, float y, double duration);
    TweenHandle MoveAnchored(SceneObject& target, Vec2 to, double duration);
    TweenHandle MoveAnchoredX(SceneObject& target, float x, double duration);
    TweenHandle MoveAnchoredY(SceneObject& target, float y, double duration);
    // Hops to an anchored position: `jumps` arcs, each rising `power` above the straight path.
    TweenHandle Jump(SceneObject& target, Vec2 to, float power, int jumps, double duration);
    // Shakes the local position by up to `strength` units, `vibrato` times a
    // second, fading out, and ends where it started.
    TweenHandle ShakePosition(SceneObject& target, double duration, float strength, int vibrato = 10);
    TweenHandle Value(SceneObject& owner, float from, float to, double duration, std::function<void(float)> onValue);

    template <class W>
    requires std::derived_from<W, Component> && std::derived_from<W, ColorHolder> TweenHandle Fade(W& widget,
                                                                                                   float alpha,
                                                                                                   double duration) {
        return FadeOf(widget, widget, alpha, duration);
    }
    template <class W>
    requires std::derived_from<W, Component> && std::derived_from<W, ColorHolder> TweenHandle Recolor(W& widget,
                                                                                                      Color to,
                                                                                                      double duration) {
        return RecolorOf(widget, widget, to, duration);
    }
    template <class W>
    requires std::derived_from<W, Component> && std::derived_from<W, FillHolder> TweenHandle Fill(W& widget, float to,
                                                                                                  double duration) {
        return FillOf(widget, widget, to, duration);
    }

    // Kills the tweens of an object (including those of its components) or of one component.
    void KillTweensOf(const SceneObject& target, bool complete = false);
    void KillTweensOf(const Component& target, bool complete = false);
    void KillAll();
    std::size_t Count() const;

    void Advance();
    // Forgets tweens whose target has been destroyed (before its memory goes).
    void DropDeadTargets();

private:
    friend class TweenHandle;
    struct Tween;
    // Called when a tween begins: reads the start value and returns the function
    // that applies an eased progress.
    using Begin = std::function<std::function<void(float)>()>;

    TweenHandle Add(SceneObject& object, const Component* component, double duration, Begin begin);
    TweenHandle FadeOf(Component& c, ColorHolder& holder, float alpha, double duration);
    TweenHandle RecolorOf(Component& c, ColorHolder& holder, Color to, double duration);
    TweenHandle FillOf(Component& c, FillHolder& holder, float to, double duration);

    Tween* Find(std::uint64_t id);
    bool TargetAlive(const Tween& t) const;
    void Step(Tween& t);
    void Complete(Tween& t);
    void Kill(Tween& t, bool complete);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::unordered_map<std::uint64_t, Tween*> byId_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
