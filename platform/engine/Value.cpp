/*
 * Builds, converts, compares and prints the variant-backed Value. Scalars and strings sit directly
 * in m_storage, while the three container kinds sit behind a Box that clones its container when
 * copied. The as... readers switch on getType(), which is the index of the active alternative, and
 * lean on the number parsers and formatters in the unnamed namespace. description(), describe()
 * and the stream operator share the appendDescription overloads, which recurse through nested
 * containers and append to one string.
 */
#include "engine/Value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace engine {

// --- Box -------------------------------------------------------------------

template <class T>
Value::Box<T>::Box(T value)
    : m_ptr(std::make_unique<T>(std::move(value)))
{
}

// Needs a non-null other.m_ptr, which a moved-from Box no longer has. Value keeps to this by
// resetting its source to null after each move, so an emptied Box does not stay in a Value.
template <class T>
Value::Box<T>::Box(const Box& other)
    : m_ptr(std::make_unique<T>(*other.m_ptr))
{
}

template <class T>
Value::Box<T>& Value::Box<T>::operator=(const Box& other)
{
    // The check only saves a needless clone: make_unique finishes the copy before the old
    // container is released.
    if (this != &other)
        m_ptr = std::make_unique<T>(*other.m_ptr);
    return *this;
}

namespace {

// --- Number text -----------------------------------------------------------

bool isSpace(char c)
{
    // Spelled out so that the answer does not hang on the C locale, and so that bytes of 0x80 and
    // up need no cast, as std::isspace would require.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space, takes one optional sign, then reads digits up to the first other character: "
// -12ab" gives -12. Without a digit the magnitude stays 0, so "x" and "-" give 0.
int parseLeadingInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // The cap is 2147483648, the magnitude of INT_MIN, so "-2147483648" still comes out
        // exactly while "2147483648" is clamped to INT_MAX below. Capping at each digit also keeps
        // the next multiplication near 2.1e10, far inside long long, however many digits follow.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1; // saturate, keep reading digits
    }
    long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The leading decimal number of the text, as from_chars reads it, after
// leading white space and an optional plus sign.
template <class F>
F parseLeadingReal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    // from_chars accepts a minus sign but no plus, so the plus is skipped by hand. A minus after
    // it has to be refused here, or from_chars would read "+-1" as -1.
    if (i < text.size() && text[i] == '+') {
        ++i;
        if (i < text.size() && text[i] == '-')
            return 0; // "+-1" is no number
    }
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    F value = 0;
    // Works on a pointer range, so the text needs no terminating NUL, and stops at the first
    // character that does not fit: "1.5abc" gives 1.5.
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::invalid_argument)
        return 0;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small: let the C library pick ±infinity or ±0.
        std::string copy(first, ptr);
        // strtof and strtod do need the NUL, hence the copy, which ends where from_chars stopped:
        // "1e999xyz" hands over "1e999" and gives infinity. The function follows F because the
        // ranges differ: "1e39" overflows a float but is an ordinary double.
        if constexpr (std::is_same_v<F, float>)
            return std::strtof(copy.c_str(), nullptr);
        else
            return std::strtod(copy.c_str(), nullptr);
    }
    return value;
}

// The tests must come before the cast, since casting NaN or a number outside int's range is
// undefined. NaN goes first because it would fail both comparisons and reach the cast. Both int
// limits are exact as doubles, so 3e9 gives INT_MAX and -1.9 gives -1.
int doubleToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d); // truncates toward zero
}

// F must be the type the number was stored in. The float 0.1f gives "0.1", but widened to double
// first it would give "0.10000000149011612". The buffer is far longer than the shortest form of a
// float or double.
template <class F>
std::string shortestText(F value)
{
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return {};
    return std::string(buffer, ptr);
}

void appendQuoted(std::string& out, std::string_view text)
{
    out.push_back('"');
    // The bytes are read as unsigned char on purpose: as signed ones, those of 0x80 and up would
    // be negative, pass the c < 0x20 test and be escaped. This way UTF-8 text goes through
    // unchanged, and a control byte such as 1 becomes \x01.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    out.push_back('"');
}

// Declared ahead because the container overloads call it for their items and it calls them back
// for nested containers. The recursion goes as deep as the values are nested.
void appendDescription(std::string& out, const Value& value);

