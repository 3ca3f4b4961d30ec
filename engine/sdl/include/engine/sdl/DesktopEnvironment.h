#pragma once
// What the desktop offers before SDL is asked: whether a window can open and
// whether there is a sound device to play on. Asked first, so that a machine
// without them gets one clear line instead of the pages of errors that the
// video and sound libraries print while they try every driver they know.

namespace engine::sdl {

class DesktopEnvironment {
public:
    // A display server is named (DISPLAY, WAYLAND_DISPLAY), or SDL was told
    // which video driver to use.
    static bool HasDisplay();
    // A sound server listens (PulseAudio, PipeWire), the kernel knows a sound
    // card, or SDL was told which audio driver to use.
    static bool HasSoundDevice();
};

}  // namespace engine::sdl
