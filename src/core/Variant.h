#pragma once

// The program's plain value type: every server answer, socket payload,
// request parameter set and many stored records travel as a VariantMap.
//
// A Variant holds one value of one kind: none, byte (8-bit unsigned),
// integer (32-bit signed), float, double, boolean, string (UTF-8 bytes),
// vector, map (text keys) or integer-keyed map (signed 32-bit keys).
// All four types are plain values with copy semantics: copying copies the
// whole tree, a moved-from Variant is none.
//
// Reading is strict: getInt() of a Variant that is not an integer answers 0,
// it never converts between kinds. The typed readers with their conversion
// rules (integer from text, text from a number, ...) are ServerResponse's.
//
// Nesting depth: copying, comparing and destroying walk the tree
// recursively. Trees that the JSON parser builds are at most
// RapidJsonEx::kMaxDepth levels deep; code that builds trees by hand keeps
// them shallow too (the program's own data is about ten levels deep).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

class Variant;

// Hash of VariantMap keys (also usable for other text-keyed tables): a
// short multiply-xorshift hash over 8-byte words; keys are short protocol
// names.
struct VariantKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept
    {
        constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
        const char* p = key.data();
        std::size_t n = key.size();
        std::uint64_t h = 0xCBF29CE484222325ULL ^ (static_cast<std::uint64_t>(n) * kMul);
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * kMul;
            h ^= h >> 29;
        }
        std::uint64_t tail = 0;
        if (n >= 4) {
            std::uint32_t low;
            std::uint32_t high;
            std::memcpy(&low, p, 4);
            std::memcpy(&high, p + n - 4, 4);
            tail = low | (static_cast<std::uint64_t>(high) << 32);
        } else if (n > 0) {
            tail = static_cast<std::uint64_t>(static_cast<unsigned char>(p[0]))
                | (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8)
                | (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
        }
        h = (h ^ tail) * kMul;
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ULL;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }
};

using VariantVector = std::vector<Variant>;
using IntKeyVariantMap = std::unordered_map<std::int32_t, Variant>;

// An unordered hash map from text keys to Variant with the interface of
// std::unordered_map<std::string, Variant> that the program uses. Entries sit
// side by side in a few blocks rather than one heap node each: a map built
// with reserve (n) costs one or two allocations and walks memory in order,
// which lets the parser and writer keep up with RapidJSON's own
// (bench/JsonBench.cpp). References, pointers and iterators to an entry stay
// valid until it is erased, whatever is inserted. Iteration order is
// unspecified (insertion order until an erase; later entries reuse erased
// places). Lookups take a std::string_view. No bucket interface, node
// handles, hint overloads or allocators.
class VariantMap final {
    struct Slot;
    struct Chunk;
    struct Table;

public:
    using key_type = std::string;
    using mapped_type = Variant;
    using value_type = std::pair<const std::string, Variant>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using hasher = VariantKeyHash;
    using key_equal = std::equal_to<>;
    using reference = value_type&;
    using const_reference = const value_type&;
    using pointer = value_type*;
    using const_pointer = const value_type*;

    template <bool Const>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = VariantMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;

        Iterator() noexcept = default;
        // iterator -> const_iterator
        template <bool OtherConst>
            requires(Const && !OtherConst)
        Iterator(const Iterator<OtherConst>& other) noexcept
            : m_slot(other.m_slot)
            , m_chunk(other.m_chunk)
        {
        }

        reference operator*() const noexcept { return entry(); }
        pointer operator->() const noexcept { return &entry(); }
        Iterator& operator++() noexcept
        {
            advance();
            return *this;
        }
        Iterator operator++(int) noexcept
        {
            Iterator before = *this;
            advance();
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.m_slot == b.m_slot; }

    private:
        friend class VariantMap;
        template <bool>
        friend class Iterator;

        Iterator(Slot* slot, Chunk* chunk) noexcept
            : m_slot(slot)
            , m_chunk(chunk)
        {
        }
        reference entry() const noexcept;
        void advance() noexcept;

