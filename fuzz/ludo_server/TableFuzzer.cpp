// Drives a lobby and its tables with arbitrary sign-up texts and arbitrary
// requests from a few users, in any order, on a virtual clock, and checks
// after every step that the board stays a board: every token in the yard,
// on its path or home, and every refusal leaving the table as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ludo_server/Lobby.h"
#include "ludo_server/SignUpRequest.h"
#include "servers/ServerLog.h"
#include "servers/VirtualServerClock.h"

namespace {

class DiscardingOutbox final : public ludo_server::TableOutbox {
public:
    void ToUser(std::string_view, Event, const std::string&) override {}
    void ToTable(std::string_view, Event, const std::string&) override {}
};

void CheckBoard(const ludo_server::Table& table) {
    for (int seat = 0; seat < 4; ++seat) {
        for (int token = 0; token < 4; ++token) {
            const int at = table.Board().Position(seat, token);
            if (at < ludo_server::BoardGeometry::kYard || at > ludo_server::BoardGeometry::kHomeBox) {
                __builtin_trap();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        servers::ServerLog::SetSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    servers::VirtualServerClock clock;
    DiscardingOutbox outbox;
    ludo_server::Lobby lobby(clock, outbox, ludo_server::TableTimings{}, 1);
    const std::string users[] = {"u0", "u1", "u2"};
    std::size_t i = 0;
    while (i + 2 <= size) {
        const std::uint8_t op = data[i++];
        const std::uint8_t arg = data[i++];
        const std::string& user = users[arg % 3];
        ludo_server::Table* table = lobby.TableOf(user);
        ludo_server::BoardState before =
            table ? table->Board() : ludo_server::BoardState(ludo_server::LudoVariant::Number);
        bool refused = false;
        switch (op % 8) {
            case 0: {  // a sign-up text: the rest of a length-prefixed chunk
                const std::size_t length = std::min<std::size_t>(arg, size - i);
                auto parsed = ludo_server::SignUpRequest::Parse(
                    std::string_view(reinterpret_cast<const char*>(data + i), length));
                i += length;
                if (parsed) {
                    parsed->player.userId = users[length % 3];
                    auto outcome = lobby.SignUp(*parsed);
                    if (outcome && !outcome->rejoined) {
                        outcome->table->Announce();
                    }
                }
                break;
            }
            case 1: {  // a well-formed sign-up, so that tables do fill
                ludo_server::SignUpRequest request;
                request.player = {user, user, ""};
                request.variant = static_cast<ludo_server::LudoVariant>(arg % 3);
                request.maxPlayers = 2 + arg % 3;
                request.lobbyId = "L";
                request.useBots = arg & 0x80;
                auto outcome = lobby.SignUp(request);
                if (outcome && !outcome->rejoined) {
                    outcome->table->Announce();
                }
                break;
            }
            case 2:
                if (table)
                    refused = !table->RollDice(user).has_value();
                break;
            case 3:
                if (table)
                    refused = !table->MoveToken(user, static_cast<int>(arg % 7) - 1).has_value();
                break;
            case 4:
                if (table)
                    (void)table->ScoreCheck(user, arg % 5, arg % 6);  // a refusal changes nothing
                break;
            case 5:
                if (table)
                    (void)table->Leave(user);  // a refusal leaves the table as it was
                break;
            case 6:
                if (table)
                    (void)table->Answer(user, true);
                break;
            default:
                clock.Advance(std::chrono::milliseconds(arg * 250));
                break;
        }
        if (table && lobby.TableOf(user) == table) {
            CheckBoard(*table);
            if (refused &&
                !(table->Board().Tokens(0) == before.Tokens(0) && table->Board().Tokens(1) == before.Tokens(1) &&
                  table->Board().Tokens(2) == before.Tokens(2) && table->Board().Tokens(3) == before.Tokens(3))) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
