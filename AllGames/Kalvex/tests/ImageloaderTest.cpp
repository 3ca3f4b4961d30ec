// The avatar downloads against an HTTP server on loopback: the header's
// through the scene's own hook (what reaches the slot's avatar images, and
// what leaves them as they were), and the result screens', where each row
// shows its own player's picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Events/EventsName.h"
#include "Gameplay/Imageloader.h"
#include "InterfaceFixture.h"
#include "KalvexSceneFixture.h"
#include "PictureServer.h"
#include "Utility/AllAction.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"

namespace Kalvex::testing {
namespace {

// Downloads avatars from a local picture server and checks which images change. The header test
// fires the profile hook directly in a fresh scene for each case; the result-screen tests seat a
// match, send a result message holding picture addresses and wait for the rows to fill. Both give
// the loader a test decoder under which a body such as PIC5 yields a picture 5 wide, so the width
// tells whose picture an image shows. Pictures shown beforehand are remembered by pointer, which
// tells an untouched image from one that was given a new picture.
TEST(Imageloader, ADownloadedAvatarReachesItsSlotAndAFailedOneChangesNothing) {
    struct Case {
        const char* name;
        bool opponent;
        int status;
        std::string body;
        bool webAddress;
        bool shown;
    };
    // Each failing row differs from the first in one respect alone, the status, the body or the
    // kind of address, so a failure points at its cause.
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
        // With the network reported as gone the game connection is not made, so no server message
        // can touch the avatars; the download started by the hook still goes through.
        scene.device.SetNetworkReachable(false);
        scene.Configure(1);
        scene.Build();
        auto* loader = scene.runtime.FindComponents<Imageloader>(false).at(0);
        loader->decoder = DecodeTestPicture;
        PictureServer server(scene.io, {{"/avatar.png", {c.status, c.body}}});
        // Both slots are recorded before the hook fires: the target's first picture tells when the
        // download lands, the other slot's that nothing spilled over.
        std::vector<std::shared_ptr<engine::render::Picture>> before[2];
        for (int slot = 0; slot < 2; ++slot) {
            for (engine::ui::Image* avatar : scene.Ui().playerDetails[slot].userProfilesPics)
                before[slot].push_back(avatar->GetPicture());
        }
        AllAction::SetProfileTexture.Invoke(c.opponent,
                                            c.webAddress ? server.Url("/avatar.png") : "file:///etc/passwd");
        const int slot = c.opponent ? 1 : 0;
        const auto& avatars = scene.Ui().playerDetails[slot].userProfilesPics;
        ASSERT_FALSE(avatars.empty());
        // The outcome is stored and not asserted, because in the failing cases the expected result
        // is that nothing changes for the whole three seconds.
        const bool changed = scene.RunUntil([&] { return avatars[0]->GetPicture() != before[slot][0]; }, 3.0);
        EXPECT_EQ(changed, c.shown);
        if (c.shown) {
            // Skips the letters PIC, so PIC7 expects a width of 7. Cases that are not shown never
            // get here, which keeps stoi away from a body without digits.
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

// --- the result screens ---

constexpr const char* kOwnPicture = "/alice.png";
constexpr const char* kOtherPicture = "/bob.png";
constexpr const char* kMissingPicture = "/gone.png";
// The two widths differ from each other and from the 3 in the missing picture's body, so swapped
// rows or a picture taken from a 404 answer would both be noticed.
constexpr int kOwnWidth = 5;
constexpr int kOtherWidth = 9;
// Long enough for every result flow to fill its screen.
constexpr double kResultBound = 12.0;

// One result message and the places where its pictures must turn up. Image indexes count within a
// slot's userProfilesPics, whose entry 0 is the header's avatar; the two-player cases look at
// entry 2 and the solo case at entry 3.
struct ResultAvatarCase {
    std::string name;
    int players;
    // The message, with "OWN" and "OTHER" standing for the two players' picture addresses.
    std::string_view event;
    std::string data;
    std::string otherPath;
    // The avatar image that shows the own picture (slot 0), and the opponent's (slot 1), if any.
    std::size_t ownImage;
    // When empty, the opponent's image is not looked at and otherWidth has no effect.
    std::optional<std::size_t> otherImage;
    // The opponent's picture width expected there; nullopt: the image keeps what it showed.
    std::optional<int> otherWidth;
};

// Builds one player's entry for a playerDetails list. The picture is passed as a marker word
// because the server's address is known only once a test has started it, long after the case
// strings are written.
std::string ResultLine(const std::string& id, const std::string& picture, bool winner) {
    return R"({"userId":")" + id + R"(","final_score":10,"isWinner":)" + (winner ? "true" : "false") +
           R"(,"user_Name":")" + id + R"(","user_profile_pic":")" + picture + R"(","amount":5})";
}

const std::string kBoth = "[" + ResultLine("alice", "OWN", true) + "," + ResultLine("bob", "OTHER", false) + "]";

// Replaces every occurrence and resumes the search behind the inserted text, so a replacement that
// contains the searched word is not expanded again. The searched word must not be empty, since it
// would match at every position and the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class ResultAvatars : public InterfaceFixture, public ::testing::WithParamInterface<ResultAvatarCase> {};

TEST_P(ResultAvatars, EachRowShowsItsOwnPlayersPicture) {
    const ResultAvatarCase& c = GetParam();
    Seat(c.players);
    scene.runtime.FindComponents<Imageloader>(false).at(0)->decoder = DecodeTestPicture;
    PictureServer server(scene.io, {{kOwnPicture, {200, "PIC" + std::to_string(kOwnWidth)}},
                                    {kOtherPicture, {200, "PIC" + std::to_string(kOtherWidth)}},
                                    {kMissingPicture, {404, "PIC3"}}});
    UIManager& ui = scene.Ui();
    engine::ui::Image* own = ui.playerDetails[0].userProfilesPics.at(c.ownImage);
    engine::ui::Image* other = c.otherImage ? ui.playerDetails[1].userProfilesPics.at(*c.otherImage) : nullptr;
    engine::ui::Image* ownHeader = ui.playerDetails[0].userProfilesPics.at(0);
    // Taken after seating and before the message, so that any change to the header's avatar can be
    // put down to the result flow.
    const auto ownHeaderBefore = ownHeader->GetPicture();
    const auto otherBefore = other != nullptr ? other->GetPicture() : nullptr;

    const std::string data =
        Replaced(Replaced(c.data, "OWN", server.Url(kOwnPicture)), "OTHER", server.Url(c.otherPath));
    peer.Send(Message(c.event, data));
    ASSERT_TRUE(scene.RunUntil(
        [&] { return own->GetPicture() != nullptr && own->GetPicture()->Pixels().Width() == kOwnWidth; }, kResultBound))
        << "the own row shows the own picture";
    if (other != nullptr) {
        // The return value is left unused on purpose: for a missing picture the wait runs its full
        // bound without a change, and the checks below decide what that means.
        scene.RunUntil([&] { return other->GetPicture() != otherBefore; }, kResultBound);
        if (c.otherWidth) {
            ASSERT_NE(other->GetPicture(), nullptr);
            EXPECT_EQ(other->GetPicture()->Pixels().Width(), *c.otherWidth) << "the other row its player's";
        } else {
            EXPECT_EQ(other->GetPicture(), otherBefore) << "a picture that cannot be had leaves the placeholder";
        }
    }
    EXPECT_EQ(ownHeader->GetPicture(), ownHeaderBefore) << "the header keeps its own avatar";
    // Either download may finish last, so the kept picture may be that of either row.
    EXPECT_TRUE(ui.userSprite == own->GetPicture() || (other != nullptr && ui.userSprite == other->GetPicture()))
        << "the last picture downloaded is kept";
}

INSTANTIATE_TEST_SUITE_P(
    EveryResultScreen, ResultAvatars,
    ::testing::Values(
        ResultAvatarCase{"Winner", 2, EventsName::WINNER, R"({"userId":"alice","playerDetails":)" + kBoth + "}",
                         kOtherPicture, 2, 2, kOtherWidth},
        ResultAvatarCase{"Tie", 2, EventsName::TIE_GAME,
                         R"({"message":"Tie","currentUser":"alice","playerDetails":)" + kBoth + "}", kOtherPicture, 2,
                         2, kOtherWidth},
        ResultAvatarCase{"SingleWinner", 2, EventsName::SINGLE_WINNER,
                         R"({"message":"","userId":"alice","playerDetails":)" + kBoth + "}", kOtherPicture, 2, 2,
                         kOtherWidth},
        ResultAvatarCase{"OwnGameOver", 2, EventsName::GAMEOVER,
                         R"({"message":"Game over","userId":"alice","final_score":10,"user_Name":"alice",)"
                         R"("user_profile_pic":"OWN"})",
                         kOtherPicture, 2, std::nullopt, std::nullopt},
        ResultAvatarCase{"SoloWinner", 1, EventsName::WINNER,
                         R"({"userId":"alice","playerDetails":[)" + ResultLine("alice", "OWN", true) + "]}",
                         kOtherPicture, 3, std::nullopt, std::nullopt},
        ResultAvatarCase{"OpponentPictureMissing", 2, EventsName::WINNER,
                         R"({"userId":"alice","playerDetails":)" + kBoth + "}", kMissingPicture, 2, 2, std::nullopt}),
    [](const ::testing::TestParamInfo<ResultAvatarCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Kalvex::testing
