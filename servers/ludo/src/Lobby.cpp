/*
 * Brings each sign-up to a table: back to a match still running, into an open table with the same
 * key, by private code, or into a new one. The lobby owns the tables by id, and its other maps
 * (user, match key, code, rematch group) hold only ids or user ids that lead back to them. Each
 * table calls OnClosed when it is done, which clears those entries together with the table, so an
 * id found in the key or code map can be looked up without a check.
 */
#include "ludo_server/Lobby.h"

#include "servers/ServerLog.h"

namespace ludo_server {

Lobby::Lobby(servers::ServerClock& clock, TableOutbox& outbox, TableTimings timings, std::uint32_t seed)
    : clock_(clock), outbox_(outbox), timings_(timings), random_(seed) {}

// Public sign-ups share a table only when all four parts agree. The winning amount and game mode
// are not among them: a table keeps those of the sign-up that opened it.
std::string Lobby::MatchKey(const SignUpRequest& r) {
    return std::string(VariantName(r.variant)) + "|" + std::to_string(r.maxPlayers) + "|" +
           (r.useBots ? "bots" : "people") + "|" + r.lobbyId;
}

// Null also for a player who is out of the match, though the map entry stays until the table
// closes; CodeOf relies on that entry to find the last table.
Table* Lobby::TableOf(std::string_view userId) {
    const auto found = tableOfUser_.find(std::string(userId));
    if (found == tableOfUser_.end()) {
        return nullptr;
    }
    const auto table = tables_.find(found->second);
    if (table == tables_.end() || !table->second->SeatOf(userId)) {
        return nullptr;
    }
    return table->second.get();
}

base::Result<SignUpOutcome> Lobby::SignUp(const SignUpRequest& request) {
    // A player whose match still runs gets it back, whatever the request says.
    if (Table* current = TableOf(request.player.userId);
        current && current->State() != TableState::WinnerDeclared && current->State() != TableState::Cancelled) {
        return SignUpOutcome{current, true};
    }
    if (request.isPrivate) {
        return SignUpPrivate(request);
    }
    const auto key = MatchKey(request);
    // The entry may name a table that has since filled up or started. It is then not reused, and
    // the new table below takes over the key.
    if (const auto open = openTableOfKey_.find(key); open != openTableOfKey_.end()) {
        Table& table = *tables_.at(open->second);
        if (table.IsOpen()) {
            return Seat(table, request);
        }
    }
    Table& table = Open(request, "");
    openTableOfKey_[key] = table.Id();
    return Seat(table, request);
}

base::Result<SignUpOutcome> Lobby::SignUpPrivate(const SignUpRequest& request) {
    // A host asking for a rematch does not get a fresh code here but goes on to the lookup, like
    // the guests.
    if (request.isHost && !request.isRematch) {
        return Seat(Open(request, NewPrivateCode()), request);
    }
    const std::string privateCode = CodeOf(request);
    const auto code = tableOfCode_.find(privateCode);
    if (code == tableOfCode_.end()) {
        return base::Error(privateCode.empty() ? "no private table of the player's to rematch"
                                               : "no private table with the code " + privateCode);
    }
    Table* table = tables_.at(code->second).get();
    if (request.isRematch && table->State() == TableState::WinnerDeclared) {
        // The first of the group to ask opens the rematch under the same code,
        // hosted by the host of the match it follows.
        const auto members = table->HumanUserIds();
        // Includes people who left during the match, since HumanUserIds covers everyone who ever
        // sat there.
        std::set<std::string> group(members.begin(), members.end());
        if (!group.count(request.player.userId)) {
            return base::Error("only the players of the last match can join its rematch");
        }
        const std::string finished = table->Id();
        // Open points the code at the new table, so the next member to ask finds that one, no
        // longer in WinnerDeclared, and joins it instead of opening another.
        table = &Open(request, privateCode, table->HostUserId());
        rematchGroup_[table->Id()] = std::move(group);
        servers::ServerLog::Write("ludo", "table " + table->Id() + ": rematch of table " + finished);
    }
    // Covers those who arrive after the rematch was opened. A first match has no group, so anyone
    // with its code passes.
    if (const auto group = rematchGroup_.find(table->Id());
        group != rematchGroup_.end() && !group->second.count(request.player.userId)) {
        return base::Error("only the players of the last match can join its rematch");
    }
    if (!table->IsOpen()) {
        return base::Error("the private table " + request.privateCode + " is not taking players");
    }
    return Seat(*table, request);
}

std::string Lobby::CodeOf(const SignUpRequest& request) const {
    if (!request.privateCode.empty() || !request.isRematch) {
        return request.privateCode;
    }
    // The host's platform never learns the code that the server gave its
    // table, so a host asks for the rematch without one: the code is that of
    // the private table the player sat at last.
    const auto last = tableOfUser_.find(request.player.userId);
    if (last == tableOfUser_.end()) {
        return {};
    }
    // A public last table gives an empty code, which finds nothing because Open never registers
    // one.
    const auto table = tables_.find(last->second);
    return table == tables_.end() ? std::string() : table->second->Settings().privateCode;
}

// The user is mapped to the table only once the seat is taken, so a refusal leaves the earlier
// mapping as it was.
base::Result<SignUpOutcome> Lobby::Seat(Table& table, const SignUpRequest& request) {
    if (!table.Seat(request.player)) {
        return base::Error("no free seat");
    }
    tableOfUser_[request.player.userId] = table.Id();
    return SignUpOutcome{&table, false};
}

Table& Lobby::Open(const SignUpRequest& request, const std::string& privateCode, const std::string& hostUserId) {
    TableSettings settings;
    settings.variant = request.variant;
    settings.maxPlayers = request.maxPlayers;
    settings.lobbyId = request.lobbyId;
    settings.gameModeId = request.gameModeId;
    settings.winningAmount = request.winningAmount;
    // Private tables never get bots, even if the request asks for them.
    settings.useBots = request.useBots && !request.isPrivate;
    settings.isPrivate = request.isPrivate;
    settings.privateCode = privateCode;
    settings.hostUserId = hostUserId;
    // The running counter keeps ids distinct; the random suffix alone could repeat.
    std::string id = "ludo-" + std::to_string(nextTable_++) + "-" + std::to_string(random_() % 100000);
    TableDeps deps{clock_, outbox_, static_cast<std::uint32_t>(random_()), rollDie_,
                   [this](const std::string& tableId) { OnClosed(tableId); }};
    auto table = std::make_unique<Table>(id, settings, timings_, std::move(deps));
    // Taken before the pointer is moved into the map. The table itself stays where it is on the
    // heap, so the reference remains good.
    Table& opened = *table;
    tables_.emplace(id, std::move(table));
    if (!privateCode.empty()) {
        tableOfCode_[privateCode] = id;
    }
    servers::ServerLog::Write("ludo", "table " + id + ": opened (" + std::string(VariantName(request.variant)) + ", " +
                                          std::to_string(request.maxPlayers) + " seats, lobby " + request.lobbyId +
                                          (privateCode.empty() ? "" : ", private code " + privateCode) + ")");
    return opened;
}

std::string Lobby::NewPrivateCode() {
    constexpr int kCodeRange = 900000;
    constexpr int kLowestCode = 100000;
    for (;;) {
        // 100000 plus 0 to 899999, so a code always has six digits. A code still held by a table
        // is drawn again.
        std::string code = std::to_string(kLowestCode + static_cast<int>(random_() % kCodeRange));
        if (!tableOfCode_.count(code)) {
            return code;
        }
    }
}

// The room name is the table id. The state is not checked, so a finished table still being kept
// can be returned too.
base::Result<Table*> Lobby::Reconnect(std::string_view roomName, std::string_view userId) {
    const auto found = tables_.find(std::string(roomName));
    if (found == tables_.end()) {
        return base::Error("no table " + std::string(roomName));
    }
    if (!found->second->SeatOf(userId)) {
        return base::Error("not seated at table " + std::string(roomName));
    }
    return found->second.get();
}

void Lobby::OnClosed(const std::string& tableId) {
    const auto found = tables_.find(tableId);
    if (found == tables_.end()) {
        return;
    }
    const auto& settings = found->second->Settings();
    if (!settings.privateCode.empty()) {
        const auto code = tableOfCode_.find(settings.privateCode);
        // After a rematch the code belongs to the newer table; closing the old one must leave it
        // in place.
        if (code != tableOfCode_.end() && code->second == tableId) {
            tableOfCode_.erase(code);
        }
    }
    std::erase_if(openTableOfKey_, [&](const auto& entry) { return entry.second == tableId; });
    for (const auto& userId : found->second->HumanUserIds()) {
        const auto user = tableOfUser_.find(userId);
        // A player who has since sat down elsewhere keeps the newer entry.
        if (user != tableOfUser_.end() && user->second == tableId) {
            tableOfUser_.erase(user);
        }
    }
    rematchGroup_.erase(tableId);
    // Last, because this destroys the table that `settings` and the loop above read from.
    tables_.erase(found);
}

}  // namespace ludo_server
