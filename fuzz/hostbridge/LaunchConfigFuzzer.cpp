// Feeds arbitrary text to the launch-configuration reader: it must never
// crash, and a text it accepts must lose its access token to redaction.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Scripts/SerializeClass/GameServerUrl.h"
#include "Scripts/SerializeClass/SDKConfigText.h"
#include "Scripts/SerializeClass/SignUpFields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto config = MGPSDK::ParseSDKConfig(text);
    if (!config)
        return 0;
    (void)MGPSDK::GameServerUrl(config->data.socketDetails);
    MGPSDK::SignUpFields::From(*config);
    const std::string& token = config->data.accessToken;
    // A token made of the redaction mark's own character could reappear from the mark itself.
    if (token.empty() || token.find('*') != std::string::npos)
        return 0;
    if (MGPSDK::RedactAccessToken(text, *config).find(token) != std::string::npos)
        __builtin_trap();
    return 0;
}
