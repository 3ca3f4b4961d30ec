// Every request text, exactly: field order, constants, amounts as shortest
// decimals, the default avatar, the guest sign-up.
#include <gtest/gtest.h>

#include <regex>

#include "LudoConnectionFixture.h"
#include "engine/platform/DeviceServices.h"
#include "wire/Reader.h"

namespace LudoClassic::testing {
namespace {

// Each case builds its text from a scene of its own, and build may first put that scene into the
// state the request needs.
struct RequestCase {
    const char* name;
    std::function<std::string(LudoConnectionScene&)> build;
    std::string expected;  // "{device}" stands for the device's identifier
};

// The identifier differs from machine to machine, so it is read at run time and cannot be written
// into the expected texts.
std::string DeviceId() { return engine::platform::DeviceServices::Current().DeviceUniqueIdentifier(); }

// Places a sign-up answer straight into the receiver, as if the server had sent it, so no
// connection is needed. The rejoinable flag decides whether a reconnection names room-4 or
// table-9, and seat 2 is what the score request reports.
void GiveSignUpAnswer(LudoConnectionScene& scene, bool rejoinable) {
    SignUpResponce answer;
    answer.userId = "u-local";
    answer.tableId = "table-9";
    answer.data.emplace();
    answer.data->isAbleToReconnect = rejoinable;
    answer.data->roomName = "room-4";
    answer.data->thisPlayerSeatIndex = 2;
    scene.receiver->signUpResponce = answer;
}

// Texts are compared as strings, not as parsed JSON, so a reordered field or a number written
// another way fails. The host's amounts go out as quoted text, "10" and "18.5", while the player
// counts stay numbers.
TEST(LudoRequestText, EveryRequestIsWrittenExactly) {
    const std::vector<RequestCase> cases = {
        {"SIGNUP under the host", [](LudoConnectionScene& s) { return *s.requests->SignUpRequstData(); },
         R"({"data":{"acessToken":"tok.secret-of-the-player","minPlayer":2,"maxPlayer":4,"lobbyId":"lobby-7",)"
         R"("gameId":"game-3","userId":"u-local","username":"Local","userProfile":"https://pictures.invalid/local.png",)"
         R"("entryFee":"10","winningAmount":"18.5","isUseBot":true,"isFTUE":false,"deviceId":"{device}",)"
         R"("gameType":"DICE","projectType":"HOSVEL","gameModeId":"mode-7","gameModeName":"DICE",)"
         R"("isPrivateTable":false,"privateTableCode":"","isPrivateTableRematch":false,"isHost":false}})"},
        {"RECONNECTION with a rejoinable table names its room",
         [](LudoConnectionScene& s) {
             // With the flag set, roomName is taken from the answer's room, room-4, and the table
             // id is left out of the request's data.
             GiveSignUpAnswer(s, true);
             return *s.requests->Reconnect();
         },
         R"({"metrics":{"uuid":"7d1f0c3e-2a4b-4c5d-8e9f-0a1b2c3d4e5f","ctst":"1700000000000","srct":"","srpt":"",)"
         R"("crst":"1.2","userId":"","apkVersion":101,"tableId":""},"data":{"roomName":"room-4","userId":"u-local"}})"},
        {"RECONNECTION of a fresh table names the table id",
         [](LudoConnectionScene& s) {
             // With the flag clear, the same roomName field carries the table id, table-9, even
             // though the answer also holds a room name.
             GiveSignUpAnswer(s, false);
             return *s.requests->Reconnect();
         },
         R"({"metrics":{"uuid":"7d1f0c3e-2a4b-4c5d-8e9f-0a1b2c3d4e5f","ctst":"1700000000000","srct":"","srpt":"",)"
         R"("crst":"1.2","userId":"","apkVersion":101,"tableId":""},"data":{"roomName":"table-9","userId":"u-local"}})"},
        {"LEAVE_TABLE", [](LudoConnectionScene& s) { return s.requests->SendLeaveTable(); },
         R"({"metrics":{"uuid":"1e2d3c4b-5a69-4788-9a0b-1c2d3e4f5a6b","ctst":"1700000000001","srct":"","srpt":"",)"
         R"("crst":"1.2","userId":"","apkVersion":101,"tableId":""},"data":{"userSelfLeave":true}})"},
        {"DICE_ANIMATION_STARTED carries only the unfilled metrics",
         [](LudoConnectionScene& s) { return s.requests->SendDiceAnimation(); },
         R"({"metrics":{"uuid":"","ctst":"","srct":"","srpt":"","crst":"","userId":"","apkVersion":0,"tableId":""}})"},
        {"MOVE_TOKEN", [](LudoConnectionScene& s) { return s.requests->MoveTokenCoockie(3); },
         R"({"data":{"tokenMove":3,"flashMove":false}})"},
        {"SCORE_CHECK names the local seat and the token",
         [](LudoConnectionScene& s) {
             // The user and seat 2 come from the stored answer; only the token index 1 comes from
             // the argument.
             GiveSignUpAnswer(s, false);
             return s.requests->Score(1);
         },
         R"({"metrics":{"uuid":"","ctst":"","srct":"","srpt":"","crst":"","userId":"","apkVersion":0,"tableId":""},)"
         R"("data":{"userID":"u-local","seatIndex":2,"tokenIndex":1}})"},
        {"EMOJI", [](LudoConnectionScene& s) { return s.requests->EmojiSendReq("u-local", 5, "table-9"); },
         R"({"en":"EMOJI","data":{"userId":"u-local","tableId":"table-9","emoji":5,"message":""}})"},
    };
    for (const auto& c : cases) {
        // A new scene for each case keeps a stored sign-up answer from reaching the next one. The
        // runtime is not run here, so nothing connects to port 4000.
        LudoConnectionScene scene(HostConfig(4000));
        std::string expected = c.expected;
        // The placeholder is 8 characters long, braces included. Only its first occurrence is
        // replaced, which is enough because the one text that uses it has it once.
        if (const auto at = expected.find("{device}"); at != std::string::npos)
            expected.replace(at, 8, DeviceId());
        EXPECT_EQ(c.build(scene), expected) << c.name;
    }
}

TEST(LudoRequestText, AnEmptyAvatarSendsTheDefaultAndKeepsItInTheConfiguration) {
    auto config = HostConfig(4000);
    config.data.selfUserDetails.avatar = "";
    LudoConnectionScene scene(config);
    // The first sign-up meets the empty avatar and the second meets the default already stored, so
    // both must send the same address.
    for (int signUp = 0; signUp < 2; ++signUp) {
        const auto request = wire::Read<SignRequestSDk>(*scene.requests->SignUpRequstData());
        ASSERT_TRUE(request);
        EXPECT_EQ(request->data.userProfile, "https://pictures.invalid/default.png") << signUp;
    }
    EXPECT_EQ(scene.launcher->sdkConfig.data.selfUserDetails.avatar, "https://pictures.invalid/default.png");
    // Building the sign-up request also copies the host's user id into the game manager, where
    // other code can read it.
    EXPECT_EQ(scene.game->selfUserID, "u-local");
}

TEST(LudoRequestText, TheRematchFlagGoesOutForAPrivateTableOnly) {
    struct Case {
        bool privateTable;
        bool rematch;
        bool sent;
    };
    // The flag goes out only when the table is private and a rematch was asked for. The second
    // case sets the rematch alone and expects false, the third the private table alone.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        auto config = HostConfig(4000);
        config.data.lobbyData.isPrivateTable = c.privateTable;
        config.data.lobbyData.lobbyCode = "482913";
        LudoConnectionScene scene(config);
        LudoNumberEventManager::isPrivateTableRematch = c.rematch;
        const auto request = wire::Read<SignRequestSDk>(*scene.requests->SignUpRequstData());
        // The flag is static and outlives the scene. It is cleared before the assertion, because a
        // failed assertion leaves the test at once and would carry the flag into later tests.
        LudoNumberEventManager::isPrivateTableRematch = false;
        ASSERT_TRUE(request);
        EXPECT_EQ(request->data.isPrivateTableRematch, c.sent) << c.privateTable << c.rematch;
    }
}

TEST(LudoRequestText, AGuestSignsUpWithTheTableSizeOfItsLabel) {
    LudoConnectionScene scene(HostConfig(4000), /*underHost=*/false);
    auto& label = scene.runtime.CreateObject("TableSize").AddComponent<engine::ui::Text>();
    scene.requests->lableText = &label;
    label.SetText("four");
    // A label that is not a number yields no request at all, rather than one with a made-up table
    // size.
    EXPECT_FALSE(scene.requests->SignUpRequstData());
    label.SetText("3");
    const std::string text = *scene.requests->SignUpRequstData();
    // A pattern is needed because the guest's name ends in a number from 0 to 99 that the test
    // does not fix. The label "3" must arrive as the number 3 in maxPlayer, and the fee here is a
    // plain 0, unlike the quoted fee of the host's request.
    const std::regex shape(
        R"re(\{"data":\{"lobbyId":"0123456789abcdef01234567","winning_amount":0,)re"
        R"re("username":"Player([0-9]|[1-9][0-9])","userId":"([^"]+)","maxPlayer":3,)re"
        R"re("userProfile":"https://pictures\.invalid/default\.png","entryFee":0,"gameType":"CLASSIC"\}\})re");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, shape)) << text;
    // A guest has no account id, so the device's identifier serves as the user id.
    EXPECT_EQ(match[2].str(), DeviceId());
}

TEST(LudoRequestText, NoReconnectionBeforeASignUpAnswer) {
    LudoConnectionScene scene(HostConfig(4000));
    // The receiver still holds its default sign-up record, which names no table or room to return
    // to, so the result is empty.
    EXPECT_FALSE(scene.requests->Reconnect());
}

// The request depends only on its two arguments and a new uuid, so no scene is needed. The time
// must come back as quoted text and the beat number as a bare number, 7 and then 8.
TEST(LudoRequestText, TheHeartbeatCarriesAFreshGuidAndTheBeatNumber) {
    const auto first = HeartBeatManager::BeatRequest(7, 1700000000123).dump();
    const auto second = HeartBeatManager::BeatRequest(8, 1700000000456).dump();
    const std::regex shape(
        R"re(\{"metrics":\{"uuid":"([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})",)re"
        R"re("ctst":"(\d+)","srct":"","srpt":"","crst":"1\.2","userId":"","apkVersion":101,)re"
        R"re("tableId":""\},"data":\{"Nid":(\d+)\}\})re");
    std::smatch a;
    std::smatch b;
    ASSERT_TRUE(std::regex_match(first, a, shape)) << first;
    ASSERT_TRUE(std::regex_match(second, b, shape)) << second;
    // Two calls must not share a uuid; the comparison takes the first captured group of each text.
    EXPECT_NE(a[1].str(), b[1].str());
    EXPECT_EQ(a[2].str(), "1700000000123");
    EXPECT_EQ(a[3].str(), "7");
    EXPECT_EQ(b[3].str(), "8");
}

}  // namespace
}  // namespace LudoClassic::testing
