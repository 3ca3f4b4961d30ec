/*
 * Checks the catalogue that fixes what a lobby costs and pays. Text is parsed for one game at a
 * time, from a literal, a file or the built-in default, and TermsFor then compares the terms a
 * player asks for with the listed ones. The cases cover agreement, each kind of disagreement,
 * lobbies that are not listed, and catalogues that cannot be used. The last test holds the
 * built-in catalogue against the example configurations on disk.
 */
#include "servers/LobbyCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

namespace servers {
namespace {

// The kalvex lobby leaves out useBots on purpose: a test below relies on a lobby that says nothing
// about bots.
constexpr const char* kCatalogue = R"({
  "ludo": [
    {"lobbyId": "four", "seats": 4, "useBots": true, "entryFee": 10, "winningAmount": 18.5},
    {"lobbyId": "duel", "seats": 2, "useBots": false, "entryFee": 2.5, "winningAmount": 4.5}
  ],
  "kalvex": [{"lobbyId": "pair", "seats": 2, "entryFee": 10, "winningAmount": 18}]
})";

// value() throws if the text does not parse, so a broken literal fails the test at once.
LobbyCatalogue Ludo() { return LobbyCatalogue::Parse(kCatalogue, "ludo").value(); }

// Each refused row differs from its listed lobby in one field, so the expected message can only
// come from the check of that field. The braces hold seats, useBots, entryFee and winningAmount,
// in that order.
TEST(LobbyCatalogue, TermsComeFromTheCatalogueAndDisagreementsAreRefused) {
    const auto catalogue = Ludo();
    const struct {
        std::string name;
        std::string lobbyId;
        LobbyTerms asked;
        base::Result<LobbyTerms> expected;
    } cases[] = {
        {"as listed", "four", {4, true, 10, 18.5}, LobbyTerms{4, true, 10, 18.5}},
        {"a hair away, as a sum in floating point",
         "four",
         {4, true, 10, 18.5000000001},
         LobbyTerms{4, true, 10, 18.5}},
        {"a negative prize", "four", {4, true, 10, -5}, base::Error("lobby four pays 18.5 to win, not -5")},
        {"a huge prize", "four", {4, true, 10, 1e308}, base::Error("lobby four pays 18.5 to win, not 1e+308")},
        {"no prize named", "four", {4, true, 10, 0}, base::Error("lobby four pays 18.5 to win, not 0")},
        {"another entry fee", "duel", {2, false, 0.5, 4.5}, base::Error("lobby duel has an entry fee of 2.5, not 0.5")},
        {"no number at all",
         "duel",
         {2, false, std::numeric_limits<double>::quiet_NaN(), 4.5},
         base::Error("lobby duel has an entry fee of 2.5, not nan")},
        {"other seats", "four", {2, true, 10, 18.5}, base::Error("lobby four seats 4 players, not 2")},
        {"no bots where bots play",
         "four",
         {4, false, 10, 18.5},
         base::Error("lobby four fills empty seats with bots")},
        {"bots where none play", "duel", {2, true, 2.5, 4.5}, base::Error("lobby duel seats no bots")},
        {"a lobby outside the catalogue plays for nothing",
         "elsewhere",
         {3, true, 10, 1e308},
         LobbyTerms{3, true, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto terms = catalogue.TermsFor(c.lobbyId, c.asked);
        // Both sides must agree on success or refusal before either is opened; after this line one
        // test of terms is enough to know which half of both results to read.
        ASSERT_EQ(terms.has_value(), c.expected.has_value()) << c.name;
        if (!terms) {
            EXPECT_EQ(terms.error(), c.expected.error()) << c.name << ": " << terms.error().Message();
            continue;
        }
        const auto& got = *terms;
        const auto& want = *c.expected;
        EXPECT_EQ(got.seats, want.seats) << c.name;
        EXPECT_EQ(got.useBots, want.useBots) << c.name;
        EXPECT_EQ(got.entryFee, want.entryFee) << c.name;
        EXPECT_EQ(got.winningAmount, want.winningAmount) << c.name;
    }
}

// With useBots missing from the listed lobby, asking with bots and asking without them are both
// accepted.
TEST(LobbyCatalogue, AGameWithoutBotsIsNotAskedAboutThem) {
    const auto catalogue = LobbyCatalogue::Parse(kCatalogue, "kalvex").value();
    EXPECT_TRUE(catalogue.TermsFor("pair", {2, true, 10, 18}).has_value());
    EXPECT_TRUE(catalogue.TermsFor("pair", {2, false, 10, 18}).has_value());
}

// Lobbies are counted from 1 in the messages, so the first entry of the list is "ludo lobby 1".
// The duplicate is named by its id instead, and is refused although its seats differ from the
// first one's.
TEST(LobbyCatalogue, AFileThatCannotServeSaysWhy) {
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {"[", "the lobby catalogue is not a JSON object"},
        {R"({"kalvex":[]})", "the lobby catalogue has no list of ludo lobbies"},
        {R"({"ludo":[{"seats":2,"entryFee":1,"winningAmount":1}]})", "ludo lobby 1: lobbyId must be a text"},
        {R"({"ludo":[{"lobbyId":"a","seats":0,"entryFee":1,"winningAmount":1}]})",
         "ludo lobby 1: seats must be a whole number of at least 1"},
        {R"({"ludo":[{"lobbyId":"a","seats":2,"entryFee":-1,"winningAmount":1}]})",
         "ludo lobby 1: entryFee must be a number of at least 0"},
        {R"({"ludo":[{"lobbyId":"a","seats":2,"entryFee":1,"winningAmount":"1"}]})",
         "ludo lobby 1: winningAmount must be a number of at least 0"},
        {R"({"ludo":[{"lobbyId":"a","seats":2,"useBots":1,"entryFee":1,"winningAmount":1}]})",
         "ludo lobby 1: useBots must be true or false"},
        {R"({"ludo":[{"lobbyId":"a","seats":2,"entryFee":1,"winningAmount":1},
                     {"lobbyId":"a","seats":3,"entryFee":1,"winningAmount":1}]})",
         "ludo lobby a is listed twice"},
    };
    for (const auto& c : cases) {
        const auto parsed = LobbyCatalogue::Parse(c.text, "ludo");
        ASSERT_FALSE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed.error().Message(), c.why);
    }
    // Load reports a file it cannot open as an error with the path in it, through the same result
    // type as a parse failure.
    const auto missing = LobbyCatalogue::Load("/nonexistent/lobbies.json", "ludo");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().Message(), "cannot read the lobby catalogue /nonexistent/lobbies.json");
}

