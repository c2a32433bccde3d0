/*
 * Implements the Str helpers on byte strings: cutting by character, path parts, splitting and
 * replacing, number and colour forms, and regular expressions. The functions keep no state between
 * calls, so they may be called in any order. Cuts into pieces of characters rest on charOffsets, a
 * table of byte offsets in which the difference of two entries is the length of a piece. The list
 * forms of split and strReplace repeat the single form once per entry, each round working on the
 * result of the round before. A colour text is looked up by name first and read as hexadecimal
 * digits only when no name matches.
 */
#include "core/Str.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <regex>

namespace {

// The array ends with a zero byte, so compare takes it as a C string of exactly three bytes.
constexpr char kBom[] = "\xEF\xBB\xBF";

// Advance of getStringNum for a first byte: its leading 1 bits, 1 for
// ASCII and for continuation bytes, at most 6.
std::size_t stringNumAdvance(unsigned char c)
{
    // The tests run upwards, so each needs only its upper limit: 0xE3 fails the first two and
    // gives 3.
    if (c < 0xC0) {
        return 1;
    }
    if (c < 0xE0) {
        return 2;
    }
    if (c < 0xF0) {
        return 3;
    }
    if (c < 0xF8) {
        return 4;
    }
    if (c < 0xFC) {
        return 5;
    }
    return 6;
}

// Byte offsets of the characters of text (by getCharSize), plus text.size().
std::vector<std::size_t> charOffsets(const std::string& text)
{
    // Entry k to entry k + 1 spans character k, and the number of characters is the size less one.
    // An "a" followed by the bytes E3 81 82 gives 0, 1, 4; the empty text gives the single entry
    // 0.
    std::vector<std::size_t> offsets;
    // A character takes at least one byte, so this room is enough for any text.
    offsets.reserve(text.size() + 1);
    std::size_t i = 0;
    while (i < text.size()) {
        offsets.push_back(i);
        // The step is at least 1, so the loop ends. A sequence cut off by the end of the text can
        // carry i past it.
        i += static_cast<std::size_t>(Str::getCharSize(static_cast<unsigned char>(text[i])));
    }
    // The text's size and not i, which may lie beyond it: the last character is thereby cut at the
    // end of the text.
    offsets.push_back(text.size());
    return offsets;
}

// The value 0 to 15 of a digit in either case. Any other character gives -1, which the caller must
// test for before it uses the result as an unsigned number.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A pair of characters read as hexadecimal up to the first non-digit; the
// low 8 bits.
std::uint8_t hexChannel(const std::string& pair)
{
    // "7f" gives 7, then 7 * 16 + 15 = 127. A bad first character leaves 0, and "1g" gives 1, not
    // 16, because the loop stops before the second shift.
    unsigned value = 0;
    for (const char c : pair) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint8_t>(value & 0xFF);
}

struct NamedColour {
    const char* name;
    std::array<std::uint8_t, 3> rgb;
};

// Names must be in lower case, since parseColorChannels lowers its input and then compares whole
// names. The first match is taken.
constexpr NamedColour kNamedColours[] = {
    { "red", { 255, 0, 0 } },
    { "blue", { 0, 0, 255 } },
    { "green", { 0, 255, 0 } },
    { "yellow", { 255, 255, 0 } },
    { "white", { 255, 255, 255 } },
    { "black", { 0, 0, 0 } },
    { "magenta", { 255, 0, 255 } },
    { "orange", { 255, 127, 0 } },
    { "gray", { 166, 166, 166 } },
    { "skyblue", { 0, 242, 255 } },
    { "pink", { 247, 64, 188 } },
};

} // namespace

// ---- Characters and lengths ----

bool Str::checkBOM(const std::string& text)
{
    // A text made of the three mark bytes alone passes too.
    return text.size() > 2 && text.compare(0, 3, kBom) == 0;
}

int Str::getCharSize(unsigned char firstByte)
{
    if (firstByte < 0x80) {
        return 1;
    }
    // Continuation bytes (0x80 to 0xBF) land here as well, unlike in stringNumAdvance, so a stray
    // one takes the byte after it into its character.
    if (firstByte < 0xE0) {
        return 2;
    }
    if (firstByte < 0xF0) {
        return 3;
    }
    return 4;
}

