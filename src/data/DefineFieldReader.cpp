/*
 * Turns sent values into record fields and reports where the two differ. Each read looks its key
 * up through find, which counts the missing ones, converts the value, and works out separately
 * what the server meant, so that a changed value can be logged. The integer reads share
 * readInteger; the two reads that widen or cut a float go through readFloat. finish comes last,
 * since it reports the keys counted until then. The log's sink and its memory of logged problems
 * are shared by all readers of the process.
 */
#include "data/DefineFieldReader.h"

#include "core/ServerResponse.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

namespace {

// Exact as a double, unlike the largest signed 64-bit number, which would round up to this same
// value; the range tests in wholeOf therefore compare with 2^63 itself.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr std::int64_t kTwoPow31 = std::int64_t { 1 } << 31;
constexpr std::int64_t kTwoPow32 = std::int64_t { 1 } << 32;

struct LogState {
    DefineFieldReader::LogSink sink;
    std::set<std::string> logged;
};

// A function-local static, created on first use, so that it is ready whenever a first log line or
// setLogSink comes.
LogState& logState()
{
    static LogState state;
    return state;
}

// Space and the range from tab to carriage return, independent of the locale.
bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Only white space from `from` on.
bool restIsSpace(const std::string& text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!isSpace(text[i])) {
            return false;
        }
    }
    return true;
}

// The whole number a value stands for, before any narrowing.
struct Whole {
    bool isNumber { false }; // false: a kind that gives no integer (the default is stored)
    std::int64_t value { 0 };
    int overflow { 0 }; // -1 below, +1 above the signed 64-bit range (value unused)
    bool cleanText { true }; // false: a text with more than an integer in it
};

// Parses leading white space, one sign and digits, without exceptions or errno. " -12abc" gives
// -12 with cleanText false; "abc" or a lone "-" gives no number.
Whole wholeOfText(const std::string& text)
{
    Whole whole;
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digitsFrom = i;
    // Magnitude up to 2^63 (the most negative value), then overflow.
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // 2^63 / 10 is 922337203685477580. A larger magnitude passes 2^63 with any next digit,
        // while one up to this limit gives at most 2^63 + 1, which still fits the unsigned type.
        // The loop runs on after an overflow so that the remaining digits are not taken for
        // trailing text.
        if (!tooLarge && magnitude > (std::uint64_t { 1 } << 63) / 10) {
            tooLarge = true;
        }
        if (!tooLarge) {
            magnitude = magnitude * 10 + digit;
            if (magnitude > (std::uint64_t { 1 } << 63)) {
                tooLarge = true;
            }
        }
    }
    if (i == digitsFrom) {
        // atoi reads 0; a text without a number is not one (the default, 0).
        whole.isNumber = false;
        return whole;
    }
    whole.isNumber = true;
    whole.cleanText = restIsSpace(text, i);
    // A magnitude of exactly 2^63 fits only with a minus sign.
    if (tooLarge || (!negative && magnitude == (std::uint64_t { 1 } << 63))) {
        whole.overflow = negative ? -1 : 1;
    } else if (negative) {
        // The lowest value is named directly, because its magnitude has no positive signed
        // counterpart to negate.
        whole.value = magnitude == (std::uint64_t { 1 } << 63) ? std::numeric_limits<std::int64_t>::min()
                                                               : -static_cast<std::int64_t>(magnitude);
    } else {
        whole.value = static_cast<std::int64_t>(magnitude);
    }
    return whole;
}

Whole wholeOf(const Variant& value)
{
    Whole whole;
    switch (value.getType()) {
    case Variant::Type::Byte:
        whole.isNumber = true;
        whole.value = value.getByte();
        break;
    case Variant::Type::Integer:
        whole.isNumber = true;
        whole.value = value.getInt();
        break;
    case Variant::Type::Float:
    case Variant::Type::Double: {
        const double number = value.isFloat() ? static_cast<double>(value.getFloat()) : value.getDouble();
        if (std::isnan(number)) {
            break;
        }
        whole.isNumber = true;
        const double cut = std::trunc(number);
        // The two tests differ on purpose: -2^63 itself is a valid signed value, +2^63 is not.
        // Casting a double outside this range would be undefined.
        if (cut >= kTwoPow63) {
            whole.overflow = 1;
        } else if (cut < -kTwoPow63) {
            whole.overflow = -1;
        } else {
            whole.value = static_cast<std::int64_t>(cut);
        }
        break;
    }
    case Variant::Type::String:
        return wholeOfText(value.getString());
    default:
        break;
    }
    return whole;
}

