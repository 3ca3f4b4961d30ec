#pragma once

#include <cstdint>
#include <functional>

#include "engine/Ease.h"

namespace engine {

class Tweens;

enum class LoopMode {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate forward and backward
};

// Refers to a tween; stays safe to use after the tween has ended or died
// (the calls then do nothing). Setters chain:
//   tweens.Scale(panel, {1, 1, 1}, 0.25).SetEase(Ease::OutBack).OnComplete([&] { ... });
class TweenHandle {
public:
    static constexpr int kInfiniteLoops = -1;

    TweenHandle() = default;
    TweenHandle(Tweens* tweens, std::uint64_t id) : tweens_(tweens), id_(id) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(double seconds);
    TweenHandle& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& OnComplete(std::function<void()> callback);

    // Stops the tween; with `complete` it first jumps to its end value and runs its completion.
    void Kill(bool complete = false);
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

private:
    Tweens* tweens_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
