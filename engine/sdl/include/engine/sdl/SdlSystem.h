#pragma once
// Starts and stops the SDL2 libraries the back end uses (events and video,
// SDL2_ttf, SDL2_image) for the lifetime of one object. Create one before any
// other piece of the back end. Audio starts on its own (SdlMixerAudio), so that
// a machine without a sound device still draws.
//
// Headless, SDL's dummy video and audio drivers are the default (an
// SDL_VIDEODRIVER or SDL_AUDIODRIVER in the environment still wins), so that
// screenshots and tests need neither a display nor a sound device.

namespace engine::sdl {

class SdlSystem {
public:
    enum class Mode { Headless, Window };

    // Throws std::runtime_error with SDL's reason when a library fails to start.
    explicit SdlSystem(Mode mode = Mode::Headless);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;
};

}  // namespace engine::sdl
