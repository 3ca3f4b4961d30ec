// Profile pictures through the HUD against a picture server on loopback: a
// picture is fetched once per address and cached by it, an address already
// cached is not fetched, and a failed fetch (missing, not a picture, too
// slow) leaves the placeholder and caches nothing. The runtime steps on its
// virtual clock while the fetch runs on a real socket.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "LUDO/Script/Managers/LudoNumberUiManager.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/Picture.h"
#include "engine/sdl/PngFile.h"
#include "engine/ui/Image.h"

namespace LudoClassic {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// A PNG of `size` pixels of one colour, as bytes.
std::string PngBytes(int size) {
    // The picture goes through a temporary file because it is written to a path; the file is
    // removed once its bytes are read back. The size matters later: the tests recognise a picture
    // by its width, 12 or 20.
    const auto file = std::filesystem::temp_directory_path() / "ludo-profile-picture-test.png";
    const auto written =
        engine::sdl::PngFile::Write(engine::render::Image(size, size, {200, 40, 40, 255}), file.string());
    EXPECT_TRUE(written) << written.error().Message();
    // Binary mode keeps the bytes as they are; text mode may translate line endings on some
    // platforms and spoil the PNG.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

// Serves "/face.png" (a picture), "/other.png" (another one), "/notes.txt"
// (200, not a picture) and 404 for anything else; "/slow.png" is read and
// never answered. Counts the requests per path. Stops with its io_context.
class PictureServer {
public:
    // Port 0 lets the system pick a free port, which Url reads back from the acceptor. The files
    // are in place before the first accept.
    explicit PictureServer(asio::io_context& io) : acceptor_(io, {asio::ip::make_address("127.0.0.1"), 0}) {
        files_["/face.png"] = PngBytes(12);
        files_["/other.png"] = PngBytes(20);
        files_["/notes.txt"] = "these are not pixels";
        Accept();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + path;
    }
    // A path that was never requested counts as 0.
    int Hits(const std::string& path) const { return hits_.contains(path) ? hits_.at(path) : 0; }

private:
    // Keeps the socket, the request buffer and the answer together. The pending handlers share
    // ownership, since Asio's buffers only refer to this memory and do not copy it.
    struct Connection {
        explicit Connection(tcp::socket s) : socket(std::move(s)) {}
        tcp::socket socket;
        asio::streambuf request;
        std::string answer;
    };

    void Accept() {
        acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
            // An error, such as a cancelled accept, ends the chain, because no further accept is
            // started.
            if (ec)
                return;
            auto connection = std::make_shared<Connection>(std::move(socket));
            // The blank line ends the request's headers; the server expects no body.
            asio::async_read_until(connection->socket, connection->request, "\r\n\r\n",
                                   [this, connection](boost::system::error_code readError, std::size_t) {
                                       if (!readError)
                                           Answer(connection);
                                   });
            // Takes the next connection without waiting for this one's request, so one slow client
            // does not hold up another.
            Accept();
        });
    }

    void Answer(const std::shared_ptr<Connection>& connection) {
        std::istream lines(&connection->request);
        std::string method;
        std::string path;
        // Only the first two words are needed: "GET /face.png HTTP/1.1" gives the path
        // "/face.png".
        lines >> method >> path;
        // Counted before the path is looked up, so missing and unanswered paths count too.
        ++hits_[path];
        if (path == "/slow.png") {
            // Keeping the connection holds its socket open. If it were dropped, the client would
            // see a closed connection at once instead of waiting for its timeout.
            held_.push_back(connection);
            return;
        }
        const auto file = files_.find(path);
        const std::string body = file != files_.end() ? file->second : "";
        const std::string status = file != files_.end() ? "200 OK" : "404 Not Found";
        connection->answer = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body;
        // The handler does nothing but own the connection until the write is done; after that the
        // last reference goes and the socket closes.
        asio::async_write(connection->socket, asio::buffer(connection->answer),
                          [connection](boost::system::error_code, std::size_t) {});
    }

    tcp::acceptor acceptor_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> hits_;
    std::vector<std::shared_ptr<Connection>> held_;
};

