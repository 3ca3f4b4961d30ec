// The options of a module run (window or none, screenshots, exit time) and
// what a headless run does with them on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Runtime.h"
#include "engine/render/Colors.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/RunOptions.h"
#include "engine/sdl/ScreenHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::sdl {
namespace {

// The options to take are scattered around "--game dice", and each value must be read from the
// word straight after its own option.
TEST(RunOptions, TakesEveryOptionAndLeavesTheRest) {
    std::vector<std::string_view> args{"--game", "dice",         "--headless", "--screenshots", "shots",     "--every",
                                       "0.5",    "--exit-after", "12",         "--screenshot",  "final.png", "--after",
                                       "8"};
    const auto taken = RunOptions::Take(args);
    ASSERT_TRUE(taken) << taken.error().Message();
    const RunRequest& request = *taken;
    EXPECT_TRUE(request.headless);
    // The optional is asserted before it is dereferenced; the same goes for the exit time and the
    // single screenshot below.
    ASSERT_TRUE(request.series);
    EXPECT_EQ(request.series->folder, "shots");
    EXPECT_DOUBLE_EQ(request.series->everySeconds, 0.5);
    ASSERT_TRUE(request.exitAfterSeconds);
    EXPECT_DOUBLE_EQ(*request.exitAfterSeconds, 12.0);
    ASSERT_TRUE(request.screenshot);
    EXPECT_EQ(request.screenshot->file, "final.png");
    // Take edits the vector it is given: recognised options go together with their values, and the
    // remaining words keep their order for whoever parses next.
    EXPECT_EQ(args, (std::vector<std::string_view>{"--game", "dice"}));
}

TEST(RunOptions, ScreenshotsImplyHeadlessAndNothingMeansAWindow) {
    struct Case {
        std::vector<std::string_view> args;
        bool headless;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{"--exit-after", "3"}, false},
        {{"--headless"}, true},
        {{"--screenshot", "a.png", "--after", "1"}, true},
        {{"--screenshots", "dir", "--every", "2"}, true},
    };
    // Each case is copied because the cases are const and Take erases words from the vector it
    // parses.
    for (Case c : cases) {
        const auto request = RunOptions::Take(c.args);
        ASSERT_TRUE(request) << request.error().Message();
        // Headless() is the derived answer, not the plain flag: it is also true when a screenshot
        // or a series was asked for without "--headless". An exit time alone still means a window.
        EXPECT_EQ(request->Headless(), c.headless) << c.args.size();
    }
}

TEST(RunOptions, RefusesMalformedValues) {
    // Options that belong together are refused when one is missing: a series needs both folder and
    // interval, and "--after" needs "--screenshot". An interval of 0 is refused, as are an empty
    // folder, a negative exit time and one as large as 1e9 seconds.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--screenshots"},
        {"--screenshots", "dir"},
        {"--every", "1"},
        {"--screenshots", "", "--every", "1"},
        {"--screenshots", "dir", "--every", "0"},
        {"--screenshots", "dir", "--every", "often"},
        {"--exit-after"},
        {"--exit-after", "-2"},
        {"--exit-after", "1e9"},
        {"--after", "3"},
    };
    for (std::vector<std::string_view> args : bad) {
        // Take works on args itself, so a second copy is needed to show that a refusal removed
        // nothing, not even the valid words before the bad one.
        const std::vector<std::string_view> given = args;
        const auto request = RunOptions::Take(args);
        ASSERT_FALSE(request) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(request.error().Message().empty());
        EXPECT_EQ(args, given) << "a refused command line is left as it was";
    }
}

// A screen whose red square's width follows the game time, so that each
// picture of a series tells when it was taken.
void BuildGrowingBar(Runtime& runtime, double& lastFrameTime) {
    SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    SceneObject& bar = canvas.CreateChild("Bar");
    bar.transform.rectSize = {200.0f, 200.0f};
    bar.AddComponent<ui::Image>().SetColor(render::FromBytes(255, 0, 0));
    // The bar starts with no width, so a picture taken before the first tween update shows no red.
    bar.transform.localScale = {0.0f, 1.0f, 1.0f};
    // A linear ease over 2 s makes the 200-pixel bar grow by 100 pixels a second, so a width
    // converts directly into a time. The callback holds references, so lastFrameTime must outlive
    // the run.
    runtime.GetTweens()
        .Value(bar, 0.0f, 1.0f, 2.0,
               [&bar, &runtime, &lastFrameTime](float x) {
                   bar.transform.localScale = {x, 1.0f, 1.0f};
                   // Overwritten on every update, so after the run it holds the time of the last
                   // one. That matches the end of the run only while the tween is still going, so
                   // exit times must stay below 2 s.
                   lastFrameTime = runtime.GetTime().Now();
               })
        .SetEase(Ease::Linear);
}

