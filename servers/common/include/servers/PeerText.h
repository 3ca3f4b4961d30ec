#pragma once
// Text that a peer chose (a name, a field, an error that quotes one) as it may
// appear in a log line or an answer: short, with its full length noted when
// cut, so that a 900 KB field costs a log line of a few dozen bytes and is
// never echoed back at length.

#include <cstddef>
#include <string>
#include <string_view>

namespace servers {

// Enough to recognise a name or a value in a log line.
inline constexpr std::size_t kPeerTextBound = 64;
// A refusal's reason, which may quote a peer's keys or values ("data.x: expected ...").
inline constexpr std::size_t kPeerReasonBound = 160;

// `text` itself when it fits in `bound` bytes; otherwise its first bytes (cut
// on a UTF-8 character boundary) followed by "... (N bytes)".
std::string PeerText(std::string_view text, std::size_t bound = kPeerTextBound);

}  // namespace servers
