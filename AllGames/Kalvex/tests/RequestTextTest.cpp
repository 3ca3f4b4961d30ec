// Every request the game sends, as the exact text that leaves through "req".
#include <gtest/gtest.h>

#include <functional>

#include "Events/FruitKinds.h"
#include "KalvexSceneFixture.h"
#include "engine/platform/DeviceServices.h"

namespace Kalvex::testing {
namespace {

// The scene is built but never stepped: no connection is tried.
class RequestText : public ::testing::Test {
protected:
    // Fixed values make the whole request text predictable. They reappear in kSignUpUnderHost,
    // with the player count of 2 showing up as minPlayer, noOfPlayer and maximumSeat.
    RequestText() {
        scene.Configure(1, 2, "alice");
        auto& data = scene.config.data;
        data.accessToken = "tok";
        data.selfUserDetails.displayName = "Alice";
        data.selfUserDetails.avatar = "https://avatars.test/alice.png";
        // Given as numbers here, but the request carries them as quoted strings, "48.8566" and
        // "2.3522".
        data.location = {48.8566, 2.3522};
    }

    // Dereferences a static pointer, so the tests that use it build the scene first.
    SocketEventSender& Sender() { return *SocketEventSender::instance; }

    KalvexSceneFixture scene;
};

// The text is compared character by character, so field order and number format count: 18.5 is
// bare while the entry fee is the string "10". The %s marks the table id and is filled by
// SignUpUnderHost, not by printf.
constexpr const char* kSignUpUnderHost =
    R"({"EVENT":"SIGNUP","data":{"userId":"alice","lobbyId":"lobby-fruit","gameId":"game-fruit","entryFee":"10",)"
    R"("accessToken":"tok","minPlayer":2,"noOfPlayer":2,"maximumSeat":2,"winningAmount":18.5,"isUseBot":false,)"
    R"("moneyMode":"RealMoney","totalRound":0,"userName":"Alice","profilePic":"https://avatars.test/alice.png",)"
    R"("isFTUE":false,"latitude":"48.8566","longitude":"2.3522","projectType":"HOSVEL","gameModeId":"mode-fruit",)"
    R"("isPrivateTable":false,"privateTableCode":"","isPrivateTableRematch":false,"isHost":false,"tableId":"%s"}})";

// Swaps the two characters of the placeholder for the id. Without a placeholder find would return
// npos and replace would throw.
std::string SignUpUnderHost(const std::string& tableId) {
    std::string text = kSignUpUnderHost;
    text.replace(text.find("%s"), 2, tableId);
    return text;
}

// The cases share one scene and run in table order, and that order matters. The first sign-up
// expects no table id. The leave case then stores "t-77", and the closing sign-up expects that id
// in its text.
TEST_F(RequestText, EveryRequestIsWrittenExactly) {
    scene.Build();
    struct Case {
        const char* name;
        std::function<std::string()> build;
        std::string text;
    };
    // The expected texts are made while the table is built, but each build function runs later, in
    // the loop, and so sees the state left by the cases before it.
    const Case cases[] = {
        {"sign-up", [&] { return Sender().SendSignupData(); }, SignUpUnderHost("")},
        {"single cut", [&] { return Sender().SendCutFruitData(3); },
         R"({"data":{"Cut_Fruits":[3]},"EVENT":"CUT_FRUIT"})"},
        {"combo in cut order",
         [&] {
             // The numbers are deliberately unsorted: 5, 0, 2 must leave as one message in just
             // that order.
             return Sender().ComboFruitSend({5, 0, 2});
         },
         R"({"data":{"Cut_Fruits":[5,0,2]},"EVENT":"CUT_FRUIT"})"},
        {"struck bomb", [&] { return Sender().SendCutFruitData(kBombNumber); },
         R"({"data":{"Cut_Fruits":[)" + std::to_string(kBombNumber) + R"(]},"EVENT":"CUT_FRUIT"})"},
        {"miss", [&] { return Sender().SendMissFruit(4); }, R"({"data":{"Miss_fruits":[4]},"EVENT":"MISS_FRUIT"})"},
        {"heartbeat", [&] { return Sender().SendHeartBeatEvent(); },
         R"({"data":{"HEART_BEATS":"HEART_BEATS"},"EVENT":"HEART_BEATS"})"},
        {"leave",
         [&] {
             // The leave request takes its user and table from these two places, so both are set
             // right before the call.
             scene.Ui().userOwnId = "alice";
             SocketEventGetter::tableIDStore = "t-77";
             return Sender().SendLEAVEEvent();
         },
         R"({"EVENT":"LEAVE_TABLE_RESPONSE","data":{"userId":"alice","tableId":"t-77","seatIndex":0}})"},
        {"sign-up naming the table", [&] { return Sender().SendSignupData(); }, SignUpUnderHost("t-77")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.build(), c.text) << c.name;
}

// The flag is set throughout, yet it is written as false while the lobby is not private. Once
// isPrivateTable is true, the same flag goes out as true, together with the lobby code.
TEST_F(RequestText, TheRematchFlagTravelsOnlyForAPrivateTable) {
    SocketEventSender::isPrivateTableRematch = true;
    scene.Build();
    EXPECT_NE(
        Sender().SendSignupData().find(R"("isPrivateTable":false,"privateTableCode":"","isPrivateTableRematch":false)"),
        std::string::npos);
    scene.config.data.lobbyData.isPrivateTable = true;
    // Goes out under another name, as privateTableCode.
    scene.config.data.lobbyData.lobbyCode = "482913";
    EXPECT_NE(Sender().SendSignupData().find(
                  R"("isPrivateTable":true,"privateTableCode":"482913","isPrivateTableRematch":true)"),
              std::string::npos);
}

// Building the sign-up also sets the game mode and shows or hides the opponent's side, so
// SendSignupData is called here for that effect and its text is ignored.
TEST_F(RequestText, TheLobbySizeDecidesTheModeUnderTheHost) {
    scene.Build();
    Sender().SendSignupData();
    EXPECT_EQ(scene.Master().gameplayMode, GameMaster::GameplayMode::multiplayer);
    EXPECT_TRUE(scene.Ui().opponentPlayer->ActiveSelf());
    // Three seats also give solo: the mode depends on the size being exactly two, not on its being
    // more than one.
    for (int seats : {1, 3}) {
        scene.config.data.lobbyData.noOfPlayer = seats;
        Sender().SendSignupData();
        EXPECT_EQ(scene.Master().gameplayMode, GameMaster::GameplayMode::solo) << seats;
        EXPECT_FALSE(scene.Ui().opponentPlayer->ActiveSelf()) << "the solo layout";
    }
}

// With isGameRunOnSDK off, the ids and fee come from the developer settings, the user id is the
// device id and the user name its first five characters. The host's values set by the fixture,
// such as "alice" and "tok", must not appear, while maximumSeat is still 2.
TEST_F(RequestText, ADeveloperRunSignsUpWithTheDeviceAndTheTestValues) {
    KalvexSceneSettings settings = KalvexSceneFixture::BundleSettings();
    settings.isGameRunOnSDK = false;
    scene.Build(settings);
    const std::string device = engine::platform::DeviceServices::Current().DeviceUniqueIdentifier();
    const auto& dev = settings.developer;
    const std::string expected =
        R"({"EVENT":"SIGNUP","data":{"userId":")" + device + R"(","lobbyId":")" + dev.lobbyId + R"(","gameId":")" +
        dev.gameId + R"(","entryFee":")" + dev.entryFee +
        R"(","accessToken":"","minPlayer":0,"noOfPlayer":0,"maximumSeat":2,"winningAmount":0.0,"isUseBot":false,)"
        R"("moneyMode":"","totalRound":0,"userName":")" +
        device.substr(0, 5) + R"(","profilePic":")" + dev.profilePic +
        R"(","isFTUE":false,"latitude":"","longitude":"","projectType":"","gameModeId":"","isPrivateTable":false,)"
        R"("privateTableCode":"","isPrivateTableRematch":false,"isHost":false,"tableId":""}})";
    EXPECT_EQ(Sender().SendSignupData(), expected);
    // serverType is the index into the list of addresses. The at call throws if the settings hold
    // no entry for it.
    EXPECT_EQ(scene.Socket().socketURL, settings.allSocketURL.at(static_cast<std::size_t>(settings.serverType)));
}

// A port is appended after a colon, "0" leaves the host as it is, and a port that is not wholly
// numeric, such as "41x0", gives an empty address.
TEST_F(RequestText, TheAddressComesFromTheLaunchConfigurationWithItsPort) {
    struct Case {
        const char* host;
        const char* port;
        const char* url;
    };
    const Case cases[] = {
        {"http://127.0.0.1", "4100", "http://127.0.0.1:4100"},
        {"https://fruit.test", "0", "https://fruit.test"},
        {"http://127.0.0.1", "41x0", ""},
    };
    for (const Case& c : cases) {
        // Each case builds a scene of its own, because the configuration has to be in place before
        // Build. The fixture's scene stays unbuilt in this test.
        KalvexSceneFixture other;
        other.Configure(1);
        other.config.data.socketDetails.hostURL = c.host;
        other.config.data.socketDetails.portNumber = c.port;
        other.Build();
        EXPECT_EQ(other.Socket().socketURL, c.url) << c.host << " " << c.port;
    }
}

}  // namespace
}  // namespace Kalvex::testing
