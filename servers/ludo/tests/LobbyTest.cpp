/*
 * Drives a Lobby through sign-ups, reconnects and rematches on a virtual clock and checks which
 * table a player gets or which refusal text comes back. The fixture helpers build a request, pass
 * it to the lobby and, for a new seat, announce the table before the test looks at its state. Time
 * passes when a test advances the clock, which is how a countdown ends and how a finished table
 * goes away. The last test leaves the lobby alone: it feeds JSON texts to the request parser and
 * checks the error or the fields.
 */
#include "ludo_server/Lobby.h"

#include <gtest/gtest.h>

#include "servers/VirtualServerClock.h"

namespace ludo_server {
namespace {

// Takes the place of the network: it keeps the event's name and drops the recipient and the
// payload, so tables can push without a connection.
class NullOutbox final : public TableOutbox {
public:
    void ToUser(std::string_view, Event event, const std::string&) override { events.emplace_back(EventName(event)); }
    void ToTable(std::string_view, Event event, const std::string&) override { events.emplace_back(EventName(event)); }
    std::vector<std::string> events;
};

class LobbyTest : public ::testing::Test {
protected:
    // One name fills the first two player fields, so a test can refer to the player by it.
    // Requests with the defaults match one another; a test changes the lobby, variant or seat
    // count to force another table.
    SignUpRequest Request(const std::string& user, LudoVariant variant = LudoVariant::Number, int seats = 2) {
        SignUpRequest r;
        r.player = {user, user, ""};
        r.variant = variant;
        r.maxPlayers = seats;
        r.lobbyId = "lobby-1";
        return r;
    }
    // For requests that must be accepted; an expected refusal goes through Refusal instead.
    SignUpOutcome SignUp(const SignUpRequest& r) {
        auto outcome = lobby.SignUp(r);
        EXPECT_TRUE(outcome.has_value()) << outcome.error().Message();
        auto result = *outcome;
        // Announce follows a new seat. A rejoining player comes back to a table that went through
        // it when they first sat down.
        if (!result.rejoined)
            result.table->Announce();
        return result;
    }
    // An accepted request gives the word seated, so an unexpected acceptance shows up as a plain
    // text mismatch. Nothing is announced on this path.
    std::string Refusal(const SignUpRequest& r) {
        auto outcome = lobby.SignUp(r);
        return outcome ? std::string("seated") : outcome.error().Message();
    }