// Counts along the middle row and looks at the red channel alone, so the background must be dark
// in red for the count to equal the bar's width.
int RedColumns(const render::Image& image) {
    int columns = 0;
    for (int x = 0; x < image.Width(); ++x)
        columns += image.At(x, image.Height() / 2).r > 200 ? 1 : 0;
    return columns;
}

TEST(ScreenHost, HeadlessSeriesWritesNumberedPngsUntilTheExitTime) {
    const auto folder = std::filesystem::temp_directory_path() / "screen-host-series";
    // Pictures left by an earlier run would satisfy the reads below, or break the check that a
    // fourth one is absent.
    std::filesystem::remove_all(folder);
    ScreenHost::Options options;
    options.size = {200, 200};
    options.series = ScreenshotSeries{folder.string(), 0.5};
    // Shots fall due at 0.5, 1.0 and 1.5 s; stopping at 1.6 s comes before the one at 2.0 s, so
    // exactly three files are expected.
    options.exitAfterSeconds = 1.6;
    // A negative start shows up as a failure if the tween callback does not run at all.
    double lastFrameTime = -1.0;
    const int status = ScreenHost::Run(
        options, [&](Runtime& runtime, ui::SceneRenderer&) { BuildGrowingBar(runtime, lastFrameTime); });
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(lastFrameTime, 1.6, 0.02);
    std::vector<int> widths;
    for (const char* name : {"frame-00001.png", "frame-00002.png", "frame-00003.png"}) {
        const auto png = PngFile::Read((folder / name).string());
        ASSERT_TRUE(png) << name;
        widths.push_back(RedColumns(*png));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "frame-00004.png"));
    // At 0.5, 1.0 and 1.5 s of a 2-s growth over 200 pixels.
    EXPECT_NEAR(widths[0], 50, 3);
    // One frame of 1/60 s adds about 1.7 pixels, so a tolerance of 3 allows a shot to be a frame
    // early or late but not two.
    EXPECT_NEAR(widths[1], 100, 3);
    EXPECT_NEAR(widths[2], 150, 3);
    std::filesystem::remove_all(folder);
}

TEST(ScreenHost, HeadlessRunWithoutScreenshotEndsAtTheExitTime) {
    ScreenHost::Options options;
    options.size = {32, 32};
    // No picture is requested here, so nothing else would imply a run without a window.
    options.headless = true;
    options.exitAfterSeconds = 0.75;
    double lastFrameTime = -1.0;
    long long frames = 0;
    const int status = ScreenHost::Run(options, [&](Runtime& runtime, ui::SceneRenderer&) {
        BuildGrowingBar(runtime, lastFrameTime);
        // The hook runs once a frame, which makes it a frame counter that does not depend on the
        // tween.
        runtime.SetPollHook([&frames] { ++frames; });
    });
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(lastFrameTime, 0.75, 0.02);
    // The virtual clock advances 1/60 s a frame: 0.75 s is 45 frames, and the tolerance accepts 44
    // to 46.
    EXPECT_NEAR(static_cast<double>(frames), 0.75 * 60, 1.5);
}

TEST(ScreenHost, AnUnwritableSeriesFolderIsAFailure) {
    ScreenHost::Options options;
    options.size = {16, 16};
    // /proc is provided by the kernel and does not let ordinary folders be made in it, so the
    // series cannot be written. The first shot is due at 0.1 s, well before the exit time, and the
    // failure comes back as status 1.
    options.series = ScreenshotSeries{"/proc/no-such-folder", 0.1};
    options.exitAfterSeconds = 1.0;
    EXPECT_EQ(ScreenHost::Run(options, [](Runtime&, ui::SceneRenderer&) {}), 1);
}

}  // namespace
}  // namespace engine::sdl
