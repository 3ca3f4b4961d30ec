/*
 * Reads JSON text from front to back without building a tree: the caller peeks at the next kind,
 * then reads, enters or skips that value. The methods share one position and the first failure,
 * which is kept with its offset. Objects and arrays are walked with a begin call and then a loop
 * over nextMember or nextElement, whose false means either the end or a failure, so failed() must
 * be checked after the loop. Call atEnd last to reject trailing text.
 */
#include "wire/JsonCursor.h"

#include <cstdint>

#include "wire/JsonText.h"
#include "wire/Utf8.h"

namespace wire {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Takes code points that are already free of surrogates; scanEscape sees to that. The lead byte
// carries the top bits and each further byte six more: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t codePoint) {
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

const char* jsonKindName(JsonKind kind) {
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

void JsonCursor::skipWhitespace() {
    while (position_ < text_.size()) {
        const char c = text_[position_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++position_;
    }
}

// Keeps the first failure, since later ones are mostly consequences of it. Returning false lets
// callers fail and return in one statement.
bool JsonCursor::fail(const char* what) {
    if (failure_.empty())
        failure_ = std::string(what) + " at offset " + std::to_string(position_);
    return false;
}

bool JsonCursor::expect(char c, const char* what) {
    skipWhitespace();
    if (position_ < text_.size() && text_[position_] == c) {
        ++position_;
        return true;
    }
    return fail(what);
}

// Judges by the first character alone and consumes nothing but whitespace, so the value may still
// turn out malformed when it is read. Bad input gives Invalid here without recording a failure.
JsonKind JsonCursor::peek() {
    if (failed())
        return JsonKind::Invalid;
    skipWhitespace();
    if (position_ >= text_.size())
        return JsonKind::Invalid;
    const char c = text_[position_];
    if (c == '{')
        return JsonKind::Object;
    if (c == '[')
        return JsonKind::Array;
    if (c == '"')
        return JsonKind::String;
    if (c == '-' || isDigit(c))
        return JsonKind::Number;
    if (c == 't' || c == 'f')
        return JsonKind::Boolean;
    if (c == 'n')
        return JsonKind::Null;
    return JsonKind::Invalid;
}

bool JsonCursor::readLiteral(std::string_view literal) {
    skipWhitespace();
    // Near the end of the text substr returns a shorter piece, which compares unequal, so no
    // separate bounds check is needed. Letters directly after the literal are caught by whatever
    // is read next.
    if (text_.substr(position_, literal.size()) != literal)
        return fail("unknown literal");
    position_ += literal.size();
    return true;
}

bool JsonCursor::readNull() { return readLiteral("null"); }

bool JsonCursor::readBool(bool& value) {
    skipWhitespace();
    // Anything not starting with t is tried as "false" and fails there. The value is set before
    // the literal is checked, so use it only when this returns true.
    value = position_ < text_.size() && text_[position_] == 't';
    return readLiteral(value ? "true" : "false");
}

// Checks the JSON number grammar but converts nothing, so range checks are the caller's. The token
// is a view into the text and lives as long as the text does. For "-1.5e3" it is the whole token
// with integral false; "1e2" is not integral either.
bool JsonCursor::readNumber(std::string_view& token, bool& integral) {
    skipWhitespace();
    const std::size_t start = position_;
    // Past the end this yields a zero character, which matches none of the tests below, so they
    // need no bounds checks.
    auto at = [&](std::size_t i) { return i < text_.size() ? text_[i] : '\0'; };
    std::size_t i = position_;
    if (at(i) == '-')
        ++i;
    // A leading zero stands alone: of "01" only the 0 is taken, and the 1 fails at the next read.
    if (at(i) == '0') {
        ++i;
    } else if (isDigit(at(i))) {
        while (isDigit(at(i)))
            ++i;
    } else {
        return fail("malformed number");
    }
    integral = true;
    if (at(i) == '.') {
        integral = false;
        ++i;
        if (!isDigit(at(i)))
            return fail("malformed number");
        while (isDigit(at(i)))
            ++i;
    }
    if (at(i) == 'e' || at(i) == 'E') {
        integral = false;
        ++i;
        if (at(i) == '+' || at(i) == '-')
            ++i;
        if (!isDigit(at(i)))
            return fail("malformed number");
        while (isDigit(at(i)))
            ++i;
    }
    // The cursor moves only once the number is complete, so a failure is reported at the number's
    // start.
    position_ = i;
    token = text_.substr(start, i - start);
    return true;
}

bool JsonCursor::readString(std::string& value) {
    skipWhitespace();
    value.clear();
    return scanString(&value);
}

// Starts at the opening quote; leaves the cursor after the closing one.
bool JsonCursor::scanString(std::string* decoded) {
    // With a null target the string is checked just as strictly but not stored; skipValue relies
    // on that.
    if (position_ >= text_.size() || text_[position_] != '"')
        return fail("expected a string");
    ++position_;
    while (position_ < text_.size()) {
        // Copy the plain run in one go: most texts have no escapes at all.
        const std::size_t runStart = position_;
        while (position_ < text_.size()) {
            // Unsigned, so that bytes from 0x80 up go to the UTF-8 check and do not look like
            // control characters.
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
            if (!scanEscape(decoded))
                return false;
        } else if (c < 0x20) {
            return fail("control character in a string");
        } else if (!scanUtf8(decoded)) {
            return false;
        }
    }
    return fail("unterminated string");
}

bool JsonCursor::scanEscape(std::string* decoded) {
    ++position_;  // the backslash
    if (position_ >= text_.size())
        return fail("unterminated string");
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
            return fail("unknown escape in a string");
    }
    if (plain != 0) {
        if (decoded)
            *decoded += plain;
        return true;
    }

    auto readHex4 = [&](std::uint32_t& unit) {
        // Checked before reading, as the loop below indexes the text directly.
        if (position_ + 4 > text_.size())
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(text_[position_++]);
            if (digit < 0)
                return false;
            unit = unit * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    };
    std::uint32_t unit = 0;
    if (!readHex4(unit))
        return fail("malformed \\u escape");
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        return fail("lone low surrogate");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        std::uint32_t low = 0;
        if (text_.substr(position_, 2) != "\\u")
            return fail("lone high surrogate");
        position_ += 2;
        if (!readHex4(low) || low < 0xDC00 || low > 0xDFFF)
            return fail("lone high surrogate");
        // Each half gives ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    if (decoded)
        appendUtf8(*decoded, unit);
    return true;
}

bool JsonCursor::scanUtf8(std::string* decoded) {
    const std::size_t length = utf8SequenceLength(text_, position_);
    if (length == 0)
        return fail("invalid UTF-8");
    if (decoded)
        decoded->append(text_.data() + position_, length);
    position_ += length;
    return true;
}

// Expects the cursor on the opening bracket. The depth limit also bounds the recursion of
// skipValue, so deeply nested input fails instead of using up the stack.
bool JsonCursor::enter() {
    if (++depth_ > kMaxNestingDepth)
        return fail("nesting too deep");
    ++position_;
    firstInContainer_ = true;
    return true;
}

bool JsonCursor::beginObject() {
    skipWhitespace();
    if (position_ >= text_.size() || text_[position_] != '{')
        return fail("expected an object");
    return enter();
}

// Only asks whether the container ends here; a false is not a failure. Clearing the flag means the
// parent, which has now had a value, will want a comma next.
bool JsonCursor::closes(char closing) {
    skipWhitespace();
    if (position_ >= text_.size() || text_[position_] != closing)
        return false;
    ++position_;
    --depth_;
    firstInContainer_ = false;
    return true;
}

// On true the key is stored and the cursor stands before its value, which must be read or skipped
// before the next call. For {"a":1} the first call gives a and the second consumes the brace and
// returns false.
bool JsonCursor::nextMember() {
    if (failed())
        return false;
    // One flag is enough for all levels: entering a container sets it and the first call inside
    // clears it, so it is already false on return to the parent.
    const bool first = firstInContainer_;
    firstInContainer_ = false;
    if (closes('}'))
        return false;
    // After a comma a key must follow, so "{"a":1,}" fails at the brace.
    if (!first && !expect(',', "expected ',' or '}'"))
        return false;
    skipWhitespace();
    // scanString appends, so the old key has to go first. Members of a nested object overwrite the
    // key too; copy it if it is needed after the value.
    key_.clear();
    if (!scanString(&key_))
        return false;
    return expect(':', "expected ':'");
}

bool JsonCursor::beginArray() {
    skipWhitespace();
    if (position_ >= text_.size() || text_[position_] != '[')
        return fail("expected an array");
    return enter();
}

bool JsonCursor::nextElement() {
    if (failed())
        return false;
    const bool first = firstInContainer_;
    firstInContainer_ = false;
    if (closes(']'))
        return false;
    // After a comma a value must follow; the caller's read of it fails at "]".
    return first || expect(',', "expected ',' or ']'");
}

// Checks the value fully while discarding it, so a syntax error inside a skipped part still fails
// the document. Skipping an object changes the stored key.
bool JsonCursor::skipValue() {
    switch (peek()) {
        case JsonKind::Object:
            if (!beginObject())
                return false;
            while (nextMember()) {
                if (!skipValue())
                    return false;
            }
            // The loop also stops on an error, so only failed() tells a closed object from a
            // broken one.
            return !failed();
        case JsonKind::Array:
            if (!beginArray())
                return false;
            while (nextElement()) {
                if (!skipValue())
                    return false;
            }
            return !failed();
        case JsonKind::String:
            return scanString(nullptr);
        case JsonKind::Number: {
            std::string_view token;
            bool integral = false;
            return readNumber(token, integral);
        }
        case JsonKind::Boolean: {
            bool value = false;
            return readBool(value);
        }
        case JsonKind::Null:
            return readNull();
        case JsonKind::Invalid:
            break;
    }
    // If peek was Invalid because of an earlier failure, fail keeps that first message and this
    // one is dropped.
    return fail(position_ >= text_.size() ? "unexpected end of text" : "unexpected character");
}

// Whitespace may follow the value; anything else is recorded as a failure, so "1 2" is refused
// here.
bool JsonCursor::atEnd() {
    if (failed())
        return false;
    skipWhitespace();
    return position_ == text_.size() || fail("text after the value");
}

}  // namespace wire
