// Drives a Kalvex lobby with any sequence of sign-ups, cuts, misses (as
// numbers, or as the texts a client writes), leaves, lost connections and
// passing time, as hostile or broken clients could send them. Every message
// the server sends must be a well-formed message, and no player's score or
// lives may leave their range.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Events/KalvexWire.h"
#include "Events/MessageEnvelope.h"
#include "kalvex_server/Lobby.h"
#include "servers/ServerLog.h"
#include "servers/VirtualServerClock.h"

namespace {

using namespace servers::kalvex;

class CheckingOutbox : public Outbox {
public:
    void Send(const std::string&, const std::string& text) override {
        if (!Kalvex::MessageEnvelope::Open(text))
            __builtin_trap();
    }
};

// Reads the fuzz input a byte at a time; zeros once it runs out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    // The next `count` bytes as text, fewer when the input runs out.
    std::string_view Text(std::size_t count) {
        count = std::min(count, size_ - std::min(at_, size_));
        const std::string_view text(reinterpret_cast<const char*>(data_ + at_), count);
        at_ += count;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const char* const kUsers[] = {"ana", "bob", "cy", "dee"};

std::vector<int> Numbers(Bytes& bytes) {
    std::vector<int> numbers(bytes.Next() % 5);
    for (int& n : numbers)
        n = static_cast<std::int8_t>(bytes.Next());
    return numbers;
}

void Check(const Lobby& lobby) {
    for (const char* user : kUsers) {
        const Table* table = lobby.TableOf(user);
        const PlayerMatch* play = table ? table->Player(user) : nullptr;
        if (play && (play->Lives() < 0 || play->Lives() > kStartingLives || play->Score() < 0))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    servers::ServerLog::SetSink([](std::string_view) {});
    servers::VirtualServerClock clock;
    CheckingOutbox outbox;
    Lobby lobby(clock, outbox, 1);
    Bytes bytes(data, size);
    while (!bytes.Empty()) {
        const std::uint8_t op = bytes.Next();
        const std::string user = kUsers[bytes.Next() % 4];
        switch (op % 8) {
            case 0: {
                SignUpRequest request;
                request.player = {user, user, "", (op & 0x10) != 0};
                request.settings.seats = (op & 0x20) ? 2 : 1;
                request.settings.lobbyId = (op & 0x40) ? "a" : "b";
                request.settings.isPrivate = (op & 0x80) != 0;
                request.settings.privateCode = (op & 0x08) ? "" : "code";
                const Table* table = lobby.TableOf(user);
                request.tableId = table && (op & 0x04) ? table->Id() : "";
                lobby.SignUp(request);
                break;
            }
            case 1:
                lobby.Cut(user, Numbers(bytes));
                break;
            case 2:
                lobby.Miss(user, Numbers(bytes));
                break;
            case 3:
                lobby.Leave(user, "");
                break;
            case 4:
                lobby.Disconnected(user);
                break;
            case 5:
                clock.Advance(std::chrono::milliseconds(bytes.Next() * 50));
                break;
            case 6: {  // a report as the client writes it, read as the server reads it
                const auto message = Kalvex::MessageEnvelope::Open(bytes.Text(bytes.Next()));
                if (!message) {
                    break;
                }
                if (message->EVENT() == Kalvex::EventsName::CUT_FRUIT) {
                    if (const auto cut = message->Read<Kalvex::CutFruitRequest>()) {
                        lobby.Cut(user, cut->data.Cut_Fruits);
                    }
                } else if (message->EVENT() == Kalvex::EventsName::MISS_FRUIT) {
                    if (const auto miss = message->Read<Kalvex::MissFruitReq>()) {
                        lobby.Miss(user, miss->data.Miss_fruits);
                    }
                }
                break;
            }
            default:
                clock.Advance(std::chrono::seconds(10));
                break;
        }
        Check(lobby);
    }
    return 0;
}
