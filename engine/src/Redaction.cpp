#include "engine/Redaction.h"

namespace engine {

std::string RedactSecret(std::string_view text, std::string_view secret) {
    std::string out;
    if (secret.empty())
        return std::string(text);
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(secret); at != std::string_view::npos; at = text.find(secret, from)) {
        out.append(text.substr(from, at - from));
        out.append(kRedactedMark);
        from = at + secret.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace engine
