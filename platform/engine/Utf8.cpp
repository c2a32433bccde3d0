/*
 * Converts between UTF-8 and UTF-32 and replaces what is not valid instead of failing. Decoding
 * and counting both step through the text with decodeOne, so utf8Length equals the size of what
 * utf8ToUtf32 returns, replacements included.
 */
#include "engine/Utf8.h"

namespace engine {

namespace {

// Decodes one character at text[pos]; sets `length` to the bytes consumed
// (at least 1).
char32_t decodeOne(std::string_view text, std::size_t pos, std::size_t& length)
{
    // char may be signed, and bytes from 0x80 up would then compare as negative numbers without
    // the cast.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    length = 1;
    if (lead < 0x80)
        return lead;

    std::size_t needed = 0;
    char32_t value = 0;
    // The allowed range of the second byte narrows for some leads, which
    // rules out overlong forms, surrogates and values above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // The mask keeps the lead's payload bits: for C3 A9 the value starts as 3, and the loop makes
    // it (3 << 6) | 0x29 = 0xE9.
    if (lead >= 0xc2 && lead <= 0xdf) {
        needed = 1;
        value = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        needed = 2;
        value = lead & 0x0f;
        // ED A0 80 would give the surrogate 0xD800, so after ED the second byte may go up to 9F
        // only.
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        needed = 3;
        value = lead & 0x07;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    } else {
        return kReplacementCharacter; // continuation byte, C0, C1, F5-FF
    }

    for (std::size_t i = 1; i <= needed; ++i) {
        if (pos + i >= text.size())
            return kReplacementCharacter; // truncated: the valid prefix is consumed
        unsigned char next = byte(pos + i);
        if (next < low || next > high)
            return kReplacementCharacter; // ill-formed: consume the valid prefix only
        value = (value << 6) | (next & 0x3f);
        // Grows only after a byte is accepted, so a bad byte is left for the next call: E2 82 41
        // gives one replacement for two bytes, then "A".
        length = i + 1;
        low = 0x80;
        high = 0xbf;
    }
    return value;
}

} // namespace

std::u32string utf8ToUtf32(std::string_view text)
{
    std::u32string out;
    // Each character takes at least one byte, so this is always room enough.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 1;
        out.push_back(decodeOne(text, pos, length));
        pos += length;
    }
    return out;
}

std::size_t utf8Length(std::string_view text)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = 1;
        decodeOne(text, pos, length);
        pos += length;
        ++count;
    }
    return count;
}

std::string utf32ToUtf8(std::u32string_view text)
{
    std::string out;
    // Exact for ASCII only; longer characters may make the string grow.
    out.reserve(text.size());
    for (char32_t c : text) {
        // Surrogates and values past the last code point have no valid UTF-8 form.
        if ((c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff)
            c = kReplacementCharacter;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            // U+20AC, for example, splits into 2, 0x02 and 0x2C and comes out as E2 82 AC.
            out.push_back(static_cast<char>(0xe0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
    return out;
}

} // namespace engine
