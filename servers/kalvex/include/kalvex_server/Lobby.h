#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>

#include "kalvex_server/Outbox.h"
#include "kalvex_server/Table.h"
#include "kalvex_server/TableSettings.h"
#include "servers/ServerClock.h"

namespace servers::kalvex {

// A sign-up as the lobby needs it.
struct SignUpRequest {
    PlayerProfile player;
    TableSettings settings;  // the table the player asks for
    std::string tableId;     // the table the client last knew; empty for a new match
    std::string socketId;
};

// Seats signed-up players at tables and routes their play to them. Players
// of the same lobby (or of the same private code) who ask for two seats share
// a table; everyone else plays solo. A user keeps their table until it ends,
// so signing up again while it runs is a rejoin.
class Lobby {
public:
    // A finished table stays this long, so that a player who lost the
    // connection at the end can still see the result.
    static constexpr int kFinishedTableKeepSeconds = 60;

    Lobby(ServerClock& clock, Outbox& outbox, std::uint64_t seed);
    ~Lobby();
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    // Answers the sign-up and seats or rejoins the player. Returns the
    // "SIGNUP" answer it sent, for repeats of the same request.
    std::string SignUp(const SignUpRequest& request);

    void Cut(const std::string& userId, std::span<const int> numbers);
    void Miss(const std::string& userId, std::span<const int> numbers);
    void Leave(const std::string& userId, const std::string& tableId);
    void Disconnected(const std::string& userId);

    // The table the user sits at, or nullptr.
    const Table* TableOf(const std::string& userId) const;
    std::size_t TableCount() const { return tables_.size(); }

    // Where players who ask for the same table wait for each other.
    static std::string QueueKey(const TableSettings& settings);

private:
    Table* FindTable(const std::string& userId) const;
    Table& OpenTableFor(const TableSettings& settings);
    std::string NewTableId();
    void TableClosed(Table& table);
    void DropTable(const std::string& tableId);

    ServerClock& clock_;
    Outbox& outbox_;
    std::mt19937_64 random_;
    std::map<std::string, std::unique_ptr<Table>> tables_;
    std::map<std::string, std::string> userTable_;      // user id -> table id
    std::map<std::string, std::string> waitingTables_;  // queue key -> table id with a free seat
    std::map<std::string, ServerClock::TimerId> dropTimers_;
};

}  // namespace servers::kalvex