// A short form of a sent value for the log.
std::string describe(const Variant& value)
{
    char buffer[64];
    switch (value.getType()) {
    case Variant::Type::Byte:
        return std::to_string(value.getByte());
    case Variant::Type::Integer:
        return std::to_string(value.getInt());
    case Variant::Type::Float:
        // Nine digits tell any two floats apart, and 17 do the same for doubles below, so the log
        // shows the value as it was sent.
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value.getFloat()));
        return buffer;
    case Variant::Type::Double:
        std::snprintf(buffer, sizeof buffer, "%.17g", value.getDouble());
        return buffer;
    case Variant::Type::Boolean:
        return value.getBool() ? "true" : "false";
    case Variant::Type::String: {
        constexpr std::size_t kMax = 40;
        const std::string& text = value.getString();
        return "\"" + (text.size() > kMax ? text.substr(0, kMax) + "..." : text) + "\"";
    }
    case Variant::Type::Vector:
        return "a list";
    case Variant::Type::Map:
    case Variant::Type::IntKeyMap:
        return "a map";
    case Variant::Type::None:
        break;
    }
    return "null";
}

std::string describeNumber(double number)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", number);
    return buffer;
}

// Whether getFVal saturates the number (beyond the float range).
bool beyondFloat(double number)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    return number > kMax || number < -kMax;
}

// Whether getString gives the value a text of its own (a text or a number).
bool hasText(const Variant& value)
{
    return value.isString() || value.isNumber();
}

} // namespace

// The name and the map are kept by pointer and reference, not copied; both must outlive the
// reader.
DefineFieldReader::DefineFieldReader(const char* record, const VariantMap& contents, Bits bits)
    : m_record(record)
    , m_contents(contents)
    , m_bits(bits)
{
}

// A null counts as missing. Only the first missing key is remembered by name, the rest as a number
// for finish.
const Variant* DefineFieldReader::find(std::string_view key)
{
    const auto found = m_contents.find(key);
    if (found == m_contents.end() || found->second.isNone()) {
        if (m_missing++ == 0) {
            m_firstMissing = std::string(key);
        }
        return nullptr;
    }
    return &found->second;
}

