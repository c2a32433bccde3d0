#pragma once

namespace engine {

// Reference counting. An object starts with a count of one, owned by whoever
// made it; `release` at zero deletes it. `autorelease` hands that first
// reference to the autorelease pool, which the director drains at the end of
// every frame: an autoreleased object lives until the end of the frame unless
// somebody retains it.
//
// What an object keeps alive is held in its type (RefPtr, RefPtrList, a
// retained copy of a child list wherever a walk runs handlers that may edit
// the tree). retain, release and getReferenceCount stay public because game
// code calls them and reads the counts: a cache drops what has a count of
// exactly 1. Parents lend raw pointers (getChildren, getParent) and clear
// their children's back pointers when they let them go. Delegates and data
// sources are not counted: they usually own the view they listen to.
//
// Threads: main thread only, like everything the game touches.
class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();

    // Observable on purpose: callers drop cached objects whose count is 1.
    unsigned getReferenceCount() const { return m_referenceCount; }

    virtual ~Ref();

protected:
    Ref() = default;
    // A copy is a new object with its own single reference.
    Ref(const Ref&) { }
    Ref& operator=(const Ref&) { return *this; }

private:
    unsigned m_referenceCount { 1 };
};

// Finishes the two-phase creation: a `create` allocates, calls `init`, and
// hands the result here, which answers it autoreleased or, when `init` failed,
// discards it and answers nullptr.
template <typename T>
T* autoreleaseIfInitialised(T* object, bool initialised)
{
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine

// The common `static Type* create()` over a `bool init()`.
#define ENGINE_CREATE_FUNC(Type)                                                                                       \
    static Type* create()                                                                                              \
    {                                                                                                                  \
        auto* object = new Type();                                                                                     \
        return ::engine::autoreleaseIfInitialised(object, object->init());                                             \
    }
