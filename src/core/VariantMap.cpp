#include "core/Variant.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// Layout: a Table, then its first Chunk of slots, in one allocation; later
// chunks (each as large as all before it) in their own; a map built whole
// by assignUnique holds its index in that allocation too. While a map has
// handed out at most kLinearLimit slots, lookups compare the slots' keys one
// by one; past that an open-addressing index (linear probing, at most 3/4
// full, erased places marked by a tombstone) points at the slots. No hash is
// kept: a probe compares the key's length first, and nearly every probe of
// an index at most 3/4 full meets the key it looks for or an empty place.

// Counts are 32 bits, as a chunk's are: the header of every map of an
// answer's thousands of records is one cache line.
namespace {
struct MapPage;
} // namespace

struct VariantMap::Table {
    Chunk* last;
    Chunk* fill; // the first chunk that may have unused slots
    Slot* freeList; // erased slots, linked through their storage
    Slot** index; // null in linear mode
    std::size_t bytes; // of the allocation this Table heads
    MapPage* page; // the page the allocation was carved from, or null
    std::uint32_t size; // alive entries
    std::uint32_t capacity; // slots in all chunks
    std::uint32_t used; // slots handed out in all chunks
    std::uint32_t indexMask; // index size - 1
    std::uint32_t tombstones;
    bool indexInline; // the index follows the first chunk in its allocation

    Chunk* first() const noexcept { return reinterpret_cast<Chunk*>(const_cast<Table*>(this) + 1); }
};

