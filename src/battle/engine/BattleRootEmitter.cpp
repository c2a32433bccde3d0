/*
 * Holds the current bus and its children in a map from a single filter bit to subject id to child
 * emitter. Listeners are reached through the child that getEmitter returns, and emitListener then
 * walks the mask bit by bit and passes the event to the matching children. Handlers may change the
 * maps or delete the bus in the middle of an emission, so the loop looks children up afresh and
 * checks s_generation after each one.
 */
#include "battle/engine/BattleRootEmitter.h"

namespace {

BattleRootEmitter* s_instance = nullptr;
// Raised on every delInstance: an emission notices a handler that ended the
// bus (the section controller's destructor does) and stops there.
unsigned s_generation = 0;

} // namespace

BattleRootEmitter* BattleRootEmitter::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new BattleRootEmitter();
        s_instance->init();
    }
    return s_instance;
}

void BattleRootEmitter::delInstance()
{
    // A counter and not a pointer comparison: a bus created right after the delete could lie at
    // the same address and look like the old one.
    ++s_generation;
    delete s_instance;
    s_instance = nullptr;
}

BattleRootEmitter* BattleRootEmitter::exchangeInstance(BattleRootEmitter* bus)
{
    // Ownership of the replaced bus goes to the caller; delInstance deletes only the bus that is
    // current.
    BattleRootEmitter* previous = s_instance;
    s_instance = bus;
    return previous;
}

void BattleRootEmitter::init() { m_emitters.clear(); }

std::uint16_t BattleRootEmitter::getFilter(std::uint16_t mask)
{
    for (int bit = 15; bit >= 0; --bit) {
        const auto filter = static_cast<std::uint16_t>(1u << bit);
        if ((mask & filter) != 0)
            return filter;
    }
    return 0;
}

std::uint16_t BattleRootEmitter::getThemselvesFilter(std::uint8_t themselves)
{
    return themselves == 1 ? kFilterAvatar : kFilterEnemy;
}

BattleChildEmitter* BattleRootEmitter::getEmitter(std::uint16_t mask, std::uint32_t subjectId)
{
    // Only the highest bit counts here: a mask of 33 (32 + 1) registers under 32 alone, whereas
    // emitListener serves both bits.
    const std::uint16_t filter = getFilter(mask);
    engine::RefPtr<BattleChildEmitter>& child = m_emitters[filter][subjectId];
    if (!child)
        child = BattleChildEmitter::create(filter, subjectId);
    return child.get();
}

BattleChildEmitter* BattleRootEmitter::searchEmitter(std::uint16_t filter, std::uint32_t subjectId) const
{
    if (filter == 0)
        return nullptr;
    const auto byFilter = m_emitters.find(filter);
    if (byFilter == m_emitters.end())
        return nullptr;
    const auto child = byFilter->second.find(subjectId);
    return child != byFilter->second.end() ? child->second.get() : nullptr;
}

void BattleRootEmitter::removeEmitter(std::uint16_t filter, std::uint32_t subjectId)
{
    const auto byFilter = m_emitters.find(filter);
    if (byFilter == m_emitters.end())
        return;
    // Released after the maps are consistent: its destructor resets listeners.
    engine::RefPtr<BattleChildEmitter> removed;
    const auto child = byFilter->second.find(subjectId);
    if (child != byFilter->second.end()) {
        removed = child->second;
        byFilter->second.erase(child);
    }
    if (byFilter->second.empty())
        m_emitters.erase(byFilter);
}

void BattleRootEmitter::emitListener(const std::string& name, const VariantMap& payload, std::uint16_t mask,
    std::uint32_t subjectId)
{
    const unsigned generation = s_generation;
    // A mask of 97 visits 64, then 32, then 1.
    for (int bit = 15; bit >= 0; --bit) {
        const auto filter = static_cast<std::uint16_t>(1u << bit);
        if ((mask & filter) == 0)
            continue;
        // Looked up per bit: a handler may add or remove children while it runs.
        engine::RefPtr<BattleChildEmitter> child(searchEmitter(filter, subjectId));
        // The RefPtr above keeps the child alive even when its own handler removes it from the
        // maps.
        if (!child)
            continue;
        if (filter == kFilterConnect) {
            VariantMap toSend = payload;
            toSend[kEventNameKey] = name;
            child->emitListener(name, toSend);
        } else {
            child->emitListener(name, payload);
        }
        // Must come before the next lookup: after a delInstance the members of this bus are gone,
        // and only locals and the static counter may be read.
        if (generation != s_generation)
            return;
    }
}

void BattleRootEmitter::emitListener(const std::string& name, std::uint16_t mask, std::uint32_t subjectId)
{
    emitListener(name, VariantMap {}, mask, subjectId);
}
