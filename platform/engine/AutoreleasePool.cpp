/*
 * Queues raw pointers in one shared pool and releases them on drain; an object added twice is
 * released twice.
 */
#include "engine/AutoreleasePool.h"

#include "engine/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object)
{
    m_objects.push_back(object);
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void AutoreleasePool::clear()
{
    // Swapping first keeps the loop's vector unchanged when a release adds to the pool.
    std::vector<Ref*> draining;
    draining.swap(m_objects);
    for (Ref* object : draining)
        object->release();
}

} // namespace engine
