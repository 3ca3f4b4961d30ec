#include "engine/sdl/ScreenHost.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/sdl/DesktopDeviceServices.h"
#include "engine/sdl/DesktopEnvironment.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlMixerAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/SceneRenderer.h"

namespace engine::sdl {

namespace {

// The mixer where a device opens (the dummy driver counts), silence otherwise.
// The mixer on the machine's sound device; on SDL's dummy driver where there is
// none (sounds still play, and end, in silence); the null device if even that fails.
std::unique_ptr<audio::AudioDevice> OpenAudio(bool headless) {
    // Without a device the sound library would print a page of its own errors
    // while it tries each driver; the dummy driver plays in silence at once.
    if (!headless && !DesktopEnvironment::HasSoundDevice()) {
        Log::Info("ScreenHost", "no sound device here; playing silently");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    try {
        return std::make_unique<SdlMixerAudio>();
    } catch (const std::exception& e) {
        Log::Warning("ScreenHost", std::string("no sound device, playing silently: ") + e.what());
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    try {
        return std::make_unique<SdlMixerAudio>();
    } catch (const std::exception& e) {
        Log::Warning("ScreenHost", std::string("no audio at all: ") + e.what());
        return std::make_unique<audio::NullAudioDevice>();
    }
}

// Installs a shared service (audio device, device services) for the lifetime
// of the screen only, so that nothing keeps a pointer to it afterwards.
template <class Service>
class Installed {
public:
    Installed(void (*install)(Service*), Service& service) : install_(install) { install_(&service); }
    ~Installed() { install_(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    void (*install_)(Service*);
};

// Clock comparisons allow for the rounding of summed frame steps.
constexpr double kClockTolerance = 1e-9;

bool WriteFrame(ui::SceneRenderer& scene, SdlRenderer& renderer, const std::string& file) {
    scene.DrawFrame();
    const std::optional<render::Image> frame = renderer.ReadPixels();
    const auto written = frame ? PngFile::Write(*frame, file) : base::Result<void>(base::Error("no frame to read"));
    if (!written) {
        std::fprintf(stderr, "screenshot: cannot write %s: %s\n", file.c_str(), written.error().Message().c_str());
        return false;
    }
    return true;
}

// The numbered PNGs of a series, one each time `everySeconds` more have passed.
class SeriesWriter {
public:
    explicit SeriesWriter(const std::optional<ScreenshotSeries>& series) : series_(series) {
        if (series_)
            next_ = series_->everySeconds;
    }

    // False when a due PNG cannot be written.
    bool WriteDue(double elapsed, ui::SceneRenderer& scene, SdlRenderer& renderer) {
        if (!series_ || elapsed + kClockTolerance < next_)
            return true;
        if (number_ == 1) {
            std::error_code ec;
            std::filesystem::create_directories(series_->folder, ec);
        }
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.png", number_++);
        // A stalled frame that spans several periods gives one picture, not a burst.
        while (next_ <= elapsed + kClockTolerance)
            next_ += series_->everySeconds;
        return WriteFrame(scene, renderer, (std::filesystem::path(series_->folder) / name).string());
    }

private:
    std::optional<ScreenshotSeries> series_;
    double next_ = 0.0;
    int number_ = 1;
};

int RunHeadless(const ScreenHost::Options& options, const ScreenHost::Setup& setup) {
    Runtime runtime(options.headlessClock);
    SdlTextRasterizer fonts;
    auto renderer = SdlRenderer::Headless(options.size);
    ui::SceneRenderer scene(runtime, *renderer, fonts);
    scene.Attach();
    // Only the frames that are written are drawn.
    runtime.SetDrawHook({});
    DesktopDeviceServices device(runtime.GetSettings(), nullptr, options.size);
    Installed<platform::DeviceServices> installDevice(&platform::DeviceServices::SetCurrent, device);
    if (options.poll)
        runtime.SetPollHook(options.poll);
    setup(runtime, scene);
    const double start = runtime.GetTime().RealNow();
    SeriesWriter series(options.series);
    for (;;) {
        const double elapsed = runtime.GetTime().RealNow() - start;
        if (!series.WriteDue(elapsed, scene, *renderer))
            return 1;
        // The state the time has led to, even when no frame ran (zero seconds)
        // or the app asked to quit first.
        const auto& shot = options.screenshot;
        if (shot && (elapsed + kClockTolerance >= shot->afterSeconds || runtime.QuitRequested())) {
            if (!WriteFrame(scene, *renderer, shot->file))
                return 1;
            Log::Info("ScreenHost", "screenshot written to " + shot->file);
            return 0;
        }
        if (runtime.QuitRequested())
            return 0;
        if (options.exitAfterSeconds && elapsed + kClockTolerance >= *options.exitAfterSeconds) {
            Log::Info("ScreenHost", "exit time reached; ending the run");
            return 0;
        }
        runtime.Step();
    }
}

int RunWindow(const ScreenHost::Options& options, const ScreenHost::Setup& setup) {
    Runtime runtime(ClockMode::Real);
    SdlTextRasterizer fonts;
    SdlWindow window(options.title, options.size);
    ui::SceneRenderer scene(runtime, window.GetRenderer(), fonts);
    scene.Attach();
    DesktopDeviceServices device(runtime.GetSettings(), window.Handle());
    Installed<platform::DeviceServices> installDevice(&platform::DeviceServices::SetCurrent, device);
    // A still screen costs no drawing: the window keeps showing the last frame.
    scene.SetSkipUnchangedFrames(true);
    SdlEventPump pump(runtime, scene);
    pump.SetWindow(window.Handle());
    pump.SetRedrawHandler([&scene] { scene.Invalidate(); });
    pump.SetBackHandler([&] {
        if (options.back) {
            options.back(runtime);
        } else {
            runtime.RequestQuit();
        }
    });
    runtime.SetPollHook([&] {
        pump.Poll();
        if (options.poll)
            options.poll();
    });
    setup(runtime, scene);
    const double start = runtime.GetTime().RealNow();
    while (!runtime.QuitRequested()) {
        if (options.exitAfterSeconds &&
            runtime.GetTime().RealNow() - start + kClockTolerance >= *options.exitAfterSeconds) {
            Log::Info("ScreenHost", "exit time reached; closing the window");
            break;
        }
        runtime.Step();
    }
    return 0;
}

}  // namespace

void ScreenHost::Apply(const RunRequest& request, Options& options) {
    options.headless = request.Headless();
    options.screenshot = request.screenshot;
    options.series = request.series;
    options.exitAfterSeconds = request.exitAfterSeconds;
}

int ScreenHost::Run(const Options& options, const Setup& setup) {
    const bool headless = options.headless || options.screenshot || options.series;
    if (!headless && !DesktopEnvironment::HasDisplay()) {
        std::fprintf(stderr,
                     "mgp-games: no display here (DISPLAY and WAYLAND_DISPLAY are not set), so no window can open; "
                     "add --headless to run without one (--screenshot FILE --after SECONDS saves what it shows)\n");
        return 1;
    }
    try {
        SdlSystem system(headless ? SdlSystem::Mode::Headless : SdlSystem::Mode::Window);
        std::unique_ptr<audio::AudioDevice> audio = OpenAudio(headless);
        Installed<audio::AudioDevice> installAudio(&audio::AudioSource::SetDevice, *audio);
        return headless ? RunHeadless(options, setup) : RunWindow(options, setup);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mgp-games: %s\n", e.what());
        if (!headless)
            std::fprintf(stderr, "mgp-games: no window could open here; --headless runs without one\n");
        return 1;
    }
}

}  // namespace engine::sdl
