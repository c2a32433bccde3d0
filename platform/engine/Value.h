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

// A plain value (copied deeply, never reference counted): null, byte (8-bit
// unsigned), int (32-bit signed), float, double, bool, string (UTF-8 text or
// raw bytes), vector, map, int-key map. A default Value is null. The as...
// readers never fail. Equality is same kind and equal content (an int 1 and
// a double 1.0 differ; NaN never equals itself).
//
// Threads: a plain value; one object is not guarded.
class Value final {
public:
    enum class Type { Null, Byte, Int, Float, Double, Bool, String, Vector, Map, IntKeyMap };

    Value() noexcept;
    Value(std::nullptr_t) noexcept;
    Value(bool v);
    Value(unsigned char v);
    Value(int v);
    // Other integer types: an Int when the value fits in 32 bits, else a
    // Double. char is refused so that 'a' never becomes 97.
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

    // The low 8 bits of asInt() (300 gives 44, -1 gives 255).
    unsigned char asByte() const;
    // Numbers cut toward zero and clamped (NaN 0); a string as atoi reads it
    // ("12ab" 12, "1.9" 1, "x" 0), clamped; true 1; null and containers 0.
    int asInt() const;
    // As asDouble, then the nearest float; a string is parsed as a float
    // directly, so it is rounded once.
    float asFloat() const;
    // Numbers exactly; a string's longest leading decimal number ("inf" and
    // "nan" too; 0 when none, ±infinity or ±0 out of range); true 1; null and
    // containers 0.
    double asDouble() const;
    // A number not equal to 0 (NaN too); a string other than "", "0" and
    // "false"; null and containers are false.
    bool asBool() const;
    // A number in decimal, reals in the shortest text that reads back the
    // same ("0.1", "1e+20", "-0", "inf", "nan"); "true" or "false"; null and
    // containers "".
    std::string asString() const;

    // The const readers answer a shared empty container when the value holds
    // another kind; the mutable ones first make it an empty container of the
    // asked kind (so `v.asValueMap()["k"] = 1` works on a null value).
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
