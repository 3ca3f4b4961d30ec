/*
 * Pairs users with sockets, one to one, in two maps that must change together. Bind makes a pair
 * and dissolves the older pairs of both sides; Unbind removes a pair by its socket. Lookups return
 * pointers into the maps, or null, so use them before the next change.
 */
#include "servers/UserDirectory.h"

namespace servers {

std::optional<std::string> UserDirectory::Bind(const std::string& userId, const std::string& socket) {
    std::optional<std::string> older;
    if (const auto current = socketOfUser_.find(userId); current != socketOfUser_.end() && current->second != socket) {
        // Copied before the assignment below overwrites it. If u1 moves from s1 to s2, s1 is
        // returned and forgotten, so a later Unbind of s1 returns nothing and leaves the new pair
        // alone.
        older = current->second;
        userOfSocket_.erase(*older);
    }
    if (const auto previousUser = userOfSocket_.find(socket);
        previousUser != userOfSocket_.end() && previousUser->second != userId) {
        // A connection speaks for one user at a time.
        socketOfUser_.erase(previousUser->second);
    }
    userOfSocket_[socket] = userId;
    socketOfUser_[userId] = socket;
    return older;
}

std::optional<std::string> UserDirectory::Unbind(const std::string& socket) {
    const auto found = userOfSocket_.find(socket);
    if (found == userOfSocket_.end())
        return std::nullopt;
    // Moved out first, because erasing the entry destroys its string.
    std::string userId = std::move(found->second);
    userOfSocket_.erase(found);
    const auto current = socketOfUser_.find(userId);
    if (current == socketOfUser_.end() || current->second != socket)
        return std::nullopt;
    socketOfUser_.erase(current);
    return userId;
}

const std::string* UserDirectory::UserOf(const std::string& socket) const {
    const auto found = userOfSocket_.find(socket);
    return found == userOfSocket_.end() ? nullptr : &found->second;
}

const std::string* UserDirectory::SocketOf(const std::string& userId) const {
    const auto found = socketOfUser_.find(userId);
    return found == socketOfUser_.end() ? nullptr : &found->second;
}

}  // namespace servers
