/*
 * Checks the path from a host's launch text to what the games use. One text, kLaunchText, is
 * parsed into the configuration and then copied into the sign-up fields, while smaller texts and
 * tables cover absent keys, wrong types, ports, mode names and token redaction. The cases share
 * constant data but no mutable state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "Scripts/SerializeClass/GameServerUrl.h"
#include "Scripts/SerializeClass/LudoVariant.h"
#include "Scripts/SerializeClass/SDKConfigText.h"
#include "Scripts/SerializeClass/SignUpFields.h"

namespace MGPSDK {
namespace {

// A launch text as a host sends it, with a few keys the records do not know.
constexpr const char* kLaunchText = R"({"data":{
  "accessToken":"tok-SECRET-123","projectType":"hosvel","extraRoot":{"x":1},
  "lobbyData":{"minPlayer":2,"noOfPlayer":4,"noOfRounds":1,"_id":"lobby-7","moneyMode":"RealMoney",
    "gameModeId":"gm-1","gameModeName":"NUMBER","isUseBot":true,"IsFTUE":true,"entryFee":10,
    "winningAmount":18.5,"minEntryFee":1.5,"isSplit":false,"maxEntryFee":100,"platformCommission":0.1,
    "subMode":"quick","isPrivateTable":true,"lobbyCode":"ABCD","isHost":true,"themeColour":"teal"},
  "gameData":{"assetsPath":"ludonumbermode","game":"LudoNumberMode","gameId":"g-9",
    "isLandscapeGame":false,"isPlay":true,"language":"fr"},
  "playerData":[{"name":"Ana","userId":"u2","profilPic":"https://pics/ana.png"}],
  "selfUserDetails":{"userID":"u1","mobileNumber":"+33 6","displayName":"Zoe","avatar":"https://pics/z.png"},
  "socketDetails":{"hostURL":"http://127.0.0.1","portNumber":"3000","socketTimeOut":20},
  "location":{"latitude":12.9715987,"longitude":77.594566}}})";

// A failed parse is recorded without stopping the test, and an empty configuration is returned, so
// the caller's own checks still run and fail on their values.
SDKConfig Parsed(const std::string& text) {
    auto result = ParseSDKConfig(text);
    EXPECT_TRUE(result) << (result ? "" : result.error().Message());
    return result ? *result : SDKConfig{};
}

TEST(SDKConfiguration, ReadsEveryFieldUnderItsOwnKeyAndIgnoresUnknownKeys) {
    const SDKConfig config = Parsed(kLaunchText);
    const auto& d = config.data;
    EXPECT_EQ(d.accessToken, "tok-SECRET-123");
    EXPECT_EQ(d.lobbyData._id, "lobby-7");
    EXPECT_EQ(d.lobbyData.gameModeName, "NUMBER");
    EXPECT_TRUE(d.lobbyData.IsFTUE);
    EXPECT_DOUBLE_EQ(d.lobbyData.winningAmount, 18.5);
    // The field is a float, and 0.1 has different nearest values as float and as double, so it is
    // compared with 0.1f at float precision.
    EXPECT_FLOAT_EQ(d.lobbyData.platformCommission, 0.1f);
    EXPECT_EQ(d.lobbyData.lobbyCode, "ABCD");
    EXPECT_EQ(d.gameData.game, "LudoNumberMode");
    EXPECT_EQ(d.gameData.language, "fr");
    // This check must stop the test on failure, because the next one indexes element 0.
    ASSERT_EQ(d.playerData.size(), 1u);
    EXPECT_EQ(d.playerData[0].profilPic, "https://pics/ana.png");
    EXPECT_EQ(d.socketDetails.socketTimeOut, 20);
    EXPECT_DOUBLE_EQ(d.location.longitude, 77.594566);
    EXPECT_EQ(d.selfUserDetails.ToString(),
              "userID: u1, mobileNumber: +33 6, displayName: Zoe, avatar: https://pics/z.png");
}

TEST(SDKConfiguration, MissingKeysReadAsZeroValues) {
    const SDKConfig config = Parsed(R"({"data":{"lobbyData":{"gameModeName":"DICE"}}})");
    EXPECT_FALSE(config.data.lobbyData.IsFTUE);  // no tutorial without the key
    EXPECT_EQ(config.data.lobbyData.noOfPlayer, 0);
    EXPECT_EQ(config.data.gameData.assetsPath, "");
    EXPECT_TRUE(config.data.playerData.empty());
    // Even the outer "data" object may be absent without the read failing.
    EXPECT_EQ(Parsed("{}").data.accessToken, "");
}

// A value of the wrong type is an error located by its dotted path, unlike an absent key, which
// reads as zero. There is no conversion: the number 3000 is refused where text is expected, and
// 2.5 is refused for a whole number instead of being cut to 2. Text that is cut short or empty
// fails with an empty path.
TEST(SDKConfiguration, WrongTypesAndBrokenTextFailTheWholeRead) {
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"data":{"lobbyData":{"IsFTUE":"yes"}}})", "data.lobbyData.IsFTUE"},
        {R"({"data":{"socketDetails":{"portNumber":3000}}})", "data.socketDetails.portNumber"},
        {R"({"data":{"playerData":{"name":"x"}}})", "data.playerData"},
        {R"({"data":{"lobbyData":{"noOfPlayer":2.5}}})", "data.lobbyData.noOfPlayer"},
        {R"({"data":"text"})", "data"},
        {R"({"data":{"accessToken":"abc")", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto result = ParseSDKConfig(c.text);
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error().Path(), c.path) << c.text;
    }
}

TEST(SDKConfiguration, ParseErrorsNeverQuoteTheText) {
    // The token also sits where a boolean belongs, so the read fails exactly on the secret value,
    // the place where a message would be most tempted to quote it. Searching for a fragment
    // catches a partial quote too.
    const auto result =
        ParseSDKConfig(R"({"data":{"accessToken":"tok-SECRET-123","lobbyData":{"isHost":"tok-SECRET-123"}}})");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().Message().find("SECRET"), std::string::npos);
}

// The port is judged as a number but appended as text. "00" counts as zero and is dropped, while
// "08080" is in range and keeps its leading zero. Signs, inner spaces and empty text are refused,
// as are 65536, one above the highest port, and 99999999999, which does not fit in 32 bits.
TEST(GameServerUrl, PortZeroLeavesTheHostAloneAndAnyOtherPortIsAppended) {
    struct Case {
        const char* port;
        const char* url;  // nullptr: no URL
    } cases[] = {
        {"0", "http://games.local"},
        {"3000", "http://games.local:3000"},
        {"00", "http://games.local"},
        {"08080", "http://games.local:08080"},  // the text goes on unchanged
        {"+8080", nullptr},
        {"-1", nullptr},
        {"65536", nullptr},
        {"", nullptr},
        {"abc", nullptr},
        {"30 00", nullptr},
        {"99999999999", nullptr},
    };
    for (const auto& c : cases) {
        const auto url = GameServerUrl({"http://games.local", c.port, 0});
        if (c.url == nullptr) {
            ASSERT_FALSE(url) << c.port;
            // The message quotes the rejected port, unlike parse errors, which must not repeat the
            // launch text.
            EXPECT_EQ(url.error().Message(), "portNumber \"" + std::string(c.port) + "\" is not a port number");
        } else {
            ASSERT_TRUE(url) << c.port << ": " << url.error().Message();
            EXPECT_EQ(*url, c.url) << c.port;
        }
    }
}

// Matching is case-sensitive and does not trim, so "number" and "NUMBER " with a trailing space
// both give no variant.
TEST(LudoVariant, ModeNamesCompareExactly) {
    SDKConfiguration::LobbyData lobby;
    const std::pair<const char*, std::optional<LudoVariant>> cases[] = {
        {"NUMBER", LudoVariant::Number}, {"CLASSIC", LudoVariant::Classic}, {"DICE", LudoVariant::Dice},
        {"number", std::nullopt},        {"NUMBER ", std::nullopt},         {"", std::nullopt},
    };
    for (const auto& [name, variant] : cases) {
        lobby.gameModeName = name;
        EXPECT_EQ(LudoVariantOf(lobby), variant) << name;
    }
}

TEST(SignUpFields, CarryTheConfigurationInTheFormsTheGamesSend) {
    const SignUpFields fields = SignUpFields::From(Parsed(kLaunchText));
    EXPECT_EQ(fields.accessToken, "tok-SECRET-123");
    EXPECT_EQ(fields.lobbyId, "lobby-7");
    EXPECT_EQ(fields.noOfPlayer, 4);
    EXPECT_EQ(fields.gameModeName, "NUMBER");
    EXPECT_TRUE(fields.isFTUE);
    // The two games differ in form: Ludo takes both amounts as text, the fruit fields take the
    // entry fee as text and the winning amount as a number. Whole amounts carry no decimals, so 10
    // becomes "10" and not "10.0".
    EXPECT_EQ(fields.ludoEntryFee, "10");
    EXPECT_EQ(fields.ludoWinningAmount, "18.5");
    EXPECT_EQ(fields.fruitEntryFee, "10");
    EXPECT_DOUBLE_EQ(fields.fruitWinningAmount, 18.5);
    EXPECT_EQ(fields.privateTableCode, "ABCD");
    EXPECT_EQ(fields.gameId, "g-9");
    // The launch text also holds a player "u2" in playerData; the user fields must come from
    // selfUserDetails.
    EXPECT_EQ(fields.userId, "u1");
    EXPECT_EQ(fields.userName, "Zoe");
    EXPECT_EQ(fields.profilePic, "https://pics/z.png");
    // All the digits must survive: six fixed decimals would turn 12.9715987 into 12.971599.
    EXPECT_EQ(fields.fruitLatitude, "12.9715987");
    EXPECT_EQ(fields.fruitLongitude, "77.594566");
}

TEST(RedactAccessToken, RemovesTheTokenPlainAndJsonEscaped) {
    SDKConfig config;
    // The quote and the backslash make the two spellings differ: plain ab"c\d becomes ab\"c\\d
    // inside JSON. The two searches below therefore each catch one form that the other would miss.
    config.data.accessToken = R"(ab"c\d)";
    const std::string logged = RedactAccessToken(R"(token ab"c\d in {"acessToken":"ab\"c\\d"})", config);
    EXPECT_EQ(logged.find("ab\"c"), std::string::npos) << logged;
    EXPECT_EQ(logged.find(R"(ab\"c)"), std::string::npos) << logged;
    EXPECT_NE(logged.find("token "), std::string::npos);

    config.data.accessToken.clear();  // nothing to hide: the text stays whole
    EXPECT_EQ(RedactAccessToken("plain", config), "plain");
}

}  // namespace
}  // namespace MGPSDK
