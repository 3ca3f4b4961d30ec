/*
 * Checks which secret FindServerSecret picks from a command-line flag and an environment value.
 */
#include "servers/ServerSecret.h"

#include <gtest/gtest.h>

namespace servers {
namespace {

// An empty text counts as not given, for the flag and for the environment alike, and a null
// environment stands for an unset variable.
TEST(ServerSecret, FlagWinsThenEnvironmentThenNothing) {
    const struct {
        std::optional<std::string_view> flag;
        const char* environment;
        std::optional<std::string> expected;
    } cases[] = {
        {"from-flag", "from-env", "from-flag"}, {std::nullopt, "from-env", "from-env"}, {"", "from-env", "from-env"},
        {std::nullopt, "", std::nullopt},       {std::nullopt, nullptr, std::nullopt},  {"", nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        // A null pointer must not be streamed as text, hence the placeholder.
        EXPECT_EQ(FindServerSecret(c.flag, c.environment), c.expected)
            << (c.flag ? *c.flag : "(none)") << " / " << (c.environment ? c.environment : "(unset)");
    }
}

}  // namespace
}  // namespace servers