TEST(LobbyCatalogue, AFileIsReadLikeTheBuiltInText) {
    const auto path = std::filesystem::temp_directory_path() / "lobby-catalogue-test.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << kCatalogue;
    const auto loaded = LobbyCatalogue::Load(path.string(), "kalvex");
    // Removed before the first assertion, since a failing ASSERT leaves the test and would leave
    // the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().Message();
    ASSERT_NE(loaded->Find("pair"), nullptr);
    EXPECT_EQ(loaded->Find("pair")->winningAmount, 18);
}

// The examples are what a host hands over: their lobbies must play for the money they show.
TEST(LobbyCatalogue, TheBuiltInCatalogueHoldsTheLobbiesOfTheExamples) {
    const auto ludo = LobbyCatalogue::Default("ludo");
    const auto kalvex = LobbyCatalogue::Default("kalvex");
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MGP_EXAMPLES_DIR)) {
        std::ifstream file(entry.path());
        // The const value is read with operator[], which requires that the key exists: an example
        // has to carry all the fields used below.
        const auto config = nlohmann::json::parse(file);
        const auto& lobby = config["data"]["lobbyData"];
        const bool isKalvex = config["data"]["gameData"]["game"] == "Kalvex";
        const LobbyTerms asked{lobby["noOfPlayer"].get<int>(), lobby["isUseBot"].get<bool>(),
                               lobby["entryFee"].get<double>(), lobby["winningAmount"].get<double>()};
        const auto terms = (isKalvex ? kalvex : ludo).TermsFor(lobby["_id"].get<std::string>(), asked);
        ASSERT_TRUE(terms.has_value()) << entry.path() << ": " << terms.error().Message();
        EXPECT_EQ(terms->winningAmount, asked.winningAmount) << entry.path();
        // TermsFor also accepts lobbies it does not list, with a prize of 0, so an example that
        // shows no prize would pass the checks above without being listed. Find rules that out.
        EXPECT_NE((isKalvex ? kalvex : ludo).Find(lobby["_id"].get<std::string>()), nullptr) << entry.path();
        ++checked;
    }
    // An empty examples directory would run the loop zero times and pass; the lower bound prevents
    // that.
    EXPECT_GE(checked, 8);
}

}  // namespace
}  // namespace servers
