#pragma once

// One receiver channel of the battle bus: the emitter of one filter bit and
// one subject id (0 for the filter as a whole), on which receivers register
// their listeners by event name. The bus keeps a reference to every child it
// registered.
//
// Threads: main thread only.

#include "core/MyEmitter.h"

#include "engine/Ref.h"

#include <cstdint>

class BattleChildEmitter : public engine::Ref, public MyEmitter {
public:
    static BattleChildEmitter* create(std::uint16_t filter, std::uint32_t index);
    bool init(std::uint16_t filter, std::uint32_t index);

    virtual std::uint16_t getFilter() const { return m_filter; }
    virtual void setFilter(std::uint16_t filter) { m_filter = filter; }
    // The subject id.
    virtual std::uint32_t getIndex() const { return m_index; }
    virtual void setIndex(std::uint32_t index) { m_index = index; }

protected:
    BattleChildEmitter() = default;

private:
    std::uint16_t m_filter { 0 };
    std::uint32_t m_index { 0 };
};