// The HUD's downloads and the picture server share io_, so both advance when the runtime's poll
// hook or Settle runs it. The tests compare picture pointers with placeholder_ to tell whether an
// image was changed.
class ProfilePicture : public ::testing::Test {
protected:
    ProfilePicture() {
        runtime_.SetSettingsFile(std::filesystem::temp_directory_path() / "ludo-profile-picture-test.settings");
        runtime_.SetPollHook([this] { io_.poll(); });
        runtime_.RegisterScene("Hud", [this](engine::Scene& scene) {
            auto& root = scene.CreateObject("Hud");
            hud_ = &root.AddComponent<LudoNumberUiManager>();
            // The network, the short timeout and the decoder are all given to the HUD before any
            // picture is requested.
            hud_->network = &io_;
            hud_->pictureTimeoutMs = kShortTimeoutMs;
            hud_->pictureDecoder = [](const std::string& data) {
                return engine::sdl::PngFile::Decode({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
            };
            for (auto* image : {&first_, &second_}) {
                auto& object = root.CreateChild("Avatar");
                *image = &object.AddComponent<engine::ui::Image>();
                (*image)->SetPicture(placeholder_);
            }
        });
        runtime_.LoadScene("Hud");
        runtime_.Step();
    }

    // Steps frames until no download is under way (bounded in real time).
    void Settle() {
        // This limit is real time, because the sockets ignore the virtual clock. Ten seconds is
        // far above the 400 ms timeout, so only a download that hangs reaches it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (hud_->PendingPictures() > 0 && std::chrono::steady_clock::now() < deadline) {
            io_.run_for(std::chrono::milliseconds(5));
            // An io_context that has run out of work stays stopped, and later runs would return at
            // once without this call.
            io_.restart();
            runtime_.Step();
        }
        EXPECT_EQ(hud_->PendingPictures(), 0u) << "a download never finished";
    }
    // Entries are named by the full address they were fetched from.
    bool Cached(const std::string& url) const {
        for (const auto& entry : hud_->profilePicSpriteList) {
            if (entry.name == url)
                return true;
        }
        return false;
    }

    static constexpr int kShortTimeoutMs = 400;
    // Declared before the server and the runtime, so it is destroyed after them and outlives the
    // sockets they hold on it.
    asio::io_context io_;
    PictureServer server_{io_};
    engine::Runtime runtime_{engine::ClockMode::Virtual};
    std::shared_ptr<engine::render::Picture> placeholder_ =
        engine::render::Picture::Make(engine::render::Image(4, 4, {255, 255, 255, 255}));
    LudoNumberUiManager* hud_ = nullptr;
    engine::ui::Image* first_ = nullptr;
    engine::ui::Image* second_ = nullptr;
};

TEST_F(ProfilePicture, AFetchedPictureIsShownAndCachedByItsAddress) {
    const std::string url = server_.Url("/face.png");
    hud_->SpriteLoder(*first_, url);
    EXPECT_EQ(first_->GetPicture(), placeholder_) << "the placeholder until it arrives";
    Settle();
    ASSERT_NE(first_->GetPicture(), placeholder_);
    EXPECT_EQ(first_->GetPicture()->Width(), 12);
    EXPECT_TRUE(Cached(url));

    // The address is cached by now, so the picture is in place without a frame being stepped, and
    // the server's count stays at 1.
    hud_->SpriteLoder(*second_, url);
    EXPECT_EQ(second_->GetPicture(), first_->GetPicture()) << "from the cache, at once";
    Settle();
    EXPECT_EQ(server_.Hits("/face.png"), 1);
}

TEST_F(ProfilePicture, TwoRequestsForOneAddressShareOneDownload) {
    const std::string url = server_.Url("/other.png");
    hud_->SpriteLoder(*first_, url);
    // Asked for while the first download is still under way, so it must join that one: one hit,
    // one cache entry and the same picture in both images.
    hud_->SpriteLoder(*second_, url);
    Settle();
    EXPECT_EQ(server_.Hits("/other.png"), 1);
    EXPECT_EQ(first_->GetPicture()->Width(), 20);
    EXPECT_EQ(second_->GetPicture(), first_->GetPicture());
    EXPECT_EQ(hud_->profilePicSpriteList.size(), 1u);
}

TEST_F(ProfilePicture, APictureInTheCacheFromTheSceneIsNotFetched) {
    const std::string url = server_.Url("/face.png");
    // Eight pixels wide, unlike the server's 12, and the pointer itself is compared, so a fetched
    // copy could not pass for it.
    auto known = engine::render::Picture::Make(engine::render::Image(8, 8));
    hud_->profilePicSpriteList.push_back({url, known});
    hud_->SpriteLoder(*first_, url);
    EXPECT_EQ(first_->GetPicture(), known);
    Settle();
    EXPECT_EQ(server_.Hits("/face.png"), 0);
}

TEST_F(ProfilePicture, AFailedFetchLeavesThePlaceholderAndCachesNothing) {
    struct Case {
        std::string name;
        std::string path;
    };
    // One case for each way to fail: a 404, a 200 whose body does not decode, and an answer that
    // never comes.
    const Case cases[] = {{"Missing", "/missing.png"}, {"NotAPicture", "/notes.txt"}, {"TooSlow", "/slow.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = server_.Url(c.path);
        hud_->SpriteLoder(*first_, url);
        Settle();
        EXPECT_EQ(first_->GetPicture(), placeholder_);
        EXPECT_FALSE(Cached(url));
        // Asks again to show that a failure is not remembered: the second request reaches the
        // server too.
        hud_->SpriteLoder(*first_, url);
        Settle();
        EXPECT_EQ(server_.Hits(c.path), 2) << "a later request tries again";
    }
}

TEST_F(ProfilePicture, AddressesThatCannotBeFetchedAreNotTried) {
    // Empty, blank, without a scheme, and with schemes other than http. No frame is stepped before
    // the check, so zero pending means that no download was even started.
    for (const std::string url :
         {"", "   ", "not an address", "ftp://127.0.0.1/face.png", "https://avatars.example.invalid/default.png"}) {
        SCOPED_TRACE(url);
        hud_->SpriteLoder(*first_, url);
        EXPECT_EQ(hud_->PendingPictures(), 0u);
        EXPECT_EQ(first_->GetPicture(), placeholder_);
    }
}

TEST_F(ProfilePicture, AnImageDestroyedBeforeItsPictureArrivesIsSkipped) {
    const std::string url = server_.Url("/face.png");
    hud_->SpriteLoder(*first_, url);
    hud_->SpriteLoder(*second_, url);
    // Destroyed with the download still pending. The second image waits for the same address and
    // must still get its picture, which also has to reach the cache.
    first_->Object().Destroy();
    runtime_.Step();
    Settle();
    EXPECT_NE(second_->GetPicture(), placeholder_);
    EXPECT_TRUE(Cached(url));
}

}  // namespace
}  // namespace LudoClassic