// The result can differ from the size of splitChar(text). A leading byte-order mark is skipped
// here but is a character there, and the two stray bytes 80 80 count as 2 here but form one piece
// there.
std::size_t Str::getStringNum(const std::string& text)
{
    std::size_t i = checkBOM(text) ? 3 : 0;
    std::size_t count = 0;
    while (i < text.size()) {
        // Only first bytes are looked at. A last sequence that is cut off moves i past the end,
        // which stops the loop after it has been counted once.
        i += stringNumAdvance(static_cast<unsigned char>(text[i]));
        ++count;
    }
    return count;
}

Str::StringList Str::splitChar(const std::string& text)
{
    StringList chars;
    const std::vector<std::size_t> offsets = charOffsets(text);
    // The table holds at least the entry for the end, so the subtraction cannot wrap below zero.
    chars.reserve(offsets.size() - 1);
    for (std::size_t k = 0; k + 1 < offsets.size(); ++k) {
        chars.emplace_back(text, offsets[k], offsets[k + 1] - offsets[k]);
    }
    return chars;
}

Str::StringList Str::splitLenStr(const std::string& text, int n)
{
    // A step of at least 1 also keeps the loop below moving.
    const std::size_t step = n > 0 ? static_cast<std::size_t>(n) : 1;
    const std::vector<std::size_t> offsets = charOffsets(text);
    const std::size_t count = offsets.size() - 1;
    StringList pieces;
    for (std::size_t k = 0; k < count; k += step) {
        // The limit keeps the index inside the table, whose entry count is the end of the text.
        // For "abcdefg" and 3, k runs 0, 3, 6 and last 3, 6, 7, giving "abc", "def", "g".
        const std::size_t last = std::min(k + step, count);
        pieces.emplace_back(text, offsets[k], offsets[last] - offsets[k]);
    }
    return pieces;
}

Str::StringList Str::splitLenStrRight(const std::string& text, int n)
{
    const std::size_t step = n > 0 ? static_cast<std::size_t>(n) : 1;
    const std::vector<std::size_t> offsets = charOffsets(text);
    std::size_t end = offsets.size() - 1; // in characters
    StringList pieces;
    // With "1234567" and 3, end runs 7, 4, 1, 0 and the pieces are "567", "234", "1".
    while (end > 0) {
        // Compared before subtracting, because the unsigned difference would wrap to a huge index
        // when fewer than step characters are left.
        const std::size_t first = end > step ? end - step : 0;
        pieces.emplace_back(text, offsets[first], offsets[end] - offsets[first]);
        end = first;
    }
    return pieces;
}

std::string Str::addLenStr(const std::string& text, int n, const std::string& separator)
{
    if (n <= 0) {
        return text;
    }
    const std::vector<std::size_t> offsets = charOffsets(text);
    const std::size_t count = offsets.size() - 1;
    const auto step = static_cast<std::size_t>(n);
    std::string out;
    // Room for at most one separator too many: 6 characters by 3 reserve two and insert one.
    out.reserve(text.size() + (count / step) * separator.size());
    for (std::size_t k = 0; k < count; k += step) {
        // Written before each piece except the first, so that none follows the last piece.
        if (k != 0) {
            out += separator;
        }
        const std::size_t last = std::min(k + step, count);
        out.append(text, offsets[k], offsets[last] - offsets[k]);
    }
    return out;
}

// Works in two passes. The first writes the wrapped lines to buffer, each ended by one line break;
// the second splits buffer again and copies the lines that maxLines allows. "abcde\n\nfg" with
// width 2 makes the buffer "ab\ncd\ne\nfg\n", and with maxLines 2 the result is "ab\ncd\n".
std::string Str::stringNumIndention(const std::string& text, int width, int maxLines)
{
    // The count is kept to 8 bits' range: a width above 255 never breaks.
    const bool breaks = width > 0 && width <= 255;
    std::string buffer;
    for (const std::string& line : split(text, "\n")) {
        const std::vector<std::size_t> offsets = charOffsets(line);
        int count = 0;
        for (std::size_t k = 0; k + 1 < offsets.size(); ++k) {
            buffer.append(line, offsets[k], offsets[k + 1] - offsets[k]);
            ++count;
            if (breaks && count == width) {
                buffer += '\n';
                // Starting again at 0 means that a line whose length is a multiple of width gets
                // no second break after the loop. An empty line leaves the count at 0 too, which
                // is how it is dropped.
                count = 0;
            }
        }
        // A line of exactly 256 (512, ...) characters still ends with its
        // line break, so it never runs into the next line.
        if (count != 0) {
            buffer += '\n';
        }
    }
    // A buffer that is not empty ends with a line break, so the last piece is the empty one behind
    // it. It also counts as an entry of pieces.
    const StringList pieces = split(buffer, "\n");
    std::string out;
    out.reserve(buffer.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (maxLines > 0 && i >= static_cast<std::size_t>(maxLines)) {
            break;
        }
        out += pieces[i];
        // True for each real line because of that empty last piece, so the last line kept has its
        // line break as well.
        if (i + 1 < pieces.size()) {
            out += '\n';
        }
    }
    return out;
}

