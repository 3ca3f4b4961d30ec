// Renders small scenes through the software surface and checks pixels where
// the player would look.
#include <gtest/gtest.h>

#include "HeadlessScene.h"
#include "engine/sdl/PngFile.h"
#include "engine/ui/OrthographicCamera.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldSprite.h"

namespace engine::sdl {
namespace {

using testing::HeadlessScene;

const Color kRed = render::FromBytes(230, 30, 40);
const Color kGreen = render::FromBytes(30, 200, 60);
const Color kBlue = render::FromBytes(30, 60, 220);
const Color kMagenta = render::FromBytes(220, 30, 220);
const render::Rgba8 kBackground = render::ToRgba8(ui::SceneRenderer::kDefaultBackground);

// Allows a difference of 6 per channel and ignores alpha, so a red of 224 to 236 passes for kRed's
// 230. Background pixels are mostly compared exactly instead.
bool Near(render::Rgba8 a, Color expected) {
    const render::Rgba8 b = render::ToRgba8(expected);
    auto close = [](int x, int y) { return std::abs(x - y) <= 6; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// Each test has its own scene. Frame() steps the runtime and then reads the pixels, so a change
// made before the call shows in the image it returns.
class HeadlessRenderTest : public ::testing::Test {
protected:
    HeadlessScene scene_;
};

TEST_F(HeadlessRenderTest, FilledImageCoversItsRectangleOnly) {
    SceneObject& canvas = scene_.AddCanvas("Canvas", 0);
    // Centred at (-300, 600), the box spans x from -400 to -200 and y from 500 to 700; the last
    // probe, at x = -180, is 20 units or 10 pixels past the right edge.
    HeadlessScene::AddImage(canvas, "Box", {-300.0f, 600.0f}, {200.0f, 200.0f}, kRed);
    const render::Image frame = scene_.Frame();
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(frame, {-300.0f, 600.0f}), kRed));
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(frame, {-210.0f, 690.0f}), kRed));  // inside a corner
    EXPECT_EQ(HeadlessScene::PixelAt(frame, {-180.0f, 600.0f}), kBackground);   // just right of it
}

TEST_F(HeadlessRenderTest, RadialFillAtThirtyPercentShowsTheFirstThirdOfTheTurn) {
    SceneObject& canvas = scene_.AddCanvas("Canvas", 0);
    ui::Image& ring = HeadlessScene::AddImage(canvas, "Ring", {0.0f, 0.0f}, {400.0f, 400.0f}, kGreen);
    ring.SetFillMethod(ui::FillMethod::Radial);
    ring.SetFill(0.3f);  // clockwise from twelve o'clock through 108 degrees
    const render::Image frame = scene_.Frame();
    struct Probe {
        float degrees;  // clockwise from twelve
        bool filled;
    };
    // 100 and 120 degrees bracket the edge at 108; 20 and 340 tell the direction, since a
    // counterclockwise turn would fill 340 and not 20.
    for (const Probe probe : {Probe{20, true}, Probe{60, true}, Probe{100, true}, Probe{120, false}, Probe{200, false},
                              Probe{340, false}}) {
        const float radians = probe.degrees * 3.14159265f / 180.0f;
        // Sine gives x and cosine gives y because the angle starts at twelve and y points up: 90
        // degrees lands at (150, 0). A radius of 150 stays inside the image, whose half side is
        // 200.
        const Vec2 at{std::sin(radians) * 150.0f, std::cos(radians) * 150.0f};
        EXPECT_EQ(Near(HeadlessScene::PixelAt(frame, at), kGreen), probe.filled) << probe.degrees;
    }
}

TEST_F(HeadlessRenderTest, DeactivatedObjectIsNotDrawnAndReactivatedIsAgain) {
    SceneObject& canvas = scene_.AddCanvas("Canvas", 0);
    ui::Image& image = HeadlessScene::AddImage(canvas, "Hidden", {0.0f, 200.0f}, {200.0f, 200.0f}, kBlue);
    image.Object().SetActive(false);
    EXPECT_EQ(HeadlessScene::PixelAt(scene_.Frame(), {0.0f, 200.0f}), kBackground);
    image.Object().SetActive(true);
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(scene_.Frame(), {0.0f, 200.0f}), kBlue));
}

