#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// A member that holds one reference: it retains what it is given and
// releases it when reset, reassigned or destroyed.
template <typename T>
class RefPtr final {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) { }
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

    void reset(T* object = nullptr)
    {
        if (object)
            object->retain();
        T* old = std::exchange(m_object, object);
        if (old)
            old->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const { return m_object == other.m_object; }
    bool operator==(const T* object) const { return m_object == object; }

private:
    T* m_object { nullptr };
};

} // namespace engine
