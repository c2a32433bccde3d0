#include "core/RapidJsonEx.h"

#include "core/NumberFormat.h"
#include "core/ServerResponse.h"
#include "data/Database.h"

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

// Parsing:
//
// 1. RapidJSON parses the text into its Document (memory-pool allocator in
//    64 KiB chunks). Three flags differ from the default options:
//    - kParseIterativeFlag: the parser keeps its own stack instead of
//      recursing, so deep nesting cannot overflow the thread's stack; a
//      handler between the parser and the Document stops at kMaxDepth.
//    - kParseNumbersAsStringsFlag: the parser hands over each number's text
//      and this file converts it (std::from_chars). RapidJSON 1.1.0's own
//      conversion overflows a signed int for a negative exponent of ten
//      digits after a long fraction ("0.0000000001e-2147483639") and then
//      reads past its table of powers of ten (a crash).
//    - kParseInsituFlag: strings are decoded inside a private copy of the
//      text, not copied once more into the Document (speed only).
//    What the parser accepts is unchanged: the JSON grammar, no comments,
//    no NaN, no raw control characters in strings; no UTF-8 validation.
// 2. The Document is converted to a Variant without recursion, with a work
//    list of (target, JSON node) pairs; maps keep the members' text order.

namespace {

using Document = rapidjson::Document;
using JsonValue = rapidjson::Value;
using rapidjson::SizeType;

constexpr unsigned kParseFlags =
    rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

// Converts one JSON number text (already checked by RapidJSON against the
// JSON grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?) and hands it
// to the Document as an Int (signed 32-bit range) or a Double.
bool convertNumber(Document& doc, const char* str, SizeType length)
{
    const char* const end = str + length;
    const char* p = str;
    const bool negative = p != end && *p == '-';
    if (negative) {
        ++p;
    }
    const char* const digits = p;
    while (p != end && *p >= '0' && *p <= '9') {
        ++p;
    }
    const std::size_t intDigits = static_cast<std::size_t>(p - digits);
    if (p == end && intDigits > 0 && intDigits <= 18) {
        // A plain integer: exact in 64 bits.
        std::int64_t value = 0;
        for (const char* q = digits; q != end; ++q) {
            value = value * 10 + (*q - '0');
        }
        if (negative) {
            value = -value;
        }
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return doc.Int(static_cast<int>(value));
        }
        // Outside the 32-bit range: kept as a double (exact up to 2^53)
        // instead of the original program's integer 0.
        return doc.Double(static_cast<double>(value));
    }

    double value = 0.0;
    const auto result = std::from_chars(str, end, value);
    if (result.ec == std::errc() && result.ptr == end) {
        return doc.Double(value);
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
        return doc.Double(negative ? -0.0 : 0.0);
    }
    return false;
}

// Between RapidJSON's reader and its Document: converts numbers and limits
// the nesting depth.
class LimitedHandler {
public:
    explicit LimitedHandler(Document& doc)
        : m_doc(doc)
    {
    }

    bool Null() { return m_doc.Null(); }
    bool Bool(bool value) { return m_doc.Bool(value); }
    bool Int(int value) { return m_doc.Int(value); }
    bool Uint(unsigned value) { return m_doc.Uint(value); }
    bool Int64(std::int64_t value) { return m_doc.Int64(value); }
    bool Uint64(std::uint64_t value) { return m_doc.Uint64(value); }
    bool Double(double value) { return m_doc.Double(value); }
    bool RawNumber(const char* str, SizeType length, bool) { return convertNumber(m_doc, str, length); }
    bool String(const char* str, SizeType length, bool copy) { return m_doc.String(str, length, copy); }
    bool StartObject()
    {
        if (++m_depth > RapidJsonEx::kMaxDepth) {
            return false;
        }
        return m_doc.StartObject();
    }
    bool Key(const char* str, SizeType length, bool copy) { return m_doc.Key(str, length, copy); }
    bool EndObject(SizeType memberCount)
    {
        --m_depth;
        return m_doc.EndObject(memberCount);
    }
    bool StartArray()
    {
        if (++m_depth > RapidJsonEx::kMaxDepth) {
            return false;
        }
        return m_doc.StartArray();
    }
    bool EndArray(SizeType elementCount)
    {
        --m_depth;
        return m_doc.EndArray(elementCount);
    }

private:
    Document& m_doc;
    int m_depth = 0;
};

// Feeds Document::Populate with the reader's events.
struct ParseGenerator {
    char* text; // NUL-terminated; decoded in place
    bool ok = false;

    bool operator()(Document& doc)
    {
        LimitedHandler handler(doc);
        rapidjson::Reader reader;
        rapidjson::InsituStringStream stream(text);
        ok = !reader.Parse<kParseFlags>(stream, handler).IsError();
        return ok;
    }
};

// Document -> Variant, iteratively: a work list of (target, JSON node)
// pairs; scalars are set at once, containers are made empty of the node's
// size and their children queued.
class Converter {
public:
    // cutAtNul: the text may hold the escape \u0000, so decoded strings may
    // hold a NUL character, where each string is cut.
    explicit Converter(bool cutAtNul)
        : m_cutAtNul(cutAtNul)
    {
        m_work.reserve(64);
    }

