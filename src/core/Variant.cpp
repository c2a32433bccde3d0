/*
 * Builds, copies, compares and ends the values of a tagged union, in which m_type tells which
 * member is alive. Strings, vectors and string-key maps are built in place inside the value, while
 * the map with integer keys lives on the heap and belongs to its value. A new member may only be
 * put in once the old one has been ended, so assignments and the set methods go through destroy
 * first. Reading as the wrong type does not fail but gives a shared empty object.
 */
#include "core/Variant.h"

#include <new>

namespace {

// Function-local, so that they exist even for readers that run during the
// static initialisation of other files.
template <typename T>
const T& emptyValue()
{
    // One object per type, built at the first call, so the getters can return a reference even
    // when they hold no such value.
    static const T value;
    return value;
}

} // namespace

Variant::Variant(const char* value)
    : m_type(Type::String)
{
    // Null gives an empty value of type String, not none; std::string must not be built from a
    // null pointer.
    if (value) {
        // Placement new, because no string lives in the storage yet and an assignment would act on
        // an unbuilt object.
        new (&m_string) std::string(value);
    } else {
        new (&m_string) std::string();
    }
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
    new (&m_map) VariantMap(value);
}

Variant::Variant(VariantMap&& value) noexcept
    : m_type(Type::Map)
{
    new (&m_map) VariantMap(std::move(value));
}

Variant::Variant(const IntKeyVariantMap& value)
    : m_type(Type::IntKeyMap)
{
    // The value owns this copy, and destroy deletes it.
    m_intKeyMap = new IntKeyVariantMap(value);
}

Variant::Variant(IntKeyVariantMap&& value)
    : m_type(Type::IntKeyMap)
{
    // Allocates even though the contents are moved, and so can throw; the other moving
    // constructors are noexcept.
    m_intKeyMap = new IntKeyVariantMap(std::move(value));
}

Variant::Variant(const Variant& other)
    : m_type(Type::None)
{
    // Gives the storage a defined value, since copyFrom writes nothing to it when other is none.
    m_int = 0;
    copyFrom(other);
}

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other) {
        // Copy first: other may live inside this value's own tree.
        Variant copy(other);
        // Reached only once the copy has succeeded, so a copy that throws leaves this value as it
        // was.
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
        // taken already holds the contents, so they survive even if other is destroyed here along
        // with this tree.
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
    // Three moves through a temporary: each target after the first is the value that the step
    // before has just moved from.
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
    // Nothing is converted: an Integer gives the empty string, not its digits. The reference to a
    // held string ends with that string, for example at the next clear.
    return m_type == Type::String ? m_string : emptyValue<std::string>();
}

const VariantVector& Variant::getVector() const noexcept
{
    return m_type == Type::Vector ? m_vector : emptyValue<VariantVector>();
}

const VariantMap& Variant::getMap() const noexcept
{
    return m_type == Type::Map ? m_map : emptyValue<VariantMap>();
}

const IntKeyVariantMap& Variant::getIntKeyMap() const noexcept
{
    return m_type == Type::IntKeyMap ? *m_intKeyMap : emptyValue<IntKeyVariantMap>();
}

VariantVector& Variant::setVector()
{
    // Also run when this is a vector already, so the result is always a new, empty one and
    // references to the old contents end.
    destroy();
    new (&m_vector) VariantVector();
    // Set after the member is built, so that m_type never names an object that does not exist.
    m_type = Type::Vector;
    return m_vector;
}

VariantMap& Variant::setMap()
{
    destroy();
    new (&m_map) VariantMap();
    m_type = Type::Map;
    return m_map;
}

IntKeyVariantMap& Variant::setIntKeyMap()
{
    // Allocated before the old value is destroyed: if this throws, the old value is still whole.
    IntKeyVariantMap* map = new IntKeyVariantMap();
    destroy();
    m_intKeyMap = map;
    m_type = Type::IntKeyMap;
    return *m_intKeyMap;
}

const Variant& Variant::noneValue() noexcept
{
    return emptyValue<Variant>();
}

void Variant::destroy() noexcept
{
    // Only these four types own something that must be ended; the plain ones need no more than the
    // reset below.
    switch (m_type) {
    case Type::String:
        m_string.~basic_string();
        break;
    case Type::Vector:
        m_vector.~VariantVector();
        break;
    case Type::Map:
        m_map.~VariantMap();
        break;
    case Type::IntKeyMap:
        delete m_intKeyMap;
        break;
    default:
        break;
    }
    // Back to none, so that a second call ends nothing twice and the storage is ready for a new
    // member.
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
        new (&m_map) VariantMap(other.m_map);
        break;
    case Type::IntKeyMap:
        // A map of its own for each value; with a shared pointer, both would delete the same map.
        m_intKeyMap = new IntKeyVariantMap(*other.m_intKeyMap);
        break;
    }
    // Set last: if a copy above throws, this stays none and destroy will not touch an unbuilt
    // member.
    m_type = other.m_type;
}

bool operator==(const Variant& a, const Variant& b)
{
    // Types are never converted to compare, so an Integer 1 and a Double 1.0 differ.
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
        // Plain floating-point comparison, so a value holding NaN is not equal even to its own
        // copy.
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
        return a.m_map == b.m_map;
    case Variant::Type::IntKeyMap:
        // Compares the maps themselves and not the pointers, which differ between a value and its
        // copy.
        return *a.m_intKeyMap == *b.m_intKeyMap;
    }
    return false;
}
