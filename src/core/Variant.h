#pragma once

// The program's plain value type (Part 1.102, Data model): every server
// answer, socket payload, request parameter set and many stored records
// travel as a VariantMap.
//
// A Variant holds one value of one kind: none, byte (8-bit unsigned),
// integer (32-bit signed), float, double, boolean, string (UTF-8 bytes),
// vector, map (text keys) or integer-keyed map (signed 32-bit keys).
// All four types are plain values with copy semantics: copying copies the
// whole tree, a moved-from Variant is none.
//
// Reading is strict: getInt() of a Variant that is not an integer answers 0,
// it never converts between kinds. The typed readers with their conversion
// rules (integer from text, text from a number, ...) are ServerResponse's
// (Part 1.106).
//
// Nesting depth: copying, comparing and destroying walk the tree
// recursively. Trees that the JSON parser builds are at most
// RapidJsonEx::kMaxDepth levels deep; code that builds trees by hand keeps
// them shallow too (the program's own data is about ten levels deep).

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

class Variant;

// Hash and equality of VariantMap keys. Transparent, so that a map can be
// searched with a string literal or a std::string_view without building a
// std::string: map.find("code"). (Not declared noexcept on purpose: the
// standard library then keeps each key's hash in its node instead of
// hashing keys again while it walks a bucket.)
struct VariantKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const;
};

using VariantVector = std::vector<Variant>;
using VariantMap = std::unordered_map<std::string, Variant, VariantKeyHash, std::equal_to<>>;
using IntKeyVariantMap = std::unordered_map<std::int32_t, Variant>;

class Variant final {
public:
    enum class Type : std::uint8_t { None, Byte, Integer, Float, Double, Boolean, String, Vector, Map, IntKeyMap };

    Variant() noexcept
        : m_type(Type::None)
    {
        m_int = 0;
    }
    Variant(std::uint8_t value) noexcept
        : m_type(Type::Byte)
    {
        m_byte = value;
    }
    Variant(std::int32_t value) noexcept
        : m_type(Type::Integer)
    {
        m_int = value;
    }
    // Other integer types: an integer when the value fits in 32 signed bits,
    // otherwise a double, so that the value survives (exact up to 2^53), as
    // the JSON parser does for large numbers.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, std::uint8_t> && !std::same_as<T, std::int32_t>)
    Variant(T value) noexcept
    {
        if (std::in_range<std::int32_t>(value)) {
            m_type = Type::Integer;
            m_int = static_cast<std::int32_t>(value);
        } else {
            m_type = Type::Double;
            m_double = static_cast<double>(value);
        }
    }
    Variant(float value) noexcept
        : m_type(Type::Float)
    {
        m_float = value;
    }
    Variant(double value) noexcept
        : m_type(Type::Double)
    {
        m_double = value;
    }
    Variant(bool value) noexcept
        : m_type(Type::Boolean)
    {
        m_bool = value;
    }
    // Text; a null pointer gives the empty text.
    Variant(const char* value);
    // Any other pointer would otherwise turn into a boolean silently.
    template <typename T>
        requires(!std::same_as<std::remove_cv_t<T>, char>)
    Variant(T*) = delete;
    Variant(std::string_view value);
    Variant(const std::string& value);
    Variant(std::string&& value) noexcept;
    Variant(const VariantVector& value);
    Variant(VariantVector&& value) noexcept;
    Variant(const VariantMap& value);
    Variant(VariantMap&& value);
    Variant(const IntKeyVariantMap& value);
    Variant(IntKeyVariantMap&& value);

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() { destroy(); }

    void swap(Variant& other) noexcept;
    // Back to none.
    void clear() noexcept;

    Type getType() const noexcept { return m_type; }
    bool isNone() const noexcept { return m_type == Type::None; }
    bool isByte() const noexcept { return m_type == Type::Byte; }
    bool isInt() const noexcept { return m_type == Type::Integer; }
    bool isFloat() const noexcept { return m_type == Type::Float; }
    bool isDouble() const noexcept { return m_type == Type::Double; }
    bool isBool() const noexcept { return m_type == Type::Boolean; }
    bool isString() const noexcept { return m_type == Type::String; }
    bool isVector() const noexcept { return m_type == Type::Vector; }
    bool isMap() const noexcept { return m_type == Type::Map; }
    bool isIntKeyMap() const noexcept { return m_type == Type::IntKeyMap; }
    // Byte, integer, float or double.
    bool isNumber() const noexcept
    {
        return m_type == Type::Byte || m_type == Type::Integer || m_type == Type::Float || m_type == Type::Double;
    }
    // Vector, map or integer-keyed map.
    bool isContainer() const noexcept
    {
        return m_type == Type::Vector || m_type == Type::Map || m_type == Type::IntKeyMap;
    }

    // Strict readers: the value when the Variant is of that kind, otherwise
    // 0, false or an empty container (never a conversion).
    std::uint8_t getByte() const noexcept { return m_type == Type::Byte ? m_byte : 0; }
    std::int32_t getInt() const noexcept { return m_type == Type::Integer ? m_int : 0; }
    float getFloat() const noexcept { return m_type == Type::Float ? m_float : 0.0f; }
    double getDouble() const noexcept { return m_type == Type::Double ? m_double : 0.0; }
    bool getBool() const noexcept { return m_type == Type::Boolean ? m_bool : false; }
    const std::string& getString() const noexcept;
    const VariantVector& getVector() const noexcept;
    const VariantMap& getMap() const noexcept;
    const IntKeyVariantMap& getIntKeyMap() const noexcept;

    // Pointers to the held container or text, for changing it in place;
    // null when the Variant is of another kind.
    std::string* getStringIf() noexcept { return m_type == Type::String ? &m_string : nullptr; }
    const std::string* getStringIf() const noexcept { return m_type == Type::String ? &m_string : nullptr; }
    VariantVector* getVectorIf() noexcept { return m_type == Type::Vector ? &m_vector : nullptr; }
    const VariantVector* getVectorIf() const noexcept { return m_type == Type::Vector ? &m_vector : nullptr; }
    VariantMap* getMapIf() noexcept { return m_type == Type::Map ? m_map : nullptr; }
    const VariantMap* getMapIf() const noexcept { return m_type == Type::Map ? m_map : nullptr; }
    IntKeyVariantMap* getIntKeyMapIf() noexcept { return m_type == Type::IntKeyMap ? m_intKeyMap : nullptr; }
    const IntKeyVariantMap* getIntKeyMapIf() const noexcept
    {
        return m_type == Type::IntKeyMap ? m_intKeyMap : nullptr;
    }

    // Make the Variant an empty container of that kind (whatever it held
    // before) and answer it.
    VariantVector& setVector();
    VariantMap& setMap();
    IntKeyVariantMap& setIntKeyMap();

    // Same kind and equal value (containers compared deeply). A float and a
    // double of the same number are different values; NaN is not equal to
    // itself.
    friend bool operator==(const Variant& a, const Variant& b);

    // A none value, for functions that answer a reference.
    static const Variant& noneValue() noexcept;

private:
    void destroy() noexcept;
    void copyFrom(const Variant& other);
    void moveFrom(Variant&& other) noexcept;

    Type m_type;
    union {
        std::uint8_t m_byte;
        std::int32_t m_int;
        float m_float;
        double m_double;
        bool m_bool;
        std::string m_string;
        VariantVector m_vector;
        VariantMap* m_map;
        IntKeyVariantMap* m_intKeyMap;
    };
};

inline void swap(Variant& a, Variant& b) noexcept
{
    a.swap(b);
}
