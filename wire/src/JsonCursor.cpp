/*
 * Walks a JSON text once from front to back, checking the grammar as it goes and handing out keys,
 * strings and number tokens without building a tree. A caller peeks at the kind of the next value,
 * then reads, enters or skips it. After BeginObject or BeginArray it calls NextMember or
 * NextElement until that returns false, consuming one value between calls. Position, depth and the
 * first-in-container flag are shared state that every step moves on. The first failure sticks and
 * ends those loops, so a false from them means either the closing bracket or a failure, which
 * Failed tells apart.
 */
#include "wire/JsonCursor.h"

#include <cstdint>

#include "base/HexDigit.h"
#include "wire/JsonText.h"
#include "wire/Utf8.h"

namespace wire {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Picks one to four bytes by range: U+20AC takes the three-byte branch and becomes E2 82 AC.
// Surrogates must not be passed in; ScanEscape rejects lone ones and combines pairs beforehand.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

const char* JsonKindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Object:
            return "object";
        case JsonKind::Array:
            return "array";
        case JsonKind::String:
            return "string";
        case JsonKind::Number:
            return "number";
        case JsonKind::Boolean:
            return "boolean";
        case JsonKind::Null:
            return "null";
        case JsonKind::Invalid:
            break;
    }
    return "invalid JSON";
}

