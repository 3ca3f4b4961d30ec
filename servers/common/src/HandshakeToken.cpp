#include "servers/HandshakeToken.h"

namespace servers {

base::Result<TokenClaims> VerifyHandshake(const nlohmann::json& auth, std::string_view secret,
                                          std::int64_t nowUnixSeconds) {
    std::string_view token;
    if (auth.is_object()) {
        const auto found = auth.find("token");
        if (found != auth.end() && found->is_string())
            token = found->get_ref<const std::string&>();
    }
    // An absent or non-text token is refused as missing by the verifier.
    return VerifyToken(secret, token, nowUnixSeconds);
}

}  // namespace servers
