/*
 * Picks the server's secret: a non-empty flag value wins over the environment variable. An empty
 * value counts as not given in both places, so callers get no secret rather than an empty one.
 */
#include "servers/ServerSecret.h"

#include <cstdlib>

namespace servers {

std::optional<std::string> FindServerSecret(std::optional<std::string_view> flagValue, const char* environmentValue) {
    if (flagValue && !flagValue->empty()) {
        return std::string(*flagValue);
    }
    if (environmentValue != nullptr && *environmentValue != '\0') {
        return std::string(environmentValue);
    }
    return std::nullopt;
}

std::optional<std::string> FindServerSecret(std::optional<std::string_view> flagValue) {
    return FindServerSecret(flagValue, std::getenv(std::string(kSecretEnvironmentVariable).c_str()));
}

}  // namespace servers
