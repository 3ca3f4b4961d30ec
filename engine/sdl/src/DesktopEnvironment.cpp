/*
 * Judges from environment variables, socket paths and the kernel's card list whether a window or
 * sound is worth trying. Nothing is opened or connected to, so a true answer is a hint and opening
 * the display or device can still fail.
 */
#include "engine/sdl/DesktopEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::sdl {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value != nullptr && *value != '\0';
}

bool Exists(const std::filesystem::path& path) {
    // With an error code, a path that cannot be examined reads as absent instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The kernel's list of sound cards says " 0 [PCH ]: ..." per card, or
// "--- no soundcards ---".
bool KernelHasSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    while (std::getline(cards, line)) {
        // For " 0 [PCH ]" the first non-space is '0', a card; "---" is not a digit. Without the
        // file no line is read and the answer is false.
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos && line[first] >= '0' && line[first] <= '9')
            return true;
    }
    return false;
}

}  // namespace

bool DesktopEnvironment::HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

bool DesktopEnvironment::HasSoundDevice() {
    if (IsSet("SDL_AUDIODRIVER") || IsSet("PULSE_SERVER"))
        return true;
    if (IsSet("XDG_RUNTIME_DIR")) {
        const std::filesystem::path runtime = std::getenv("XDG_RUNTIME_DIR");
        if (Exists(runtime / "pulse" / "native") || Exists(runtime / "pipewire-0"))
            return true;
    }
    return KernelHasSoundCard();
}

}  // namespace engine::sdl