        Slot* m_slot = nullptr;
        Chunk* m_chunk = nullptr;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    VariantMap() noexcept = default;
    VariantMap(std::initializer_list<value_type> entries);
    template <typename InputIt>
    VariantMap(InputIt first, InputIt last);
    VariantMap(const VariantMap& other);
    VariantMap(VariantMap&& other) noexcept
        : m_table(std::exchange(other.m_table, nullptr))
    {
    }
    VariantMap& operator=(const VariantMap& other);
    VariantMap& operator=(VariantMap&& other) noexcept;
    VariantMap& operator=(std::initializer_list<value_type> entries);
    ~VariantMap();

    iterator begin() noexcept;
    const_iterator begin() const noexcept;
    const_iterator cbegin() const noexcept { return begin(); }
    iterator end() noexcept { return iterator(); }
    const_iterator end() const noexcept { return const_iterator(); }

    bool empty() const noexcept { return size() == 0; }
    size_type size() const noexcept;

    void clear() noexcept;
    // Room for n entries in all without further allocation of entries.
    void reserve(size_type n);

    std::pair<iterator, bool> insert(const value_type& entry);
    std::pair<iterator, bool> insert(value_type&& entry);
    template <typename P>
        requires std::is_constructible_v<value_type, P&&>
    std::pair<iterator, bool> insert(P&& entry);
    template <typename InputIt>
    void insert(InputIt first, InputIt last);
    void insert(std::initializer_list<value_type> entries);

    template <typename... Args>
    std::pair<iterator, bool> emplace(Args&&... args);
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const std::string& key, Args&&... args)
    {
        return tryEmplace(key, std::forward<Args>(args)...);
    }
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(std::string&& key, Args&&... args)
    {
        return tryEmplace(std::move(key), std::forward<Args>(args)...);
    }
    template <typename M>
    std::pair<iterator, bool> insert_or_assign(const std::string& key, M&& value);
    template <typename M>
    std::pair<iterator, bool> insert_or_assign(std::string&& key, M&& value);

    Variant& operator[](const std::string& key);
    Variant& operator[](std::string&& key);
    // The value of key; std::out_of_range when it is missing (as
    // std::unordered_map::at).
    Variant& at(std::string_view key);
    const Variant& at(std::string_view key) const;

    iterator find(std::string_view key) noexcept;
    const_iterator find(std::string_view key) const noexcept;
    size_type count(std::string_view key) const noexcept { return find(key) == end() ? 0 : 1; }
    bool contains(std::string_view key) const noexcept { return find(key) != end(); }
    std::pair<iterator, iterator> equal_range(std::string_view key) noexcept;
    std::pair<const_iterator, const_iterator> equal_range(std::string_view key) const noexcept;

    // Each answers the iterator after the erased entry.
    iterator erase(const_iterator position) noexcept;
    iterator erase(iterator position) noexcept { return erase(const_iterator(position)); }
    iterator erase(const_iterator first, const_iterator last) noexcept;
    size_type erase(std::string_view key) noexcept;

    // Replaces the contents with count entries, names[i] to values[i], in
    // that order, in one allocation (entries and index), each name hashed
    // once; the values are moved from. For readers that know a container's
    // size before they build it. False, with the map empty and every value
    // where it was, when a name is empty or repeats.
    bool assignUnique(const std::string_view* names, Variant* values, size_type count);

    void swap(VariantMap& other) noexcept { std::swap(m_table, other.m_table); }

    // Same keys with equal values, in any order.
    friend bool operator==(const VariantMap& a, const VariantMap& b);

private:
    template <typename K, typename... Args>
    std::pair<iterator, bool> tryEmplace(K&& key, Args&&... args);

    static std::uint32_t hashOf(std::string_view key) noexcept;
    // The key's hash when the map has an index, else 0: a map of a few
    // entries compares keys alone, and keeps no hashes.
    std::uint32_t hashIfIndexed(std::string_view key) const noexcept;
    // hash: hashIfIndexed(key).
    Slot* findSlot(std::string_view key, std::uint32_t hash) const noexcept;
    Chunk* chunkOf(const Slot* slot) const noexcept;
    Chunk* appendChunk(std::size_t capacity);
    void rebuildIndex(std::size_t entries);
    // A free slot for a new entry (not yet alive); may allocate.
    Slot* takeSlot();
    // The slot now holds a constructed entry: count it and index it (hash:
    // hashIfIndexed of its key before the slot was taken).
    void commitSlot(Slot* slot, std::uint32_t hash);
    // Gives back a slot taken by takeSlot whose entry was not constructed.
    void returnSlot(Slot* slot) noexcept;
    static value_type& entryOf(Slot* slot) noexcept;
    static bool nextAlive(Slot*& slot, Chunk*& chunk) noexcept;

    Table* m_table = nullptr;
};

