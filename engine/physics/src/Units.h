#pragma once
// Conversions between the engine's values and Box2D's.

#include <box2d/b2_math.h>

#include <numbers>

#include "engine/Vec2.h"

namespace engine::physics {

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// Box2D cannot make a shape thinner than its contact slop; smaller sizes are raised to this.
inline constexpr float kSmallestShapeMetres = 0.01f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline float ToRadians(float degrees) { return degrees * kRadiansPerDegree; }
inline float ToDegrees(float radians) { return radians / kRadiansPerDegree; }

}  // namespace engine::physics
