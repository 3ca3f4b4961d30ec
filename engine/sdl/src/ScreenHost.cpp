#include "engine/sdl/ScreenHost.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/sdl/DesktopDeviceServices.h"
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
std::unique_ptr<audio::AudioDevice> OpenAudio() {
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

int RunHeadless(const ScreenHost::Options& options, const ScreenHost::Setup& setup) {
    Runtime runtime(ClockMode::Virtual);
    SdlTextRasterizer fonts;
    auto renderer = SdlRenderer::Headless(options.size);
    ui::SceneRenderer scene(runtime, *renderer, fonts);
    scene.Attach();
    DesktopDeviceServices device(runtime.GetSettings(), nullptr, options.size);
    Installed<platform::DeviceServices> installDevice(&platform::DeviceServices::SetCurrent, device);
    if (options.poll)
        runtime.SetPollHook(options.poll);
    setup(runtime, scene);
    runtime.Run(options.screenshot->afterSeconds);
    // Draw the state the time has led to, even when no frame ran (zero seconds).
    scene.DrawFrame();
    const std::optional<render::Image> frame = renderer->ReadPixels();
    std::string error;
    if (!frame || !PngFile::Write(*frame, options.screenshot->file, &error)) {
        std::fprintf(stderr, "screenshot: cannot write %s: %s\n", options.screenshot->file.c_str(), error.c_str());
        return 1;
    }
    Log::Info("ScreenHost", "screenshot written to " + options.screenshot->file);
    return 0;
}

int RunWindow(const ScreenHost::Options& options, const ScreenHost::Setup& setup) {
    Runtime runtime(ClockMode::Real);
    SdlTextRasterizer fonts;
    SdlWindow window(options.title, options.size);
    ui::SceneRenderer scene(runtime, window.GetRenderer(), fonts);
    scene.Attach();
    DesktopDeviceServices device(runtime.GetSettings(), window.Handle());
    Installed<platform::DeviceServices> installDevice(&platform::DeviceServices::SetCurrent, device);
    SdlEventPump pump(runtime, scene);
    pump.SetWindow(window.Handle());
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
    while (!runtime.QuitRequested())
        runtime.Step();
    return 0;
}

}  // namespace

int ScreenHost::Run(const Options& options, const Setup& setup) {
    try {
        SdlSystem system(options.screenshot ? SdlSystem::Mode::Headless : SdlSystem::Mode::Window);
        std::unique_ptr<audio::AudioDevice> audio = OpenAudio();
        Installed<audio::AudioDevice> installAudio(&audio::AudioSource::SetDevice, *audio);
        return options.screenshot ? RunHeadless(options, setup) : RunWindow(options, setup);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mgp-games: %s\n", e.what());
        return 1;
    }
}

}  // namespace engine::sdl
