#include "core/Variant.h"

#include <cstring>
#include <new>

namespace {

__extension__ typedef unsigned __int128 Uint128;

std::uint64_t mix(std::uint64_t a, std::uint64_t b)
{
    const Uint128 product = static_cast<Uint128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t read64(const char* p)
{
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

std::uint64_t read32(const char* p)
{
    std::uint32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

const std::string kEmptyString;
const VariantVector kEmptyVector;
const VariantMap kEmptyMap;
const IntKeyVariantMap kEmptyIntKeyMap;
const Variant kNone;

} // namespace

// A short multiply-mix hash (in the manner of wyhash): keys are short
// protocol names, hashed once per insertion and lookup.
std::size_t VariantKeyHash::operator()(std::string_view key) const
{
    constexpr std::uint64_t k0 = 0xa0761d6478bd642fULL;
    constexpr std::uint64_t k1 = 0xe7037ed1a0b428dbULL;
    constexpr std::uint64_t k2 = 0x8ebc6af09c88c6e3ULL;
    const char* p = key.data();
    std::size_t n = key.size();
    std::uint64_t seed = k0 ^ n;
    while (n > 16) {
        seed = mix(read64(p) ^ k1, read64(p + 8) ^ seed);
        p += 16;
        n -= 16;
    }
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (n > 8) {
        a = read64(p);
        b = read64(p + n - 8);
    } else if (n >= 4) {
        a = read32(p);
        b = read32(p + n - 4);
    } else if (n > 0) {
        a = (static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) << 16)
            | (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8)
            | static_cast<unsigned char>(p[n - 1]);
    }
    return static_cast<std::size_t>(mix(a ^ k1, b ^ seed ^ k2) ^ seed);
}

Variant::Variant(const char* value)
    : m_type(Type::String)
{
    if (value) {
        new (&m_string) std::string(value);
    } else {
        new (&m_string) std::string();
    }
}

Variant::Variant(std::string_view value)
    : m_type(Type::String)
{
    new (&m_string) std::string(value);
}

Variant::Variant(const std::string& value)
    : m_type(Type::String)
{
    new (&m_string) std::string(value);
}

Variant::Variant(std::string&& value) noexcept
    : m_type(Type::String)
{
    new (&m_string) std::string(std::move(value));
}

Variant::Variant(const VariantVector& value)
    : m_type(Type::Vector)
{
    new (&m_vector) VariantVector(value);
}

Variant::Variant(VariantVector&& value) noexcept
    : m_type(Type::Vector)
{
    new (&m_vector) VariantVector(std::move(value));
}

Variant::Variant(const VariantMap& value)
    : m_type(Type::Map)
{
    m_map = new VariantMap(value);
}

Variant::Variant(VariantMap&& value)
    : m_type(Type::Map)
{
    m_map = new VariantMap(std::move(value));
}

Variant::Variant(const IntKeyVariantMap& value)
    : m_type(Type::IntKeyMap)
{
    m_intKeyMap = new IntKeyVariantMap(value);
}

Variant::Variant(IntKeyVariantMap&& value)
    : m_type(Type::IntKeyMap)
{
    m_intKeyMap = new IntKeyVariantMap(std::move(value));
}

Variant::Variant(const Variant& other)
    : m_type(Type::None)
{
    m_int = 0;
    copyFrom(other);
}

Variant::Variant(Variant&& other) noexcept
    : m_type(Type::None)
{
    m_int = 0;
    moveFrom(std::move(other));
}

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other) {
        // Copy first: other may live inside this value's own tree.
        Variant copy(other);
        destroy();
        moveFrom(std::move(copy));
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this != &other) {
        // Take other out first: it may live inside this value's own tree.
        Variant taken;
        taken.moveFrom(std::move(other));
        destroy();
        moveFrom(std::move(taken));
    }
    return *this;
}

void Variant::swap(Variant& other) noexcept
{
    if (this == &other) {
        return;
    }
    Variant tmp;
    tmp.moveFrom(std::move(other));
    other.moveFrom(std::move(*this));
    moveFrom(std::move(tmp));
}

void Variant::clear() noexcept
{
    destroy();
}

const std::string& Variant::getString() const noexcept
{
    return m_type == Type::String ? m_string : kEmptyString;
}

const VariantVector& Variant::getVector() const noexcept
{
    return m_type == Type::Vector ? m_vector : kEmptyVector;
}

