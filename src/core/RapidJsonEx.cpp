#include "core/RapidJsonEx.h"

#include "core/NumberFormat.h"
#include "core/ServerResponse.h"
#include "core/Str.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

// Parsing: RapidJSON's Reader walks the text once and the handler below
// builds the Variant from its events, with no document in between.
// - Recursive: RapidJSON's recursive reader is about a fifth faster than its
//   iterative one here. The handler refuses an array or object deeper than
//   kMaxDepth before the reader descends into it, so the reader's stack
//   stays bounded (one frame of some 250 bytes a level in a release build,
//   about 130 KB at the limit).
// - kParseNumbersAsStringsFlag: the reader hands over each number's text
//   and convertNumber reads it (std::from_chars). RapidJSON 1.1.0's own
//   conversion overflows a signed int for a negative exponent of ten digits
//   after a long fraction ("0.0000000001e-2147483639") and then reads past
//   its table of powers of ten.
// - kParseInsituFlag: strings are decoded inside a private copy of the text
//   and copied once, into the Variant.
// What the reader accepts is the JSON grammar: no comments, no NaN, no raw
// control characters in strings; no UTF-8 validation.

namespace {

using rapidjson::SizeType;

constexpr unsigned kParseFlags =
    rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;

// Reads one JSON number text (already checked by RapidJSON against the JSON
// grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?) into out (a
// none): an integer in the signed 32-bit range, else a double. False for a
// magnitude no double holds.
bool convertNumber(const char* str, SizeType length, Variant& none)
{
    // Built in the none's place, without a move.
    auto set = [&none](auto value) {
        none.~Variant();
        ::new (static_cast<void*>(&none)) Variant(value);
        return true;
    };
    const char* const end = str + length;
    const char* p = str;
    const bool negative = p != end && *p == '-';
    if (negative) {
        ++p;
    }
    const char* const digits = p;
    // The digits as an integer, while they fit: at most 18 digits.
    std::int64_t mantissa = 0;
    while (p != end && *p >= '0' && *p <= '9') {
        if (p - digits < 18) {
            mantissa = mantissa * 10 + (*p - '0');
        }
        ++p;
    }
    const std::size_t intDigits = static_cast<std::size_t>(p - digits);
    if (p == end && intDigits > 0 && intDigits <= 18) {
        // A plain integer: exact in 64 bits.
        const std::int64_t value = negative ? -mantissa : mantissa;
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return set(static_cast<std::int32_t>(value));
        }
        // Outside the 32-bit range: a double (exact up to 2^53), so that a
        // large id or amount is not lost.
        return set(static_cast<double>(value));
    }
    if (p != end && *p == '.' && intDigits > 0 && intDigits <= 15) {
        // A short decimal fraction without an exponent ("12.375"): with at
        // most 15 digits in all the digits and the power of ten are exact
        // doubles, so one division gives the correctly rounded value, as
        // from_chars does.
        const char* q = p + 1;
        const char* const fraction = q;
        while (q != end && *q >= '0' && *q <= '9' && (q - fraction) + intDigits < 15) {
            mantissa = mantissa * 10 + (*q - '0');
            ++q;
        }
        if (q == end && q != fraction) {
            static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
                1e13, 1e14, 1e15 };
            const double value = static_cast<double>(mantissa) / kPowers[q - fraction];
            return set(negative ? -value : value);
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(str, end, value);
    if (result.ec == std::errc() && result.ptr == end) {
        return set(value);
    }
    if (result.ec != std::errc::result_out_of_range || result.ptr != end) {
        return false;
    }
    // Out of range: a tiny value becomes (signed) zero, as in RapidJSON; a
    // huge one ends the parse. Magnitude = first significant digit's
    // position + exponent.
    long long position = 0; // decimal exponent of the first significant digit, roughly
    const char* q = digits;
    while (q != end && *q == '0') {
        ++q;
    }
    const char* intEnd = q;
    while (intEnd != end && *intEnd >= '0' && *intEnd <= '9') {
        ++intEnd;
    }
    if (intEnd != q) {
        position = intEnd - q - 1;
    } else {
        position = 0;
        if (intEnd != end && *intEnd == '.') {
            const char* f = intEnd + 1;
            while (f != end && *f == '0') {
                ++f;
            }
            position = -(f - intEnd);
        }
    }
    const char* e = intEnd;
    while (e != end && *e != 'e' && *e != 'E') {
        ++e;
    }
    long long exponent = 0;
    if (e != end) {
        ++e;
        bool expNegative = false;
        if (e != end && (*e == '+' || *e == '-')) {
            expNegative = *e == '-';
            ++e;
        }
        for (; e != end; ++e) {
            if (exponent < 1000000000LL) {
                exponent = exponent * 10 + (*e - '0');
            }
        }
        if (expNegative) {
            exponent = -exponent;
        }
    }
    if (position + exponent < 0) {
        return set(negative ? -0.0 : 0.0);
    }
    return false;
}

// The parser's values until their container closes: a growable array whose
// push stays inline in the reader's loop (the compiler leaves std::vector's
// out of line there, a call per value).
class ValueStack {
public:
    ValueStack() noexcept = default;
    ValueStack(const ValueStack&) = delete;
    ValueStack& operator=(const ValueStack&) = delete;
    ~ValueStack() { release(); }

