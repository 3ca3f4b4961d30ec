/*
 * Answers the app's questions about its device from SDL, the system's list of network interfaces
 * and the stored settings, and logs what has no desktop counterpart here, such as vibration. A
 * null window marks a run without one, where headlessSize_ stands in for the window's size.
 * Orientation is not stored: it is worked out from the current size, so changing it means swapping
 * width and height.
 */
#include "engine/sdl/DesktopDeviceServices.h"

#include <SDL2/SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/platform/DeviceIdentifier.h"

namespace engine::sdl {

DesktopDeviceServices::DesktopDeviceServices(StoredSettings& settings, SDL_Window* window,
                                             render::PixelSize headlessSize)
    : settings_(settings), window_(window), headlessSize_(headlessSize) {
    // SDL holds the screen saver off for every window; the game asks for that itself.
    SetKeepAwake(false);
}

void DesktopDeviceServices::SetClipboardText(std::string_view text) {
    // SDL wants a null-terminated string, which a string_view does not promise, so the text is
    // copied first.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Warning("DeviceServices", std::string("clipboard refused the text: ") + SDL_GetError());
    }
}

std::string DesktopDeviceServices::ClipboardText() const {
    char* text = SDL_GetClipboardText();
    // SDL allocates the buffer it returns, so the text is copied out before SDL_free; a null
    // result reads as an empty clipboard.
    std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
}

void DesktopDeviceServices::Vibrate() { Log::Info("DeviceServices", "vibrate"); }

void DesktopDeviceServices::SetKeepAwake(bool keepAwake) {
    keepAwake_ = keepAwake;
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

render::PixelSize DesktopDeviceServices::ScreenSize() const {
    if (window_ == nullptr)
        return headlessSize_;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

platform::ScreenOrientation DesktopDeviceServices::Orientation() const {
    const render::PixelSize size = ScreenSize();
    // A square counts as portrait, since only a width greater than the height is landscape:
    // 960x540 is landscape, 600x600 portrait.
    return size.width > size.height ? platform::ScreenOrientation::Landscape : platform::ScreenOrientation::Portrait;
}

void DesktopDeviceServices::SetOrientation(platform::ScreenOrientation orientation) {
    // The code below swaps the sides without looking at `orientation`, so a screen that already
    // has the wanted shape must return here or it would be turned away from it.
    if (Orientation() == orientation)
        return;
    if (window_ == nullptr) {
        std::swap(headlessSize_.width, headlessSize_.height);
        return;
    }
    const render::PixelSize size = ScreenSize();
    SDL_SetWindowSize(window_, size.height, size.width);
    // The new shape would otherwise grow from the old corner and could reach past the screen's
    // edge.
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Looks for an interface other than loopback that is up, running and has an IPv4 or IPv6 address.
// Nothing is sent, so a local network without internet access also counts as reachable.
bool DesktopDeviceServices::IsNetworkReachable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool reachable = false;
    for (const ifaddrs* i = interfaces; i != nullptr && !reachable; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test must come before
        // sa_family is read.
        reachable = i->ifa_addr != nullptr && (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_RUNNING) != 0 &&
                    (i->ifa_flags & IFF_LOOPBACK) == 0 &&
                    (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return reachable;
}

std::string DesktopDeviceServices::DeviceUniqueIdentifier() {
    return platform::DeviceIdentifier::GetOrCreate(settings_);
}

void DesktopDeviceServices::ShareText(std::string_view text, std::string_view subject) {
    SetClipboardText(text);
    Log::Info("DeviceServices", "share sheet: " + std::to_string(text.size()) + " characters" +
                                    (subject.empty() ? "" : " (\"" + std::string(subject) + "\")") +
                                    " copied to the clipboard");
}

}  // namespace engine::sdl
