#pragma once

// The mix-in of every pooled object: a pooled object is busy exactly while
// it is in the running scene. A pooled class T derives from its node base and
// from PoolObjectBase<T>; its onEnter does its own entry work and then calls
// onPoolEnter, its onExit calls onPoolExit and then does its own exit work,
// and its no-argument init() is what the pool calls to build and to reuse it
// (classes without a load-once guard of their own return at once when
// getCreatedFlg is set).
//
// Threads: the use count changes on the main thread, where nodes enter and
// leave the scene.

#include "engine/Ref.h"

#include <cstdint>
#include <new>

template <typename T> class PoolObjectBase {
public:
    virtual ~PoolObjectBase() = default;

    // Builds one T through its init(); autoreleased, or nullptr when
    // allocation or init() fails. T befriends PoolObjectBase<T> when its
    // constructor is private.
    static T* createEmpty()
    {
        T* object = new (std::nothrow) T();
        if (object == nullptr)
            return nullptr;
        if (!object->init()) {
            object->release();
            return nullptr;
        }
        object->PoolObjectBase<T>::m_createdFlg = true;
        object->autorelease();
        return object;
    }

    virtual void onPoolEnter()
    {
        // Held at the top: wrapping to 0 would hand out a shown object.
        if (m_useCount < UINT8_MAX)
            ++m_useCount;
    }
    virtual void onPoolExit()
    {
        if (m_useCount > 0)
            --m_useCount;
    }
    virtual bool init()
    {
        m_useCount = 0;
        m_createdFlg = false;
        return true;
    }

    std::uint8_t getUseCount() const { return m_useCount; }
    bool isFree() const { return m_useCount == 0; }
    bool getCreatedFlg() const { return m_createdFlg; }

protected:
    PoolObjectBase() = default;

private:
    std::uint8_t m_useCount { 0 };
    bool m_createdFlg { false };
};
