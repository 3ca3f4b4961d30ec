#pragma once
// Where a server finds the secret that signs its access tokens.

#include <optional>
#include <string>
#include <string_view>

namespace servers {

inline constexpr std::string_view kSecretEnvironmentVariable = "MGP_SERVER_SECRET";
inline constexpr std::string_view kNoSecretMessage =
    "no server secret: pass --secret S or set the environment variable MGP_SERVER_SECRET";

// The flag wins over the environment; an empty value counts as not given. A
// server that gets std::nullopt refuses to start with kNoSecretMessage.
std::optional<std::string> FindServerSecret(std::optional<std::string_view> flagValue, const char* environmentValue);

// The same, reading the process environment.
std::optional<std::string> FindServerSecret(std::optional<std::string_view> flagValue);

}  // namespace servers
