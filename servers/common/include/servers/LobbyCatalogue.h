#pragma once
// The lobbies a server knows, from its own settings file: what each one's
// tables seat and play for. A sign-up names its lobby together with the
// amounts and seats the platform showed the player; the server takes the
// terms from here, never from the request, and refuses a sign-up that
// disagrees with them. A lobby missing from the catalogue still plays, for
// no money: no entry fee and nothing to win.
//
// The file is JSON, one list of lobbies per game:
//   {"ludo": [{"lobbyId": "L1", "seats": 4, "useBots": true, "entryFee": 10, "winningAmount": 18.5}],
//    "kalvex": [{"lobbyId": "K1", "seats": 2, "entryFee": 10, "winningAmount": 18.5}]}
// `useBots` is for games with bots; amounts are decimal numbers, at least 0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace servers {

// What a table of a lobby is played for.
struct LobbyTerms {
    int seats = 0;
    bool useBots = false;
    double entryFee = 0;
    double winningAmount = 0;
};

struct CataloguedLobby {
    std::string lobbyId;
    int seats = 0;
    std::optional<bool> useBots;  // nothing: the game seats no bots
    double entryFee = 0;
    double winningAmount = 0;
};

class LobbyCatalogue {
public:
    // The section of `game` in a catalogue text, or why it cannot be used.
    static base::Result<LobbyCatalogue> Parse(std::string_view text, std::string_view game);
    static base::Result<LobbyCatalogue> Load(const std::string& path, std::string_view game);
    // The catalogue built into the servers: the lobbies of the examples,
    // of `mgp-games play` and of the tests.
    static LobbyCatalogue Default(std::string_view game);

    const CataloguedLobby* Find(std::string_view lobbyId) const;
    const std::vector<CataloguedLobby>& Lobbies() const { return lobbies_; }

    // The terms a sign-up to `lobbyId` that asked for `asked` plays under:
    // the catalogue's, or, for a lobby it does not hold, the asked seats and
    // bots for no money. A refusal says what disagrees with the catalogue.
    base::Result<LobbyTerms> TermsFor(std::string_view lobbyId, const LobbyTerms& asked) const;

private:
    std::vector<CataloguedLobby> lobbies_;
};

// The built-in catalogue's text (generated from servers/lobbies.json).
std::string_view DefaultLobbyCatalogueText();

}  // namespace servers