// The canvas made first but with the higher sorting order draws on top; with
// sorting override a nested canvas leaves its parent's place.
TEST_F(HeadlessRenderTest, CanvasesDrawBySortingOrderThenHierarchy) {
    SceneObject& front = scene_.AddCanvas("Front", 5);
    SceneObject& back = scene_.AddCanvas("Back", 1);
    HeadlessScene::AddImage(front, "Green", {0.0f, -300.0f}, {200.0f, 200.0f}, kGreen);
    HeadlessScene::AddImage(back, "Magenta", {0.0f, -300.0f}, {200.0f, 200.0f}, kMagenta);
    // Equal orders: the later one in the hierarchy is on top.
    SceneObject& first = scene_.AddCanvas("First", 2);
    SceneObject& second = scene_.AddCanvas("Second", 2);
    HeadlessScene::AddImage(first, "Red", {300.0f, -300.0f}, {200.0f, 200.0f}, kRed);
    HeadlessScene::AddImage(second, "Blue", {300.0f, -300.0f}, {200.0f, 200.0f}, kBlue);
    // A nested canvas lifted above everything by its own sorting order.
    ui::Image& lifted = HeadlessScene::AddImage(back, "Lifted", {-300.0f, -300.0f}, {200.0f, 200.0f}, kRed);
    HeadlessScene::AddImage(front, "Cover", {-300.0f, -300.0f}, {200.0f, 200.0f}, kBlue);
    // A canvas on the image's own object makes it a nested one under Back. Without the override it
    // would keep Back's place at order 1 and lie hidden under Cover, which is on Front at order 5.
    auto& liftedCanvas = lifted.Object().AddComponent<ui::Canvas>();
    liftedCanvas.SetOverrideSorting(true);
    liftedCanvas.SetSortingOrder(700);

    render::Image frame = scene_.Frame();
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(frame, {0.0f, -300.0f}), kGreen));
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(frame, {300.0f, -300.0f}), kBlue));
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(frame, {-300.0f, -300.0f}), kRed));

    front.GetComponent<ui::Canvas>()->SetSortingOrder(0);  // now below "Back"
    liftedCanvas.SetEnabled(false);                        // switched off: nothing drawn
    frame = scene_.Frame();
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(frame, {0.0f, -300.0f}), kMagenta));
    // Front is now below Back, so had the lifted image merely returned to its parent's place, it
    // would still show red over Cover; blue means it is not drawn at all.
    EXPECT_TRUE(Near(HeadlessScene::PixelAt(frame, {-300.0f, -300.0f}), kBlue));
}