inline void swap(VariantMap& a, VariantMap& b) noexcept
{
    a.swap(b);
}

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
    Variant(std::string_view value)
        : m_type(Type::String)
    {
        ::new (static_cast<void*>(&m_string)) std::string(value);
    }
    Variant(const std::string& value);
    Variant(std::string&& value) noexcept;
    Variant(const VariantVector& value);
    Variant(VariantVector&& value) noexcept;
    Variant(const VariantMap& value);
    Variant(VariantMap&& value) noexcept;
    Variant(const IntKeyVariantMap& value);
    Variant(IntKeyVariantMap&& value);

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept
        : m_type(Type::None)
    {
        m_int = 0;
        moveFrom(std::move(other));
    }
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant()
    {
        // Only texts and containers own memory (they come last in Type).
        if (m_type >= Type::String) {
            destroy();
        }
    }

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
    VariantMap* getMapIf() noexcept { return m_type == Type::Map ? &m_map : nullptr; }
    const VariantMap* getMapIf() const noexcept { return m_type == Type::Map ? &m_map : nullptr; }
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
        VariantMap m_map;
        IntKeyVariantMap* m_intKeyMap;
    };
};

inline void swap(Variant& a, Variant& b) noexcept
{
    a.swap(b);
}

// Precondition: this is none. Leaves other none. Inline: the parser and the
// containers move every value at least once.
inline void Variant::moveFrom(Variant&& other) noexcept
{
    const Type type = other.m_type;
    switch (type) {
    case Type::String:
        ::new (static_cast<void*>(&m_string)) std::string(std::move(other.m_string));
        other.m_string.~basic_string();
        break;
    case Type::Vector:
        ::new (static_cast<void*>(&m_vector)) VariantVector(std::move(other.m_vector));
        other.m_vector.~VariantVector();
        break;
    case Type::Map:
        ::new (static_cast<void*>(&m_map)) VariantMap(std::move(other.m_map));
        other.m_map.~VariantMap();
        break;
    case Type::IntKeyMap:
        m_intKeyMap = other.m_intKeyMap;
        break;
    default:
        // A number, a boolean or none: the whole word, whichever it is.
        std::memcpy(static_cast<void*>(&m_double), static_cast<const void*>(&other.m_double), sizeof m_double);
        break;
    }
    m_type = type;
    other.m_type = Type::None;
    other.m_int = 0;
}

// ---- VariantMap: layout and templates ----

// One entry's place. Slots never move: that keeps references valid. A slot
// is the entry alone: a place without an entry says so in the byte where an
// entry keeps its value's kind, with a mark no kind has, so that the
// records of an answer take no word more than their entries.
struct VariantMap::Slot {
    alignas(value_type) unsigned char storage[sizeof(value_type)];

    static constexpr std::size_t kKindAt = offsetof(value_type, second);
    static constexpr unsigned char kEmpty = 0xFF;
    bool alive() const noexcept { return storage[kKindAt] != kEmpty; }
    void markEmpty() noexcept { storage[kKindAt] = kEmpty; }
};
// The mark lies where the value keeps its kind: a value's first member.
static_assert(std::is_standard_layout_v<Variant> && std::is_standard_layout_v<VariantMap::value_type>);
static_assert(sizeof(Variant::Type) == 1 && static_cast<unsigned char>(Variant::Type::IntKeyMap) < 0xFF);