bool Str::stringNumIndentionKeepsAll(const std::string& text, int width, int maxLines)
{
    // The re-wrap only adds and drops line breaks, unless it drops lines.
    const auto letters = [](const std::string& s) { return s.size() - static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); };
    // Comparing byte counts is enough, since lines are lost only from the end and the other bytes
    // keep their order. "abcde" with width 2 and maxLines 2 keeps 4 of 5 bytes and gives false.
    return letters(stringNumIndention(text, width, maxLines)) == letters(text);
}

// ---- Paths ----

std::string Str::getExtension(const std::string& path)
{
    // A path without a dot comes back whole, not as an empty text. Of several dots the last one
    // counts: "a.tar.gz" gives "gz".
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

std::string Str::getFileName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // A path that ends with "/" gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Str::getFileCutDirPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The slash stays on the directory part, so this result followed by getFileName(path) is the
    // path again: "dir/a.txt" gives "dir/" and "a.txt". That holds without a slash too.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Str::getFileNameNoExt(const std::string& path)
{
    // The directories are taken off first, so a dot in one of them cannot cut the name:
    // "v1.2/data" gives "data". Only the last extension goes, and ".cfg" gives an empty name.
    std::string name = getFileName(path);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return name;
}

bool Str::hasPrefix(const std::string& text, const std::string& piece)
{
    return !piece.empty() && piece.size() <= text.size() && text.compare(0, piece.size(), piece) == 0;
}

bool Str::hasSuffix(const std::string& text, const std::string& piece)
{
    // The length test must come before the subtraction below, which would otherwise wrap and make
    // compare throw for a start beyond the end.
    return !piece.empty() && piece.size() <= text.size()
        && text.compare(text.size() - piece.size(), piece.size(), piece) == 0;
}

// ---- Splitting, joining, searching ----

Str::StringList Str::split(const std::string& text, const std::string& separator)
{
    StringList pieces;
    // An empty separator would be found at start again and again without moving on, and the loop
    // below would never end.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            // The rest after the last separator, possibly empty. There is thus one piece more than
            // there are separators found, and the result is never an empty list.
            pieces.emplace_back(text, start);
            return pieces;
        }
        pieces.emplace_back(text, start, found - start);
        // Found separators do not overlap: "aaa" by "aa" gives "" and "a". start may equal the
        // text's size, which find and the piece built from the rest both accept.
        start = found + separator.size();
    }
}

Str::StringList Str::split(const std::string& text, const StringList& separators)
{
    // With no separators the whole text stays the only piece.
    StringList pieces { text };
    for (const std::string& separator : separators) {
        StringList next;
        // "a,b;c" by "," and ";" becomes "a", "b;c" and then "a", "b", "c". Appending the parts in
        // turn keeps the pieces in text order.
        for (const std::string& piece : pieces) {
            StringList parts = split(piece, separator);
            next.insert(next.end(), std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
        }
        pieces = std::move(next);
    }
    return pieces;
}

std::string Str::join(const StringList& items, const std::string& separator)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Tested by index and not by whether out is empty, so that leading empty items keep their
        // separators: "" and "a" joined by "," give ",a".
        if (i != 0) {
            out += separator;
        }
        out += items[i];
    }
    return out;
}

std::string Str::joinNumbers(const std::vector<std::uint32_t>& numbers, const std::string& separator)
{
    std::string joined;
    for (const std::uint32_t number : numbers) {
        // Testing for an empty result is enough here, because each number writes at least one
        // digit.
        if (!joined.empty())
            joined += separator;
        joined += std::to_string(number);
    }
    return joined;
}