    template <typename... Args>
    Variant& push(Args&&... args)
    {
        if (m_end == m_capacity) [[unlikely]] {
            grow();
        }
        Variant* value = ::new (static_cast<void*>(m_end)) Variant(std::forward<Args>(args)...);
        ++m_end;
        return *value;
    }
    std::size_t size() const noexcept { return static_cast<std::size_t>(m_end - m_begin); }
    std::size_t capacity() const noexcept { return static_cast<std::size_t>(m_capacity - m_begin); }
    Variant* data() noexcept { return m_begin; }
    Variant& back() noexcept { return m_end[-1]; }
    // Destroys the values from index first on.
    void popTo(std::size_t first) noexcept
    {
        for (Variant* const to = m_begin + first; m_end != to;) {
            (--m_end)->~Variant();
        }
    }
    // Drops the values from index first on, all of them none (moved from):
    // a none owns nothing, so no destructor needs to run.
    void dropMovedFrom(std::size_t first) noexcept { m_end = m_begin + first; }
    void clear() noexcept { popTo(0); }
    // Empty, and its memory given back.
    void release() noexcept
    {
        clear();
        ::operator delete(m_begin);
        m_begin = m_end = m_capacity = nullptr;
    }

private:
    [[gnu::noinline]] void grow()
    {
        const std::size_t size = this->size();
        const std::size_t capacity = std::max<std::size_t>(256, size * 2);
        auto* values = static_cast<Variant*>(::operator new(capacity * sizeof(Variant)));
        for (std::size_t i = 0; i < size; ++i) {
            ::new (static_cast<void*>(values + i)) Variant(std::move(m_begin[i]));
            m_begin[i].~Variant();
        }
        ::operator delete(m_begin);
        m_begin = values;
        m_end = values + size;
        m_capacity = values + capacity;
    }

    Variant* m_begin = nullptr;
    Variant* m_end = nullptr;
    Variant* m_capacity = nullptr;
};

// The reader's events into Variants. Values wait on a stack until their
// container closes, then move into it at once: the container learns its
// size first (one allocation for a map's entries, one for a vector's).
// Member names wait on a stack of their own, as views into the decoded text.
class VariantBuilder {
public:
    // cutAtNul: the text holds the escape \u0000, so a decoded string may
    // hold a NUL character, where it is cut.
    VariantBuilder(ValueStack& values, std::vector<std::string_view>& names, bool cutAtNul)
        : m_values(values)
        , m_names(names)
        , m_cutAtNul(cutAtNul)
    {
    }