namespace {

constexpr std::size_t kLinearLimit = 8;
constexpr std::size_t kFirstCapacity = 8;

template <typename T>
T* tombstone() noexcept
{
    return reinterpret_cast<T*>(std::uintptr_t { 1 });
}

// Copies n bytes, sizeof (T) <= n <= 2 * sizeof (T), as two overlapping
// moves of a T.
template <typename T>
void copyEnds(char* to, const char* from, std::size_t n) noexcept
{
    T head;
    T tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

// Makes an entry's key of a name. One that fits the string's own buffer
// (most of the protocol's names) is copied with two overlapping fixed-size
// moves, where the library's copy call costs more than the copy. The key is
// built in place: the conversion's one named result is the key itself.
struct KeyOf {
    std::string_view name;
    operator std::string() const
    {
        const std::size_t n = name.size();
        std::string key(15, '\0');
        if (n > 15) {
            key.assign(name);
            return key;
        }
        const char* from = name.data();
        char* to = key.data();
        if (n >= 8) {
            copyEnds<std::uint64_t>(to, from, n);
        } else if (n >= 4) {
            copyEnds<std::uint32_t>(to, from, n);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
        key.resize(n);
        return key;
    }
};

bool before(const void* a, const void* b) noexcept
{
    return std::less<const void*> {}(a, b);
}

// Blocks of maps (a Table with its first chunk, or a later chunk) that this
// thread freed, kept by size class for the next maps it builds: an answer's
// records are many maps of the few same sizes, and a freed answer is soon
// followed by the next. Each thread has its own cache, so nothing here is
// shared or locked; a block is ordinary heap memory, so a block that one
// thread allocated and another freed is that other thread's to reuse or give
// back. Bounded in bytes; past the bound, and after the thread's cache is
// gone at its exit, blocks go back to the heap. Blocks up to 4 KiB (records)
// have classes 16 bytes apart; larger ones (an answer's few big tables) up
// to 256 KiB come in powers of two, and keeping those spares the heap the
// sorting of all its small free blocks that each large request or release
// sets off.
class MapBlockCache {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kFinest = 4096;
    static constexpr std::size_t kLargest = std::size_t { 256 } << 10;
    static constexpr std::size_t kKeptBytes = std::size_t { 1 } << 20;

    // The bytes a block of n bytes really has (what give() must be told).
    static std::size_t roundedSize(std::size_t n) noexcept
    {
        if (n <= kFinest) {
            return (n + kGrain - 1) / kGrain * kGrain;
        }
        return n <= kLargest ? std::bit_ceil(n) : n;
    }

    void* take(std::size_t bytes)
    {
        if (bytes <= kLargest) {
            Link*& head = m_heads[classOf(bytes)];
            if (Link* block = head) {
                unpoison(block);
                head = block->next;
                m_bytes -= bytes;
                return block;
            }
        }
        return ::operator new(bytes);
    }

    void give(void* memory, std::size_t bytes) noexcept
    {
        if (bytes > kLargest || m_closed || m_bytes + bytes > kKeptBytes) {
            ::operator delete(memory);
            return;
        }
        arm();
        Link*& head = m_heads[classOf(bytes)];
        Link* block = ::new (memory) Link { head, bytes };
        head = block;
        m_bytes += bytes;
        poison(block, bytes);
    }

    static MapBlockCache& local() noexcept { return t_cache; }

    // Lets the thread's exit give back what this thread keeps.
    void arm() noexcept
    {
        if (!m_armed) {
            m_armed = true;
            t_drain.arm();
        }
    }

private:
    struct Link {
        Link* next;
        std::size_t bytes;
    };
    // Gives the blocks back when the thread ends; the cache itself stays
    // (trivially destructible), closed, for maps freed after that.
    struct Drain {
        void arm() noexcept { }
        ~Drain();
    };

    static std::size_t classOf(std::size_t bytes) noexcept
    {
        if (bytes <= kFinest) {
            return bytes / kGrain - 1;
        }
        return kFinest / kGrain + static_cast<std::size_t>(std::countr_zero(bytes / kFinest)) - 1;
    }

    void close() noexcept
    {
        m_closed = true;
        for (Link*& head : m_heads) {
            while (Link* block = head) {
                unpoison(block);
                head = block->next;
                ::operator delete(block);
            }
        }
        m_bytes = 0;
    }

    // A kept block's memory past its link is out of bounds for the address
    // sanitizer until the block is taken again, and then only as far as the
    // block reaches, so that a block handed out for more than it holds shows.
    static void poison([[maybe_unused]] Link* block, [[maybe_unused]] std::size_t bytes) noexcept
    {
#if defined(__SANITIZE_ADDRESS__)
        __asan_poison_memory_region(reinterpret_cast<char*>(block) + sizeof(Link), bytes - sizeof(Link));
#endif
    }
    static void unpoison([[maybe_unused]] Link* block) noexcept
    {
#if defined(__SANITIZE_ADDRESS__)
        __asan_unpoison_memory_region(block, block->bytes);
#endif
    }

    Link* m_heads[kFinest / kGrain + std::countr_zero(kLargest / kFinest)] {};
    std::size_t m_bytes = 0;
    bool m_armed = false;
    bool m_closed = false;

    static thread_local constinit MapBlockCache t_cache;
    static thread_local Drain t_drain;
};

thread_local constinit MapBlockCache MapBlockCache::t_cache;
thread_local MapBlockCache::Drain MapBlockCache::t_drain;

// A page (64 KiB) that the blocks of the maps a parser builds are carved
// from, one after the other: taking a block is a bump of a pointer, and the
// blocks of one answer lie together in the order they were built and freed.
// The page goes (back to the thread's block cache) when its last block does,
// whichever thread frees it, so live counts are atomic; the thread that
// carves a page holds a bias on it until the page is full, and so counts its
// takes plainly. A map kept from an answer holds at most its page.
struct MapPage {
    std::atomic<std::uint32_t> live;
};

class MapPageArena {
public:
    static constexpr std::size_t kPageBytes = std::size_t { 64 } << 10;
    // Larger blocks (an answer's few big tables) come from the block cache.
    static constexpr std::size_t kLargestBlock = 4096;
    static constexpr std::size_t kHeader = 16;

    // A block of bytes (a multiple of 16) and its page; null when it is too
    // large for a page or the thread's arena is gone.
    void* take(std::size_t bytes, MapPage*& page)
    {
        if (bytes > kLargestBlock || m_closed) {
            return nullptr;
        }
        if (static_cast<std::size_t>(m_end - m_next) < bytes) {
            retire();
            MapBlockCache::local().arm();
            char* memory = static_cast<char*>(MapBlockCache::local().take(kPageBytes));
            m_page = ::new (memory) MapPage { kBias };
            m_next = memory + kHeader;
            m_end = memory + kPageBytes;
            m_carved = 0;
        }
        void* block = m_next;
        m_next += bytes;
        ++m_carved;
        page = m_page;
        return block;
    }

    static void give(MapPage* page, [[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) noexcept
    {
#if defined(__SANITIZE_ADDRESS__)
        // A freed block stays out of bounds while its page lives on.
        __asan_poison_memory_region(block, bytes);
#endif
        release(page, 1);
    }

    static MapPageArena& local() noexcept { return t_arena; }

    // At the thread's exit: the page it carves is let go.
    void close() noexcept
    {
        retire();
        m_closed = true;
    }

private:
    // Far above the blocks a page can hold.
    static constexpr std::uint32_t kBias = std::uint32_t { 1 } << 30;

    void retire() noexcept
    {
        if (m_page) {
            release(m_page, kBias - m_carved);
            m_page = nullptr;
            m_next = m_end = nullptr;
        }
    }

    static void release(MapPage* page, std::uint32_t count) noexcept
    {
        if (page->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
#if defined(__SANITIZE_ADDRESS__)
            __asan_unpoison_memory_region(page, kPageBytes);
#endif
            page->~MapPage();
            MapBlockCache::local().give(page, kPageBytes);
        }
    }

    MapPage* m_page = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::uint32_t m_carved = 0;
    bool m_closed = false;

    static thread_local constinit MapPageArena t_arena;
};

thread_local constinit MapPageArena MapPageArena::t_arena;

MapBlockCache::Drain::~Drain()
{
    MapPageArena::local().close();
    t_cache.close();
}

} // namespace

std::uint32_t VariantMap::hashOf(std::string_view key) noexcept
{
    const std::size_t hash = VariantKeyHash {}(key);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::uint32_t VariantMap::hashIfIndexed(std::string_view key) const noexcept
{
    return m_table && m_table->index ? hashOf(key) : 0;
}

// ---- Construction and destruction ----

VariantMap::VariantMap(std::initializer_list<value_type> entries)
{
    insert(entries.begin(), entries.end());
}

VariantMap::VariantMap(const VariantMap& other)
{
    if (other.empty()) {
        return;
    }
    VariantMap copy;
    copy.reserve(other.size());
    for (Chunk* chunk = other.m_table->first(); chunk; chunk = chunk->next) {
        Slot* const end = chunk->slots() + chunk->used;
        for (Slot* from = chunk->slots(); from != end; ++from) {
            if (!from->alive()) {
                continue;
            }
            Slot* slot = copy.takeSlot();
            try {
                ::new (static_cast<void*>(slot->storage)) value_type(entryOf(from));
            } catch (...) {
                copy.returnSlot(slot);
                throw;
            }
            copy.commitSlot(slot, copy.hashIfIndexed(entryOf(from).first));
        }
    }
    m_table = std::exchange(copy.m_table, nullptr);
}

VariantMap& VariantMap::operator=(const VariantMap& other)
{
    if (this != &other) {
        VariantMap copy(other);
        swap(copy);
    }
    return *this;
}

VariantMap& VariantMap::operator=(VariantMap&& other) noexcept
{
    if (this != &other) {
        VariantMap taken(std::move(other));
        swap(taken);
    }
    return *this;
}

VariantMap& VariantMap::operator=(std::initializer_list<value_type> entries)
{
    VariantMap built(entries);
    swap(built);
    return *this;
}

VariantMap::~VariantMap()
{
    clear();
}

void VariantMap::clear() noexcept
{
    Table* table = std::exchange(m_table, nullptr);
    if (!table) {
        return;
    }
    for (Chunk* chunk = table->first(); chunk;) {
        Slot* const end = chunk->slots() + chunk->used;
        for (Slot* slot = chunk->slots(); slot != end; ++slot) {
            if (slot->alive()) {
                entryOf(slot).~value_type();
            }
        }
        Chunk* next = chunk->next;
        if (chunk != table->first()) {
            MapBlockCache::local().give(chunk, MapBlockCache::roundedSize(sizeof(Chunk) + chunk->capacity * sizeof(Slot)));
        }
        chunk = next;
    }
    if (!table->indexInline) {
        delete[] table->index;
    }
    const std::size_t bytes = table->bytes;
    MapPage* const page = table->page;
    table->~Table();
    if (page) {
        MapPageArena::give(page, table, bytes);
    } else {
        MapBlockCache::local().give(table, bytes);
    }
}

// ---- Size and storage ----

VariantMap::size_type VariantMap::size() const noexcept
{
    return m_table ? m_table->size : 0;
}

VariantMap::Chunk* VariantMap::appendChunk(std::size_t capacity)
{
    void* memory = MapBlockCache::local().take(MapBlockCache::roundedSize(sizeof(Chunk) + capacity * sizeof(Slot)));
    Chunk* chunk = static_cast<Chunk*>(memory);
    chunk->next = nullptr;
    chunk->capacity = static_cast<std::uint32_t>(capacity);
    chunk->used = 0;
    m_table->last->next = chunk;
    m_table->last = chunk;
    m_table->capacity += static_cast<std::uint32_t>(capacity);
    return chunk;
}

void VariantMap::rebuildIndex(std::size_t entries)
{
    std::size_t indexSize = 16;
    while (entries * 4 > indexSize * 3) {
        indexSize *= 2;
    }
    Slot** index = new Slot*[indexSize]();
    Table* table = m_table;
    if (!table->indexInline) {
        delete[] table->index;
    }
    table->indexInline = false;
    table->index = index;
    table->indexMask = static_cast<std::uint32_t>(indexSize - 1);
    table->tombstones = 0;
    for (Chunk* chunk = table->first(); chunk; chunk = chunk->next) {
        Slot* const end = chunk->slots() + chunk->used;
        for (Slot* slot = chunk->slots(); slot != end; ++slot) {
            if (slot->alive()) {
                std::size_t at = hashOf(entryOf(slot).first) & table->indexMask;
                while (index[at]) {
                    at = (at + 1) & table->indexMask;
                }
                index[at] = slot;
            }
        }
    }
}

void VariantMap::reserve(size_type n)
{
    if (n == 0) {
        return;
    }
    if (!m_table) {
        const std::size_t bytes = MapBlockCache::roundedSize(sizeof(Table) + sizeof(Chunk) + n * sizeof(Slot));
        void* memory = MapBlockCache::local().take(bytes);
        Chunk* chunk = reinterpret_cast<Chunk*>(static_cast<char*>(memory) + sizeof(Table));
        chunk->next = nullptr;
        chunk->capacity = static_cast<std::uint32_t>(n);
        chunk->used = 0;
        m_table = ::new (memory) Table { chunk, chunk, nullptr, nullptr, bytes, nullptr, 0, static_cast<std::uint32_t>(n), 0, 0, 0, false };
    } else if (m_table->capacity < n) {
        // Erased slots are reused first, so capacity - size slots are free.
        appendChunk(n - m_table->capacity);
    }
    // An index that holds n entries without growing.
    if (n > kLinearLimit && (!m_table->index || n * 4 > (m_table->indexMask + 1) * 3)) {
        rebuildIndex(n);
    }
}

bool VariantMap::assignUnique(const std::string_view* names, Variant* values, size_type count)
{
    clear();
    if (count == 0) {
        return true;
    }
    std::size_t indexSize = 0;
    if (count > kLinearLimit) {
        indexSize = 16;
        while (count * 4 > indexSize * 3) {
            indexSize *= 2;
        }
    }
    static_assert(sizeof(Table) % alignof(Slot*) == 0 && sizeof(Chunk) % alignof(Slot*) == 0
        && sizeof(Slot) % alignof(Slot*) == 0);
    const std::size_t entryBytes = sizeof(Table) + sizeof(Chunk) + count * sizeof(Slot);
    const std::size_t bytes = MapBlockCache::roundedSize(entryBytes + indexSize * sizeof(Slot*));
    // The parser's maps: an answer's records, built together and mostly
    // freed together.
    MapPage* page = nullptr;
    void* memory = MapPageArena::local().take(bytes, page);
    if (!memory) {
        memory = MapBlockCache::local().take(bytes);
    }
    Chunk* chunk = reinterpret_cast<Chunk*>(static_cast<char*>(memory) + sizeof(Table));
    Slot* const slots = chunk->slots();

    // The names are checked first, against each other (a small array read
    // in order), so that a refusal touches no value and the entries are
    // then built in one plain pass.
    bool unique = true;
    Slot** index = nullptr;
    if (indexSize == 0) {
        for (std::size_t i = 0; i < count && unique; ++i) {
            const std::string_view name = names[i];
            unique = !name.empty();
            // Names of one length mostly differ in their first byte: that
            // spares most calls of memcmp.
            for (std::size_t j = 0; j < i && unique; ++j) {
                unique = names[j].size() != name.size() || names[j][0] != name[0] || names[j] != name;
            }
        }
    } else {
        index = reinterpret_cast<Slot**>(static_cast<char*>(memory) + entryBytes);
        std::memset(index, 0, indexSize * sizeof(Slot*));
        const std::size_t mask = indexSize - 1;
        for (std::size_t i = 0; i < count && unique; ++i) {
            const std::string_view name = names[i];
            unique = !name.empty();
            const std::uint32_t hash = hashOf(name);
            std::size_t at = hash & mask;
            for (Slot* other; unique && (other = index[at]) != nullptr; at = (at + 1) & mask) {
                unique = names[other - slots] != name;
            }
            index[at] = slots + i;
        }
    }
    if (!unique) {
        if (page) {
            MapPageArena::give(page, memory, bytes);
        } else {
            MapBlockCache::local().give(memory, bytes);
        }
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        ::new (static_cast<void*>(slots[i].storage)) value_type(
            std::piecewise_construct, std::forward_as_tuple(KeyOf { names[i] }), std::forward_as_tuple(std::move(values[i])));
    }
    chunk->next = nullptr;
    chunk->capacity = static_cast<std::uint32_t>(count);
    chunk->used = static_cast<std::uint32_t>(count);
    const auto entries = static_cast<std::uint32_t>(count);
    m_table = ::new (memory) Table { chunk, chunk, nullptr, index, bytes, page, entries, entries, entries,
        static_cast<std::uint32_t>(indexSize == 0 ? 0 : indexSize - 1), 0, true };
    return true;
}

VariantMap::Slot* VariantMap::takeSlot()
{
    if (!m_table) {
        reserve(kFirstCapacity);
    }
    Table* table = m_table;
    if (Slot* slot = table->freeList) {
        std::memcpy(&table->freeList, slot->storage, sizeof(Slot*));
        return slot;
    }
    Chunk* chunk = table->fill;
    while (chunk->used == chunk->capacity) {
        chunk = chunk->next ? chunk->next : appendChunk(std::max<std::size_t>(kFirstCapacity, table->capacity));
        table->fill = chunk;
    }
    Slot* slot = chunk->slots() + chunk->used;
    ++chunk->used;
    ++table->used;
    slot->markEmpty();
    return slot;
}

void VariantMap::returnSlot(Slot* slot) noexcept
{
    slot->markEmpty();
    std::memcpy(slot->storage, &m_table->freeList, sizeof(Slot*));
    m_table->freeList = slot;
}

void VariantMap::commitSlot(Slot* slot, std::uint32_t hash)
{
    Table* table = m_table;
    ++table->size;
    if (!table->index) {
        if (table->used > kLinearLimit) {
            rebuildIndex(table->size * 2); // this slot included
        }
        return;
    }
    if ((table->size + table->tombstones) * 4 > (table->indexMask + 1) * 3) {
        // Grow (or clear out tombstones): rebuilt from the alive slots,
        // this one included.
        rebuildIndex(table->size * 2);
        return;
    }
    std::size_t at = hash & table->indexMask;
    while (table->index[at] && table->index[at] != tombstone<Slot>()) {
        at = (at + 1) & table->indexMask;
    }
    if (table->index[at] == tombstone<Slot>()) {
        --table->tombstones;
    }
    table->index[at] = slot;
}

VariantMap::Chunk* VariantMap::chunkOf(const Slot* slot) const noexcept
{
    Chunk* first = m_table->first();
    if (!first->next) {
        return first;
    }
    for (Chunk* chunk = first; chunk; chunk = chunk->next) {
        if (!before(slot, chunk->slots()) && before(slot, chunk->slots() + chunk->capacity)) {
            return chunk;
        }
    }
    return nullptr; // not reached for slots of this map
}

// ---- Lookup ----

VariantMap::Slot* VariantMap::findSlot(std::string_view key, std::uint32_t hash) const noexcept
{
    const Table* table = m_table;
    if (!table) {
        return nullptr;
    }
    if (table->index) {
        std::size_t at = hash & table->indexMask;
        for (;;) {
            Slot* slot = table->index[at];
            if (!slot) {
                return nullptr;
            }
            if (slot != tombstone<Slot>() && entryOf(slot).first == key) {
                return slot;
            }
            at = (at + 1) & table->indexMask;
        }
    }
    for (Chunk* chunk = table->first(); chunk; chunk = chunk->next) {
        Slot* const end = chunk->slots() + chunk->used;
        for (Slot* slot = chunk->slots(); slot != end; ++slot) {
            if (slot->alive() && entryOf(slot).first == key) {
                return slot;
            }
        }
    }
    return nullptr;
}

VariantMap::iterator VariantMap::begin() noexcept
{
    if (!m_table) {
        return iterator();
    }
    Chunk* chunk = m_table->first();
    Slot* slot = chunk->slots();
    nextAlive(slot, chunk);
    return iterator(slot, chunk);
}

VariantMap::const_iterator VariantMap::begin() const noexcept
{
    return const_cast<VariantMap*>(this)->begin();
}

VariantMap::iterator VariantMap::find(std::string_view key) noexcept
{
    Slot* slot = findSlot(key, hashIfIndexed(key));
    return slot ? iterator(slot, chunkOf(slot)) : iterator();
}

VariantMap::const_iterator VariantMap::find(std::string_view key) const noexcept
{
    return const_cast<VariantMap*>(this)->find(key);
}

std::pair<VariantMap::iterator, VariantMap::iterator> VariantMap::equal_range(std::string_view key) noexcept
{
    iterator first = find(key);
    if (first == end()) {
        return { first, first };
    }
    iterator last = first;
    ++last;
    return { first, last };
}

std::pair<VariantMap::const_iterator, VariantMap::const_iterator> VariantMap::equal_range(
    std::string_view key) const noexcept
{
    auto range = const_cast<VariantMap*>(this)->equal_range(key);
    return { range.first, range.second };
}

Variant& VariantMap::operator[](const std::string& key)
{
    return tryEmplace(key).first->second;
}

Variant& VariantMap::operator[](std::string&& key)
{
    return tryEmplace(std::move(key)).first->second;
}

Variant& VariantMap::at(std::string_view key)
{
    Slot* slot = findSlot(key, hashIfIndexed(key));
    if (!slot) {
        throw std::out_of_range("VariantMap::at: no such key");
    }
    return entryOf(slot).second;
}

const Variant& VariantMap::at(std::string_view key) const
{
    return const_cast<VariantMap*>(this)->at(key);
}

// ---- Erasing ----

VariantMap::iterator VariantMap::erase(const_iterator position) noexcept
{
    Slot* slot = position.m_slot;
    iterator next(slot, position.m_chunk);
    ++next;
    Table* table = m_table;
    if (table->index) {
        std::size_t at = hashOf(entryOf(slot).first) & table->indexMask;
        while (table->index[at] != slot) {
            at = (at + 1) & table->indexMask;
        }
        table->index[at] = tombstone<Slot>();
        ++table->tombstones;
    }
    entryOf(slot).~value_type();
    --table->size;
    returnSlot(slot);
    if (table->size == 0) {
        clear();
        return iterator();
    }
    return next;
}

VariantMap::iterator VariantMap::erase(const_iterator first, const_iterator last) noexcept
{
    iterator at(first.m_slot, first.m_chunk);
    while (at != last) {
        at = erase(at);
    }
    return at;
}

VariantMap::size_type VariantMap::erase(std::string_view key) noexcept
{
    const_iterator found = find(key);
    if (found == end()) {
        return 0;
    }
    erase(found);
    return 1;
}

bool operator==(const VariantMap& a, const VariantMap& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (const auto& [key, value] : a) {
        const auto found = b.find(key);
        if (found == b.end() || !(found->second == value)) {
            return false;
        }
    }
    return true;
}