void DefineFieldReader::log(std::string_view key, std::string_view problem, const std::string& line)
{
    LogState& state = logState();
    // The value is not part of the id: if a key brings 300 and in a later download 400, both too
    // large, only the 300 is logged. The line breaks keep the three parts from running together.
    std::string id = std::string(m_record) + '\n' + std::string(key) + '\n' + std::string(problem);
    if (!state.logged.insert(std::move(id)).second) {
        return;
    }
    const std::string text
        = "define: " + std::string(m_record) + (key.empty() ? "" : " " + std::string(key)) + ": " + line;
    if (state.sink) {
        state.sink(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

// Works with two numbers: whole, what the server sent, and stored, what the field gets. They are
// compared at the end, and a difference is logged. The result lies within min..max, so the
// callers' narrowing casts lose nothing.
std::int64_t DefineFieldReader::readInteger(std::string_view key, std::int64_t min, std::int64_t max, bool isSigned32)
{
    const Variant* value = find(key);
    if (!value) {
        return 0;
    }
    if (value->isString() && value->getString().empty()) {
        return 0;
    }
    const Whole whole = wholeOf(*value);
    if (!whole.isNumber) {
        log(key, "kind", describe(*value) + " is not a number; stored 0");
        return 0;
    }

    std::int64_t stored;
    std::string how = "saturated";
    // 32-bit fields take this branch under either setting, since they keep the bits of unsigned
    // words.
    if (m_bits == Bits::LowBits || isSigned32) {
        // getIVal's 32 bits, then the field's low bits (two's complement).
        const std::int32_t bits32 = ServerResponse::getIVal(*value, 0);
        if (min >= 0) {
            // For an unsigned field max is all ones and serves as the mask: 300 & 255 leaves 44.
            const auto mask = static_cast<std::uint64_t>(max);
            stored = static_cast<std::int64_t>(static_cast<std::uint32_t>(bits32) & mask);
        } else if (max == std::numeric_limits<std::int16_t>::max()) {
            // The signed 16-bit field is recognised by its max; the wider signed fields take the
            // 32 bits as they are.
            stored = static_cast<std::int16_t>(bits32);
        } else {
            stored = bits32;
        }
        // The values that fit 32 bits only as an unsigned word: 4294967295 is stored as -1 in a
        // 32-bit field, and logged because the number changed.
        const bool wrapped32 = whole.overflow == 0 && whole.value >= kTwoPow31 && whole.value < kTwoPow32;
        if (isSigned32) {
            how = wrapped32 ? "kept its 32 bits" : "saturated";
        } else {
            // Beyond 32 bits the value saturates first and is cut afterwards: 5000000000 becomes
            // 2147483647, whose low 16 bits read -1.
            how = wrapped32 || (whole.overflow == 0 && whole.value >= -kTwoPow31 && whole.value < kTwoPow31)
                ? "kept its low bits"
                : "kept the low bits of its 32-bit saturation";
        }
    } else if (whole.overflow != 0) {
        // Must be tested before the value, which stays 0 on overflow; otherwise a huge number
        // would be stored as 0.
        stored = whole.overflow < 0 ? min : max;
    } else {
        stored = whole.value < min ? min : (whole.value > max ? max : whole.value);
    }

    // The overflow test is needed here too, as the unused 0 could equal what was stored. A dropped
    // fraction is not reported: whole is already cut, so 2.9 stored as 2 counts as exact.
    const bool exact = whole.overflow == 0 && whole.value == stored;
    if (!exact) {
        log(key, "range",
            describe(*value) + " is outside " + std::to_string(min) + ".." + std::to_string(max) + "; " + how + ": "
                + std::to_string(stored));
    } else if (!whole.cleanText) {
        log(key, "text", describe(*value) + " is not a plain integer; stored " + std::to_string(stored));
    }
    return stored;
}

void DefineFieldReader::readInt(std::string_view key, std::uint8_t& field)
{
    field = static_cast<std::uint8_t>(readInteger(key, 0, std::numeric_limits<std::uint8_t>::max(), false));
}

void DefineFieldReader::readInt(std::string_view key, std::uint16_t& field)
{
    field = static_cast<std::uint16_t>(readInteger(key, 0, std::numeric_limits<std::uint16_t>::max(), false));
}

void DefineFieldReader::readInt(std::string_view key, std::int16_t& field)
{
    field = static_cast<std::int16_t>(
        readInteger(key, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), false));
}

void DefineFieldReader::readInt(std::string_view key, std::int32_t& field)
{
    field = static_cast<std::int32_t>(
        readInteger(key, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), true));
}

// The range is the whole type, so when saturating only a number beyond 64 bits is changed.
void DefineFieldReader::readInt(std::string_view key, std::int64_t& field)
{
    field = readInteger(key, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), false);
}

void DefineFieldReader::readFloat(std::string_view key, float& field)
{
    // Set first, so that each early return below leaves the default and no value of an earlier
    // fill.
    field = 0.0f;
    const Variant* value = find(key);
    if (!value) {
        return;
    }
    if (!value->isNumber() && !value->isString()) {
        log(key, "kind", describe(*value) + " is not a number; stored 0");
        return;
    }
    if (value->isString() && value->getString().empty()) {
        return;
    }
    // What the value stands for, to tell what getFVal does to it.
    double number = 0;
    bool plain = true;
    if (value->isString()) {
        const std::string& text = value->getString();
        char* end = nullptr;
        number = std::strtod(text.c_str(), &end);
        // strtod leaves end at the start when it finds no number; it also accepts the text "nan",
        // which is refused here.
        if (end == text.c_str() || std::isnan(number)) {
            log(key, "kind", describe(*value) + " is not a number; stored 0");
            return;
        }
        plain = restIsSpace(text, static_cast<std::size_t>(end - text.c_str()));
    } else {
        number = value->isFloat() ? static_cast<double>(value->getFloat())
            : value->isDouble()   ? value->getDouble()
                                  : static_cast<double>(ServerResponse::getIVal(*value, 0));
        if (std::isnan(number)) {
            log(key, "kind", "NaN is not a number; stored 0");
            return;
        }
    }
    // The stored value comes from getFVal alone; number only decides whether and what to log.
    field = ServerResponse::getFVal(*value, 0.0f);
    if (beyondFloat(number)) {
        log(key, "range", describe(*value) + " is outside the float range; saturated: " + describeNumber(field));
    } else if (!plain) {
        log(key, "text", describe(*value) + " is not a plain number; stored " + describeNumber(field));
    }
}