// A block of slots; the first one of a map follows its Table in the same
// allocation.
struct VariantMap::Chunk {
    Chunk* next;
    std::uint32_t capacity;
    std::uint32_t used; // slots handed out, alive or erased
    Slot* slots() noexcept { return reinterpret_cast<Slot*>(this + 1); }
};

inline VariantMap::value_type& VariantMap::entryOf(Slot* slot) noexcept
{
    return *std::launder(reinterpret_cast<value_type*>(slot->storage));
}

// Moves slot (in chunk) forward to the first alive slot at or after it;
// false (and both null) at the end.
inline bool VariantMap::nextAlive(Slot*& slot, Chunk*& chunk) noexcept
{
    while (chunk) {
        Slot* const end = chunk->slots() + chunk->used;
        for (; slot != end; ++slot) {
            if (slot->alive()) {
                return true;
            }
        }
        chunk = chunk->next;
        slot = chunk ? chunk->slots() : nullptr;
    }
    slot = nullptr;
    return false;
}

template <bool Const>
typename VariantMap::Iterator<Const>::reference VariantMap::Iterator<Const>::entry() const noexcept
{
    return VariantMap::entryOf(m_slot);
}

template <bool Const>
void VariantMap::Iterator<Const>::advance() noexcept
{
    ++m_slot;
    VariantMap::nextAlive(m_slot, m_chunk);
}

template <typename K, typename... Args>
std::pair<VariantMap::iterator, bool> VariantMap::tryEmplace(K&& key, Args&&... args)
{
    const std::uint32_t hash = hashIfIndexed(std::string_view(key));
    if (Slot* found = findSlot(std::string_view(key), hash)) {
        return { iterator(found, chunkOf(found)), false };
    }
    Slot* slot = takeSlot();
    try {
        ::new (static_cast<void*>(slot->storage)) value_type(std::piecewise_construct,
            std::forward_as_tuple(std::forward<K>(key)), std::forward_as_tuple(std::forward<Args>(args)...));
    } catch (...) {
        returnSlot(slot);
        throw;
    }
    commitSlot(slot, hash);
    return { iterator(slot, chunkOf(slot)), true };
}

inline std::pair<VariantMap::iterator, bool> VariantMap::insert(const value_type& entry)
{
    return tryEmplace(entry.first, entry.second);
}

inline std::pair<VariantMap::iterator, bool> VariantMap::insert(value_type&& entry)
{
    return tryEmplace(entry.first, std::move(entry.second));
}

inline void VariantMap::insert(std::initializer_list<value_type> entries)
{
    insert(entries.begin(), entries.end());
}

template <typename InputIt>
VariantMap::VariantMap(InputIt first, InputIt last)
{
    insert(first, last);
}

template <typename P>
    requires std::is_constructible_v<VariantMap::value_type, P&&>
std::pair<VariantMap::iterator, bool> VariantMap::insert(P&& entry)
{
    return emplace(std::forward<P>(entry));
}

template <typename InputIt>
void VariantMap::insert(InputIt first, InputIt last)
{
    if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                      typename std::iterator_traits<InputIt>::iterator_category>) {
        reserve(size() + static_cast<size_type>(std::distance(first, last)));
    }
    for (; first != last; ++first) {
        emplace(*first);
    }
}

template <typename... Args>
std::pair<VariantMap::iterator, bool> VariantMap::emplace(Args&&... args)
{
    std::pair<std::string, Variant> entry(std::forward<Args>(args)...);
    return tryEmplace(std::move(entry.first), std::move(entry.second));
}

template <typename M>
std::pair<VariantMap::iterator, bool> VariantMap::insert_or_assign(const std::string& key, M&& value)
{
    auto result = tryEmplace(key, std::forward<M>(value));
    if (!result.second) {
        result.first->second = std::forward<M>(value);
    }
    return result;
}

template <typename M>
std::pair<VariantMap::iterator, bool> VariantMap::insert_or_assign(std::string&& key, M&& value)
{
    const std::uint32_t hash = hashIfIndexed(key);
    if (Slot* found = findSlot(key, hash)) {
        entryOf(found).second = std::forward<M>(value);
        return { iterator(found, chunkOf(found)), false };
    }
    return tryEmplace(std::move(key), std::forward<M>(value));
}
