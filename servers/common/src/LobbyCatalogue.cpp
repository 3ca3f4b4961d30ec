/*
 * Turns one game's section of the catalogue text into a checked list of lobbies, and settles
 * sign-ups against it. Load and Default both go through Parse, which stops at the first bad entry,
 * so a catalogue is either wholly valid or not made at all. TermsFor then looks a lobby up and
 * compares what was asked with what is listed.
 */
#include "servers/LobbyCatalogue.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace servers {
namespace {

// Amounts agree when they differ by less than this: the platform writes them
// as decimal text or as numbers, and a sum computed in binary floating point
// may come out a hair away from the catalogue's.
constexpr double kAmountTolerance = 1e-6;

// Gives the shortest decimal text that reads back as the same double, such as "18.5", which always
// fits in 32 characters.
std::string AmountText(double amount) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, amount).ptr;
    return std::string(text, end);
}

// Messages count lobbies from 1, so a fault at index 0 is reported as "lobby 1: ...".
base::Result<CataloguedLobby> ReadLobby(const nlohmann::json& entry, std::size_t index) {
    const std::string where = "lobby " + std::to_string(index + 1) + ": ";
    if (!entry.is_object()) {
        return base::Error(where + "not an object");
    }
    CataloguedLobby lobby;
    // The order of the tests matters: reading a missing key of a const JSON object with [] is
    // undefined, so contains() has to come first.
    if (!entry.contains("lobbyId") || !entry["lobbyId"].is_string() ||
        entry["lobbyId"].get_ref<const std::string&>().empty()) {
        return base::Error(where + "lobbyId must be a text");
    }
    lobby.lobbyId = entry["lobbyId"].get<std::string>();
    // A number written as 4.0 is parsed as floating point and refused here, though its value is
    // whole.
    if (!entry.contains("seats") || !entry["seats"].is_number_integer() || entry["seats"].get<int>() < 1) {
        return base::Error(where + "seats must be a whole number of at least 1");
    }
    lobby.seats = entry["seats"].get<int>();
    if (entry.contains("useBots")) {
        if (!entry["useBots"].is_boolean()) {
            return base::Error(where + "useBots must be true or false");
        }
        lobby.useBots = entry["useBots"].get<bool>();
    }
    // Each key is paired with the field it fills, so both amounts pass the same checks. Zero is
    // accepted; a missing amount is not.
    for (const auto& [key, amount] :
         {std::pair{"entryFee", &lobby.entryFee}, {"winningAmount", &lobby.winningAmount}}) {
        if (!entry.contains(key) || !entry[key].is_number() || !std::isfinite(entry[key].get<double>()) ||
            entry[key].get<double>() < 0) {
            return base::Error(where + key + " must be a number of at least 0");
        }
        *amount = entry[key].get<double>();
    }
    return lobby;
}

}  // namespace

base::Result<LobbyCatalogue> LobbyCatalogue::Parse(std::string_view text, std::string_view game) {
    // With exceptions off, broken JSON comes back as a discarded value, which is not an object and
    // so gets the same refusal as a list or a number.
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        return base::Error("the lobby catalogue is not a JSON object");
    }
    const std::string section(game);
    if (!json.contains(section) || !json[section].is_array()) {
        return base::Error("the lobby catalogue has no list of " + section + " lobbies");
    }
    LobbyCatalogue catalogue;
    const auto& entries = json[section];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto lobby = ReadLobby(entries[i], i);
        if (!lobby) {
            // The game's name goes in front, giving for example "ludo lobby 2: not an object".
            return base::Error(section + " " + lobby.error().Message());
        }
        auto& read = *lobby;
        // Find returns the first match, so a second entry with the same id could never be reached;
        // it is refused instead.
        if (catalogue.Find(read.lobbyId)) {
            return base::Error(section + " lobby " + read.lobbyId + " is listed twice");
        }
        catalogue.lobbies_.push_back(std::move(read));
    }
    return catalogue;
}

base::Result<LobbyCatalogue> LobbyCatalogue::Load(const std::string& path, std::string_view game) {
    std::ifstream file(path);
    if (!file) {
        return base::Error("cannot read the lobby catalogue " + path);
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which Parse then refuses as not being a JSON object.
    text << file.rdbuf();
    auto parsed = Parse(text.str(), game);
    if (!parsed) {
        return parsed.error().Within(path);
    }
    return parsed;
}

LobbyCatalogue LobbyCatalogue::Default(std::string_view game) {
    auto parsed = Parse(DefaultLobbyCatalogueText(), game);
    if (!parsed) {
        // The text is built in and checked by the tests: a fault here is the program's own.
        throw std::logic_error("the built-in lobby catalogue: " + parsed.error().Message());
    }
    return *std::move(parsed);
}

const CataloguedLobby* LobbyCatalogue::Find(std::string_view lobbyId) const {
    for (const auto& lobby : lobbies_) {
        if (lobby.lobbyId == lobbyId) {
            // Points into lobbies_, so it holds only as long as this catalogue lives and its list
            // is unchanged.
            return &lobby;
        }
    }
    return nullptr;
}

base::Result<LobbyTerms> LobbyCatalogue::TermsFor(std::string_view lobbyId, const LobbyTerms& asked) const {
    const CataloguedLobby* lobby = Find(lobbyId);
    if (lobby == nullptr) {
        // The amounts asked for are dropped, so a made-up lobby id cannot bring winnings with it.
        return LobbyTerms{asked.seats, asked.useBots, 0, 0};
    }
    const std::string name = "lobby " + lobby->lobbyId;
    if (asked.seats != lobby->seats) {
        return base::Error(name + " seats " + std::to_string(lobby->seats) + " players, not " +
                           std::to_string(asked.seats));
    }
    // When the entry leaves useBots out there is nothing to disagree with: a request for bots
    // passes, but the terms returned below say false.
    if (lobby->useBots && asked.useBots != *lobby->useBots) {
        return base::Error(name + (*lobby->useBots ? " fills empty seats with bots" : " seats no bots"));
    }
    // A fee sent as 0.1 + 0.2 is about 5.6e-17 away from a listed 0.3 and agrees, while 10.01
    // against 10 is refused.
    if (!(std::abs(asked.entryFee - lobby->entryFee) < kAmountTolerance)) {  // NaN disagrees too
        return base::Error(name + " has an entry fee of " + AmountText(lobby->entryFee) + ", not " +
                           AmountText(asked.entryFee));
    }
    if (!(std::abs(asked.winningAmount - lobby->winningAmount) < kAmountTolerance)) {
        return base::Error(name + " pays " + AmountText(lobby->winningAmount) + " to win, not " +
                           AmountText(asked.winningAmount));
    }
    // The listed amounts are returned rather than the asked ones, so a difference within the
    // tolerance goes no further.
    return LobbyTerms{lobby->seats, lobby->useBots.value_or(false), lobby->entryFee, lobby->winningAmount};
}

}  // namespace servers