    bool Null() { return push(); }
    bool Bool(bool value) { return push(value); }
    // With kParseNumbersAsStringsFlag every number arrives as RawNumber.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* str, SizeType length, bool)
    {
        // Most numbers are small counts and ids: up to 9 digits fit.
        if (length <= 9) {
            std::uint32_t value = 0;
            SizeType i = 0;
            for (; i < length && static_cast<unsigned>(str[i] - '0') <= 9; ++i) {
                value = value * 10 + static_cast<unsigned>(str[i] - '0');
            }
            if (i == length) {
                return push(static_cast<std::int32_t>(value));
            }
        }
        return convertNumber(str, length, m_values.push());
    }
    bool String(const char* str, SizeType length, bool)
    {
        m_values.push(text(str, length));
        return true;
    }
    // The name stays in the decoded text, which outlives the parse.
    bool Key(const char* str, SizeType length, bool)
    {
        m_names.push_back(text(str, length));
        return true;
    }
    bool StartObject() { return ++m_depth <= RapidJsonEx::kMaxDepth; }
    bool StartArray() { return ++m_depth <= RapidJsonEx::kMaxDepth; }
    bool EndObject(SizeType memberCount)
    {
        --m_depth;
        const std::size_t first = m_values.size() - memberCount;
        const std::size_t firstName = m_names.size() - memberCount;
        VariantMap map;
        if (map.assignUnique(m_names.data() + firstName, m_values.data() + first, memberCount)) {
            m_values.dropMovedFrom(first);
        } else {
            // Rare: an empty or repeated name.
            map.reserve(memberCount);
            const std::size_t repeated = fillMap(map, first, firstName, memberCount);
            if (repeated != memberCount) {
                keepLastOfEachName(map, first, firstName, memberCount, repeated);
            }
            m_values.popTo(first);
        }
        m_names.resize(firstName);
        m_values.push(std::move(map));
        return true;
    }
    bool EndArray(SizeType elementCount)
    {
        --m_depth;
        const std::size_t first = m_values.size() - elementCount;
        Variant* const begin = m_values.data() + first;
        VariantVector vector(std::make_move_iterator(begin), std::make_move_iterator(begin + elementCount));
        m_values.dropMovedFrom(first);
        return push(std::move(vector));
    }

private:
    template <typename... Args>
    bool push(Args&&... args)
    {
        m_values.push(std::forward<Args>(args)...);
        return true;
    }

    std::string_view text(const char* str, SizeType length) const
    {
        if (m_cutAtNul) {
            if (const void* nul = std::memchr(str, '\0', length)) {
                return { str, static_cast<std::size_t>(static_cast<const char*>(nul) - str) };
            }
        }
        return { str, length };
    }

    // Moves the members into map in the text's order, dropping those with an
    // empty name. Answers count, or the index of the first member whose
    // name is already in map (that member is left where it is).
    std::size_t fillMap(VariantMap& map, std::size_t first, std::size_t firstName, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = m_names[firstName + i];
            if (!name.empty() && !map.try_emplace(std::string(name), std::move(m_values.data()[first + i])).second) {
                return i;
            }
        }
        return count;
    }

    // Rare: a name appears twice. Each name's last member counts, in its own
    // place. map holds the members before the repeated one, in their order.
    void keepLastOfEachName(
        VariantMap& map, std::size_t first, std::size_t firstName, std::size_t count, std::size_t repeated)
    {
        std::vector<std::pair<std::string, Variant>> members;
        members.reserve(count);
        for (auto& [name, value] : map) {
            members.emplace_back(name, std::move(value));
        }
        for (std::size_t i = repeated; i < count; ++i) {
            if (!m_names[firstName + i].empty()) {
                members.emplace_back(std::string(m_names[firstName + i]), std::move(m_values.data()[first + i]));
            }
        }
        std::vector<bool> last(members.size(), false);
        {
            std::unordered_set<std::string_view> seen;
            for (std::size_t i = members.size(); i-- > 0;) {
                last[i] = seen.insert(members[i].first).second;
            }
        }
        VariantMap result;
        result.reserve(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (last[i]) {
                result.try_emplace(std::move(members[i].first), std::move(members[i].second));
            }
        }
        map = std::move(result);
    }

