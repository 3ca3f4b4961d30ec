#pragma once

// Why an operation failed, in words fit for a log line or a refusal sent back
// to a peer. It carries no secrets: whoever builds one must leave out tokens
// and keys, because callers log it as it is.

#include <string>
#include <utility>

namespace base {

class Error {
public:
    // Explicit, so that a Result<std::string> can never take a message for its value.
    explicit Error(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const { return message_; }

    // The same error with a prefix that says where it happened ("manifest: ...").
    Error Within(const std::string& context) const { return Error(context + ": " + message_); }

    friend bool operator==(const Error&, const Error&) = default;

private:
    std::string message_;
};

}  // namespace base