void appendDescription(std::string& out, const ValueVector& vector)
{
    out.push_back('[');
    bool first = true;
    for (const auto& item : vector) {
        if (!first)
            out += ", ";
        first = false;
        appendDescription(out, item);
    }
    out.push_back(']');
}

// The two maps are described alike, but for how a key reads: a quoted text,
// or a bare number.
template <typename Map, typename AppendKey>
void appendMapDescription(std::string& out, const Map& map, AppendKey appendKey)
{
    out.push_back('{');
    bool first = true;
    for (const auto& [key, item] : map) {
        if (!first)
            out += ", ";
        first = false;
        appendKey(key);
        out += ": ";
        appendDescription(out, item);
    }
    out.push_back('}');
}

void appendDescription(std::string& out, const ValueMap& map)
{
    appendMapDescription(out, map, [&out](const auto& key) { appendQuoted(out, key); });
}

void appendDescription(std::string& out, const ValueMapIntKey& map)
{
    appendMapDescription(out, map, [&out](auto key) { out += std::to_string(key); });
}

// The "(byte)" prefix and the "f" suffix mark kinds whose digits would look alike: a Byte 1 reads
// (byte)1 and a Float 1 reads 1f. The text is for reading, not for parsing back, as Int 1 and
// Double 1.0 both read 1.
void appendDescription(std::string& out, const Value& value)
{
    switch (value.getType()) {
    case Value::Type::Null: out += "null"; break;
    case Value::Type::Byte: out += "(byte)" + std::to_string(value.asByte()); break;
    case Value::Type::Int: out += std::to_string(value.asInt()); break;
    case Value::Type::Float: out += value.asString() + "f"; break;
    case Value::Type::Double: out += value.asString(); break;
    case Value::Type::Bool: out += value.asBool() ? "true" : "false"; break;
    case Value::Type::String: appendQuoted(out, value.asString()); break;
    case Value::Type::Vector: appendDescription(out, value.asValueVector()); break;
    case Value::Type::Map: appendDescription(out, value.asValueMap()); break;
    case Value::Type::IntKeyMap: appendDescription(out, value.asIntKeyMap()); break;
    }
}

// A static object, so that valueForKey can return a reference for a missing key that does not
// depend on the map.
const Value& nullValue()
{
    static const Value null;
    return null;
}

} // namespace

// --- Construction ----------------------------------------------------------

Value::Value() noexcept = default;
Value::Value(std::nullptr_t) noexcept { }
// This and the constructors below name the alternative outright instead of leaving the choice to
// the variant's own conversion rules, so the kind stored is fixed by the overload called.
Value::Value(bool v)
    : m_storage(std::in_place_type<bool>, v)
{
}
Value::Value(unsigned char v)
    : m_storage(std::in_place_type<unsigned char>, v)
{
}
Value::Value(int v)
    : m_storage(std::in_place_type<int>, v)
{
}
Value::Value(float v)
    : m_storage(std::in_place_type<float>, v)
{
}
Value::Value(double v)
    : m_storage(std::in_place_type<double>, v)
{
}
Value::Value(const char* v)
{
    // A std::string must not be built from a null pointer; skipping the emplace leaves the default
    // alternative, which is Null and not an empty String.
    if (v)
        m_storage.emplace<std::string>(v);
}
// Without this overload a char* would match the deleted T* template better than const char*, and
// the call would not compile.
Value::Value(char* v)
    : Value(static_cast<const char*>(v))
{
}
Value::Value(std::string_view v)
    : m_storage(std::in_place_type<std::string>, v)
{
}
Value::Value(const std::string& v)
    : m_storage(std::in_place_type<std::string>, v)
{
}
Value::Value(std::string&& v)
    : m_storage(std::in_place_type<std::string>, std::move(v))
{
}
// The container is copied once, into Box's by-value parameter, and then moved to the heap. The
// rvalue overloads move at both steps, so the items are not copied.
Value::Value(const ValueVector& v)
    : m_storage(std::in_place_type<Box<ValueVector>>, v)
{
}
Value::Value(ValueVector&& v)
    : m_storage(std::in_place_type<Box<ValueVector>>, std::move(v))
{
}
Value::Value(const ValueMap& v)
    : m_storage(std::in_place_type<Box<ValueMap>>, v)
{
}
Value::Value(ValueMap&& v)
    : m_storage(std::in_place_type<Box<ValueMap>>, std::move(v))
{
}
Value::Value(const ValueMapIntKey& v)
    : m_storage(std::in_place_type<Box<ValueMapIntKey>>, v)
{
}
Value::Value(ValueMapIntKey&& v)
    : m_storage(std::in_place_type<Box<ValueMapIntKey>>, std::move(v))
{
}