const VariantMap& Variant::getMap() const noexcept
{
    return m_type == Type::Map ? *m_map : kEmptyMap;
}

const IntKeyVariantMap& Variant::getIntKeyMap() const noexcept
{
    return m_type == Type::IntKeyMap ? *m_intKeyMap : kEmptyIntKeyMap;
}

VariantVector& Variant::setVector()
{
    destroy();
    new (&m_vector) VariantVector();
    m_type = Type::Vector;
    return m_vector;
}

VariantMap& Variant::setMap()
{
    VariantMap* map = new VariantMap();
    destroy();
    m_map = map;
    m_type = Type::Map;
    return *m_map;
}

IntKeyVariantMap& Variant::setIntKeyMap()
{
    IntKeyVariantMap* map = new IntKeyVariantMap();
    destroy();
    m_intKeyMap = map;
    m_type = Type::IntKeyMap;
    return *m_intKeyMap;
}

const Variant& Variant::noneValue() noexcept
{
    return kNone;
}

void Variant::destroy() noexcept
{
    switch (m_type) {
    case Type::String:
        m_string.~basic_string();
        break;
    case Type::Vector:
        m_vector.~VariantVector();
        break;
    case Type::Map:
        delete m_map;
        break;
    case Type::IntKeyMap:
        delete m_intKeyMap;
        break;
    default:
        break;
    }
    m_type = Type::None;
    m_int = 0;
}

// Precondition: this is none.
void Variant::copyFrom(const Variant& other)
{
    switch (other.m_type) {
    case Type::None:
        break;
    case Type::Byte:
        m_byte = other.m_byte;
        break;
    case Type::Integer:
        m_int = other.m_int;
        break;
    case Type::Float:
        m_float = other.m_float;
        break;
    case Type::Double:
        m_double = other.m_double;
        break;
    case Type::Boolean:
        m_bool = other.m_bool;
        break;
    case Type::String:
        new (&m_string) std::string(other.m_string);
        break;
    case Type::Vector:
        new (&m_vector) VariantVector(other.m_vector);
        break;
    case Type::Map:
        m_map = new VariantMap(*other.m_map);
        break;
    case Type::IntKeyMap:
        m_intKeyMap = new IntKeyVariantMap(*other.m_intKeyMap);
        break;
    }
    m_type = other.m_type;
}

// Precondition: this is none. Leaves other none.
void Variant::moveFrom(Variant&& other) noexcept
{
    const Type type = other.m_type;
    switch (type) {
    case Type::None:
        break;
    case Type::Byte:
        m_byte = other.m_byte;
        break;
    case Type::Integer:
        m_int = other.m_int;
        break;
    case Type::Float:
        m_float = other.m_float;
        break;
    case Type::Double:
        m_double = other.m_double;
        break;
    case Type::Boolean:
        m_bool = other.m_bool;
        break;
    case Type::String:
        new (&m_string) std::string(std::move(other.m_string));
        other.m_string.~basic_string();
        break;
    case Type::Vector:
        new (&m_vector) VariantVector(std::move(other.m_vector));
        other.m_vector.~VariantVector();
        break;
    case Type::Map:
        m_map = other.m_map; // the map now belongs to this value
        break;
    case Type::IntKeyMap:
        m_intKeyMap = other.m_intKeyMap;
        break;
    }
    m_type = type;
    other.m_type = Type::None;
    other.m_int = 0;
}

bool operator==(const Variant& a, const Variant& b)
{
    if (a.m_type != b.m_type) {
        return false;
    }
    switch (a.m_type) {
    case Variant::Type::None:
        return true;
    case Variant::Type::Byte:
        return a.m_byte == b.m_byte;
    case Variant::Type::Integer:
        return a.m_int == b.m_int;
    case Variant::Type::Float:
        return a.m_float == b.m_float;
    case Variant::Type::Double:
        return a.m_double == b.m_double;
    case Variant::Type::Boolean:
        return a.m_bool == b.m_bool;
    case Variant::Type::String:
        return a.m_string == b.m_string;
    case Variant::Type::Vector:
        return a.m_vector == b.m_vector;
    case Variant::Type::Map:
        return *a.m_map == *b.m_map;
    case Variant::Type::IntKeyMap:
        return *a.m_intKeyMap == *b.m_intKeyMap;
    }
    return false;
}
