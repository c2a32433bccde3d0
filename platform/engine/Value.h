#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value;

// The containers of values. Maps are ordered by key, so that their iteration
// order (and every plist or description written from them) is the same on
// every run; code must not depend on any particular order all the same.
// ValueMap accepts std::string_view keys for find and count.
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;
using ValueMapIntKey = std::map<int, Value>;

// A plain value (copied deeply, never reference counted) of one of these kinds:
// null, byte (8-bit unsigned), int (32-bit signed), float, double, bool,
// string (UTF-8 text or raw bytes), vector, map, int-key map. A default Value is null.
//
// Conversions. The as... readers never fail; each answers by these rules:
// - asInt: an int or a byte as it is; a float or a double cut toward zero and
//   clamped to the int range (NaN gives 0); a string read as atoi does:
//   leading white space, an optional sign, then decimal digits up to the first
//   other character ("12ab" is 12, "1.9" is 1, "x" and "" are 0), clamped to
//   the int range; true is 1, false 0; null and containers give 0.
// - asByte: the low 8 bits of asInt() (300 gives 44, -1 gives 255).
// - asDouble: numbers exactly (a float widened); a string gives its longest
//   leading decimal number (leading white space, an optional sign, digits, a
//   point, an exponent; "inf" and "nan" too), 0 when it has none, ±infinity
//   when too large, ±0 when too small; true is 1, false 0; null and containers 0.
// - asFloat: as asDouble, then the nearest float; a string is parsed directly
//   as a float (no double rounding).
// - asBool: a number is true when not equal to 0 (NaN is true); a string is
//   false when it is "", "0" or "false" and true otherwise; null and
//   containers are false.
// - asString: a string as it is; an int or a byte in decimal; a float or a
//   double in the shortest text that reads back to the same value ("1.5",
//   "0.1", "1e+20", "-0", "inf", "nan"); true is "true", false "false"; null
//   and containers give "".
// - asValueVector, asValueMap, asIntKeyMap: the const readers answer the held
//   container, or a shared empty one when the value holds another kind. The
//   mutable readers answer the held container; when the value holds another
//   kind it first becomes an empty container of the asked kind (so
//   `v.asValueMap()["k"] = 1` works on a null value).
//
// Equality: same kind and equal content (an int 1 and a double 1.0 differ;
// floats compare as floats, so NaN never equals itself).
//
// Construction from other integer types than int and unsigned char: the value
// is an Int when it fits in 32 bits and a Double otherwise. `char` is refused,
// to keep 'a' from silently becoming 97, and so are pointers other than text,
// which would otherwise become bools.
//
// Threads: a Value is a plain value: distinct objects may be used on distinct
// threads; one object is not guarded.
class Value final {
public:
    enum class Type { Null, Byte, Int, Float, Double, Bool, String, Vector, Map, IntKeyMap };

    Value() noexcept;
    Value(std::nullptr_t) noexcept;
    Value(bool v);
    Value(unsigned char v);
    Value(int v);
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, unsigned char>
            && !std::same_as<T, int>)
    Value(T v)
        : Value(fromWideInteger(v))
    {
    }
    Value(char) = delete;
    // No other pointer silently becomes a bool.
    template <class T>
    Value(T*) = delete;
    Value(char* v);
    Value(float v);
    Value(double v);
    Value(const char* v); // a null pointer gives a null value
    Value(std::string_view v);
    Value(const std::string& v);
    Value(std::string&& v);
    Value(const ValueVector& v);
    Value(ValueVector&& v);
    Value(const ValueMap& v);
    Value(ValueMap&& v);
    Value(const ValueMapIntKey& v);
    Value(ValueMapIntKey&& v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const;
    bool isNull() const { return getType() == Type::Null; }
    // Byte, Int, Float or Double.
    bool isNumber() const;
    void clear() { *this = Value(); }

    unsigned char asByte() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();
    const ValueMapIntKey& asIntKeyMap() const;
    ValueMapIntKey& asIntKeyMap();

    bool operator==(const Value& other) const;

    // A readable one-line text for logs and test failures:
    // null, true, (byte)7, 42, 1.5f (float), 1.5 (double), "text" (with C
    // escapes), [1, 2], {"key": 1}, {3: "x"}.
    std::string description() const;

    static const char* typeName(Type type);

private:
    // A deep-copying owner of a container, so that Value can hold containers
    // of itself.
    template <class T>
    class Box {
    public:
        explicit Box(T value);
        Box(const Box& other);
        Box(Box&&) noexcept = default;
        Box& operator=(const Box& other);
        Box& operator=(Box&&) noexcept = default;
        // Instantiated only in Value.cpp, where T is complete.
        ~Box() = default;
        T& get() { return *m_ptr; }
        const T& get() const { return *m_ptr; }

    private:
        std::unique_ptr<T> m_ptr;
    };

    template <class T>
    static Value fromWideInteger(T v)
    {
        if (std::in_range<int>(v))
            return Value(static_cast<int>(v));
        return Value(static_cast<double>(v));
    }

    // The container held, or an empty one (shared, never written) when the
    // value holds something else.
    template <class T>
    const T& boxed() const;
    // The container held, after replacing whatever else the value held by an
    // empty one.
    template <class T>
    T& boxedMaking();

    // The alternatives are in the order of Type.
    using Storage = std::variant<std::monostate, unsigned char, int, float, double, bool, std::string,
        Box<ValueVector>, Box<ValueMap>, Box<ValueMapIntKey>>;
    Storage m_storage;
};

std::ostream& operator<<(std::ostream& out, const Value& value);

// The value under the key, or a null value when the map has none (without
// inserting, unlike operator[]).
const Value& valueForKey(const ValueMap& map, std::string_view key);
const Value& valueForKey(const ValueMapIntKey& map, int key);

std::string describe(const ValueVector& vector);
std::string describe(const ValueMap& map);
std::string describe(const ValueMapIntKey& map);

} // namespace engine
