/*
 * Ties reference counts to the lifetime of C++ values: a smart pointer retains on taking an object
 * and releases on letting go, and a list is built from such pointers. Moves pass a reference on
 * without touching the count. Both types change their own state before they release anything,
 * because a release may run a destructor that comes back to the same pointer or list. Iterators
 * and accessors lend raw pointers that add no reference.
 */
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// A member that holds one reference: it retains what it is given and
// releases it when reset, reassigned or destroyed.
template <typename T>
class RefPtr final {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) { }
    // Adds a reference to the maker's own: an object fresh from new stands at 2 until its maker
    // releases it.
    RefPtr(T* object)
        : m_object(object)
    {
        if (m_object)
            m_object->retain();
    }
    RefPtr(const RefPtr& other)
        : RefPtr(other.m_object)
    {
    }
    // Being noexcept lets a growing vector move its elements instead of copying them, which would
    // retain and release each one.
    RefPtr(RefPtr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    {
    }
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other)
    {
        reset(other.m_object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            // The member already holds its new value when the old object is released.
            T* old = std::exchange(m_object, std::exchange(other.m_object, nullptr));
            if (old)
                old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        reset(object);
        return *this;
    }

    // Retains before it releases: resetting to the object already held goes from 1 to 2 and back
    // to 1, where the other order would delete it at 0. Null just lets go.
    void reset(T* object = nullptr)
    {
        if (object)
            object->retain();
        T* old = std::exchange(m_object, object);
        if (old)
            old->release();
    }

    T* get() const { return m_object; }
    // Neither this nor the dereference below checks for null; test the pointer first where it may
    // be empty.
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const { return m_object == other.m_object; }
    bool operator==(const T* object) const { return m_object == object; }

private:
    T* m_object { nullptr };
};

// A list that holds one reference to each element and hands out raw pointers:
// whoever iterates it borrows, the list owns. Read like a vector of `T*`.
template <typename T>
class RefPtrList final {
    using Items = std::vector<RefPtr<T>>;

public:
    // Wraps the vector's iterator to yield plain pointers by value, so nobody can replace an
    // element through it and bypass the counting. Changes to the list invalidate it as they do a
    // vector's iterator.
    class const_iterator final {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        const_iterator() = default;
        T* operator*() const { return m_at->get(); }
        T* operator[](difference_type n) const { return m_at[n].get(); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_at++); }
        const_iterator& operator--()
        {
            --m_at;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(m_at--); }
        const_iterator& operator+=(difference_type n)
        {
            m_at += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n)
        {
            m_at -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator at, difference_type n) { return at += n; }
        friend const_iterator operator+(difference_type n, const_iterator at) { return at += n; }
        friend const_iterator operator-(const_iterator at, difference_type n) { return at -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.m_at - b.m_at; }
        bool operator==(const const_iterator& other) const = default;
        auto operator<=>(const const_iterator& other) const = default;

    private:
        // The list needs the wrapped position for insert and erase.
        friend RefPtrList;
        explicit const_iterator(typename Items::const_iterator at)
            : m_at(at)
        {
        }
        typename Items::const_iterator m_at;
    };
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using value_type = T*;
    using size_type = std::size_t;

    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // Unchecked like the vector's own: the index must be below size(), and front and back need a
    // list that is not empty.
    T* operator[](std::size_t index) const { return m_items[index].get(); }
    T* front() const { return m_items.front().get(); }
    T* back() const { return m_items.back().get(); }

    // Compares addresses one by one from the front and answers end() when the object is absent; of
    // duplicates it finds the first.
    const_iterator find(const T* object) const
    {
        auto at = begin();
        while (at != end() && *at != object)
            ++at;
        return at;
    }
    bool contains(const T* object) const { return find(object) != end(); }

    // Retains the object.
    void insert(const_iterator at, T* object) { m_items.insert(at.m_at, RefPtr<T>(object)); }
    void push_back(T* object) { m_items.emplace_back(object); }
    // Release the elements once the list is whole again, so that a destructor
    // they run finds it consistent; the objects may be gone on return.
    void erase(const_iterator at)
    {
        // The iterator gives only const access, so its index is used to reach an element that can
        // be moved from. It must not be end(). The reference is dropped when `gone` leaves scope,
        // after the vector has closed the gap.
        RefPtr<T> gone = std::move(m_items[static_cast<std::size_t>(at.m_at - m_items.cbegin())]);
        m_items.erase(at.m_at);
    }
    void clear()
    {
        Items gone = std::move(m_items);
        m_items.clear();
    }

private:
    Items m_items;
};

} // namespace engine
