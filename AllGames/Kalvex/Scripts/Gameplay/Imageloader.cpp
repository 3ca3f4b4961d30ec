/*
 * Turns avatar addresses into pictures on the interface. A request from the profile hook passes
 * through SetProfile to Fetch, which checks the address, downloads, decodes and hands the picture
 * to a callback; for profiles that is Show. Each failure on the way is logged and ends the
 * request, leaving the images as they were. Since answers arrive later, a shared flag tells them
 * whether the component still exists.
 */
#include "Gameplay/Imageloader.h"

#include "Gameplay/UIManager.h"
#include "Utility/AllAction.h"
#include "engine/Log.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"
#include "net/HttpGet.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "Imageloader";

// Only web addresses are fetched; the log names a peer's address by its start only.
bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

std::string Shown(const std::string& url) {
    constexpr std::size_t kShownLength = 64;
    return url.size() <= kShownLength ? url : url.substr(0, kShownLength) + "...";
}

}  // namespace

void Imageloader::OnEnabled() {
    profileRegistration_.Attach(AllAction::SetProfileTexture,
                                [this](bool isOpponent, const std::string& url) { SetProfile(isOpponent, url); });
}

// This stops new requests only; a download already under way still delivers its picture.
void Imageloader::OnDisabled() { profileRegistration_.Detach(); }

// The flag lives on in the callbacks that hold a copy of its pointer, so they can read it after
// this object is gone.
void Imageloader::OnDestroyed() { *alive_ = false; }

void Imageloader::SetProfile(bool isOpponent, const std::string& url) {
    Fetch(url,
          [this, isOpponent](const std::shared_ptr<engine::render::Picture>& picture) { Show(isOpponent, picture); });
}

// `ready` is called at most once, and only with a decoded, non-empty picture. It must hold a
// callable, since calling an empty std::function throws.
void Imageloader::Fetch(const std::string& url, PictureReady ready) {
    if (io == nullptr || !decoder) {
        engine::Log::Info(kLogName, "No network or image reader: the avatar stays as it is");
        return;
    }
    if (!IsWebAddress(url)) {
        engine::Log::Warning(kLogName, "Avatar address \"" + Shown(url) + "\" is not a web address; not loaded");
        return;
    }
    net::HttpGetOptions options;
    options.timeout = kTimeout;
    options.maxBodyBytes = kMaxPictureBytes;
    net::HttpGet(*io, url, options, [this, alive = alive_, ready = std::move(ready), url](net::HttpResult result) {
        // This has to stay the first step: `decoder` belongs to this object, and `ready` may point
        // back to it, as the one from SetProfile does.
        if (!*alive)
            return;
        const auto body = net::SuccessfulBody(std::move(result));
        if (!body) {
            engine::Log::Warning(kLogName, "Avatar " + Shown(url) + " not loaded: " + body.error().Message());
            return;
        }
        std::optional<engine::render::Image> pixels = decoder(*body);
        if (!pixels || pixels->Empty()) {
            engine::Log::Warning(kLogName, "Avatar " + Shown(url) + " is not a picture; not shown");
            return;
        }
        ready(engine::render::Picture::Make(std::move(*pixels)));
    });
}

// The picture is stored even when no interface is linked. Null entries among a slot's images are
// skipped.
void Imageloader::Show(bool isOpponent, const std::shared_ptr<engine::render::Picture>& picture) {
    userSprite = picture;
    if (uiManager == nullptr)
        return;
    for (engine::ui::Image* avatar : uiManager->playerDetails[isOpponent ? 1 : 0].userProfilesPics) {
        if (avatar != nullptr)
            avatar->SetPicture(picture);
    }
    engine::Log::Info(kLogName, std::string("Avatar shown for ") + (isOpponent ? "the opponent" : "the player"));
}

}  // namespace Kalvex
