#pragma once

// The battle event bus: routes a named event with a payload to the child
// emitters that a filter mask (which kinds of receiver) and a subject id
// (which avatar or enemy; 0 for the kind as a whole) select. Filters: 1 the
// battle channel (events to send), 2 the scene and the background, 4 the
// section controller and the summon manager, 8 the combo staging, energy
// gauge and speed menu, 16 the view's layer managers, 32 the avatars, 64 the
// enemies, 128 the battle world's inbound messages. Event names:
// BattleEventName.h.
//
// Threads: main thread only.

#include "battle/engine/BattleChildEmitter.h"

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>

class BattleRootEmitter final {
public:
    static constexpr std::uint16_t kFilterConnect = 1;
    static constexpr std::uint16_t kFilterAvatar = 32;
    static constexpr std::uint16_t kFilterEnemy = 64;
    // The channel finds the name of the event it is to send under this key.
    static constexpr const char* kEventNameKey = "bel__1";

    // Created, empty, on first use.
    static BattleRootEmitter* getInstance();
    // Releases every child; their listeners forget them.
    static void delInstance();
    // Makes bus (nullptr for none) the current one and answers the one it
    // replaces, so that one process can hold several clients' battles.
    static BattleRootEmitter* exchangeInstance(BattleRootEmitter* bus);
    void init();

    // The highest set bit of mask; 0 for an empty mask.
    static std::uint16_t getFilter(std::uint16_t mask);
    // 32 for side 1 (avatars), 64 for any other.
    static std::uint16_t getThemselvesFilter(std::uint8_t themselves);

    // The child of (getFilter(mask), subject id), registered when missing.
    BattleChildEmitter* getEmitter(std::uint16_t mask, std::uint32_t subjectId);
    // The registered child or nullptr; nullptr for filter 0.
    BattleChildEmitter* searchEmitter(std::uint16_t filter, std::uint32_t subjectId) const;
    void removeEmitter(std::uint16_t filter, std::uint32_t subjectId);

    // To the child of each bit of mask under exactly that subject id, bit 15
    // first, so that the channel (bit 0) comes last and alone sees the event
    // name under kEventNameKey.
    void emitListener(const std::string& name, const VariantMap& payload, std::uint16_t mask, std::uint32_t subjectId);
    void emitListener(const std::string& name, std::uint16_t mask, std::uint32_t subjectId);

private:
    BattleRootEmitter() = default;

    std::map<std::uint16_t, std::map<std::uint32_t, engine::RefPtr<BattleChildEmitter>>> m_emitters;
};