    void run(Variant& result, const JsonValue& root)
    {
        convert(result, root);
        while (!m_work.empty()) {
            const WorkItem item = m_work.back();
            m_work.pop_back();
            convert(*item.target, *item.node);
        }
    }

private:
    struct WorkItem {
        Variant* target;
        const JsonValue* node;
    };

    // The text of a JSON string node up to its first NUL character.
    std::string_view text(const JsonValue& node) const
    {
        const char* str = node.GetString();
        const std::size_t length = node.GetStringLength();
        if (m_cutAtNul) {
            if (const void* nul = std::memchr(str, '\0', length)) {
                return { str, static_cast<std::size_t>(static_cast<const char*>(nul) - str) };
            }
        }
        return { str, length };
    }

    // Sets target (none) from node, queueing a container's children.
    void convert(Variant& target, const JsonValue& node)
    {
        switch (node.GetType()) {
        case rapidjson::kNullType:
            break;
        case rapidjson::kFalseType:
            replace(target, false);
            break;
        case rapidjson::kTrueType:
            replace(target, true);
            break;
        case rapidjson::kStringType:
            replace(target, text(node));
            break;
        case rapidjson::kNumberType:
            if (node.IsInt()) {
                replace(target, static_cast<std::int32_t>(node.GetInt()));
            } else {
                replace(target, node.GetDouble());
            }
            break;
        case rapidjson::kObjectType:
            object(target.setMap(), node);
            break;
        case rapidjson::kArrayType: {
            VariantVector& vector = target.setVector();
            vector.resize(node.Size());
            const std::size_t mark = m_work.size();
            Variant* slot = vector.data();
            for (auto it = node.Begin(); it != node.End(); ++it, ++slot) {
                child(*slot, *it);
            }
            inOrder(mark);
            break;
        }
        }
    }

    // target is none: a new value in its place, without a move.
    template <typename T>
    static void replace(Variant& target, T&& value)
    {
        target.~Variant();
        ::new (static_cast<void*>(&target)) Variant(std::forward<T>(value));
    }

    // The children queued since mark come off the list first to last, so
    // that containers are built in the order in which the writer (and the
    // destructor) will walk them: their memory is then read in order.
    void inOrder(std::size_t mark) { std::reverse(m_work.begin() + static_cast<std::ptrdiff_t>(mark), m_work.end()); }

    void child(Variant& slot, const JsonValue& node)
    {
        if (node.IsObject() || node.IsArray()) {
            m_work.push_back({ &slot, &node });
        } else {
            convert(slot, node);
        }
    }

    // Fills map (empty) with the members of an object node, in the text's
    // order; members with an empty name are dropped and a later member of a
    // name replaces an earlier one.
    void object(VariantMap& map, const JsonValue& node)
    {
        map.reserve(node.MemberCount());
        const std::size_t mark = m_work.size();
        bool duplicate = false;
        for (auto it = node.MemberBegin(); it != node.MemberEnd(); ++it) {
            const std::string_view name = text(it->name);
            if (name.empty()) {
                continue;
            }
            auto [slot, inserted] = map.try_emplace(std::string(name));
            if (!inserted) {
                duplicate = true;
                break;
            }
            child(slot->second, it->value);
        }
        if (!duplicate) {
            inOrder(mark);
            return;
        }
        // Rare: a name appears twice. Start again with only the last member
        // of each name, found from the end.
        m_work.resize(mark);
        map.clear();
        std::vector<const JsonValue::Member*> winners;
        {
            VariantMap seen;
            seen.reserve(node.MemberCount());
            for (auto it = node.MemberEnd(); it != node.MemberBegin();) {
                --it;
                const std::string_view name = text(it->name);
                if (!name.empty() && seen.try_emplace(std::string(name)).second) {
                    winners.push_back(&*it);
                }
            }
        }
        map.reserve(winners.size());
        for (auto member = winners.rbegin(); member != winners.rend(); ++member) {
            child(map[std::string(text((*member)->name))], (*member)->value);
        }
        inOrder(mark);
    }

    std::vector<WorkItem> m_work;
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

bool RapidJsonEx::parseJson(const std::string& text, Variant& out)
{
    // The parser reads up to the first NUL byte. NUL bytes at the very end
    // (padding) are ignored; a NUL byte with anything after it means the
    // text is not one JSON value.
    std::size_t length = text.size();
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        length = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
        for (std::size_t i = length; i < text.size(); ++i) {
            if (text[i] != '\0') {
                return false;
            }
        }
    }

    // Parsed in place (kParseInsituFlag): strings are decoded inside a copy
    // of the text instead of being copied once more into the Document. Each
    // thread keeps its copy's memory for the next text up to
    // kKeptBufferBytes, which spares the system a fresh mapping per answer.
    // (The Converter reads the Document, which points into the copy; nothing
    // inside parseJson calls parseJson again.)
    constexpr std::size_t kKeptBufferBytes = 2u << 20;
    thread_local std::string keptBuffer;
    std::string ownBuffer;
    std::string& buffer = length <= kKeptBufferBytes ? keptBuffer : ownBuffer;
    buffer.assign(text.data(), length);
    Document doc;
    ParseGenerator generator { buffer.data() };
    doc.Populate(generator);
    if (!generator.ok) {
        return false;
    }

    Variant result;
    Converter converter(std::string_view(text.data(), length).find("\\u0000") != std::string_view::npos);
    converter.run(result, doc);
    out = std::move(result);
    return true;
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
    return "json('" + Database::escapeString(text) + "')";
}
