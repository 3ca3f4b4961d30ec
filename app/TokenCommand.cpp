// `mgp-games token --user ID [--ttl S] [--secret S]`
//
// Prints a token for the user, valid for S seconds (an hour unless told),
// signed with the secret of --secret or MGP_SERVER_SECRET, the same lookup as
// `mgp-games serve`. Exit status: 0, 2 for bad options, 3 without a secret.
#include "TokenCommand.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "OptionValues.h"
#include "base/UnixTime.h"
#include "servers/ServerSecret.h"
#include "servers/TokenAuth.h"

namespace app {
namespace {

constexpr const char* kUsage = "usage: mgp-games token --user ID [--ttl SECONDS] [--secret S]";
constexpr long long kDefaultTtlSeconds = 3600;
constexpr long long kLongestTtlSeconds = 366LL * 24 * 3600;

int BadOptions(const std::string& why) {
    std::fprintf(stderr, "mgp-games token: %s\n%s\n", why.c_str(), kUsage);
    return 2;
}

}  // namespace

int RunToken(Args args) {
    std::string user;
    long long ttl = kDefaultTtlSeconds;
    std::optional<std::string_view> secretFlag;
    const auto flags = FlagPairs(args);
    if (!flags) {
        return BadOptions(flags.error().Message());
    }
    for (const auto& [flag, text] : *flags) {
        const std::string value(text);
        if (flag == "--user") {
            user = value;
        } else if (flag == "--ttl") {
            try {
                std::size_t used = 0;
                ttl = std::stoll(value, &used);
                if (used != value.size() || ttl <= 0 || ttl > kLongestTtlSeconds) {
                    return BadOptions("--ttl takes 1 to " + std::to_string(kLongestTtlSeconds) + " seconds");
                }
            } catch (const std::exception&) {
                return BadOptions("--ttl takes a number of seconds");
            }
        } else if (flag == "--secret") {
            secretFlag = text;
        } else {
            return BadOptions("unknown option " + std::string(flag));
        }
    }
    if (user.empty()) {
        return BadOptions("--user is required");
    }
    const auto secret = servers::FindServerSecret(secretFlag);
    if (!secret) {
        std::fprintf(stderr, "mgp-games token: %s\n", std::string(servers::kNoSecretMessage).c_str());
        return 3;
    }
    const auto now = base::UnixSecondsNow();
    std::printf("%s\n", servers::MintToken(*secret, user, now + ttl).c_str());
    return 0;
}

}  // namespace app
