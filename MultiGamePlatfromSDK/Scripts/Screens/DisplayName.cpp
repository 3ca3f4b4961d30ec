/*
 * Shortens UTF-8 names by counting only bytes that start a character.
 */
#include "Scripts/Screens/DisplayName.h"

namespace MGPSDK {

namespace {

constexpr std::string_view kEllipsis = "...";

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string ShortDisplayName(std::string_view name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (IsContinuationByte(static_cast<unsigned char>(name[i])))
            continue;
        // Reached at a seventh character: "abcdefg" becomes "abcdef...", while "abcdef" leaves the
        // loop and returns whole.
        if (characters == kDisplayNameLength)
            return std::string(name.substr(0, i)) + std::string(kEllipsis);
        ++characters;
    }
    return std::string(name);
}

}  // namespace MGPSDK
