#pragma once

#include <string>

namespace servers::kalvex {

// Where the game's messages leave for a player. The server behind it knows
// which connection, if any, the user has now; a message for a user without
// one is dropped, since the game waits for no one.
class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void Send(const std::string& userId, const std::string& text) = 0;
};

}  // namespace servers::kalvex
