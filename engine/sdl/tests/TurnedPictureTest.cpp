// Turned pictures on the software surface: a world sprite that spins, and the
// quads of a particle effect, are blitted by our own pass rather than SDL's
// triangle path. What a player sees must not change: the picture turns the
// right way, keeps its tint, and matches SDL's own drawing of the same quad.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <numbers>

#include "HeadlessScene.h"
#include "engine/render/Picture.h"
#include "engine/ui/OrthographicCamera.h"
#include "engine/ui/WorldSprite.h"

namespace engine::sdl {
namespace {

using testing::HeadlessScene;

constexpr render::Rgba8 kQuadrants[] = {
    {230, 30, 40, 255}, {30, 200, 60, 255}, {30, 60, 220, 255}, {240, 220, 40, 255}};

// Top-left red, top-right green, bottom-left blue, bottom-right yellow.
render::Image FourColours(int size) {
    render::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            image.Set(x, y, kQuadrants[(y < size / 2 ? 0 : 2) + (x < size / 2 ? 0 : 1)]);
    }
    return image;
}

bool Near(render::Rgba8 a, render::Rgba8 b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class TurnedPictureTest : public ::testing::Test {
protected:
    TurnedPictureTest() {
        SceneObject& cameraObject = scene_.GetRuntime().CreateObject("Camera");
        cameraObject.AddComponent<ui::OrthographicCamera>().SetHalfHeight(100.0f);  // 4.8 pixels a unit
    }

    ui::WorldSprite& Sprite(float degrees, Color tint = {1.0f, 1.0f, 1.0f, 1.0f}) {
        SceneObject& object = scene_.GetRuntime().CreateObject("Turned");
        object.transform.rotation = degrees;
        auto& sprite = object.AddComponent<ui::WorldSprite>();
        sprite.SetPicture(render::Picture::Make(FourColours(64)));
        sprite.SetSize({40.0f, 40.0f});  // 192 pixels across
        sprite.SetColor(tint);
        return sprite;
    }

    // Screen pixel of a point of the sprite, in its own units before the turn.
    static render::Rgba8 At(const render::Image& frame, float degrees, float x, float y) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float wx = x * std::cos(r) - y * std::sin(r);
        const float wy = x * std::sin(r) + y * std::cos(r);
        return frame.At(static_cast<int>(270.0f + wx * 4.8f), static_cast<int>(480.0f - wy * 4.8f));
    }

    HeadlessScene scene_;
};

TEST_F(TurnedPictureTest, APictureTurnsTheWayItsObjectTurns) {
    for (const float degrees : {0.0f, 30.0f, 90.0f, 135.0f, -60.0f, 180.0f}) {
        SCOPED_TRACE(degrees);
        ui::WorldSprite& sprite = Sprite(degrees);
        const render::Image frame = scene_.Frame();
        // Each quadrant's middle, wherever the turn took it.
        EXPECT_TRUE(Near(At(frame, degrees, -10.0f, 10.0f), kQuadrants[0])) << "top-left";
        EXPECT_TRUE(Near(At(frame, degrees, 10.0f, 10.0f), kQuadrants[1])) << "top-right";
        EXPECT_TRUE(Near(At(frame, degrees, -10.0f, -10.0f), kQuadrants[2])) << "bottom-left";
        EXPECT_TRUE(Near(At(frame, degrees, 10.0f, -10.0f), kQuadrants[3])) << "bottom-right";
        // Just outside its edge, the background (as a corner of the screen shows it).
        EXPECT_TRUE(Near(At(frame, degrees, 0.0f, 22.0f), frame.At(0, 0)));
        sprite.Object().Destroy();
    }
}

TEST_F(TurnedPictureTest, ATurnedPictureKeepsItsTintAndItsFade) {
    Sprite(30.0f, {1.0f, 1.0f, 1.0f, 0.5f});
    const render::Image frame = scene_.Frame();
    const render::Rgba8 back = frame.At(0, 0);
    const render::Rgba8 seen = At(frame, 30.0f, 10.0f, 10.0f);
    const render::Rgba8 half{static_cast<std::uint8_t>((kQuadrants[1].r + back.r) / 2),
                             static_cast<std::uint8_t>((kQuadrants[1].g + back.g) / 2),
                             static_cast<std::uint8_t>((kQuadrants[1].b + back.b) / 2), 255};
    EXPECT_TRUE(Near(seen, half, 4)) << "half its own green, half the background";
}

// The same turned quad drawn by SDL's own software renderer, pixel for pixel
// inside the picture (its edges may differ by the sampling).
TEST_F(TurnedPictureTest, MatchesSdlsOwnDrawingOfTheSameQuad) {
    constexpr float kDegrees = 25.0f;
    Sprite(kDegrees);
    const render::Image ours = scene_.Frame();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ours.Width(), ours.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    const render::Rgba8 back = ours.At(0, 0);
    SDL_SetRenderDrawColor(renderer, back.r, back.g, back.b, 255);
    SDL_RenderClear(renderer);
    render::Image pixels = FourColours(64);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.Data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const float r = kDegrees * std::numbers::pi_v<float> / 180.0f;
    auto corner = [&](float x, float y, float u, float v) {
        const float wx = x * std::cos(r) - y * std::sin(r);
        const float wy = x * std::sin(r) + y * std::cos(r);
        return SDL_Vertex{{270.0f + wx * 4.8f, 480.0f - wy * 4.8f}, {255, 255, 255, 255}, {u, v}};
    };
    const SDL_Vertex quad[] = {corner(-20, 20, 0, 0), corner(20, 20, 1, 0), corner(20, -20, 1, 1),
                               corner(-20, -20, 0, 1)};
    const int order[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, quad, 4, order, 6);
    SDL_RenderPresent(renderer);

    int compared = 0;
    int differing = 0;
    for (float y = -18.0f; y <= 18.0f; y += 1.5f) {
        for (float x = -18.0f; x <= 18.0f; x += 1.5f) {
            // Away from the quadrant borders, where sampling differs by design.
            if (std::abs(x) < 1.5f || std::abs(y) < 1.5f)
                continue;
            const float wx = x * std::cos(r) - y * std::sin(r);
            const float wy = x * std::sin(r) + y * std::cos(r);
            const int px = static_cast<int>(270.0f + wx * 4.8f);
            const int py = static_cast<int>(480.0f - wy * 4.8f);
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                     py * surface->pitch);
            const std::uint32_t p = row[px];
            const render::Rgba8 sdl{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                    static_cast<std::uint8_t>(p), 255};
            ++compared;
            if (!Near(ours.At(px, py), sdl))
                ++differing;
        }
    }
    EXPECT_GT(compared, 400);
    EXPECT_EQ(differing, 0);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::sdl
