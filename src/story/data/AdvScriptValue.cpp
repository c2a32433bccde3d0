/*
 * Reads numbers, positions, lists and brace tags out of script text without ever failing.
 * readFloat() and readCount() share readDouble(), which measures the number with numberLength()
 * before converting it, while readInt() walks the digits itself and so ignores fractions and
 * exponents. readPosition() builds on splitList() and readFloat(). No leading space is skipped, so
 * " 5" reads as 0.
 */
#include "story/data/AdvScriptValue.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the leading decimal number of `text`, sign included.
std::size_t numberLength(const char* text)
{
    std::size_t at = 0;
    if (text[at] == '+' || text[at] == '-') {
        ++at;
    }
    std::size_t digits = 0;
    while (isDigit(text[at])) {
        ++at;
        ++digits;
    }
    if (text[at] == '.') {
        std::size_t after = at + 1;
        std::size_t fraction = 0;
        while (isDigit(text[after])) {
            ++after;
            ++fraction;
        }
        // A point counts only with a digit on either side: "5." and ".5" are both two long, a lone
        // "." is no number.
        if (digits + fraction > 0) {
            at = after;
            digits += fraction;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (text[at] == 'e' || text[at] == 'E') {
        std::size_t after = at + 1;
        if (text[after] == '+' || text[after] == '-') {
            ++after;
        }
        // An exponent without digits is left out, so "1e+" has length 1 and reads as 1.
        if (isDigit(text[after])) {
            while (isDigit(text[after])) {
                ++after;
            }
            at = after;
        }
    }
    return at;
}

double readDouble(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    const std::size_t length = numberLength(text);
    if (length == 0) {
        return 0;
    }
    const char* begin = text;
    bool negative = false;
    // std::from_chars accepts no leading plus, so the sign is taken off here and applied at the
    // end.
    if (*begin == '+' || *begin == '-') {
        negative = *begin == '-';
        ++begin;
    }
    double value = 0;
    const auto result = std::from_chars(begin, text + length, value);
    // A number outside the range of double, such as "1e400", gives an error code and reads as 0.
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return 0;
    }
    return negative ? -value : value;
}

bool isTagLetter(char c)
{
    // The cast is needed because std::isalnum is undefined for negative char values, which bytes
    // of non-ASCII text can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '#' || c == ',' || c == '/'
        || c == '=' || c == '|' || c == '"';
}

} // namespace

float AdvScriptValue::readFloat(const char* text)
{
    const double value = readDouble(text);
    // "1e39" fits a double but not a float; converting it would be undefined, so it reads as 0.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        return 0;
    }
    return static_cast<float>(value);
}

std::int32_t AdvScriptValue::readInt(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    const char* at = text;
    bool negative = false;
    if (*at == '+' || *at == '-') {
        negative = *at == '-';
        ++at;
    }
    std::int64_t value = 0;
    while (isDigit(*at)) {
        value = value * 10 + (*at - '0');
        // The magnitude is held at 2147483648, one above the largest positive value, so the next
        // step cannot overflow and the smallest negative value stays reachable. "99999999999" ends
        // as 2147483647, with a minus as -2147483648.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) {
            value = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
        }
        ++at;
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<std::int32_t>::max()) {
        value = std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

std::uint32_t AdvScriptValue::readCount(const char* text)
{
    const double value = readDouble(text);
    if (!(value > 0)) {
        return 0;
    }
    // Checked before the cast, which is undefined for values out of range: "5000000000" gives
    // 4294967295, while "3.9" truncates to 3.
    if (value >= double(std::numeric_limits<std::uint32_t>::max())) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(value);
}

std::vector<std::string> AdvScriptValue::splitList(const std::string& text)
{
    // Starting with one piece means the result is never empty: "" gives one empty piece and "a::b"
    // gives "a", "" and "b".
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == ':' || c == ',') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

engine::Vec2 AdvScriptValue::readPosition(const char* text)
{
    if (text == nullptr) {
        return {};
    }
    const std::vector<std::string> pieces = splitList(text);
    // Pieces after the second are ignored, so "10:20:30" gives (10, 20); a piece that is no number
    // reads as 0.
    if (pieces.size() < 2) {
        return {};
    }
    return {readFloat(pieces[0].c_str()), readFloat(pieces[1].c_str())};
}

std::vector<std::string> AdvScriptValue::findSpecialTags(const std::string& text)
{
    std::vector<std::string> tags;
    std::size_t at = 0;
    while ((at = text.find('{', at)) != std::string::npos) {
        std::size_t end = at + 1;
        while (end < text.size() && isTagLetter(text[end])) {
            ++end;
        }
        if (end > at + 1 && end < text.size() && text[end] == '}') {
            tags.push_back(text.substr(at, end + 1 - at));
            at = end + 1;
        } else {
            // Moves on by a single character so that a brace inside a failed tag is tried too:
            // "{a{br}" still yields "{br}".
            ++at;
        }
    }
    return tags;
}

bool AdvScriptValue::isLineBreak(const std::string& tag)
{
    std::string rest;
    for (const char c : tag) {
        if (c != '{' && c != '}' && c != '/' && c != ' ' && c != '|') {
            rest += c;
        }
    }
    // "{br}", "{br/}" and "{/br}" match; "{BR}" and "{br|x}" do not.
    return rest == "br";
}
