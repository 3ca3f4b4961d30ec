#include "wire/ReadError.h"

#include <utility>

namespace wire {

ReadError::ReadError(std::string expected, std::string found)
    : expected_(std::move(expected)), found_(std::move(found)) {}

namespace {

// Puts `segment` in front of `path`. Array indexes attach without a dot:
// "playerInfo[2]". Built by appending, not with chained `+`, which g++ 12
// misreports under -Wrestrict in optimised builds.
std::string Prepended(std::string_view segment, const std::string& path) {
    const bool joinWithDot = !path.empty() && path.front() != '[';
    std::string joined;
    joined.reserve(segment.size() + 1 + path.size());
    joined.append(segment);
    if (joinWithDot)
        joined.push_back('.');
    joined.append(path);
    return joined;
}

}  // namespace

void ReadError::PrependKey(std::string_view key) { path_ = Prepended(key, path_); }

void ReadError::PrependIndex(std::size_t index) {
    std::string segment = "[";
    segment.append(std::to_string(index));
    segment.push_back(']');
    path_ = Prepended(segment, path_);
}

std::string ReadError::Message() const {
    std::string text = path_.empty() ? std::string("top level") : path_;
    text.append(": expected ").append(expected_).append(", found ").append(found_);
    return text;
}

}  // namespace wire
