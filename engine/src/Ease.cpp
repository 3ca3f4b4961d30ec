/*
 * Maps progress from 0 to 1 onto easing curves. Most families define only their ease-in formula,
 * and OutOf and InOutOf derive the other two by mirroring it. The elastic curves and the in-out
 * back curve have formulas of their own, because their constants differ from what mirroring would
 * give. Evaluate clamps the input and picks the curve.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The classic overshoot of the back curves: about 10 % past the end.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// One elastic oscillation every third of the duration.
constexpr float kElasticPeriod = (2.0f * kPi) / 3.0f;
constexpr float kElasticPeriodInOut = (2.0f * kPi) / 4.5f;

// Turns the curve by half a turn: for InQuad at 0.25 this is 1 - 0.75 * 0.75 = 0.4375.
float OutOf(float (*in)(float), float t) { return 1.0f - in(1.0f - t); }
// Plays the curve at double speed and half height, then its mirror image. InQuad gives 0.125 at
// 0.25 and 0.875 at 0.75, and the halves meet at 0.5.
float InOutOf(float (*in)(float), float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float InQuad(float t) { return t * t; }
float InQuart(float t) { return t * t * t * t; }
// The max keeps the root from becoming NaN should t exceed 1.
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
// Dips below zero before rising: at 0.5 the result is about -0.088.
float InBack(float t) { return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t; }

float InElastic(float t) {
    // The power term is still 2^-10 at t = 0, so without this exit the curve would start slightly
    // off zero.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
}

float OutElastic(float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
}

float InOutElastic(float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // At t = 0.5 the sine is -1, and both branches below give 0.5, so the curve has no jump.
    const float s = std::sin((20.0f * t - 11.125f) * kElasticPeriodInOut);
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f
                    : (std::pow(2.0f, -20.0f * t + 10.0f) * s) * 0.5f + 1.0f;
}

// Each half is scaled by 0.5, which would also halve the overshoot; the larger constant offsets
// part of that.
float InOutBack(float t) {
    const float c = kBackOvershootInOut;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return (u * u * ((c + 1.0f) * u - c)) * 0.5f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
}

}  // namespace

// Only the input is clamped. Back and elastic curves return values outside 0 to 1 on the way, so
// callers must not assume that range.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return OutOf(InSine, t);
        case Ease::InOutSine:
            return InOutOf(InSine, t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return OutOf(InQuad, t);
        case Ease::InOutQuad:
            return InOutOf(InQuad, t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return OutOf(InQuart, t);
        case Ease::InOutQuart:
            return InOutOf(InQuart, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutOf(InCirc, t);
        case Ease::InOutCirc:
            return InOutOf(InCirc, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutOf(InBack, t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
    }
    // A value that matches no case eases linearly.
    return t;
}

}  // namespace engine