    ValueStack& m_values;
    std::vector<std::string_view>& m_names;
    int m_depth = 0;
    bool m_cutAtNul;
};

// ---- Writer ----

// Bytes that the string writer escapes: 'u' for \u00XX, another letter for
// its two-character escape, 0 for none.
constexpr char kEscape[256] = {
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'b', 't', 'n', 'u', 'f', 'r', 'u', 'u', // 00
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', // 10
    0, 0, '"', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 20
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 30
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 40
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\\', 0, 0, 0, // 50
};

// The writer's output: a std::string used as a raw buffer. Each write first
// makes room for its longest form, then writes without further checks;
// finish() cuts the string to what was written.
class JsonOut {
public:
    explicit JsonOut(std::string& out)
        : m_out(out)
        , m_used(out.size())
    {
        if (m_out.capacity() < m_used + 256) {
            m_out.reserve(m_used + 256);
        }
        m_out.resize(m_out.capacity());
        m_cur = m_out.data() + m_used;
        m_end = m_out.data() + m_out.size();
    }
    JsonOut(const JsonOut&) = delete;
    JsonOut& operator=(const JsonOut&) = delete;

    void finish() { m_out.resize(static_cast<std::size_t>(m_cur - m_out.data())); }

    // Room for n more bytes.
    char* reserve(std::size_t n)
    {
        if (static_cast<std::size_t>(m_end - m_cur) < n) {
            grow(n);
        }
        return m_cur;
    }
    void advance(char* to) { m_cur = to; }

    void put(char c)
    {
        reserve(1);
        *m_cur++ = c;
    }
    void put(const char* text, std::size_t n)
    {
        char* p = reserve(n);
        std::memcpy(p, text, n);
        m_cur = p + n;
    }

    void quoted(std::string_view text)
    {
        static constexpr char kHex[] = "0123456789ABCDEF";
        char* p = reserve(text.size() * 6 + 2);
        *p++ = '"';
        for (const char c : text) {
            const char escape = kEscape[static_cast<unsigned char>(c)];
            if (escape == 0) {
                *p++ = c;
            } else if (escape == 'u') {
                const auto byte = static_cast<unsigned char>(c);
                p[0] = '\\';
                p[1] = 'u';
                p[2] = '0';
                p[3] = '0';
                p[4] = kHex[byte >> 4];
                p[5] = kHex[byte & 15];
                p += 6;
            } else {
                p[0] = '\\';
                p[1] = escape;
                p += 2;
            }
        }
        *p++ = '"';
        m_cur = p;
    }

    void integer(std::int64_t value)
    {
        char* p = reserve(24);
        m_cur = std::to_chars(p, p + 24, value).ptr;
    }
    // "index": or "key": of a vector or an int-key map.
    void numberKey(std::int64_t value)
    {
        char* p = reserve(28);
        *p++ = '"';
        p = std::to_chars(p, p + 24, value).ptr;
        p[0] = '"';
        p[1] = ':';
        m_cur = p + 2;
    }
    void fixed(double value)
    {
        char* p = reserve(NumberFormat::kMaxFixedLength);
        m_cur = p + NumberFormat::writeFixed(p, value);
    }

private:
    void grow(std::size_t n)
    {
        const std::size_t used = static_cast<std::size_t>(m_cur - m_out.data());
        std::size_t capacity = m_out.size() * 2;
        if (capacity < used + n) {
            capacity = used + n;
        }
        m_out.resize(capacity);
        m_out.resize(m_out.capacity());
        m_cur = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }

