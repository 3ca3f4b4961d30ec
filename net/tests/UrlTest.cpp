/*
 * Pins down Url::Parse from two sides: texts that must split into a secure flag, host, port,
 * target and Host header, and texts that must come back as an error with a message. The cases are
 * independent, and the input is printed with each failed check to name the row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/Url.h"

namespace net {
namespace {

TEST(Url, SplitsTheServerAddressesTheGamesUse) {
    struct Case {
        std::string text;
        bool secure;
        std::string host, port, target, hostHeader;
    };
    // The scheme's default port is filled in when missing and left out of the Host header even
    // when written: https with :443 gives port 443 and a bare host. An IPv6 address keeps its
    // brackets in the header but not in host.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:3000", false, "127.0.0.1", "3000", "/", "127.0.0.1:3000"},
        {"http://127.0.0.1:3000/socket.io/", false, "127.0.0.1", "3000", "/socket.io/", "127.0.0.1:3000"},
        {"https://ludo.example.test", true, "ludo.example.test", "443", "/", "ludo.example.test"},
        {"https://ludo.example.test:443/socket.io/?x=1#frag", true, "ludo.example.test", "443", "/socket.io/?x=1",
         "ludo.example.test"},
        {"HTTP://Host:80", false, "Host", "80", "/", "Host"},
        {"ws://h:81?q=1", false, "h", "81", "/?q=1", "h:81"},
        {"wss://h", true, "h", "443", "/", "h"},
        {"http://[::1]:8080/p", false, "::1", "8080", "/p", "[::1]:8080"},
    };
    for (const auto& c : cases) {
        const auto url = Url::Parse(c.text);
        ASSERT_TRUE(url) << c.text << ": " << url.error().Message();
        EXPECT_EQ(url->secure, c.secure) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->target, c.target) << c.text;
        EXPECT_EQ(url->HostHeader(), c.hostHeader) << c.text;
    }
}

TEST(Url, RefusesWhatItCannotConnectTo) {
    // 65536 is one past the largest port, and 12ab must not pass as 12.
    for (const std::string text : {"", "127.0.0.1:3000", "ftp://h", "http://", "http://:80", "http://h:0",
                                   "http://h:65536", "http://h:12ab", "http://user@h", "http://[::1"}) {
        const auto url = Url::Parse(text);
        ASSERT_FALSE(url) << text;
        EXPECT_FALSE(url.error().Message().empty()) << text;
    }
}

}  // namespace
}  // namespace net
