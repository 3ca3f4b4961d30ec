#pragma once
// Every table of the server and the ways to find one: matchmaking of public
// tables by lobby, variant, size and bot rule; private tables by their code
// (and the rematch of a finished one, for the same group); the table a user
// sits at, for rejoining.

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>

#include "base/Result.h"
#include "ludo_server/SignUpRequest.h"
#include "ludo_server/Table.h"

namespace ludo_server {

struct SignUpOutcome {
    Table* table = nullptr;
    bool rejoined = false;  // the user already sat there: no seating to announce
};

class Lobby {
public:
    Lobby(servers::ServerClock& clock, TableOutbox& outbox, TableTimings timings, std::uint32_t seed);

    base::Result<SignUpOutcome> SignUp(const SignUpRequest& request);
    // The table `roomName` if the user sits there (or sat there until its end).
    base::Result<Table*> Reconnect(std::string_view roomName, std::string_view userId);
    // The table where the user plays now, if any.
    Table* TableOf(std::string_view userId);

    std::size_t TableCount() const { return tables_.size(); }
    // Tests and benchmarks script the dice of every new table.
    void SetDiceForNewTables(std::function<int()> rollDie) { rollDie_ = std::move(rollDie); }

private:
    Table& Open(const SignUpRequest& request, const std::string& privateCode, const std::string& hostUserId = {});
    // The private code a sign-up asks for; a rematch without one asks for that of the player's last table.
    std::string CodeOf(const SignUpRequest& request) const;
    base::Result<SignUpOutcome> Seat(Table& table, const SignUpRequest& request);
    base::Result<SignUpOutcome> SignUpPrivate(const SignUpRequest& request);
    std::string NewPrivateCode();
    static std::string MatchKey(const SignUpRequest& request);
    void OnClosed(const std::string& tableId);

    servers::ServerClock& clock_;
    TableOutbox& outbox_;
    TableTimings timings_;
    std::mt19937 random_;
    std::function<int()> rollDie_;
    std::uint64_t nextTable_ = 1;
    std::unordered_map<std::string, std::unique_ptr<Table>> tables_;
    std::unordered_map<std::string, std::string> tableOfUser_;
    std::unordered_map<std::string, std::string> openTableOfKey_;
    std::unordered_map<std::string, std::string> tableOfCode_;
    std::unordered_map<std::string, std::set<std::string>> rematchGroup_;  // by table id
};

}  // namespace ludo_server