void JsonCursor::SkipWhitespace() {
    while (position_ < text_.size()) {
        const char c = text_[position_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++position_;
    }
}

// Keeps only the first failure, since later ones are consequences of it. The result is false in
// every case, so callers can return it directly; the offset is wherever the cursor stands at that
// moment.
bool JsonCursor::Fail(const char* what) {
    if (failure_.empty())
        failure_ = std::string(what) + " at offset " + std::to_string(position_);
    return false;
}

bool JsonCursor::Expect(char c, const char* what) {
    SkipWhitespace();
    if (position_ < text_.size() && text_[position_] == c) {
        ++position_;
        return true;
    }
    return Fail(what);
}

// Judges by the first character alone and consumes nothing but whitespace: "nul" peeks as Null and
// fails only when ReadNull compares the whole word.
JsonKind JsonCursor::Peek() {
    if (Failed())
        return JsonKind::Invalid;
    SkipWhitespace();
    if (position_ >= text_.size())
        return JsonKind::Invalid;
    const char c = text_[position_];
    if (c == '{')
        return JsonKind::Object;
    if (c == '[')
        return JsonKind::Array;
    if (c == '"')
        return JsonKind::String;
    if (c == '-' || IsDigit(c))
        return JsonKind::Number;
    if (c == 't' || c == 'f')
        return JsonKind::Boolean;
    if (c == 'n')
        return JsonKind::Null;
    return JsonKind::Invalid;
}

bool JsonCursor::ReadLiteral(std::string_view literal) {
    SkipWhitespace();
    // Compares a prefix, so "nullx" passes here with the cursor left on the x, which the next
    // Expect or AtEnd then refuses.
    if (text_.substr(position_, literal.size()) != literal)
        return Fail("unknown literal");
    position_ += literal.size();
    return true;
}

bool JsonCursor::ReadNull() { return ReadLiteral("null"); }

bool JsonCursor::ReadBool(bool& value) {
    SkipWhitespace();
    value = position_ < text_.size() && text_[position_] == 't';
    return ReadLiteral(value ? "true" : "false");
}

// The token is a view into the text, not a copy. A fraction or an exponent clears `integral` even
// for whole values such as 3.0 or 1e2. On failure the cursor stays at the start of the number, so
// that is the offset reported.
bool JsonCursor::ReadNumber(std::string_view& token, bool& integral) {
    SkipWhitespace();
    const std::size_t start = position_;
    // Past the end this yields a NUL, which is neither digit, sign, point nor exponent, so the
    // checks below need no bounds test.
    auto at = [&](std::size_t i) { return i < text_.size() ? text_[i] : '\0'; };
    std::size_t i = position_;
    if (at(i) == '-')
        ++i;
    // A leading zero stands alone: "012" gives the token "0", and the 1 left behind fails where a
    // separator or the end is due.
    if (at(i) == '0') {
        ++i;
    } else if (IsDigit(at(i))) {
        while (IsDigit(at(i)))
            ++i;
    } else {
        return Fail("malformed number");
    }
    integral = true;
    if (at(i) == '.') {
        integral = false;
        ++i;
        if (!IsDigit(at(i)))
            return Fail("malformed number");
        while (IsDigit(at(i)))
            ++i;
    }
    if (at(i) == 'e' || at(i) == 'E') {
        integral = false;
        ++i;
        if (at(i) == '+' || at(i) == '-')
            ++i;
        if (!IsDigit(at(i)))
            return Fail("malformed number");
        while (IsDigit(at(i)))
            ++i;
    }
    position_ = i;
    token = text_.substr(start, i - start);
    return true;
}

bool JsonCursor::ReadString(std::string& value) {
    SkipWhitespace();
    value.clear();
    return ScanString(&value);
}

// Starts at the opening quote; leaves the cursor after the closing one.
bool JsonCursor::ScanString(std::string* decoded) {
    // With a null `decoded` the text is checked just as strictly but nothing is stored, which is
    // how SkipValue passes over strings.
    if (position_ >= text_.size() || text_[position_] != '"')
        return Fail("expected a string");
    ++position_;
    while (position_ < text_.size()) {
        // Copy the plain run in one go: most texts have no escapes at all.
        const std::size_t runStart = position_;
        while (position_ < text_.size()) {
            // Where char is signed, bytes from 0x80 up would be negative and pass for control
            // characters without this cast.
            const auto c = static_cast<unsigned char>(text_[position_]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++position_;
        }
        if (decoded)
            decoded->append(text_.data() + runStart, position_ - runStart);
        if (position_ >= text_.size())
            break;

        const auto c = static_cast<unsigned char>(text_[position_]);
        if (c == '"') {
            ++position_;
            return true;
        }
        if (c == '\\') {
            if (!ScanEscape(decoded))
                return false;
        } else if (c < 0x20) {
            return Fail("control character in a string");
        } else if (!ScanUtf8(decoded)) {
            return false;
        }
    }
    return Fail("unterminated string");
}

bool JsonCursor::ScanEscape(std::string* decoded) {
    ++position_;  // the backslash
    if (position_ >= text_.size())
        return Fail("unterminated string");
    const char c = text_[position_++];
    char plain = 0;
    switch (c) {
        case '"':
            plain = '"';
            break;
        case '\\':
            plain = '\\';
            break;
        case '/':
            plain = '/';
            break;
        case 'b':
            plain = '\b';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'r':
            plain = '\r';
            break;
        case 't':
            plain = '\t';
            break;
        case 'u':
            break;
        default:
            return Fail("unknown escape in a string");
    }
    if (plain != 0) {
        if (decoded)
            *decoded += plain;
        return true;
    }

    auto readHex4 = [&](std::uint32_t& unit) {
        if (position_ + 4 > text_.size())
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = base::HexDigitValue(text_[position_++]);
            if (digit < 0)
                return false;
            unit = unit * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    };
    std::uint32_t unit = 0;
    if (!readHex4(unit))
        return Fail("malformed \\u escape");
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        return Fail("lone low surrogate");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        std::uint32_t low = 0;
        if (text_.substr(position_, 2) != "\\u")
            return Fail("lone high surrogate");
        position_ += 2;
        if (!readHex4(low) || low < 0xDC00 || low > 0xDFFF)
            return Fail("lone high surrogate");
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    if (decoded)
        AppendUtf8(*decoded, unit);
    return true;
}

bool JsonCursor::ScanUtf8(std::string* decoded) {
    const std::size_t length = Utf8SequenceLength(text_, position_);
    if (length == 0)
        return Fail("invalid UTF-8");
    if (decoded)
        decoded->append(text_.data() + position_, length);
    position_ += length;
    return true;
}

bool JsonCursor::Enter() {
    // SkipValue recurses once per level, so refusing the bracket here also bounds its use of the
    // stack.
    if (++depth_ > kMaxNestingDepth)
        return Fail("nesting too deep");
    ++position_;
    firstInContainer_ = true;
    return true;
}

bool JsonCursor::BeginObject() {
    SkipWhitespace();
    if (position_ >= text_.size() || text_[position_] != '{')
        return Fail("expected an object");
    return Enter();
}

// A false here only means the container goes on; it records no failure, so callers can test for
// the end first.
bool JsonCursor::Closes(char closing) {
    SkipWhitespace();
    if (position_ >= text_.size() || text_[position_] != closing)
        return false;
    ++position_;
    --depth_;
    firstInContainer_ = false;
    return true;
}

// On true the decoded key is in key_ and the cursor stands after the colon. Members of a nested
// object overwrite key_, so use it before reading the value.
bool JsonCursor::NextMember() {
    if (Failed())
        return false;
    // One flag serves all levels: it is true only between entering a container and the first call
    // here, so after a nested container closes, the outer one correctly expects a comma.
    const bool first = firstInContainer_;
    firstInContainer_ = false;
    if (Closes('}'))
        return false;
    // After a comma a key must follow, so "{"a":1,}" fails at the brace.
    if (!first && !Expect(',', "expected ',' or '}'"))
        return false;
    SkipWhitespace();
    key_.clear();
    if (!ScanString(&key_))
        return false;
    return Expect(':', "expected ':'");
}

bool JsonCursor::BeginArray() {
    SkipWhitespace();
    if (position_ >= text_.size() || text_[position_] != '[')
        return Fail("expected an array");
    return Enter();
}

bool JsonCursor::NextElement() {
    if (Failed())
        return false;
    const bool first = firstInContainer_;
    firstInContainer_ = false;
    if (Closes(']'))
        return false;
    // After a comma a value must follow; the caller's read of it fails at "]".
    return first || Expect(',', "expected ',' or ']'");
}

// Checks the skipped value as fully as a read would, so an ignored member with a bad escape or a
// missing bracket still fails the text.
bool JsonCursor::SkipValue() {
    switch (Peek()) {
        case JsonKind::Object:
            if (!BeginObject())
                return false;
            while (NextMember()) {
                if (!SkipValue())
                    return false;
            }
            return !Failed();
        case JsonKind::Array:
            if (!BeginArray())
                return false;
            while (NextElement()) {
                if (!SkipValue())
                    return false;
            }
            return !Failed();
        case JsonKind::String:
            // ScanString does not skip whitespace itself; Peek has already moved the cursor to the
            // quote.
            return ScanString(nullptr);
        case JsonKind::Number: {
            std::string_view token;
            bool integral = false;
            return ReadNumber(token, integral);
        }
        case JsonKind::Boolean: {
            bool value = false;
            return ReadBool(value);
        }
        case JsonKind::Null:
            return ReadNull();
        case JsonKind::Invalid:
            break;
    }
    // Also reached when an earlier failure made Peek answer Invalid; Fail then keeps the earlier
    // message.
    return Fail(position_ >= text_.size() ? "unexpected end of text" : "unexpected character");
}

// Anything but whitespace left over is recorded as a failure, so ask only once the whole top-level
// value has been consumed.
bool JsonCursor::AtEnd() {
    if (Failed())
        return false;
    SkipWhitespace();
    return position_ == text_.size() || Fail("text after the value");
}

}  // namespace wire
