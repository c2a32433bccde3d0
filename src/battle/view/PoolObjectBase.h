#pragma once

// The mix-in of every pooled object: a pooled object is busy while its use
// count is above 0. A pooled node derives from its node base and from
// PoolObjectBase<T> and is busy while it is in the running scene: its
// onEnter does its own entry work and then calls onPoolEnter, its onExit
// calls onPoolExit and then does its own exit work. Other pooled objects are
// counted by their owner (addUseCount, subUseCount). The no-argument init()
// is what the pool calls to build and to reuse an object (classes without a
// load-once guard of their own return at once when getCreatedFlg is set).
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

    virtual void onPoolEnter() { addUseCount(); }
    virtual void onPoolExit() { subUseCount(); }
    virtual bool init()
    {
        m_useCount = 0;
        m_createdFlg = false;
        return true;
    }

    // For owners other than the scene (an affect is busy while an affect
    // manager holds it).
    void addUseCount()
    {
        // Held at the top: wrapping to 0 would hand out an object in use.
        if (m_useCount < UINT8_MAX)
            ++m_useCount;
    }
    void subUseCount()
    {
        if (m_useCount > 0)
            --m_useCount;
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
