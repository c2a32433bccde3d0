#pragma once

// Reads the fields of one server-defined constant record from the map of
// "DEF_" keys that the server sends: one read per field kind, each storing the
// value in the field's width, or the field's default (0, the empty text) when
// the key is missing. The conversions are ServerResponse's typed readers'
// (getIVal, getFVal, getString); this class adds the range check and the log.
//
// Logged, once per (record, key, problem) and process so that a repeated
// download does not flood the log: a value stored other than sent, a value of
// a kind the field cannot take (stored as the default), a number with trailing
// text ("12abc", stored as atoi reads it), and per record the keys a fill
// missed. Missing keys, nulls and empty texts take the default silently.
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
        // The nearest end of the field's range (300 in an 8-bit field reads
        // 255, -1 reads 0): cut to its low bits, a limit of 300 would read 44
        // and an unknown code could equal a real one.
        Saturate,
        // getIVal's 32 bits, cut to the field's width. For the result-code
        // record: answer codes are cut to 16 bits the same way
        // (checkReturnCode), so 40000 still matches an answer carrying 40000.
        LowBits,
    };

    // record names the record in the log ("general", "path", "code",
    // "battle", "guardian_battle").
    DefineFieldReader(const char* record, const VariantMap& contents, Bits bits = Bits::Saturate);

    // An integer (getIVal's rules), stored in the field's width.
    void readInt(std::string_view key, std::uint8_t& field);
    void readInt(std::string_view key, std::uint16_t& field);
    void readInt(std::string_view key, std::int16_t& field);
    // Exactly as getIVal reads 32 bits: 2^31 .. 2^32 - 1 keeps its bits (the
    // server's unsigned words), beyond saturates.
    void readInt(std::string_view key, std::int32_t& field);
    // The whole value the server sends (the per-feature tutorial masks): a
    // mask of 2147483648 is bit 31 alone, not bits 31 to 63; a negative
    // 32-bit number still sign-extends.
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
