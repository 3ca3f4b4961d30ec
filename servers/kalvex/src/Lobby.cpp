/*
 * Seats players at tables and routes their moves there. userTable_ leads from a user to a table
 * id, tables_ owns the tables, and waitingTables_ holds the table that sign-ups with the same key
 * may join. A sign-up resumes the player's table or goes to a waiting or new one. A table that
 * closes reports back, is kept for a while so that its result can be shown again, and is then
 * dropped by a timer.
 */
#include "kalvex_server/Lobby.h"

#include <cstdio>

#include "kalvex_server/TableMessages.h"
#include "servers/PeerText.h"
#include "servers/ServerLog.h"

namespace servers::kalvex {

namespace {
void Log(const std::string& line) { ServerLog::Write("kalvex", line); }
}  // namespace

Lobby::Lobby(ServerClock& clock, Outbox& outbox, std::uint64_t seed) : clock_(clock), outbox_(outbox), random_(seed) {}

// The pending timers capture this, so they must not fire after the lobby is gone. The clock
// therefore has to outlive it.
Lobby::~Lobby() {
    for (const auto& [id, timer] : dropTimers_) {
        clock_.Cancel(timer);
    }
}

// Two sign-ups can meet only if their keys are equal. A private key leaves out the lobby and the
// seats, so the first player's settings hold for the table; a public one reads like
// "public|g1|l7|2".
std::string Lobby::QueueKey(const TableSettings& settings) {
    if (settings.isPrivate) {
        return "private|" + settings.gameId + "|" + settings.privateCode;
    }
    return "public|" + settings.gameId + "|" + settings.lobbyId + "|" + std::to_string(settings.seats);
}

Table* Lobby::FindTable(const std::string& userId) const {
    const auto seat = userTable_.find(userId);
    if (seat == userTable_.end()) {
        return nullptr;
    }
    const auto table = tables_.find(seat->second);
    return table == tables_.end() ? nullptr : table->second.get();
}

const Table* Lobby::TableOf(const std::string& userId) const { return FindTable(userId); }

std::string Lobby::SignUp(const SignUpRequest& request) {
    const PlayerProfile& player = request.player;
    const TableSettings& settings = request.settings;

    if (Table* table = FindTable(player.userId)) {
        // A finished table is only shown to a client that still knows it; a
        // client asking for a new match gets one.
        const bool resumes = table->Phase() != TablePhase::Finished || request.tableId == table->Id();
        if (resumes) {
            const std::string answer = TableMessages::SignUp(player, request.socketId, table->Id(),
                                                             table->Settings().gameId, table->Settings().lobbyId, true);
            // Sent before Rejoin, so the client has its sign-up answer ahead of anything the table
            // sends.
            outbox_.Send(player.userId, answer);
            table->Rejoin(player.userId);
            return answer;
        }
        // Only this player's link is cut; the finished table stays for the others until its timer
        // drops it.
        userTable_.erase(player.userId);
    }

    const std::string answer =
        TableMessages::SignUp(player, request.socketId, "", settings.gameId, settings.lobbyId, false);
    if (settings.isPrivate && settings.privateCode.empty()) {
        Log("refused " + player.userId + ": a private table needs its code");
        outbox_.Send(player.userId,
                     TableMessages::Popup("This private table has no code. Please create it again.",
                                          "Cette table privée n'a pas de code. Veuillez la recréer.", false));
        // The empty text tells the caller that the player was not seated.
        return {};
    }
    outbox_.Send(player.userId, answer);
    Table& table = OpenTableFor(settings);
    // Recorded before seating, so a lookup or a close during Seat already finds the player linked
    // to this table.
    userTable_[player.userId] = table.Id();
    table.Seat(player);
    return answer;
}

Table& Lobby::OpenTableFor(const TableSettings& settings) {
    const std::string key = QueueKey(settings);
    // Solo tables skip the queue, both here and when a new one is registered below.
    if (settings.seats > 1) {
        const auto waiting = waitingTables_.find(key);
        if (waiting != waitingTables_.end()) {
            Table& table = *tables_.at(waiting->second);
            // The second seat starts the match; nobody else may join it.
            if (table.Settings().seats == 2) {
                waitingTables_.erase(waiting);
            }
            // A bot may have taken the seat meanwhile.
            if (table.HasFreeSeat()) {
                return table;
            }
        }
    }
    const std::string id = NewTableId();
    auto table = std::make_unique<Table>(id, settings, static_cast<std::uint32_t>(random_()), clock_, outbox_,
                                         [this](Table& closed) { TableClosed(closed); });
    Table& opened = *table;
    tables_.emplace(id, std::move(table));
    if (settings.seats > 1) {
        // Replaces whatever the key held, such as a table that is already full, so the next
        // matching sign-up finds this one.
        waitingTables_[key] = id;
    }
    Log("opened table " + id + " (" + PeerText(key, kPeerReasonBound) + ")");
    return opened;
}

std::string Lobby::NewTableId() {
    // 24 hex digits, as the platform's table ids look.
    char id[25];
    const auto high = static_cast<unsigned long long>(random_());
    // The mask keeps this part to 8 digits even where long has 64 bits; with the 16 before it and
    // the terminator, it fills the 25 characters.
    const auto low = static_cast<unsigned long>(random_() & 0xffffffffu);
    std::snprintf(id, sizeof id, "%016llx%08lx", high, low);
    return id;
}

void Lobby::Cut(const std::string& userId, std::span<const int> numbers) {
    if (Table* table = FindTable(userId)) {
        table->Cut(userId, numbers);
    } else {
        Log("dropped a cut by " + userId + ": not at a table");
    }
}

void Lobby::Miss(const std::string& userId, std::span<const int> numbers) {
    if (Table* table = FindTable(userId)) {
        table->Miss(userId, numbers);
    } else {
        Log("dropped a miss by " + userId + ": not at a table");
    }
}

void Lobby::Leave(const std::string& userId, const std::string& tableId) {
    Table* table = FindTable(userId);
    if (table == nullptr) {
        // Nothing to leave, but the client waits for this answer to go home.
        outbox_.Send(userId, TableMessages::LeaveTable(userId, tableId, 0));
        return;
    }
    table->Leave(userId);
    // Unlinked after the table has handled the leave, so the next sign-up gets a new table instead
    // of a rejoin.
    userTable_.erase(userId);
}

void Lobby::Disconnected(const std::string& userId) {
    if (Table* table = FindTable(userId)) {
        // The link in userTable_ is kept, unlike on a leave, so signing up again leads back to
        // this table.
        table->Disconnected(userId);
    }
}

void Lobby::TableClosed(Table& table) {
    const std::string id = table.Id();
    const auto waiting = waitingTables_.find(QueueKey(table.Settings()));
    // The key may already belong to a newer table, which must stay open to joiners.
    if (waiting != waitingTables_.end() && waiting->second == id) {
        waitingTables_.erase(waiting);
    }
    // With a result the links stay, so a client that names this table can still be shown it.
    if (!table.HasResult()) {
        // Nothing to come back to: the next sign-up of its players starts afresh.
        for (auto it = userTable_.begin(); it != userTable_.end();) {
            it = it->second == id ? userTable_.erase(it) : std::next(it);
        }
    }
    // Dropped later: this runs inside the table's own call.
    dropTimers_[id] = clock_.After(std::chrono::seconds(kFinishedTableKeepSeconds), [this, id] { DropTable(id); });
}

void Lobby::DropTable(const std::string& tableId) {
    // The timer has fired, so the destructor must no longer cancel it.
    dropTimers_.erase(tableId);
    for (auto it = userTable_.begin(); it != userTable_.end();) {
        // Players who have since moved to another table keep their link.
        it = it->second == tableId ? userTable_.erase(it) : std::next(it);
    }
    tables_.erase(tableId);
    Log("dropped table " + tableId);
}

}  // namespace servers::kalvex
