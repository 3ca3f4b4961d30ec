#pragma once

// How a thrown fruit or bomb flies, shared by the scene that throws it and the
// server that must know how long one can stay in the air: a client that never
// reports a miss must still lose the life, and one that hoards fruits to cut
// them all at once must find them gone.
//
// The scene builds every thrown body with kThrownBodyMass and pulls it down
// with kFruitGravity, so that an impulse along a spawn point's up direction is
// a launch speed of impulse / mass. The longest stay in the air is a throw
// straight up at the strongest impulse that falls back past where it started,
// down to the removal wall below the screen.

namespace Kalvex {

inline constexpr float kFruitGravity = 35.0f;  // world units per second squared, downwards
inline constexpr float kThrownBodyMass = 1.0f;
// The first object thrown in a scene gets the strongest impulse; later ones
// a random one between the other two.
inline constexpr float kFirstThrowImpulse = 31.0f;
inline constexpr float kMinThrowImpulse = 27.0f;
inline constexpr float kMaxThrowImpulse = 30.0f;
// The scene's world is this many units above and below its centre; the
// removal wall lies kRemovalWallGap below the bottom edge.
inline constexpr float kWorldHalfHeight = 10.0f;
inline constexpr float kRemovalWallGap = 2.0f;

namespace detail {
constexpr double SquareRoot(double value) {
    double root = value > 1 ? value : 1;
    for (int i = 0; i < 64; ++i) {
        root = (root + value / root) / 2;
    }
    return root;
}
}  // namespace detail

// Up at the strongest speed, then down through a drop of the whole screen and
// the wall gap (more than any spawn point below the screen can fall).
inline constexpr double kLongestFlightSeconds = [] {
    const double speed = kFirstThrowImpulse / kThrownBodyMass;
    const double drop = 2 * kWorldHalfHeight + kRemovalWallGap;
    return (speed + detail::SquareRoot(speed * speed + 2 * kFruitGravity * drop)) / kFruitGravity;
}();

// How long the server keeps a thrown item before it counts as missed: twice
// the longest flight, so that frame hitches, the 0.4 s combo window before a
// cut is reported and a slow network never take a fair cut away.
inline constexpr double kThrownItemLifetimeSeconds = 2 * kLongestFlightSeconds;

static_assert(kLongestFlightSeconds > 2.0 && kLongestFlightSeconds < 2.5, "a throw stays in the air about 2.3 s");

}  // namespace Kalvex
