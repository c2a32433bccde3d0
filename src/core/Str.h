#pragma once

// Text utilities. Texts are byte strings holding UTF-8; a "character" is one
// UTF-8 sequence as getCharSize measures it from its first byte. None of the
// functions validates UTF-8: on broken input they count and cut by the same
// first-byte rule and never read past the end of the text (a sequence cut off
// by the end of the text ends there).

#include "engine/Color.h"

namespace engine {
class Label;
}

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Str final {
public:
    using StringList = std::vector<std::string>;

    // ---- Characters and lengths ----

    // True when the text is longer than 2 bytes and starts with EF BB BF.
    static bool checkBOM(const std::string& text);
    // Sequence length by first byte: below 0x80 1, below 0xE0 2, below 0xF0
    // 3, otherwise 4 (a continuation byte as first byte counts as 2).
    static int getCharSize(unsigned char firstByte);
    // Number of characters, a leading byte-order mark not counted. Here a
    // first byte advances by its leading 1 bits (0x80..0xBF by 1, 0xC0..0xDF
    // by 2, 0xE0..0xEF by 3, 0xF0..0xF7 by 4, 0xF8..0xFB by 5, 0xFC..0xFF by 6).
    static std::size_t getStringNum(const std::string& text);
    // The characters, each by getCharSize of its first byte.
    static StringList splitChar(const std::string& text);
    // Pieces of n characters from the left, the last holding the rest; n of 0
    // or less gives one piece per character; the empty text gives no piece.
    static StringList splitLenStr(const std::string& text, int n);
    // Pieces of n characters counted from the right, the rightmost first, the
    // leftmost holding the rest; n of 0 or less gives one piece per
    // character (rightmost first); the empty text gives no piece.
    static StringList splitLenStrRight(const std::string& text, int n);
    // The separator inserted after every n characters, never at the end
    // ("abcdefg", 3, "," gives "abc,def,g"); n of 0 or less: the text as it is.
    static std::string addLenStr(const std::string& text, int n, const std::string& separator);
    // Re-wraps a typed comment: lines split at "\n", each cut into pieces of
    // width characters ended by "\n", empty lines dropped, at most maxLines
    // lines kept (0 keeps all). A width of 0 or less, or above 255, never
    // breaks a line.
    static std::string stringNumIndention(const std::string& text, int width, int maxLines);
    // True when that re-wrap keeps every character of the text (it may still
    // drop empty lines); false when lines beyond maxLines would be lost.
    static bool stringNumIndentionKeepsAll(const std::string& text, int width, int maxLines);

    // ---- Paths ("/" separates directories, "." the extension) ----

    static std::string getExtension(const std::string& path);
    static std::string getFileName(const std::string& path);
    static std::string getFileCutDirPath(const std::string& path);
    static std::string getFileNameNoExt(const std::string& path);
    // Byte comparison; false for an empty piece or one longer than the text.
    static bool hasPrefix(const std::string& text, const std::string& piece);
    static bool hasSuffix(const std::string& text, const std::string& piece);

    // ---- Splitting, joining, searching (byte-exact) ----
    // An empty separator or search text matches nothing: split gives the
    // whole text, the counts are 0, erase and replace change nothing.

    // "a,,b," by "," gives "a", "", "b", ""; the empty text gives one "".
    static StringList split(const std::string& text, const std::string& separator);
    // Split by the first separator, every piece again by the next one, ...
    static StringList split(const std::string& text, const StringList& separators);
    static std::string join(const StringList& items, const std::string& separator);
    // The numbers in decimal with the separator between them; empty for none.
    static std::string joinNumbers(const std::vector<std::uint32_t>& numbers, const std::string& separator);
    static std::size_t getSearchCnt(const std::string& text, const std::string& piece);
    // Every occurrence removed; the search goes on where the piece was
    // removed ("abab" less "ab" is "", "aabb" less "ab" is "ab").
    static std::string strErase(const std::string& text, const std::string& piece);
    // Every occurrence replaced, the search going on after the inserted text.
    static std::string strReplace(const std::string& text, const std::string& from, const std::string& to);
    // The answers write line breaks as the two characters backslash and n:
    // each made a real line break.
    static std::string withLineBreaks(const std::string& text) { return strReplace(text, "\\n", "\n"); }
    static std::string strReplace(const std::string& text, const StringList& from, const std::string& to);
    // Each from by the to of the same index; unchanged when the sizes differ.
    static std::string strReplace(const std::string& text, const StringList& from, const StringList& to);
    // At the first (last) byte equal to any byte of from, from.size() bytes
    // are replaced by to; unchanged when no byte matches.
    static std::string firstStrReplace(const std::string& text, const std::string& from, const std::string& to);
    static std::string lastStrReplace(const std::string& text, const std::string& from, const std::string& to);

    // ---- Numbers and text forms ----

    // Decimal digits of n (unsigned 32-bit), lowest first; 0 gives "0".
    static StringList splitNumStr(std::uint32_t n);
    // "-" for a negative n, then the digits of its magnitude with "," between
    // groups of three (1234567 gives "1,234,567").
    static std::string intToCommaSeparateString(std::int64_t n);
    // ASCII digits replaced by the full-width digits U+FF10..U+FF19.
    static std::string strNumTrancelarge(const std::string& text);
    // Letters, digits, ".", "-", "_" stay; space becomes "+"; every other
    // byte "%XX" (upper-case hexadecimal).
    static std::string urlEncode(const std::string& text);
    // Newline, tab, carriage return, backspace, form feed become \n \t \r \b
    // \f; a double quote becomes \"; a backslash is not escaped.
    static std::string realEscapeStrig(const std::string& text);

    // ---- Colours (engine-free parts) ----

    // The colour of a name ("red", "skyblue", ...) or of "#RRGGBB" / "#RGB"
    // (every "#" removed, counted in characters; other counts give white),
    // as red, green, blue. What Str::parseColor answers as a Color3B.
    static std::array<std::uint8_t, 3> parseColorChannels(const std::string& text);
    // "#" and two upper-case hexadecimal digits per channel.
    static std::string asColorStr(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // parseColorChannels as a colour; the 4-byte form with alpha 255.
    static engine::Color3B parseColor(const std::string& text);
    static engine::Color4B parseColor4B(const std::string& text);
    // The alpha of a 4-byte colour is left out.
    static std::string asColorStr(const engine::Color3B& colour);
    static std::string asColorStr(const engine::Color4B& colour);
    // The text part of Str::bracketsConversion: answers the text with every
    // open and close character removed, and fills spans with the
    // [first, end) character positions (in the answer) of the text between
    // each open and the close that follows it, the letters that the label
    // colours yellow. open and close are single characters (such as 【 and 】).
    static std::string bracketsSpans(const std::string& text, const std::string& open, const std::string& close,
        std::vector<std::pair<std::size_t, std::size_t>>& spans);
    // Sets the label's text without the open and close characters and colours
    // the letters between each pair yellow. Nothing happens without a label.
    static void bracketsConversion(engine::Label* label, const std::string& open, const std::string& close);

    // ---- Regular expressions (ECMAScript) ----
    // An invalid pattern (or a match that the library cannot finish) gives no
    // match: the empty list, or the text unchanged.

    // The matched texts of successive searches, left to right.
    static StringList strSearchRegex(const std::string& text, const std::string& pattern);
    // Every match replaced (ECMAScript replacement syntax: $1, $&, ...).
    static std::string strReplaceRegex(const std::string& text, const std::string& pattern,
        const std::string& replacement);
    // split (text, strSearchRegex (text, pattern)).
    static StringList splitRegex(const std::string& text, const std::string& pattern);
};
