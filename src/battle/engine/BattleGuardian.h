#pragma once

// An avatar's guardian in battle. Built so far: its id, attribute and tribe
// from the entrant's guardian record, which decide the summon's hits, and
// the hooks for the summon's amounts; the amount formulas and the
// guardian's own effects come with the guardian summon, and until then
// every amount is the least a hit carries, 1.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>

class BattleSubject;

class BattleGuardian : public engine::Ref {
public:
    static BattleGuardian* create(std::uint8_t attrId, std::uint8_t tribeId);
    virtual bool init(std::uint8_t attrId, std::uint8_t tribeId);
    // "guardian_id", "attr_id", "tribe_id"; nullptr when the record names no
    // guardian (id 0 or absent), which is how an avatar without one arrives.
    static BattleGuardian* create(const VariantMap& record);
    virtual bool init(const VariantMap& record);

    std::uint32_t getGuardianId() const { return m_guardianId; }
    std::uint8_t getAttrId() const { return m_attrId; }
    std::uint8_t getTribeId() const { return m_tribeId; }

    // user is the summoning avatar, whose generator gives any spread.
    virtual std::uint32_t calculateSummonAttack(BattleSubject* user, BattleSubject* target);
    virtual std::uint32_t calculateSummonHpHeal(BattleSubject* user, BattleSubject* target);
    virtual std::uint32_t calculateSummonSpHeal(BattleSubject* user, BattleSubject* target);

protected:
    BattleGuardian() = default;

private:
    std::uint32_t m_guardianId { 0 };
    std::uint8_t m_attrId { 0 };
    std::uint8_t m_tribeId { 0 };
};
