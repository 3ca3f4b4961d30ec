// The avatar download against a one-answer HTTP server on loopback, through
// the scene's own hook: what reaches the slot's avatar images, and what
// leaves them as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "Gameplay/Imageloader.h"
#include "KalvexSceneFixture.h"
#include "Utility/AllAction.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"

namespace Kalvex::testing {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Serves one request on loopback with a status and a body.
class PictureServer {
public:
    PictureServer(asio::io_context& io, int status, std::string body)
        : acceptor_(io, {asio::ip::make_address("127.0.0.1"), 0}) {
        acceptor_.async_accept([this, status, body = std::move(body)](boost::system::error_code ec, tcp::socket peer) {
            if (ec)
                return;
            peer_ = std::make_unique<tcp::socket>(std::move(peer));
            asio::async_read_until(
                *peer_, request_, "\r\n\r\n", [this, status, body](boost::system::error_code, std::size_t) {
                    reply_ = "HTTP/1.1 " + std::to_string(status) +
                             " Answer\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body;
                    asio::async_write(*peer_, asio::buffer(reply_), [](boost::system::error_code, std::size_t) {});
                });
        });
    }
    std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/avatar.png";
    }

private:
    tcp::acceptor acceptor_;
    std::unique_ptr<tcp::socket> peer_;
    asio::streambuf request_;
    std::string reply_;
};

// Reads the test's picture format: "PIC" and a width, a square of that size.
std::optional<engine::render::Image> Decode(const std::string& bytes) {
    if (!bytes.starts_with("PIC"))
        return std::nullopt;
    const int size = std::stoi(bytes.substr(3));
    return engine::render::Image(size, size);
}

TEST(Imageloader, ADownloadedAvatarReachesItsSlotAndAFailedOneChangesNothing) {
    struct Case {
        const char* name;
        bool opponent;
        int status;
        std::string body;
        bool webAddress;
        bool shown;
    };
    const Case cases[] = {
        {"the opponent's avatar", true, 200, "PIC5", true, true},
        {"the player's own", false, 200, "PIC7", true, true},
        {"an error status", true, 404, "PIC5", true, false},
        {"bytes that are no picture", true, 200, "<html>", true, false},
        {"an address that is not on the web", true, 200, "PIC5", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KalvexSceneFixture scene;
        scene.device.SetNetworkReachable(false);
        scene.Configure(1);
        scene.Build();
        auto* loader = scene.runtime.FindComponents<Imageloader>(false).at(0);
        loader->decoder = Decode;
        PictureServer server(scene.io, c.status, c.body);
        std::vector<std::shared_ptr<engine::render::Picture>> before[2];
        for (int slot = 0; slot < 2; ++slot) {
            for (engine::ui::Image* avatar : scene.Ui().playerDetails[slot].userProfilesPics)
                before[slot].push_back(avatar->GetPicture());
        }
        AllAction::SetProfileTexture.Invoke(c.opponent, c.webAddress ? server.Url() : "file:///etc/passwd");
        const int slot = c.opponent ? 1 : 0;
        const auto& avatars = scene.Ui().playerDetails[slot].userProfilesPics;
        ASSERT_FALSE(avatars.empty());
        const bool changed = scene.RunUntil([&] { return avatars[0]->GetPicture() != before[slot][0]; }, 3.0);
        EXPECT_EQ(changed, c.shown);
        if (c.shown) {
            const int size = std::stoi(c.body.substr(3));
            for (engine::ui::Image* avatar : avatars)
                EXPECT_EQ(avatar->GetPicture()->Pixels().Width(), size) << "every avatar image of the slot";
            EXPECT_EQ(Imageloader::userSprite, avatars[0]->GetPicture());
        }
        const int other = 1 - slot;
        for (std::size_t i = 0; i < before[other].size(); ++i)
            EXPECT_EQ(scene.Ui().playerDetails[other].userProfilesPics[i]->GetPicture(), before[other][i])
                << "the other slot keeps its picture";
    }
}

}  // namespace
}  // namespace Kalvex::testing
