#pragma once
// Downloads the players' avatars for the header and the result screens: an
// address from the table join becomes a picture on every avatar image of the
// slot it was asked for (slot 1 for the opponent, slot 0 for the player); a
// result's address becomes the picture of the one image it was asked for
// (`Fetch`, which the interface's result screens use). A download that fails
// (no answer, an error status, bytes that are not a picture) is logged and
// changes nothing; downloads run side by side, and one that finishes after a
// later one still goes where it was asked for.
//
// The bytes become a picture through the decoder the module gives the scene
// (the platform's image reader); without one, nothing is downloaded. Main
// thread only: answers arrive through the module's io_context, polled once a
// frame.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Utility/Hook.h"
#include "engine/Component.h"
#include "engine/render/Image.h"

namespace boost::asio {
class io_context;
}
namespace engine::render {
class Picture;
}

namespace Kalvex {

class UIManager;

class Imageloader : public engine::Component {
public:
    using PictureDecoder = std::function<std::optional<engine::render::Image>(const std::string& fileData)>;
    using PictureReady = std::function<void(const std::shared_ptr<engine::render::Picture>& picture)>;

    static constexpr std::chrono::milliseconds kTimeout{10000};
    // Avatars are small: anything bigger is not one.
    static constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;

    // The last avatar downloaded.
    static inline std::shared_ptr<engine::render::Picture> userSprite;
    // Kept for the scene's data; nothing reads it.
    static inline std::shared_ptr<engine::render::Picture> opponentSprite;

    // --- scene links ---
    UIManager* uiManager = nullptr;
    boost::asio::io_context* io = nullptr;
    PictureDecoder decoder;

    void SetProfile(bool isOpponent, const std::string& url);
    // Downloads the picture at `url` and hands it to `ready`, unless the
    // download fails or the scene has gone meanwhile.
    void Fetch(const std::string& url, PictureReady ready);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Show(bool isOpponent, const std::shared_ptr<engine::render::Picture>& picture);

    HookRegistration<bool, const std::string&> profileRegistration_;
    // Answers that come after the scene went find this false.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Kalvex
