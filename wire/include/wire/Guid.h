#pragma once

// A random identifier in the 36-character, hyphenated, lower-case form
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" (version 4, RFC 4122 variant).

#include <random>
#include <string>

namespace wire {

std::string RandomGuid();

// The same from a caller's generator, so tests can repeat a sequence.
std::string RandomGuid(std::mt19937_64& generator);

}  // namespace wire