    // The lobby is built from the clock, the outbox and the timings, so they are declared before
    // it. Members are destroyed in reverse order, which lets the lobby go first.
    servers::VirtualServerClock clock;
    NullOutbox outbox;
    TableTimings timings;
    Lobby lobby{clock, outbox, timings, 9};
};

TEST_F(LobbyTest, MatchesByLobbyVariantAndSizeAndGivesASeatedPlayerTheTableBack) {
    // The next three players each differ from this request in one respect: the variant, the seat
    // count or the lobby.
    const auto a = SignUp(Request("a"));
    EXPECT_EQ(SignUp(Request("b", LudoVariant::Dice)).table == a.table, false);       // other variant
    EXPECT_EQ(SignUp(Request("c", LudoVariant::Number, 4)).table == a.table, false);  // other size
    auto otherLobby = Request("d");
    otherLobby.lobbyId = "lobby-2";
    EXPECT_NE(SignUp(otherLobby).table, a.table);
    // The same lobby, variant and size as the first request: this player takes the second of two
    // seats, and the full table starts its countdown.
    const auto e = SignUp(Request("e"));
    EXPECT_EQ(e.table, a.table);
    EXPECT_EQ(a.table->State(), TableState::GameTimerStarted);

    // Full now: the next player opens a new table, and "a" signing up again gets the running one.
    EXPECT_NE(SignUp(Request("f")).table, a.table);
    // The request asks for DICE with four seats, yet the seat the player already holds decides,
    // not what the request says.
    const auto again = SignUp(Request("a", LudoVariant::Dice, 4));
    EXPECT_TRUE(again.rejoined);
    EXPECT_EQ(again.table, a.table);
    EXPECT_EQ(lobby.Reconnect(a.table->Id(), "a").value(), a.table);
    // This player sits at another table, so knowing an existing table id is not enough to
    // reconnect to it.
    EXPECT_EQ(lobby.Reconnect(a.table->Id(), "f").error().Message(), "not seated at table " + a.table->Id());
    EXPECT_EQ(lobby.Reconnect("nope", "a").error().Message(), "no table nope");
}

// The stages build on one another: the host opens a table, a friend joins by its code, the match
// ends, and the two meet again under the same code.
TEST_F(LobbyTest, PrivateTablesByCodeAndRematchesForTheSameGroup) {
    auto host = Request("host");
    host.isPrivate = true;
    host.isHost = true;
    const auto opened = SignUp(host);
    const std::string code = opened.table->Settings().privateCode;
    // Stops the test if there is no six-character code, since the later requests depend on it.
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(opened.table->State(), TableState::PrivateWaitForPlayers);
    EXPECT_EQ(opened.table->Answer("host", false)["data"]["privateTableInfo"]["code"], code);
    EXPECT_TRUE(opened.table->Answer("host", false)["data"]["privateTableInfo"]["isHost"].get<bool>());

    auto stranger = Request("stranger");
    stranger.isPrivate = true;
    stranger.privateCode = "000000";
    EXPECT_EQ(Refusal(stranger), "no private table with the code 000000");
    auto friendRequest = Request("friend");
    friendRequest.isPrivate = true;
    friendRequest.privateCode = code;
    EXPECT_EQ(SignUp(friendRequest).table, opened.table);
    // Now the code is right, but the host and the friend fill both seats, so the refusal speaks of
    // the table and no longer of the code.
    stranger.privateCode = code;
    EXPECT_EQ(Refusal(stranger), "the private table " + code + " is not taking players");

    // Finish the match: the friend leaves, the host wins.
    clock.Advance(std::chrono::seconds(timings.startCountdownSeconds));
    ASSERT_EQ(opened.table->State(), TableState::Playing);
    // The match has to be running at this point: with two seats, one player leaving it makes the
    // other the winner.
    ASSERT_TRUE(opened.table->Leave("friend").has_value());
    ASSERT_EQ(opened.table->State(), TableState::WinnerDeclared);

    // Copied from the friend's request, so it carries the code. It comes before the host's and
    // opens the new table, which the host then joins.
    auto rematch = friendRequest;
    rematch.isRematch = true;
    // This copy has the right code too; what is missing is a seat in the last match.
    auto strangerRematch = stranger;
    strangerRematch.isRematch = true;
    EXPECT_EQ(Refusal(strangerRematch), "only the players of the last match can join its rematch");
    const auto second = SignUp(rematch);
    EXPECT_NE(second.table, opened.table);
    EXPECT_EQ(second.table->Settings().privateCode, code);
    auto hostRematch = host;
    hostRematch.isRematch = true;
    hostRematch.privateCode = code;
    EXPECT_EQ(SignUp(hostRematch).table, second.table);
    EXPECT_EQ(second.table->State(), TableState::GameTimerStarted);

    // The finished table goes after it was kept long enough.
    const auto before = lobby.TableCount();
    // Advancing by exactly the kept time is enough to remove the finished table. The rematch table
    // stays, so the count drops by one and not by two.
    clock.Advance(timings.finishedTableKept);
    EXPECT_EQ(lobby.TableCount(), before - 1);
}

// The module's host sends no code with its rematch (its launch configuration
// never had one): the server finds the host's last private table, whether
// the host or a friend asks first, and the rematch keeps its host.
TEST_F(LobbyTest, AHostsRematchWithoutTheCodeSeatsTheSameGroupAgain) {
    // Both orders run against the same lobby, so each pass has its own user ids; otherwise the
    // second pass would meet players who still sit at the first pass's rematch.
    for (const bool hostFirst : {true, false}) {
        SCOPED_TRACE(hostFirst ? "the host asks first" : "the friend asks first");
        const std::string hostId = hostFirst ? "host-a" : "host-b";
        const std::string friendId = hostFirst ? "friend-a" : "friend-b";
        auto host = Request(hostId);
        host.isPrivate = true;
        host.isHost = true;
        const auto first = SignUp(host);
        const std::string code = first.table->Settings().privateCode;
        auto friendRequest = Request(friendId);
        friendRequest.isPrivate = true;
        friendRequest.privateCode = code;
        ASSERT_EQ(SignUp(friendRequest).table, first.table);
        clock.Advance(std::chrono::seconds(timings.startCountdownSeconds));
        ASSERT_TRUE(first.table->Leave(friendId).has_value());
        ASSERT_EQ(first.table->State(), TableState::WinnerDeclared);

        host.isRematch = true;  // and still no code, as the module sends it
        // The friend's request still holds the code while the host's has none, so the two have to
        // reach one table by different routes.
        friendRequest.isRematch = true;
        const auto opened = SignUp(hostFirst ? host : friendRequest);
        const auto joined = SignUp(hostFirst ? friendRequest : host);
        EXPECT_NE(opened.table, first.table);
        EXPECT_EQ(joined.table, opened.table);
        EXPECT_EQ(opened.table->Settings().privateCode, code);
        EXPECT_EQ(opened.table->State(), TableState::GameTimerStarted);
        // Being host belongs to the player and not to whoever opens the rematch: in the second
        // pass the friend comes first and must still get false.
        EXPECT_TRUE(opened.table->Answer(hostId, false)["data"]["privateTableInfo"]["isHost"].get<bool>());
        EXPECT_FALSE(opened.table->Answer(friendId, false)["data"]["privateTableInfo"]["isHost"].get<bool>());
    }
    // This player has had no private table in this lobby, so there is no earlier code to find.
    auto stranger = Request("stranger");
    stranger.isPrivate = true;
    stranger.isHost = true;
    stranger.isRematch = true;
    EXPECT_EQ(Refusal(stranger), "no private table of the player's to rematch");
}

TEST_F(LobbyTest, SignUpTextsAreReadFromEitherFormAndChecked) {
    // A private sign-up without a code is refused, but the same text marked as a rematch parses,
    // because finding the code is then the lobby's work.
    const struct {
        std::string name;
        std::string text;
        std::string refusal;  // empty: accepted
    } cases[] = {
        {"host form",
         R"({"data":{"acessToken":"t","maxPlayer":3,"lobbyId":"L","userId":"u","username":"","gameModeName":"CLASSIC","winningAmount":"18.5","isUseBot":true}})",
         ""},
        {"no-host form",
         R"({"data":{"lobbyId":"L","winning_amount":0,"username":"Player7","userId":"dev","maxPlayer":4,"userProfile":"","entryFee":0,"gameType":"CLASSIC"}})",
         ""},
        {"not JSON", "{data", "malformed SIGNUP: expected an object with a data object"},
        {"no data", R"({"x":1})", "malformed SIGNUP: expected an object with a data object"},
        {"wrong type", R"({"data":{"gameModeName":"DICE","maxPlayer":"four"}})",
         "malformed SIGNUP: data.maxPlayer: expected 32-bit integer, found string"},
        {"unknown mode", R"({"data":{"gameModeName":"CHESS","maxPlayer":2,"lobbyId":"L","userId":"u"}})",
         "unknown game mode \"CHESS\""},
        {"five seats", R"({"data":{"gameModeName":"DICE","maxPlayer":5,"lobbyId":"L","userId":"u"}})",
         "maxPlayer must be 2 to 4, not 5"},
        {"no user", R"({"data":{"gameModeName":"DICE","maxPlayer":2,"lobbyId":"L"}})", "SIGNUP without userId"},
        {"no lobby", R"({"data":{"gameModeName":"DICE","maxPlayer":2,"userId":"u"}})", "SIGNUP without lobbyId"},
        {"bad amount",
         R"({"data":{"gameModeName":"DICE","maxPlayer":2,"lobbyId":"L","userId":"u","winningAmount":"lots"}})",
         "winningAmount is not a decimal amount"},
        {"private without code",
         R"({"data":{"gameModeName":"DICE","maxPlayer":2,"lobbyId":"L","userId":"u","isPrivateTable":true}})",
         "a private table needs its code"},
        {"rematch without code",
         R"({"data":{"gameModeName":"DICE","maxPlayer":2,"lobbyId":"L","userId":"u","isPrivateTable":true,"isPrivateTableRematch":true}})",
         ""},
    };
    for (const auto& c : cases) {
        const auto parsed = SignUpRequest::Parse(c.text);
        // Acceptance becomes an empty string, so one comparison covers both outcomes.
        const std::string got = parsed ? std::string() : parsed.error().Message();
        EXPECT_EQ(got, c.refusal) << c.name;
    }
    // Reads the host form again for its values: the amount arrives as text and becomes 18.5, and
    // the empty username becomes Player. The index ties these checks to the first row, so that row
    // has to stay first.
    const auto host = SignUpRequest::Parse(cases[0].text).value();
    EXPECT_EQ(host.variant, LudoVariant::Classic);
    EXPECT_EQ(host.maxPlayers, 3);
    EXPECT_DOUBLE_EQ(host.winningAmount, 18.5);
    EXPECT_EQ(host.player.username, "Player");
    EXPECT_TRUE(host.useBots);
}

}  // namespace
}  // namespace ludo_server