    std::string& m_out;
    std::size_t m_used;
    char* m_cur;
    char* m_end;
};

void writeValue(JsonOut& out, const Variant& value);

void writeVector(JsonOut& out, const VariantVector& vector)
{
    out.put('{');
    std::int64_t index = 0;
    for (const Variant& element : vector) {
        if (index != 0) {
            out.put(',');
        }
        out.numberKey(index);
        writeValue(out, element);
        ++index;
    }
    out.put('}');
}

// The two maps are written alike, but for how a key reads: a quoted text, or
// a number in quotes.
template <typename Map, typename WriteKey>
void writeObject(JsonOut& out, const Map& map, WriteKey writeKey)
{
    out.put('{');
    bool first = true;
    for (const auto& [key, element] : map) {
        if (!first) {
            out.put(',');
        }
        first = false;
        writeKey(key);
        writeValue(out, element);
    }
    out.put('}');
}

void writeMap(JsonOut& out, const VariantMap& map)
{
    writeObject(out, map, [&out](const auto& key) {
        out.quoted(key);
        out.put(':');
    });
}

void writeIntKeyMap(JsonOut& out, const IntKeyVariantMap& map)
{
    writeObject(out, map, [&out](auto key) { out.numberKey(key); });
}

void writeValue(JsonOut& out, const Variant& value)
{
    switch (value.getType()) {
    case Variant::Type::None:
    case Variant::Type::Boolean:
        out.put("\"\"", 2);
        break;
    case Variant::Type::Byte:
        out.integer(value.getByte());
        break;
    case Variant::Type::Integer:
        out.integer(value.getInt());
        break;
    case Variant::Type::Float:
        out.fixed(static_cast<double>(value.getFloat()));
        break;
    case Variant::Type::Double:
        out.fixed(value.getDouble());
        break;
    case Variant::Type::String:
        out.quoted(value.getString());
        break;
    case Variant::Type::Vector:
        writeVector(out, value.getVector());
        break;
    case Variant::Type::Map:
        writeMap(out, value.getMap());
        break;
    case Variant::Type::IntKeyMap:
        writeIntKeyMap(out, value.getIntKeyMap());
        break;
    }
}

template <typename Value, void (*write)(JsonOut&, const Value&)>
std::string written(const Value& value)
{
    std::string text;
    JsonOut out(text);
    write(out, value);
    out.finish();
    return text;
}

} // namespace

namespace {

// True when the length bytes at text hold only NUL bytes (the padding after
// a JSON text).
bool onlyNul(const char* text, std::size_t length)
{
    return std::all_of(text, text + length, [](char c) { return c == '\0'; });
}

// Parses the length bytes at text, which is followed by a NUL byte, in place.
// The reader ends at the first NUL byte: only NUL bytes (padding) may follow
// it, anything else is not one JSON value (so the text is scanned for NUL
// bytes only in the rare case that it holds one).
bool parseInPlace(char* text, std::size_t length, Variant& out)
{
    // Each thread keeps the stacks' memory for the next text (up to
    // kKeptValues values), which spares the system fresh mappings per answer;
    // nothing inside a parse starts another one.
    constexpr std::size_t kKeptValues = 1u << 16;
    thread_local ValueStack keptValues;
    thread_local std::vector<std::string_view> keptNames;
    ValueStack& values = keptValues;
    std::vector<std::string_view>& names = keptNames;
    values.clear();
    names.clear();

    VariantBuilder builder(values, names, std::string_view(text, length).find("\\u0000") != std::string_view::npos);
    rapidjson::Reader reader;
    rapidjson::InsituStringStream stream(text);
    const bool ok = !reader.Parse<kParseFlags>(stream, builder).IsError() && values.size() == 1
        && onlyNul(text + stream.Tell(), length - stream.Tell());
    if (ok) {
        out = std::move(values.back());
    }
    values.clear();
    names.clear();
    if (values.capacity() > kKeptValues) {
        values.release();
        names.shrink_to_fit();
    }
    return ok;
}

} // namespace

