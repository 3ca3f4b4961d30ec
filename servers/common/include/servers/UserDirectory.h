#pragma once

// Which connection speaks for which user, for a server that allows one
// connection per account: a newer connection of a user takes over, and the
// older one is forgotten at once, so that whatever it still sends or its
// end no longer counts for the user.
//
// Threading: not synchronised; used on the server's own thread only.

#include <optional>
#include <string>
#include <unordered_map>

namespace servers {

class UserDirectory {
public:
    // Makes `socket` the connection of `userId`. Returns the user's previous
    // connection when there was another one; the caller sends it away.
    std::optional<std::string> Bind(const std::string& userId, const std::string& socket);

    // Forgets `socket`. Returns its user when it was that user's current
    // connection (the user is now offline), nothing otherwise.
    std::optional<std::string> Unbind(const std::string& socket);

    // The user of a connection, or null when it speaks for no one.
    const std::string* UserOf(const std::string& socket) const;
    // The current connection of a user, or null when the user is offline.
    const std::string* SocketOf(const std::string& userId) const;

private:
    std::unordered_map<std::string, std::string> userOfSocket_;
    std::unordered_map<std::string, std::string> socketOfUser_;
};

}  // namespace servers