Value::Value(const Value& other) = default;
// Moving a variant leaves the source on its old alternative, here perhaps a Box with a null
// pointer. The reset makes a moved-from Value a plain Null that can still be read.
Value::Value(Value&& other) noexcept
    : m_storage(std::move(other.m_storage))
{
    other.m_storage.emplace<std::monostate>();
}
// Covers v = v.asValueVector()[0], where replacing the vector destroys the source. It also means
// that a copy that throws leaves this value as it was.
Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // Copy first: the other value may live inside this one.
        Storage copy(other.m_storage);
        m_storage = std::move(copy);
    }
    return *this;
}
Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        // Detach first: the other value may live inside this one.
        Storage moved(std::move(other.m_storage));
        // The source has to be reset before the assignment below, not after: in v =
        // std::move(v.asValueVector()[0]) that assignment destroys the old vector, and other with
        // it.
        other.m_storage.emplace<std::monostate>();
        m_storage = std::move(moved);
    }
    return *this;
}
Value::~Value() = default;

// --- Readers ---------------------------------------------------------------

Value::Type Value::getType() const { return static_cast<Type>(m_storage.index()); }

bool Value::isNumber() const
{
    auto t = getType();
    return t == Type::Byte || t == Type::Int || t == Type::Float || t == Type::Double;
}

unsigned char Value::asByte() const
{
    if (auto* b = std::get_if<unsigned char>(&m_storage))
        return *b;
    // Goes through asInt(), so clamping comes before masking: a Double 300.7 becomes 300 and then
    // 44, while 1e10 becomes INT_MAX and then 255. The unsigned cast makes the mask work on the
    // two's complement bits of a negative number.
    return static_cast<unsigned char>(static_cast<unsigned int>(asInt()) & 0xffu);
}

int Value::asInt() const
{
    switch (getType()) {
    case Type::Byte: return std::get<unsigned char>(m_storage);
    case Type::Int: return std::get<int>(m_storage);
    case Type::Float: return doubleToInt(std::get<float>(m_storage));
    case Type::Double: return doubleToInt(std::get<double>(m_storage));
    case Type::Bool: return std::get<bool>(m_storage) ? 1 : 0;
    case Type::String: return parseLeadingInt(std::get<std::string>(m_storage));
    default: return 0;
    }
}

// Byte, Int, Double and Bool pass through double, which holds each int exactly, so the one
// rounding is the final cast: Int 16777217 gives 16777216.
float Value::asFloat() const
{
    switch (getType()) {
    case Type::String: return parseLeadingReal<float>(std::get<std::string>(m_storage));
    case Type::Float: return std::get<float>(m_storage);
    default: return static_cast<float>(asDouble());
    }
}

double Value::asDouble() const
{
    switch (getType()) {
    case Type::Byte: return std::get<unsigned char>(m_storage);
    case Type::Int: return std::get<int>(m_storage);
    case Type::Float: return std::get<float>(m_storage);
    case Type::Double: return std::get<double>(m_storage);
    case Type::Bool: return std::get<bool>(m_storage) ? 1.0 : 0.0;
    case Type::String: return parseLeadingReal<double>(std::get<std::string>(m_storage));
    default: return 0.0;
    }
}

bool Value::asBool() const
{
    switch (getType()) {
    case Type::Byte: return std::get<unsigned char>(m_storage) != 0;
    case Type::Int: return std::get<int>(m_storage) != 0;
    case Type::Float: return std::get<float>(m_storage) != 0.0f;
    case Type::Double: return std::get<double>(m_storage) != 0.0;
    case Type::Bool: return std::get<bool>(m_storage);
    case Type::String: {
        const auto& s = std::get<std::string>(m_storage);
        // Compares the text and does not parse it, so "0.0", "00" and "False" all count as true.
        return !(s.empty() || s == "0" || s == "false");
    }
    default: return false;
    }
}

