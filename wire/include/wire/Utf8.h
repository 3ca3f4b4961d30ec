#pragma once

// UTF-8 checking shared by the reader, which refuses invalid text, and the
// writer, which replaces it: the one definition every layer uses.

#include "base/Utf8.h"

namespace wire {

using base::Utf8SequenceLength;

}  // namespace wire
