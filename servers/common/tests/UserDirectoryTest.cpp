/*
 * Exercises the two-way map between users and their connections, in which a user has one socket
 * and a socket one user. Bind returns the socket it displaced, and Unbind returns the user who
 * went offline by it, if there is one.
 */
#include "servers/UserDirectory.h"

#include <gtest/gtest.h>

namespace servers {
namespace {

TEST(UserDirectory, ANewerConnectionTakesOverAndTheOlderIsForgotten) {
    UserDirectory directory;
    EXPECT_EQ(directory.Bind("alice", "s1"), std::nullopt);
    EXPECT_EQ(directory.Bind("alice", "s1"), std::nullopt) << "binding the same pair again is no takeover";
    // The displaced socket is returned so that the caller can close it; both directions of its
    // entry are already gone.
    EXPECT_EQ(directory.Bind("alice", "s2"), "s1");
    ASSERT_NE(directory.SocketOf("alice"), nullptr);
    EXPECT_EQ(*directory.SocketOf("alice"), "s2");
    EXPECT_EQ(directory.UserOf("s1"), nullptr);
    // The older connection's end no longer takes the user offline.
    EXPECT_EQ(directory.Unbind("s1"), std::nullopt);
    EXPECT_NE(directory.SocketOf("alice"), nullptr);
    EXPECT_EQ(directory.Unbind("s2"), "alice");
    EXPECT_EQ(directory.SocketOf("alice"), nullptr);
    EXPECT_EQ(directory.UserOf("s2"), nullptr);
}

TEST(UserDirectory, UsersAreKeptApart) {
    UserDirectory directory;
    directory.Bind("alice", "s1");
    directory.Bind("bob", "s2");
    EXPECT_EQ(*directory.UserOf("s1"), "alice");
    EXPECT_EQ(*directory.UserOf("s2"), "bob");
    EXPECT_EQ(directory.Unbind("s1"), "alice");
    EXPECT_EQ(*directory.SocketOf("bob"), "s2");
    // Unbinding an unknown socket is allowed and reports nobody.
    EXPECT_EQ(directory.Unbind("nobody"), std::nullopt);
    // A connection rebound to another user no longer speaks for the first.
    directory.Bind("carol", "s2");
    // Binding s2 to carol has to clear bob's entry too, or messages for bob would go to her
    // connection.
    EXPECT_EQ(directory.SocketOf("bob"), nullptr);
    EXPECT_EQ(*directory.SocketOf("carol"), "s2");
}

}  // namespace
}  // namespace servers
