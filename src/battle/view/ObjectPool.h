#pragma once

// A pool of ready-made objects of one pooled class T (see PoolObjectBase):
// init builds capacity + 5 of them (counted in 8 bits, as every client's
// use maps are), getObject hands out a free one, re-initialised, scanning on
// from where the last search stopped so that objects are reused in turn, and
// grows by one when every object is busy. The pool keeps a reference to
// every object, so one removed from the scene survives to be handed out again.
//
// getObject does not mark the object busy: add it to a running layer before
// the next getObject of the same pool, and detach it from its old parent
// first. A null answer (nothing free and nothing could be made) is possible.
//
// Threads: getObject runs under the pool's mutex; init, final and the use
// counts belong to the main thread.

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// What a holder of pools of several classes needs of each one.
class ObjectPoolBase : public engine::Ref {
public:
    // Lets every object go.
    virtual void final() = 0;

protected:
    ObjectPoolBase() = default;
};

template <typename T> class ObjectPool final : public ObjectPoolBase {
public:
    static ObjectPool* create(const unsigned char& capacity)
    {
        auto* pool = new ObjectPool();
        return engine::autoreleaseIfInitialised(pool, pool->init(capacity));
    }

    virtual bool init(const unsigned char& capacity)
    {
        m_cursor = 0;
        m_objects.clear();
        const auto count = static_cast<std::uint8_t>(capacity + 5);
        for (std::uint8_t i = 0; i < count; ++i) {
            if (T* object = T::createEmpty())
                m_objects.emplace_back(object);
        }
        return true;
    }

    void final() override
    {
        m_cursor = 0;
        m_objects.clear();
    }

    virtual T* getObject()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The cursor and the scan are not 8-bit here, so a pool that grew
        // past 255 objects still examines every one.
        const std::size_t count = m_objects.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_cursor >= count)
                m_cursor = 0;
            T* object = m_objects[m_cursor].get();
            m_cursor = (m_cursor + 1) % count;
            if (object->isFree()) {
                object->init();
                return object;
            }
        }
        m_cursor = count;
        T* object = T::createEmpty();
        if (object == nullptr)
            return nullptr;
        m_objects.emplace_back(object);
        object->init();
        return object;
    }

    std::size_t getObjectCount() const { return m_objects.size(); }
    T* getObjectAt(std::size_t index) const { return index < m_objects.size() ? m_objects[index].get() : nullptr; }

private:
    ObjectPool() = default;

    std::size_t m_cursor { 0 };
    std::vector<engine::RefPtr<T>> m_objects;
    std::mutex m_lock;
};
