/*
 * Builds an emitter in two steps, construction then init, and stores filter and index only after
 * the base class has initialised.
 */
#include "battle/engine/BattleChildEmitter.h"

BattleChildEmitter* BattleChildEmitter::create(std::uint16_t filter, std::uint32_t index)
{
    auto* emitter = new BattleChildEmitter();
    return engine::autoreleaseIfInitialised(emitter, emitter->init(filter, index));
}

bool BattleChildEmitter::init(std::uint16_t filter, std::uint32_t index)
{
    if (!MyEmitter::init())
        return false;
    m_filter = filter;
    m_index = index;
    return true;
}