TEST_F(HeadlessRenderTest, RichTextColoursItsTaggedRun) {
    SceneObject& canvas = scene_.AddCanvas("Canvas", 0);
    SceneObject& label = canvas.CreateChild("Label");
    label.transform.localPosition = {0.0f, -700.0f, 0.0f};
    label.transform.rectSize = {1000.0f, 120.0f};
    ui::Text& text = label.AddComponent<ui::Text>();
    text.SetFontSize(80);
    text.SetColor(render::kWhite);
    text.SetText("WWW <color=yellow>MMM</color> WWW");
    const render::Image frame = scene_.Frame();

    // Count the yellow and the white pixels inside each placed run.
    const ui::TextLayoutResult& layout = text.LastLayout();
    // The runs are indexed up to 2 below, so a wrong count has to end the test here.
    ASSERT_EQ(layout.runs.size(), 3u);
    // Runs are placed in pixels from the box's top-left corner. The 1000 x 120 box is 500 x 60
    // pixels here and its centre is 350 pixels below the screen's, so the corner is at (270 - 250,
    // 480 + 350 - 30) = (20, 800).
    const int left = HeadlessScene::kScreen.width / 2 - 250;  // box's left edge in pixels
    const int top = HeadlessScene::kScreen.height / 2 + 350 - 30;
    auto count = [&](const ui::PlacedRun& run, auto predicate) {
        int n = 0;
        for (int y = top + static_cast<int>(run.y); y < top + static_cast<int>(run.y + run.height); ++y) {
            for (int x = left + static_cast<int>(run.x); x < left + static_cast<int>(run.x + run.width); ++x) {
                n += predicate(frame.At(x, y)) ? 1 : 0;
            }
        }
        return n;
    };
    // Blue decides between the two: under 80 is yellow, over 200 is white, and a blended pixel in
    // between counts as neither.
    auto yellow = [](render::Rgba8 p) { return p.r > 200 && p.g > 200 && p.b < 80; };
    auto white = [](render::Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(count(layout.runs[1], yellow), 100);
    EXPECT_EQ(count(layout.runs[1], white), 0);
    EXPECT_GT(count(layout.runs[0], white), 100);
    EXPECT_EQ(count(layout.runs[0], yellow), 0);
    EXPECT_GT(count(layout.runs[2], white), 100);
}

// World sprites go through the camera (here 200 world units tall, centred on
// x = 50), below every canvas.
TEST_F(HeadlessRenderTest, WorldSpritesAreSeenThroughTheCameraUnderTheInterface) {
    SceneObject& cameraObject = scene_.GetRuntime().CreateObject("Camera");
    cameraObject.transform.localPosition = {50.0f, 0.0f, 0.0f};
    auto& camera = cameraObject.AddComponent<ui::OrthographicCamera>();
    // 200 world units over 960 pixels make 4.8 pixels a unit, and the camera's x = 50 falls on
    // pixel column 270, so the fruit sits at the screen's centre.
    camera.SetHalfHeight(100.0f);
    SceneObject& fruit = scene_.GetRuntime().CreateObject("Fruit");
    fruit.transform.localPosition = {50.0f, 0.0f, 0.0f};
    fruit.transform.rotation = 45.0f;
    auto& sprite = fruit.AddComponent<ui::WorldSprite>();
    sprite.SetSize({20.0f, 20.0f});  // 96 pixels across on the 960-pixel-tall screen
    sprite.SetColor(kRed);
    SceneObject& canvas = scene_.AddCanvas("Hud", 0);
    HeadlessScene::AddImage(canvas, "Badge", {0.0f, 300.0f}, {100.0f, 100.0f}, kBlue);
    SceneObject& mark = scene_.GetRuntime().CreateObject("Mark");
    // 31.25 x 4.8 = 150 pixels above the centre, the same spot as the badge's 300 canvas units at
    // half a pixel each.
    mark.transform.localPosition = {50.0f, 31.25f, 0.0f};  // where the badge covers it on screen
    mark.AddComponent<ui::WorldSprite>().SetSize({4.0f, 4.0f});

    const render::Image frame = scene_.Frame();
    EXPECT_TRUE(Near(frame.At(270, 480), kRed));
    // Half the turned square's diagonal is 48 x 1.414, about 68 pixels, so 60 to the right is
    // inside; unturned, the square would end at 48.
    EXPECT_TRUE(Near(frame.At(270 + 60, 480), kRed));        // a corner of the turned square
    // The diamond holds points whose two offsets add up to at most 68; 45 + 45 = 90 is outside,
    // though an unturned square would cover it.
    EXPECT_FALSE(Near(frame.At(270 + 45, 480 - 45), kRed));  // outside the diamond's edge
    EXPECT_TRUE(Near(frame.At(270, 480 - 150), kBlue));      // the interface on top
}

TEST(PngFile, DecodesPicturesAndRefusesAnythingElse) {
    const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(PngFile::Decode(junk));
    // A path that can't be read gives a false result, as undecodable bytes do; an exception would
    // fail the test.
    EXPECT_FALSE(PngFile::Read("/nonexistent/picture.png"));
}

}  // namespace
}  // namespace engine::sdl
