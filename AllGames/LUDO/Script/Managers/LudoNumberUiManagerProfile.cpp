// Profile pictures: fetched once per address over HTTP, with a timeout, and
// kept in `profilePicSpriteList` named by their address. Requests for an
// address already on its way wait for that one download. A failed download
// (no answer, a bad status, bytes that are not a picture) leaves the image as
// it was, the placeholder avatar, and caches nothing, so a later request tries
// again.

#include <algorithm>
#include <chrono>
#include <utility>

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "Scripts/MGPGameManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"
#include "net/HttpGet.h"
#include "net/Url.h"

namespace LudoClassic {

namespace {

constexpr std::string_view kLogName = "LudoNumberUiManager";

// Rides on an image waiting for its picture: its destruction (with the
// image's object) tells a late download to skip that image.
class PictureTargetGuard : public engine::Component {
public:
    ~PictureTargetGuard() override { *alive = false; }
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

std::weak_ptr<bool> Watch(engine::ui::Image& image) {
    auto* guard = image.Object().GetComponent<PictureTargetGuard>();
    if (guard == nullptr)
        guard = &image.Object().AddComponent<PictureTargetGuard>();
    return guard->alive;
}

bool Blank(const std::string& url) { return url.find_first_not_of(" \t\r\n") == std::string::npos; }

// A name under the reserved ".invalid" domain never resolves: a placeholder
// address is not worth a lookup. Neither is an address that is not http(s).
bool Fetchable(const std::string& url) {
    const auto parsed = net::Url::Parse(url);
    if (!parsed || parsed->host.empty())
        return false;
    constexpr std::string_view kNeverResolves = ".invalid";
    const std::string& host = parsed->host;
    return !(host.size() >= kNeverResolves.size() &&
             host.compare(host.size() - kNeverResolves.size(), kNeverResolves.size(), kNeverResolves) == 0);
}

}  // namespace

struct LudoNumberUiManager::PendingPicture {
    std::string url;
    std::vector<std::pair<engine::ui::Image*, std::weak_ptr<bool>>> waiting;
};

void LudoNumberUiManager::SpriteLoder(engine::ui::Image& winner, const std::string& url) {
    for (const ProfilePicture& cached : profilePicSpriteList) {
        if (cached.name == url) {
            winner.SetPicture(cached.picture);
            return;
        }
    }
    if (Blank(url) || !Fetchable(url))
        return;
    for (const auto& pending : pendingPictures_) {
        if (pending->url == url) {
            pending->waiting.emplace_back(&winner, Watch(winner));
            return;
        }
    }
    if (network == nullptr && MGPSDK::MGPGameManager::instance != nullptr)
        network = MGPSDK::MGPGameManager::instance->Network();
    if (network == nullptr || !pictureDecoder) {
        engine::Log::Info(kLogName, "SpriteLoder || no network or picture decoder: the placeholder stays");
        return;
    }
    auto pending = std::make_shared<PendingPicture>();
    pending->url = url;
    pending->waiting.emplace_back(&winner, Watch(winner));
    pendingPictures_.push_back(pending);

    net::HttpGetOptions options;
    options.timeout = std::chrono::milliseconds(pictureTimeoutMs);
    std::weak_ptr<bool> hud = alive_;
    net::HttpGet(*network, url, options, [this, hud, url](net::HttpResult result) {
        if (hud.expired() || !*hud.lock())
            return;
        auto body = net::SuccessfulBody(std::move(result));
        if (!body)
            engine::Log::Warning(kLogName, "SpriteLoder || profile picture not loaded: " + body.error().Message());
        FinishPicture(url, body);
    });
}

void LudoNumberUiManager::FinishPicture(const std::string& url, const base::Result<std::string>& body) {
    const auto found = std::ranges::find_if(pendingPictures_, [&](const auto& p) { return p->url == url; });
    if (found == pendingPictures_.end())
        return;
    const std::shared_ptr<PendingPicture> pending = *found;
    pendingPictures_.erase(found);
    if (!body)
        return;
    std::optional<engine::render::Image> pixels = pictureDecoder(*body);
    if (!pixels || pixels->Empty()) {
        engine::Log::Warning(kLogName, "SpriteLoder || the profile picture is not a picture");
        return;
    }
    auto picture = engine::render::Picture::Make(std::move(*pixels));
    profilePicSpriteList.push_back({url, picture});
    for (const auto& [image, alive] : pending->waiting) {
        const auto still = alive.lock();
        if (still && *still && !image->IsDestroyed())
            image->SetPicture(picture);
    }
}

}  // namespace LudoClassic
