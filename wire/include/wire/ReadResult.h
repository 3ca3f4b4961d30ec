#pragma once

// The outcome of reading a text: the record, or the ReadError that says where
// and why not. It is the project's failure type with the reader's own error.

#include "base/Result.h"
#include "wire/ReadError.h"

namespace wire {

template <class T>
using ReadResult = base::Result<T, ReadError>;

}  // namespace wire
