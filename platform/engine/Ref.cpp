/*
 * Counts the references to an object and deletes it with the last release; autorelease hands the
 * object to the pool and leaves the count to it.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(m_referenceCount > 0 && "retain of a released object");
    ++m_referenceCount;
}

void Ref::release()
{
    assert(m_referenceCount > 0 && "release of a released object");
    if (--m_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

} // namespace engine
