/*
 * Maps text keys to held objects in m_entries and keeps a second tally, object to number of holds,
 * in m_counts. The two change together: push raises the tally by one, and each single pop ends in
 * releaseEntry, which lowers it. A popped key stays in m_entries with a null object, so get
 * answers for it as for a missing key. Number keys become their decimal text, so 7 and "7" name
 * the same entry.
 */
#include "core/RetainStack.h"

bool RetainStack::init()
{
    if (!Node::init())
        return false;
    m_anonymous = -1;
    return true;
}

RetainStack::~RetainStack()
{
    allPop();
}

void RetainStack::push(engine::Ref* object, const std::string& key)
{
    if (!object)
        return;
    std::string used = key;
    if (used.empty()) {
        used = std::to_string(m_anonymous);
        --m_anonymous;
    }
    // Retained before the old entry goes: pushing the object its key already
    // holds must not release it to zero first.
    object->retain();
    pop(used);
    m_entries[used] = object;
    ++m_counts[object];
}

void RetainStack::push(engine::Ref* object, std::int32_t key)
{
    push(object, std::to_string(key));
}

engine::Ref* RetainStack::get(const std::string& key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second;
}

engine::Ref* RetainStack::get(std::int32_t key) const
{
    return get(std::to_string(key));
}

void RetainStack::pop(const std::string& key)
{
    const auto found = m_entries.find(key);
    if (found != m_entries.end())
        releaseEntry(found);
}

void RetainStack::pop(std::int32_t key)
{
    pop(std::to_string(key));
}

void RetainStack::pop(engine::Ref* object)
{
    if (!object)
        return;
    // Keys compare as text, so "10" comes before "2". The null test above keeps a null argument
    // from matching entries already popped.
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->second == object) {
            releaseEntry(entry);
            return;
        }
    }
}

void RetainStack::allPop()
{
    // Released from a moved-out copy: a release may destroy an object whose
    // destructor reaches back into this holder.
    std::map<engine::Ref*, std::int32_t> counts;
    counts.swap(m_counts);
    m_entries.clear();
    for (const auto& [object, count] : counts) {
        for (std::int32_t i = 0; i < count; ++i)
            object->release();
    }
}

std::int32_t RetainStack::getCount(engine::Ref* object) const
{
    const auto found = m_counts.find(object);
    return found == m_counts.end() ? 0 : found->second;
}

void RetainStack::releaseEntry(std::map<std::string, engine::Ref*>::iterator entry)
{
    engine::Ref* object = entry->second;
    if (!object)
        return;
    // Entry and tally are settled before the release, which may run a destructor that calls back
    // into this holder. With two holds, one pop leaves the tally at 1 and the next erases it.
    entry->second = nullptr;
    const auto count = m_counts.find(object);
    if (count != m_counts.end() && --count->second <= 0)
        m_counts.erase(count);
    object->release();
}