std::size_t Str::getSearchCnt(const std::string& text, const std::string& piece)
{
    // An empty piece would match without moving the search on, so the loop would not end.
    if (piece.empty()) {
        return 0;
    }
    std::size_t count = 0;
    // Each search starts behind the last match, so overlapping ones are not counted: "aaa" holds
    // "aa" once.
    for (std::size_t found = text.find(piece); found != std::string::npos;
         found = text.find(piece, found + piece.size())) {
        ++count;
    }
    return count;
}

std::string Str::strErase(const std::string& text, const std::string& piece)
{
    // Removing and searching on at the same place never looks back at the
    // text before it, so this is the same as one left-to-right pass.
    return strReplace(text, piece, std::string());
}

std::string Str::strReplace(const std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty()) {
        return text;
    }
    std::size_t found = text.find(from);
    if (found == std::string::npos) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // The search runs over text, never over out, so a replacement that contains from is not
    // replaced again: "aXb" with "X" to "XX" gives "aXXb" and the loop still ends.
    while (found != std::string::npos) {
        out.append(text, start, found - start);
        out += to;
        start = found + from.size();
        found = text.find(from, start);
    }
    out.append(text, start);
    return out;
}

std::string Str::strReplace(const std::string& text, const StringList& from, const std::string& to)
{
    std::string out = text;
    // Each pass works on the result of the one before, so the order of from matters and a later
    // entry can also match text that an earlier pass put in.
    for (const std::string& piece : from) {
        out = strReplace(out, piece, to);
    }
    return out;
}

std::string Str::strReplace(const std::string& text, const StringList& from, const StringList& to)
{
    if (from.size() != to.size()) {
        return text;
    }
    std::string out = text;
    for (std::size_t i = 0; i < from.size(); ++i) {
        // The passes build on each other here too: "a" with "a", "b" to "b", "c" ends as "c".
        out = strReplace(out, from[i], to[i]);
    }
    return out;
}

std::string Str::firstStrReplace(const std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t found = text.find_first_of(from);
    if (found == std::string::npos) {
        return text;
    }
    std::string out = text;
    out.replace(found, from.size(), to);
    return out;
}

std::string Str::lastStrReplace(const std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t found = text.find_last_of(from);
    if (found == std::string::npos) {
        return text;
    }
    std::string out = text;
    out.replace(found, from.size(), to);
    return out;
}

// ---- Numbers and text forms ----

Str::StringList Str::splitNumStr(std::uint32_t n)
{
    StringList digits;
    // The body runs before the test, so that 0 still gives one digit. 305 gives "5", "0", "3".
    do {
        digits.emplace_back(1, static_cast<char>('0' + n % 10));
        n /= 10;
    } while (n != 0);
    return digits;
}

