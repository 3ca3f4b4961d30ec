// The --screenshot FILE --after SECONDS convention: parsing, and a headless run
// that advances game time on the virtual clock before it writes the PNG.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Runtime.h"
#include "engine/render/Colors.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/ScreenHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::sdl {
namespace {

TEST(ScreenshotOptions, TakesBothOptionsAndLeavesTheRest) {
    // "--after" comes before "--screenshot" here, so the pair must be accepted in either order.
    std::vector<std::string_view> args{"--lobby", "x", "--after", "2.5", "--screenshot", "out.png"};
    const auto request = ScreenshotOptions::Take(args);
    ASSERT_TRUE(request) << request.error().Message();
    // The result has two layers: the outer one says whether parsing succeeded, the inner one
    // whether a screenshot was asked for. Both must hold before the request is read.
    ASSERT_TRUE(*request);
    EXPECT_EQ((*request)->file, "out.png");
    EXPECT_DOUBLE_EQ((*request)->afterSeconds, 2.5);
    EXPECT_EQ(args, (std::vector<std::string_view>{"--lobby", "x"}));

    std::vector<std::string_view> none{"--lobby", "x"};
    const auto nothing = ScreenshotOptions::Take(none);
    ASSERT_TRUE(nothing) << nothing.error().Message();
    // Having no screenshot option is not an error: the outer result holds a value and the inner
    // one is empty.
    EXPECT_FALSE(*nothing);
    EXPECT_EQ(none.size(), 2u);
}

TEST(ScreenshotOptions, RefusesMalformedValues) {
    // "nan" needs its own case because every ordered comparison with it is false, so a check such
    // as "below zero or above the limit" would let it through.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--screenshot"},
        {"--screenshot", "a.png", "--after"},
        {"--screenshot", "a.png", "--after", "soon"},
        {"--screenshot", "a.png", "--after", "-1"},
        {"--screenshot", "a.png", "--after", "1e9"},
        {"--screenshot", "a.png", "--after", "nan"},
        {"--after", "3"},
        {"--screenshot", ""},
    };
    // Copied because Take needs a vector it can change.
    for (std::vector<std::string_view> args : bad) {
        const auto request = ScreenshotOptions::Take(args);
        ASSERT_FALSE(request) << args.size();
        EXPECT_FALSE(request.error().Message().empty());
    }
}

TEST(ScreenHost, HeadlessRunAdvancesGameTimeThenWritesThePng) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "screen-host-test.png";
    // Without this, a picture from an earlier run could be read back and hide a run that wrote
    // nothing.
    std::filesystem::remove(file);
    ScreenHost::Options options;
    options.size = {200, 200};
    options.screenshot = ScreenshotRequest{file.string(), 0.5};
    double seenTime = -1.0;
    const int status = ScreenHost::Run(options, [&](Runtime& runtime, ui::SceneRenderer&) {
        SceneObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        SceneObject& dial = canvas.CreateChild("Dial");
        dial.transform.rectSize = {200.0f, 200.0f};
        auto& image = dial.AddComponent<ui::Image>();
        image.SetColor(render::FromBytes(255, 0, 0));
        image.SetFillMethod(ui::FillMethod::Radial);
        runtime.GetTweens().Fill(image, 0.0f, 1.0).SetEase(Ease::Linear);  // half gone after 0.5 s
        // This tween serves as a clock probe: it lasts 10 s, far longer than the run, so its
        // callback is still reporting the time when the picture is taken at 0.5 s.
        runtime.GetTweens().Value(dial, 0.0f, 1.0f, 10.0, [&](float) { seenTime = runtime.GetTime().Now(); });
    });
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(seenTime, 0.5, 0.02);
    const auto png = PngFile::Read(file.string());
    ASSERT_TRUE(png);
    ASSERT_EQ(png->Width(), 200);
    // The dial's centre is at (100, 100), so the two samples lie 50 pixels to either side of it on
    // the same row. They tell which half was emptied, not just that half is gone.
    EXPECT_GT(png->At(150, 100).r, 200);  // three o'clock: still filled
    EXPECT_LT(png->At(50, 100).r, 100);   // nine o'clock: emptied
    std::filesystem::remove(file);
}

TEST(ScreenHost, UnwritablePngIsAFailure) {
    ScreenHost::Options options;
    options.size = {16, 16};
    // A delay of 0 asks for the picture without any waiting, and the write fails because the
    // folder does not exist. The run must report that as status 1 rather than end as a success.
    options.screenshot = ScreenshotRequest{"/nonexistent-folder/x.png", 0.0};
    EXPECT_EQ(ScreenHost::Run(options, [](Runtime&, ui::SceneRenderer&) {}), 1);
}

}  // namespace
}  // namespace engine::sdl
