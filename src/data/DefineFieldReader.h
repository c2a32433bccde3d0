#pragma once

// Reads the fields of one server-defined constant record from the map of
// "DEF_" keys that the server sends: one read per field kind, each storing the
// value into the field's width, or the field's default (0, the empty text)
// when the key is missing.
//
// The conversions are the typed readers' of ServerResponse (getIVal, getFVal,
// getString): an integer from an integer, a float or double cut toward zero,
// or a text read by atoi's rules; a float from a number or a text (strtod); a
// text from a text, or a number written "%d" / "%f". This class adds the
// whole-number read that tells whether a value fits its field, and the log.
//
// Choices made here:
// - Values that do not fit the field. Narrowing the value to the field's
//   width would keep only its low bits (300 in an 8-bit field would read
//   44). That silently turns a limit of 300 into 44 and makes an unknown code
//   equal to a real one, so a value outside the field's range is stored
//   saturated at the nearest end of the range instead (300 reads 255, -1
//   reads 0) and is logged. Two kinds of field keep the narrowed bits
//   instead, because other values they are compared with are narrowed the
//   same way:
//     - signed 32-bit fields read exactly as getIVal reads 32 bits: a value
//       2^31 .. 2^32 - 1 keeps its 32 bits (the server's unsigned words),
//       beyond saturates;
//     - the result-code record (Bits::LowBits): answer codes are read as
//       getIVal's value cut to 16 bits (checkReturnCode), so the record's
//       codes are too, and 40000 still matches an answer carrying 40000.
//   Every stored value that differs from the sent one is logged.
// - The signed 64-bit fields (the per-feature tutorial masks) read the whole
//   value the server sends. Read through the 32-bit getIVal, a mask sent as
//   2147483648 (bit 31) would become 0xFFFFFFFF80000000 (bits 31 to 63) and
//   one sent as 2^32 would become 2^31 - 1; here they read 0x80000000 and
//   2^32. A mask sent as a negative 32-bit number still sign-extends.
// - Logging: besides out-of-range values, a value of a kind the field cannot
//   take (a boolean, a container, a NaN, a text that is not a number where a
//   number is expected) stores the default and is logged; a text that is a
//   number with trailing text ("12abc") stores what atoi reads and is logged.
//   Each (record, key, problem) is logged once per process, so a repeated
//   download does not flood the log. A fill that misses keys logs one line
//   per record (the count and the first missing key), once per process.
//   Missing keys, null values and empty texts take the default without a
//   line of their own.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class DefineFieldReader final {
public:
    // What a field keeps of a value outside its range.
    enum class Bits {
        Saturate, // the nearest end of the field's range
        LowBits, // getIVal's 32 bits, cut to the field's width
    };

    // record names the record in the log ("general", "path", "code",
    // "battle", "guardian_battle").
    DefineFieldReader(const char* record, const VariantMap& contents, Bits bits = Bits::Saturate);

    // An integer (getIVal's rules), stored in the field's width.
    void readInt(std::string_view key, std::uint8_t& field);
    void readInt(std::string_view key, std::uint16_t& field);
    void readInt(std::string_view key, std::int16_t& field);
    void readInt(std::string_view key, std::int32_t& field);
    void readInt(std::string_view key, std::int64_t& field);
    // A float (getFVal's rules).
    void readFloat(std::string_view key, float& field);
    // Read as a float, widened.
    void readFloatToDouble(std::string_view key, double& field);
    // Read as a float, fraction dropped.
    void readFloatToUnsigned(std::string_view key, std::uint8_t& field);
    // Read as a text (a number is first written "%d" / "%f"), parsed
    // as a decimal number in double precision (0 when the text has none),
    // narrowed to float.
    void readTextToFloat(std::string_view key, float& field);
    // A text (getString's rules).
    void readText(std::string_view key, std::string& field);

    // Logs the keys this fill missed (once per record and process).
    void finish();

    // Where log lines go; null (the default) writes them to stderr.
    using LogSink = std::function<void(const std::string& line)>;
    static void setLogSink(LogSink sink);
    // Forgets what was logged, so that it is logged again (tests).
    static void forgetLogged();

private:
    const Variant* find(std::string_view key);
    std::int64_t readInteger(std::string_view key, std::int64_t min, std::int64_t max, bool isSigned32);
    void log(std::string_view key, std::string_view problem, const std::string& line);

    const char* m_record;
    const VariantMap& m_contents;
    Bits m_bits;
    int m_missing { 0 };
    std::string m_firstMissing;
};
