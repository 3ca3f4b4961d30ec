#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Picture.h"
#include "engine/ui/Drawable.h"

namespace engine::ui {

// The look and motion of the particles an effect emits.
struct ParticleSettings {
    int burst = 24;              // particles emitted at once by Play()
    float ratePerSecond = 0.0f;  // and then continuously while playing
    double duration = 0.0;       // seconds of continuous emission; 0 = until stopped
    float minLifetime = 0.5f;
    float maxLifetime = 1.0f;
    float minSpeed = 200.0f;  // world units a second, in a random direction
    float maxSpeed = 500.0f;
    Vec2 gravity{0.0f, -900.0f};
    float startSize = 28.0f;
    float endSize = 4.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float spinDegreesPerSecond = 180.0f;
    int maxParticles = 500;
};

// A simple particle effect (juice splashes, confetti, sparks): particles start
// at the object's position, fly out, fall under gravity, shrink and fade.
// Simulated on game time, in world units, with a seeded random generator so
// that a test sees the same burst every time. It draws with the material of
// its object's slot, if any (MaterialStyle).
class ParticleEffect : public Component, public Drawable {
public:
    ParticleSettings settings;

    void SetPicture(std::shared_ptr<render::Picture> picture) { picture_ = std::move(picture); }
    void SetSeed(unsigned seed) { random_.seed(seed); }

    void Play();
    // Stops emitting; particles in flight live out their lives.
    void Stop() { emitting_ = false; }
    void Clear() { particles_.clear(); }
    bool IsEmitting() const { return emitting_; }
    // Emitting, or with particles still in flight.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    std::size_t ParticleCount() const { return particles_.size(); }

    void Draw(DrawContext& context, const render::Affine2& objectToScreen) override;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float rotation;
        float age;
        float lifetime;
    };

    void Emit(int count);
    float Between(float low, float high);

    std::shared_ptr<render::Picture> picture_;
    std::vector<Particle> particles_;
    std::minstd_rand random_{1};
    bool emitting_ = false;
    double emittedFor_ = 0.0;
    float owed_ = 0.0f;  // fractional particles carried over between frames
    render::Mesh mesh_;
};

}  // namespace engine::ui
