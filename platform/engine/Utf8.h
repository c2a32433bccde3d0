#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 for text that may be hostile (server texts, user input).
//
// Decoding never fails: every ill-formed sequence (a stray continuation byte,
// a truncated sequence, an overlong form, a surrogate, a value above
// U+10FFFF, bytes F5-FF) becomes one U+FFFD REPLACEMENT CHARACTER per
// maximal ill-formed part, as the Unicode standard recommends, and decoding
// goes on with the next byte that can start a character. So "a\xffb" is
// "a", U+FFFD, "b", and "\xe3\x81" (a cut-off "あ") is one U+FFFD.
constexpr char32_t kReplacementCharacter = 0xfffd;

std::u32string utf8ToUtf32(std::string_view text);
// Encodes code points; surrogates and values above U+10FFFF are written as
// U+FFFD.
std::string utf32ToUtf8(std::u32string_view text);
// The number of code points that utf8ToUtf32 would give.
std::size_t utf8Length(std::string_view text);

} // namespace engine
