#include "servers/PeerText.h"

namespace servers {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string PeerText(std::string_view text, std::size_t bound) {
    if (text.size() <= bound) {
        return std::string(text);
    }
    std::size_t cut = bound;
    // Back off to the start of a character, so that the excerpt stays valid
    // UTF-8 when the text was (a log reader chokes on half a character).
    while (cut > 0 && IsContinuationByte(text[cut])) {
        --cut;
    }
    std::string excerpt(text.substr(0, cut));
    excerpt.append("... (").append(std::to_string(text.size())).append(" bytes)");
    return excerpt;
}

}  // namespace servers
