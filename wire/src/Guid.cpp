/*
 * Builds random version 4 GUIDs as 36-character lowercase text, either from a generator the caller
 * supplies, which gives a repeatable sequence for a fixed seed, or from a per-thread one seeded
 * from the random device.
 */
#include "wire/Guid.h"

#include <array>
#include <cstdint>

namespace wire {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::uint8_t kVersion4 = 0x40;
constexpr std::uint8_t kVariantRfc4122 = 0x80;

std::mt19937_64 SeededGenerator() {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    return std::mt19937_64(seed);
}

}  // namespace

std::string RandomGuid(std::mt19937_64& generator) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t bits = generator();
        for (std::size_t j = 0; j < 8; ++j, bits >>= 8)
            bytes[i + j] = static_cast<std::uint8_t>(bits);
    }
    // The masks keep the low 4 and low 6 random bits and overwrite the rest, so 0xab in byte 6
    // becomes 0x4b; 122 of the 128 bits stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | kVersion4);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | kVariantRfc4122);

    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 0x0f];
    }
    return text;
}

std::string RandomGuid() {
    // One generator per thread: the log and the servers may ask from several.
    thread_local std::mt19937_64 generator = SeededGenerator();
    return RandomGuid(generator);
}

}  // namespace wire