std::string Str::intToCommaSeparateString(std::int64_t n)
{
    // Magnitude in unsigned arithmetic, so that the smallest value has one.
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    if (n < 0) {
        out += '-';
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits still to come form whole groups of three. 1234567 has 6
        // left at index 1 and 3 left at index 4. The test for index 0 keeps "123456" from starting
        // with a comma.
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

std::string Str::strNumTrancelarge(const std::string& text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // U+FF10 is EF BC 90 in UTF-8 and the ten digits follow each other in the last byte,
            // so "5" becomes EF BC 95. Bytes of multi-byte characters lie above the ASCII digits
            // and pass through whole.
            out += '\xEF';
            out += '\xBC';
            out += static_cast<char>(0x90 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::string Str::urlEncode(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Made unsigned because char may be signed: a negative value shifted right would index
        // outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        // The ranges cover ASCII only, so a multi-byte character is written byte by byte: E3 81 82
        // becomes "%E3%81%82".
        const bool keep = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
            || byte == '.' || byte == '-' || byte == '_';
        if (keep) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::string Str::realEscapeStrig(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '"':
            out += "\\\"";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

// ---- Colours ----

std::array<std::uint8_t, 3> Str::parseColorChannels(const std::string& text)
{
    std::string lower = text;
    // Only ASCII capitals are lowered, which leaves the bytes of multi-byte characters alone.
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    // Names must be tried before digits, since some have a length that the digit forms accept:
    // "red" has three characters and would otherwise read as 0, 238, 221.
    for (const NamedColour& colour : kNamedColours) {
        if (lower == colour.name) {
            return colour.rgb;
        }
    }
    const StringList chars = splitChar(strErase(lower, "#"));
    if (chars.size() == 6) {
        // "#ff7f00" gives 255, 127, 0. A character that is no digit does not lead to white; it
        // only ends the reading of its own channel.
        return { hexChannel(chars[0] + chars[1]), hexChannel(chars[2] + chars[3]), hexChannel(chars[4] + chars[5]) };
    }
    if (chars.size() == 3) {
        // Each digit stands for a doubled pair: "#0f8" reads as 00, ff, 88 and gives 0, 255, 136.
        return { hexChannel(chars[0] + chars[0]), hexChannel(chars[1] + chars[1]), hexChannel(chars[2] + chars[2]) };
    }
    return { 255, 255, 255 };
}

std::string Str::asColorStr(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "#";
    // The high four bits come first, then the low four: 255, 127, 0 gives "#FF7F00", which
    // parseColorChannels reads back to the same channels.
    for (const std::uint8_t channel : { red, green, blue }) {
        out += kHex[channel >> 4];
        out += kHex[channel & 15];
    }
    return out;
}

engine::Color3B Str::parseColor(const std::string& text)
{
    const auto [red, green, blue] = parseColorChannels(text);
    return { red, green, blue };
}

engine::Color4B Str::parseColor4B(const std::string& text)
{
    return { parseColor(text), 255 };
}

std::string Str::asColorStr(const engine::Color3B& colour)
{
    return asColorStr(colour.r, colour.g, colour.b);
}

std::string Str::asColorStr(const engine::Color4B& colour)
{
    return asColorStr(colour.r, colour.g, colour.b);
}

std::string Str::bracketsSpans(const std::string& text, const std::string& open, const std::string& close,
    std::vector<std::pair<std::size_t, std::size_t>>& spans)
{
    // Every removed mark counts once, matched or not, so an unmatched mark
    // cannot shift the later spans off their text.
    spans.clear();
    std::string out;
    out.reserve(text.size());
    // Counted in characters and not bytes, as bracketsConversion passes these positions to the
    // label as letter indexes.
    std::size_t position = 0; // characters written to out
    bool marked = false;
    std::size_t start = 0;
    // With "[" and "]" as marks, "a[b]c" gives "abc" and the span 1 to 2.
    for (const std::string& c : splitChar(text)) {
        if (c == open) {
            // A second open before any close moves the start, so "[a[b]" gives only the span of
            // "b". An open that is never closed leaves no span.
            marked = true;
            start = position;
        } else if (c == close) {
            if (marked) {
                spans.emplace_back(start, position);
                marked = false;
            }
        } else {
            out += c;
            ++position;
        }
    }
    return out;
}

// ---- Regular expressions ----

Str::StringList Str::strSearchRegex(const std::string& text, const std::string& pattern)
{
    StringList matches;
    // Both the building of the expression and the search can throw, so both stand inside the try.
    try {
        const std::regex expression(pattern, std::regex::ECMAScript);
        // The expression works on single bytes, so "." matches one byte and not a whole UTF-8
        // character. A pattern that can match nothing adds empty texts to the list.
        for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it) {
            matches.push_back(it->str());
        }
    } catch (const std::exception&) {
        // Drops what was found before the failure, so that the caller gets the complete list or an
        // empty one.
        matches.clear();
    }
    return matches;
}

std::string Str::strReplaceRegex(const std::string& text, const std::string& pattern, const std::string& replacement)
{
    try {
        const std::regex expression(pattern, std::regex::ECMAScript);
        return std::regex_replace(text, expression, replacement);
    } catch (const std::exception&) {
        return text;
    }
}

Str::StringList Str::splitRegex(const std::string& text, const std::string& pattern)
{
    // The matched texts serve as plain separators, one after another: "a1b22c" with "[0-9]+" is
    // split by "1" and then by "22" into "a", "b", "c". A text matched twice does no harm, as its
    // second round finds nothing left, and without a match the whole text is the one piece.
    return split(text, strSearchRegex(text, pattern));
}
