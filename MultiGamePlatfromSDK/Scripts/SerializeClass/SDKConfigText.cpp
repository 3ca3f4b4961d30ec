#include "SDKConfigText.h"

#include <nlohmann/json.hpp>

#include "engine/Redaction.h"
#include "wire/Reader.h"

namespace MGPSDK {

wire::ReadResult<SDKConfig> ParseSDKConfig(std::string_view text) { return wire::read<SDKConfig>(text); }

std::string RedactAccessToken(std::string_view text, const SDKConfig& config) {
    const std::string& token = config.data.accessToken;
    std::string redacted = engine::RedactSecret(text, token);
    // Inside a JSON text a token with quotes, backslashes or control characters
    // appears in its escaped form, which the plain search above does not see.
    const std::string quoted = nlohmann::json(token).dump();
    return engine::RedactSecret(redacted, std::string_view(quoted).substr(1, quoted.size() - 2));
}

}  // namespace MGPSDK
