/*
 * Checks UTF-8 by the lead byte of each sequence, which fixes the length and the range allowed for
 * the second byte. The whole-text check skips ASCII in blocks of eight and hands the rest to the
 * single-sequence check.
 */
#include "base/Utf8.h"

#include <cstdint>
#include <cstring>

namespace base {

// The caller must pass a position inside the text, since the lead byte is read unchecked.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;  // bounds of the second byte
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to length bytes: E2 82 at the end of a text needs
    // 3 bytes, has 2, and gives 0.
    if (position + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of ASCII, eight bytes at a time: game texts are mostly ASCII.
        while (text.size() - i >= sizeof(std::uint64_t)) {
            std::uint64_t chunk;
            std::memcpy(&chunk, text.data() + i, sizeof chunk);
            // A set top bit marks a non-ASCII byte somewhere in the block; i stays at the block's
            // start and the code below advances one sequence.
            if ((chunk & kHighBits) != 0)
                break;
            i += sizeof chunk;
        }
        if (i == text.size())
            break;
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

}  // namespace base
