#pragma once

namespace engine {

// Easing curves for tweens. Every curve maps 0 to 0 and 1 to 1; back and
// elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InQuart,
    OutQuart,
    InOutQuart,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The eased progress for a linear progress t in [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace engine
