#pragma once

#include <cstdint>
#include <functional>

#include "engine/Tweens.h"

namespace engine {

// The state of one tween, shared by Tweens and TweenHandle.
struct Tweens::Tween {
    std::uint64_t id = 0;
    SceneObject* object = nullptr;
    const Component* component = nullptr;  // set when the tween drives a widget
    double duration = 0.0;
    double delayLeft = 0.0;
    double elapsed = 0.0;  // within the current loop
    int loops = 1;
    int loopsDone = 0;
    LoopMode mode = LoopMode::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool begun = false;
    bool dead = false;
    long long bornFrame = 0;
    Begin begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
};

}  // namespace engine
