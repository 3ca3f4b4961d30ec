#pragma once
// Reading the launch configuration from its text, and keeping its secret out
// of the log.

#include <string>
#include <string_view>

#include "SDKConfiguration.h"
#include "wire/ReadResult.h"

namespace MGPSDK {

// The configuration of a launch text, or why it is not one. The error names
// the offending key and the JSON types involved, never a value, so it is safe
// to log.
wire::ReadResult<SDKConfig> ParseSDKConfig(std::string_view text);

// `text` with the configuration's access token removed, for any log line that
// carries a configuration or request text.
std::string RedactAccessToken(std::string_view text, const SDKConfig& config);

}  // namespace MGPSDK
