/*
 * Builds an error's path from the inside out: callers prepend their own key or index as a failed
 * read returns, and message() puts that path before the reason.
 */
#include "wire/ReadError.h"

#include <utility>

namespace wire {

ReadError::ReadError(std::string expected, std::string found)
    : expected_(std::move(expected)), found_(std::move(found)) {}

void ReadError::prependKey(std::string_view key) {
    // Array indexes attach without a dot: "playerInfo[2]".
    const bool joinWithDot = !path_.empty() && path_.front() != '[';
    // Prepending "playerInfo" to "[2].seatIndex" adds no dot; prepending "data" to the result
    // does.
    path_ = std::string(key) + (joinWithDot ? "." : "") + path_;
}

void ReadError::prependIndex(std::size_t index) {
    const bool joinWithDot = !path_.empty() && path_.front() != '[';
    path_ = "[" + std::to_string(index) + "]" + (joinWithDot ? "." : "") + path_;
}

std::string ReadError::message() const {
    std::string text = path_.empty() ? std::string("top level") : path_;
    text += ": expected " + expected_ + ", found " + found_;
    return text;
}

}  // namespace wire
