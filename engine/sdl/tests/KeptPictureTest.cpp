// A canvas that keeps its picture is drawn from its kept pixels while nothing
// under it changes, and drawn anew as soon as something does; a frame that
// changes nothing at all can be skipped.
#include <gtest/gtest.h>

#include "HeadlessScene.h"
#include "engine/ui/Canvas.h"

namespace engine::sdl {
namespace {

using testing::HeadlessScene;

const Color kRed = render::FromBytes(230, 30, 40);
const Color kGreen = render::FromBytes(30, 200, 60);
const Color kBlue = render::FromBytes(30, 60, 220);

bool Near(render::Rgba8 a, Color expected) {
    const render::Rgba8 b = render::ToRgba8(expected);
    auto close = [](int x, int y) { return std::abs(x - y) <= 6; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

class KeptPictureTest : public ::testing::Test {
protected:
    KeptPictureTest() {
        SceneObject& board = scene_.AddCanvas("Board", 0);
        board.GetComponent<ui::Canvas>()->SetKeepsPicture(true);
        still_ = &HeadlessScene::AddImage(board, "Still", {-200, 0}, {200, 200}, kRed);
        // A token on a layer of its own above the board.
        SceneObject& token = board.CreateChild("Token");
        auto& tokenCanvas = token.AddComponent<ui::Canvas>();
        tokenCanvas.SetOverrideSorting(true);
        tokenCanvas.SetSortingOrder(10);
        moving_ = &HeadlessScene::AddImage(token, "Image", {200, 0}, {120, 120}, kBlue);
    }

    HeadlessScene scene_;
    ui::Image* still_ = nullptr;
    ui::Image* moving_ = nullptr;
};

TEST_F(KeptPictureTest, TheStillBottomIsDrawnFromItsKeptPixelsUntilItChanges) {
    const render::Image first = scene_.Frame();
    EXPECT_EQ(scene_.GetSceneRenderer().FramesFromKeptBottom(), 0);
    ASSERT_TRUE(Near(HeadlessScene::PixelAt(first, {-200, 0}), kRed));

    // The token moves over the board: the board comes from its kept pixels, and
    // where the token was the board shows again.
    moving_->Object().transform.localPosition.x = -150.0f;
    const render::Image second = scene_.Frame();
    EXPECT_EQ(scene_.GetSceneRenderer().FramesFromKeptBottom(), 1);
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(second, {-150, 0}), kBlue));
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(second, {-260, 0}), kRed));
    EXPECT_FALSE(Near(HeadlessScene::PixelAt(second, {200, 0}), kBlue));

    // Something under the kept canvas changes: it is drawn anew.
    still_->SetColor(kGreen);
    const render::Image third = scene_.Frame();
    EXPECT_EQ(scene_.GetSceneRenderer().FramesFromKeptBottom(), 1);
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(third, {-260, 0}), kGreen));
    still_->Object().SetActive(false);
    const render::Image fourth = scene_.Frame();
    EXPECT_FALSE(Near(HeadlessScene::PixelAt(fourth, {-260, 0}), kGreen));
    EXPECT_EQ(scene_.GetSceneRenderer().FramesFromKeptBottom(), 1);
}

TEST_F(KeptPictureTest, AnUnchangedFrameIsSkippedOnlyWhenAsked) {
    ui::SceneRenderer& renderer = scene_.GetSceneRenderer();
    EXPECT_TRUE(renderer.DrawFrame());
    EXPECT_TRUE(renderer.DrawFrame());  // drawn again: skipping is off
    renderer.SetSkipUnchangedFrames(true);
    EXPECT_FALSE(renderer.DrawFrame());
    moving_->SetColor(kGreen);
    EXPECT_TRUE(renderer.DrawFrame());
    EXPECT_FALSE(renderer.DrawFrame());
    renderer.Invalidate();
    EXPECT_TRUE(renderer.DrawFrame());
}

}  // namespace
}  // namespace engine::sdl
