// Lines, trails and particle effects, on the virtual clock.
#include <gtest/gtest.h>

#include "HeadlessScene.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/TrailRenderer.h"

namespace engine::sdl {
namespace {

using testing::HeadlessScene;

class EffectsTest : public ::testing::Test {
protected:
    HeadlessScene scene_;
};

TEST_F(EffectsTest, LineIsDrawnWithItsWidthAndColours) {
    SceneObject& canvas = scene_.AddCanvas("Canvas", 0);
    auto& line = canvas.CreateChild("Line").AddComponent<ui::LineRenderer>();
    line.SetPoints({{-300.0f, -500.0f}, {300.0f, -500.0f}});
    line.SetWidth(40.0f, 40.0f);
    // The colours run along the line, so the probes sit 10 units inside the ends, where little of
    // the other end's colour is mixed in; a limit of 200 leaves room for that.
    line.SetColors(render::FromBytes(255, 0, 0), render::FromBytes(0, 0, 255));
    const render::Image frame = scene_.Frame();
    const render::Rgba8 start = HeadlessScene::PixelAt(frame, {-290.0f, -500.0f});
    const render::Rgba8 end = HeadlessScene::PixelAt(frame, {290.0f, -500.0f});
    EXPECT_GT(start.r, 200);
    EXPECT_GT(end.b, 200);
    // 40 units wide: 15 units off the middle is on the line, 30 is not.
    const render::Rgba8 inside = HeadlessScene::PixelAt(frame, {0.0f, -515.0f});
    // Halfway along, red and blue have each faded to about half, so only their sum is held against
    // 200.
    EXPECT_GT(inside.r + inside.b, 200);
    EXPECT_EQ(HeadlessScene::PixelAt(frame, {0.0f, -530.0f}), render::ToRgba8(ui::SceneRenderer::kDefaultBackground));
}

TEST_F(EffectsTest, TrailFollowsItsObjectAndFadesAwayWhenItRests) {
    SceneObject& canvas = scene_.AddCanvas("Canvas", 0);
    SceneObject& blade = canvas.CreateChild("Blade");
    auto& trail = blade.AddComponent<ui::TrailRenderer>();
    trail.SetLifetime(0.2);
    trail.SetWidth(30.0f, 0.0f);
    // The blade goes from -400 to -40 in steps of 40, one per frame, so each frame has a new place
    // to add to the trail.
    for (int i = 0; i < 10; ++i) {
        blade.transform.localPosition.x = -400.0f + 40.0f * static_cast<float>(i);
        scene_.GetRuntime().Step();
    }
    EXPECT_GE(trail.PointCount(), 8u);  // 10 frames in 0.17 s, all younger than the lifetime
    const render::Image frame = scene_.Frame();
    // x = -100 lies on the path, 60 units behind the blade at -40, and the blade draws nothing
    // itself, so any other colour there comes from the trail.
    EXPECT_NE(HeadlessScene::PixelAt(frame, {-100.0f, 0.0f}), render::ToRgba8(ui::SceneRenderer::kDefaultBackground));
    scene_.GetRuntime().Run(0.5);
    EXPECT_EQ(trail.PointCount(), 1u);  // only the resting head is left
}

TEST_F(EffectsTest, ParticleBurstFallsAndDiesOut) {
    SceneObject& canvas = scene_.AddCanvas("Canvas", 0);
    auto& effect = canvas.CreateChild("Splash").AddComponent<ui::ParticleEffect>();
    effect.settings.burst = 30;
    // The lifetimes frame the checks below: at 0.3 s no particle has reached 0.4 s, and at 0.7 s
    // all are past 0.6 s.
    effect.settings.minLifetime = 0.4f;
    effect.settings.maxLifetime = 0.6f;
    effect.SetSeed(7);
    scene_.GetRuntime().Step();
    effect.Play();
    // Play() sends out the burst itself, so the count is full before another frame runs.
    EXPECT_EQ(effect.ParticleCount(), 30u);
    EXPECT_FALSE(effect.IsEmitting());  // a burst only
    scene_.GetRuntime().Run(0.3);
    EXPECT_EQ(effect.ParticleCount(), 30u);
    EXPECT_TRUE(effect.IsAlive());
    scene_.GetRuntime().Run(0.4);
    EXPECT_EQ(effect.ParticleCount(), 0u);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(EffectsTest, ContinuousEmissionKeepsItsRateAndStopsAfterItsDuration) {
    SceneObject& canvas = scene_.AddCanvas("Canvas", 0);
    auto& effect = canvas.CreateChild("Sparks").AddComponent<ui::ParticleEffect>();
    effect.settings.burst = 0;
    effect.settings.ratePerSecond = 60.0f;
    effect.settings.duration = 1.0;
    // Five seconds outlasts the 1.5 s the test runs, so no particle dies and the count equals all
    // emitted so far: 60 x 0.5 = 30, then 60 x 1.0 = 60.
    effect.settings.minLifetime = effect.settings.maxLifetime = 5.0f;
    scene_.GetRuntime().Step();
    effect.Play();
    scene_.GetRuntime().Run(0.5);
    EXPECT_NEAR(static_cast<double>(effect.ParticleCount()), 30.0, 2.0);
    // This ends half a second past the duration; without the stop the count would be near 90.
    scene_.GetRuntime().Run(1.0);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_NEAR(static_cast<double>(effect.ParticleCount()), 60.0, 2.0);
    effect.Object().SetActive(false);  // a hidden effect leaves nothing behind
    EXPECT_EQ(effect.ParticleCount(), 0u);
}

}  // namespace
}  // namespace engine::sdl