void DefineFieldReader::readFloatToDouble(std::string_view key, double& field)
{
    float number = 0.0f;
    readFloat(key, number);
    // The detour through float shows in the digits: 0.1 arrives as about 0.100000001.
    field = number;
}

void DefineFieldReader::readFloatToUnsigned(std::string_view key, std::uint8_t& field)
{
    float number = 0.0f;
    readFloat(key, number);
    // Cut before the range test, so -0.5 and 255.9 pass as 0 and 255 without a log line, while 256
    // is saturated to 255 and logged.
    const double cut = std::trunc(static_cast<double>(number));
    constexpr double kMax = std::numeric_limits<std::uint8_t>::max();
    if (cut < 0 || cut > kMax) {
        field = cut < 0 ? 0 : std::numeric_limits<std::uint8_t>::max();
        // Looked up directly, not through find, which counts missing keys.
        const auto found = m_contents.find(key);
        // A number beyond the float range was already logged by readFloat under the same key and
        // problem, so this second line is then dropped.
        log(key, "range",
            (found != m_contents.end() ? describe(found->second) : describeNumber(number)) + " is outside 0.."
                + std::to_string(static_cast<int>(kMax)) + "; saturated: " + std::to_string(field));
        return;
    }
    field = static_cast<std::uint8_t>(cut);
}

void DefineFieldReader::readTextToFloat(std::string_view key, float& field)
{
    field = 0.0f;
    const Variant* value = find(key);
    if (!value) {
        return;
    }
    if (!hasText(*value)) {
        log(key, "kind", describe(*value) + " is not a text or a number; stored 0");
        return;
    }
    // A sent number passes through its text form, and "%f" keeps six decimals: 0.0000001 becomes
    // "0.000000" and reads 0.
    const std::string text = ServerResponse::getString(*value, "");
    if (text.empty()) {
        return;
    }
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || std::isnan(number)) {
        log(key, "kind", describe(*value) + " is not a number; stored 0");
        return;
    }
    // Tested before the cast, because converting a double outside the float range is undefined.
    // "1e39" is stored as the largest float.
    if (beyondFloat(number)) {
        field = number < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
        log(key, "range", describe(*value) + " is outside the float range; saturated: " + describeNumber(field));
        return;
    }
    field = static_cast<float>(number);
    if (!restIsSpace(text, static_cast<std::size_t>(end - text.c_str()))) {
        log(key, "text", describe(*value) + " is not a plain number; stored " + describeNumber(field));
    }
}

void DefineFieldReader::readText(std::string_view key, std::string& field)
{
    // Cleared first, so a missing key or a wrong kind does not leave the old text.
    field.clear();
    const Variant* value = find(key);
    if (!value) {
        return;
    }
    if (!hasText(*value)) {
        log(key, "kind", describe(*value) + " is not a text or a number; stored the empty text");
        return;
    }
    field = ServerResponse::getString(*value, "");
}

// Call it once, after the last read. The line is logged under an empty key, so a later fill of the
// same record that misses other keys adds no second line.
void DefineFieldReader::finish()
{
    if (m_missing == 0) {
        return;
    }
    log("", "missing",
        std::to_string(m_missing) + (m_missing == 1 ? " key" : " keys")
            + " missing, stored as 0 or empty (first: " + m_firstMissing + ")");
}

// Replaces the sink for all readers. A sink gets the line without a line break; only the stderr
// path adds one.
void DefineFieldReader::setLogSink(LogSink sink)
{
    logState().sink = std::move(sink);
}

void DefineFieldReader::forgetLogged()
{
    logState().logged.clear();
}