std::string Value::asString() const
{
    switch (getType()) {
    case Type::Byte: return std::to_string(std::get<unsigned char>(m_storage));
    case Type::Int: return std::to_string(std::get<int>(m_storage));
    case Type::Float: return shortestText(std::get<float>(m_storage));
    case Type::Double: return shortestText(std::get<double>(m_storage));
    case Type::Bool: return std::get<bool>(m_storage) ? "true" : "false";
    case Type::String: return std::get<std::string>(m_storage);
    default: return {};
    }
}

template <class T>
const T& Value::boxed() const
{
    if (auto* box = std::get_if<Box<T>>(&m_storage))
        return box->get();
    // One empty container per type T, so this reference does not depend on the Value. A reference
    // to a held container ends once the Value is destroyed or takes on another kind.
    static const T empty;
    return empty;
}

template <class T>
T& Value::boxedMaking()
{
    // Overload choice goes by the constness of the Value, not by what the caller means to do:
    // asValueMap() on a non-const Int 5 drops the 5 even if the caller only reads. Go through a
    // const reference to look without changing the kind.
    if (!std::holds_alternative<Box<T>>(m_storage))
        m_storage.emplace<Box<T>>(T());
    return std::get<Box<T>>(m_storage).get();
}

const ValueVector& Value::asValueVector() const
{
    return boxed<ValueVector>();
}

ValueVector& Value::asValueVector()
{
    return boxedMaking<ValueVector>();
}

const ValueMap& Value::asValueMap() const
{
    return boxed<ValueMap>();
}

ValueMap& Value::asValueMap()
{
    return boxedMaking<ValueMap>();
}

const ValueMapIntKey& Value::asIntKeyMap() const
{
    return boxed<ValueMapIntKey>();
}

ValueMapIntKey& Value::asIntKeyMap()
{
    return boxedMaking<ValueMapIntKey>();
}

// The kinds are compared first because std::get throws when asked for an alternative that is not
// active. Containers compare item by item through this same operator, so a vector holding a NaN
// differs from its own copy.
bool Value::operator==(const Value& other) const
{
    if (getType() != other.getType())
        return false;
    switch (getType()) {
    case Type::Null: return true;
    case Type::Byte: return std::get<unsigned char>(m_storage) == std::get<unsigned char>(other.m_storage);
    case Type::Int: return std::get<int>(m_storage) == std::get<int>(other.m_storage);
    case Type::Float: return std::get<float>(m_storage) == std::get<float>(other.m_storage);
    case Type::Double: return std::get<double>(m_storage) == std::get<double>(other.m_storage);
    case Type::Bool: return std::get<bool>(m_storage) == std::get<bool>(other.m_storage);
    case Type::String: return std::get<std::string>(m_storage) == std::get<std::string>(other.m_storage);
    case Type::Vector: return asValueVector() == other.asValueVector();
    case Type::Map: return asValueMap() == other.asValueMap();
    case Type::IntKeyMap: return asIntKeyMap() == other.asIntKeyMap();
    }
    return false;
}

std::string Value::description() const
{
    std::string out;
    appendDescription(out, *this);
    return out;
}

// Returns string literals, so the pointers stay valid and must not be freed.
const char* Value::typeName(Type type)
{
    switch (type) {
    case Type::Null: return "null";
    case Type::Byte: return "byte";
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::Double: return "double";
    case Type::Bool: return "bool";
    case Type::String: return "string";
    case Type::Vector: return "vector";
    case Type::Map: return "map";
    case Type::IntKeyMap: return "int-key map";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const Value& value) { return out << value.description(); }

// The transparent comparator of ValueMap lets find take the view without building a std::string.
// The result may point into the map, so the map must outlive it. A missing key and a key stored
// with a null value look the same to the caller.
const Value& valueForKey(const ValueMap& map, std::string_view key)
{
    auto it = map.find(key);
    return it == map.end() ? nullValue() : it->second;
}

const Value& valueForKey(const ValueMapIntKey& map, int key)
{
    auto it = map.find(key);
    return it == map.end() ? nullValue() : it->second;
}

// Gives the same text as description() of a Value holding this container, without first copying
// the container into one. The two overloads below do the same for the maps.
std::string describe(const ValueVector& vector)
{
    std::string out;
    appendDescription(out, vector);
    return out;
}

std::string describe(const ValueMap& map)
{
    std::string out;
    appendDescription(out, map);
    return out;
}

std::string describe(const ValueMapIntKey& map)
{
    std::string out;
    appendDescription(out, map);
    return out;
}

} // namespace engine
