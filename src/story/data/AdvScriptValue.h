#pragma once

// How a story script's attribute texts read as values. Every reader accepts
// any text: what does not read takes 0.
//
// Threads: any thread (static operations, no state).

#include "engine/Geometry.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

class AdvScriptValue final {
public:
    // The longest leading decimal floating-point number (sign, digits,
    // point, exponent); 0 when there is none or it is not finite.
    static float readFloat(const char* text);
    // The leading sign and decimal digits, held to the 32-bit range.
    static std::int32_t readInt(const char* text);
    // A decimal number truncated to unsigned; negative reads 0.
    static std::uint32_t readCount(const char* text);
    // x then y, split at every ":" and ","; (0, 0) with fewer than two.
    static engine::Vec2 readPosition(const char* text);
    // Split at every ":" and ",", empty pieces kept.
    static std::vector<std::string> splitList(const std::string& text);

    // The code of a keyword from its table, compared exactly; the fallback
    // for an absent or unknown one.
    template <typename Code, std::size_t N>
    static Code readKeyword(const char* keyword, const std::pair<const char*, Code> (&table)[N], Code fallback)
    {
        if (keyword != nullptr) {
            for (const auto& [word, code] : table) {
                if (std::strcmp(word, keyword) == 0) {
                    return code;
                }
            }
        }
        return fallback;
    }

    // Every "{...}" of letters, digits, space, "_", "#", ",", "/", "=", "|"
    // and double quotes, in text order.
    static std::vector<std::string> findSpecialTags(const std::string& text);
    // The tag with "{", "}", "/", space and "|" removed is exactly "br".
    static bool isLineBreak(const std::string& tag);

private:
    AdvScriptValue() = delete;
};
