#pragma once
// Starts and stops the SDL2 libraries the back end uses (events and video,
// SDL2_ttf, SDL2_image) for the lifetime of one object. Create one before any
// other piece of the back end. Audio starts on its own (SdlMixerAudio), so that
// a machine without a sound device still draws.

namespace engine::sdl {

class SdlSystem {
 public:
  // Throws std::runtime_error with SDL's reason when a library fails to start.
  SdlSystem();
  ~SdlSystem();
  SdlSystem(const SdlSystem&) = delete;
  SdlSystem& operator=(const SdlSystem&) = delete;
};

}  // namespace engine::sdl