bool RapidJsonEx::parseJson(const std::string& text, Variant& out)
{
    const std::size_t length = text.size();
    // Parsed in place: strings are decoded inside a copy of the text. Each
    // thread keeps the copy's memory for the next text (up to
    // kKeptBufferBytes).
    constexpr std::size_t kKeptBufferBytes = 2u << 20;
    thread_local std::string keptBuffer;
    std::string ownBuffer;
    std::string& buffer = length <= kKeptBufferBytes ? keptBuffer : ownBuffer;
    buffer.assign(text.data(), length);
    return parseInPlace(buffer.data(), length, out);
}

bool RapidJsonEx::readNumber(std::string_view text, Variant& out)
{
    Variant value;
    if (text.size() > std::numeric_limits<SizeType>::max()
        || !convertNumber(text.data(), static_cast<SizeType>(text.size()), value)) {
        return false;
    }
    out = std::move(value);
    return true;
}

bool RapidJsonEx::parseJsonInPlace(std::string& text, Variant& out)
{
    return parseInPlace(text.data(), text.size(), out);
}

std::string RapidJsonEx::createJson(const Variant& value)
{
    if (!value.isContainer()) {
        return "{}";
    }
    return getJson(value);
}

std::string RapidJsonEx::createJson(const VariantVector& value)
{
    return written<VariantVector, writeVector>(value);
}

std::string RapidJsonEx::createJson(const VariantMap& value)
{
    return written<VariantMap, writeMap>(value);
}

std::string RapidJsonEx::createJson(const IntKeyVariantMap& value)
{
    return written<IntKeyVariantMap, writeIntKeyMap>(value);
}

void RapidJsonEx::appendJson(std::string& out, const Variant& value)
{
    JsonOut writer(out);
    writeValue(writer, value);
    writer.finish();
}

std::string RapidJsonEx::escapeJsonString(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 8);
    for (const char c : text) {
        switch (c) {
        case '\b':
            out.append("\\b", 2);
            break;
        case '\t':
            out.append("\\t", 2);
            break;
        case '\n':
            out.append("\\n", 2);
            break;
        case '\f':
            out.append("\\f", 2);
            break;
        case '\r':
            out.append("\\r", 2);
            break;
        case '"':
        case '/':
        case '\\':
            out.push_back('\\');
            out.push_back(c);
            break;
        default:
            out.push_back(c);
            break;
        }
    }
    return out;
}

std::string RapidJsonEx::escapeJsonSpecials(const std::string& text)
{
    std::string out;
    JsonOut writer(out);
    writer.quoted(text);
    writer.finish();
    // Without the quotes the writer puts around it.
    return out.substr(1, out.size() - 2);
}

std::string getJson(const Variant& value)
{
    return written<Variant, writeValue>(value);
}

std::string getKey(const Variant& value)
{
    std::string out;
    switch (value.getType()) {
    case Variant::Type::Integer:
        NumberFormat::appendInt(out, value.getInt());
        break;
    case Variant::Type::Float:
        NumberFormat::appendFixed(out, static_cast<double>(value.getFloat()));
        break;
    case Variant::Type::Double:
        NumberFormat::appendFixed(out, value.getDouble());
        break;
    case Variant::Type::String:
        out = value.getString();
        break;
    default:
        break;
    }
    return out;
}

std::string RapidJsonEx::makeJsonStr(const VariantMap& map, const std::string& key)
{
    const std::string text = ServerResponse::getString(map, key, std::string());
    if (text.empty()) {
        return "''";
    }
    // A quote inside an SQL text is doubled.
    return "json('" + Str::strReplace(text, "'", "''") + "')";
}
