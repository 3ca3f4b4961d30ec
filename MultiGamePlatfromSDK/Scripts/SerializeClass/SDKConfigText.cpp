#include "SDKConfigText.h"

#include "engine/Redaction.h"
#include "wire/Reader.h"

namespace MGPSDK {

wire::ReadResult<SDKConfig> ParseSDKConfig(std::string_view text) { return wire::Read<SDKConfig>(text); }

std::string RedactAccessToken(std::string_view text, const SDKConfig& config) {
    // Every JSON spelling of it: a host's writer may escape any of its characters.
    return engine::RedactSecret(text, config.data.accessToken);
}

}  // namespace MGPSDK
