/*
 * Emits, moves and draws short-lived quads that live in world space, so those already emitted do
 * not follow the object. Play starts a burst and a timed stream, OnUpdate ages particles and emits
 * what the rate has earned, and Draw turns the survivors into one mesh.
 */
#include "engine/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/MaterialStyle.h"

namespace engine::ui {

float ParticleEffect::Between(float low, float high) {
    // The distribution needs low <= high, so an empty or reversed range gives low.
    if (high <= low)
        return low;
    return std::uniform_real_distribution<float>(low, high)(random_);
}

void ParticleEffect::Play() {
    // Restarting resets the stream's clock and remainder but keeps the living particles. A rate of
    // zero leaves just the burst.
    emitting_ = settings.ratePerSecond > 0.0f;
    emittedFor_ = 0.0;
    owed_ = 0.0f;
    Emit(settings.burst);
}

void ParticleEffect::Emit(int count) {
    const Vec3 origin = Object().WorldPosition();
    // At maxParticles the rest of the request is dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
        const float angle = Between(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float speed = Between(settings.minSpeed, settings.maxSpeed);
        // The floor of 0.01 on the lifetime keeps the division by it in Draw valid.
        particles_.push_back({{origin.x, origin.y},
                              {std::cos(angle) * speed, std::sin(angle) * speed},
                              Between(0.0f, 360.0f),
                              0.0f,
                              std::max(0.01f, Between(settings.minLifetime, settings.maxLifetime))});
    }
}

void ParticleEffect::OnUpdate() {
    const float dt = static_cast<float>(GetRuntime().GetTime().Delta());
    for (Particle& p : particles_) {
        // Velocity changes before position, so this frame's gravity already counts in the move.
        p.velocity = p.velocity + settings.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += settings.spinDegreesPerSecond * dt;
        p.age += dt;
    }
    // Removal comes before emission, which frees places under maxParticles; new particles start at
    // age 0 and first move in the next update.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_)
        return;
    emittedFor_ += dt;
    owed_ += settings.ratePerSecond * dt;
    // Whole particles are emitted and the fraction is carried over: 50 per second at 0.05 s earns
    // 2.5, so 2 go out and 0.5 stays, and the next frame has 3.
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    Emit(due);
    // Checked after emitting, so the frame that reaches the duration still emits. A duration of
    // zero or less streams until disabled.
    if (settings.duration > 0.0 && emittedFor_ >= settings.duration)
        emitting_ = false;
}

void ParticleEffect::OnDisabled() {
    emitting_ = false;
    particles_.clear();
}

// The object's matrix is unused because particle positions are already in world space;
// context.worldToScreen places them.
void ParticleEffect::Draw(DrawContext& context, const render::Affine2&) {
    if (particles_.empty())
        return;
    const MaterialStyle style = MaterialStyle::Of(Object());
    mesh_.Clear();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = settings.startSize + (settings.endSize - settings.startSize) * t;
        const render::Affine2 placement = context.worldToScreen *
                                          render::Affine2::Translation(p.position.x, p.position.y) *
                                          render::Affine2::Rotation(p.rotation);
        render::MeshBuilder::AddQuad(mesh_, placement, {-size * 0.5f, -size * 0.5f, size, size},
                                     style.Tinted(Lerp(settings.startColor, settings.endColor, t)));
    }
    // All particles share one texture, so they go out as one batch.
    const render::Texture* texture = picture_ ? picture_->TextureFor(context.renderer) : nullptr;
    context.renderer.DrawTriangles(texture, mesh_.vertices, mesh_.indices, style.blend);
}

}  // namespace engine::ui
