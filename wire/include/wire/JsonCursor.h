#pragma once

// A forward-only reader over one JSON text. The record reader walks a text
// with it straight into the record's fields, without building a JSON tree
// first: no allocation per value, and unknown values are skipped in place.
//
// It accepts exactly the JSON grammar: strings must be valid UTF-8 without
// raw control characters, numbers follow the JSON number form, and nesting
// stops at kMaxNestingDepth so that no text can exhaust the stack. The first
// syntax fault stops the cursor for good; Failed() and Failure() say so.

#include <cstddef>
#include <string>
#include <string_view>

namespace wire {

enum class JsonKind { Object, Array, String, Number, Boolean, Null, Invalid };

// "object", "array", ...: the words a ReadError uses for what it found.
const char* JsonKindName(JsonKind kind);

class JsonCursor {
public:
    explicit JsonCursor(std::string_view text) : text_(text) {}

    // The kind of the next value, after any whitespace. Does not consume it.
    JsonKind Peek();

    bool ReadNull();
    bool ReadBool(bool& value);
    // The number's text as written, and whether it has neither fraction nor exponent.
    bool ReadNumber(std::string_view& token, bool& integral);
    bool ReadString(std::string& value);

    // Objects: BeginObject(), then while (NextMember()) { Key(); read or skip the value; }.
    // NextMember() consumes the closing brace and returns false there, or on a fault.
    bool BeginObject();
    bool NextMember();
    const std::string& Key() const { return key_; }

    // Arrays: BeginArray(), then while (NextElement()) { read or skip the element; }.
    bool BeginArray();
    bool NextElement();

    // Consumes one value of any kind, checking it as it goes.
    bool SkipValue();

    // True once the rest of the text is whitespace only; a fault otherwise.
    bool AtEnd();

    // The text from `from` up to where the cursor stands now.
    std::string_view TextSince(std::size_t from) const { return text_.substr(from, position_ - from); }
    std::size_t Position() const { return position_; }

    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }

private:
    void SkipWhitespace();
    bool Fail(const char* what);
    bool Expect(char c, const char* what);
    bool ReadLiteral(std::string_view literal);
    bool ScanString(std::string* decoded);
    bool ScanEscape(std::string* decoded);
    bool ScanUtf8(std::string* decoded);
    bool Enter();
    bool Closes(char closing);

    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t depth_ = 0;
    // True between opening a container and asking for its first member. One
    // flag serves every level: a nested container is itself a member of its
    // parent, so once it closes the parent is past its first member too.
    bool firstInContainer_ = false;
    std::string key_;
    std::string failure_;
};

}  // namespace wire
