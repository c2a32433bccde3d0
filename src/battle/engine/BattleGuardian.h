#pragma once

// An avatar's guardian in battle. Built so far: its attribute and tribe,
// which decide the summon's hits, and the hooks for the summon's amounts;
// the guardian record and its amount formulas come with the guardian summon,
// and until then every amount is the least a hit carries, 1.
//
// Threads: main thread only.

#include "engine/Ref.h"

#include <cstdint>

class BattleSubject;

class BattleGuardian : public engine::Ref {
public:
    static BattleGuardian* create(std::uint8_t attrId, std::uint8_t tribeId);
    virtual bool init(std::uint8_t attrId, std::uint8_t tribeId);

    std::uint8_t getAttrId() const { return m_attrId; }
    std::uint8_t getTribeId() const { return m_tribeId; }

    // user is the summoning avatar, whose generator gives any spread.
    virtual std::uint32_t calculateSummonAttack(BattleSubject* user, BattleSubject* target);
    virtual std::uint32_t calculateSummonHpHeal(BattleSubject* user, BattleSubject* target);
    virtual std::uint32_t calculateSummonSpHeal(BattleSubject* user, BattleSubject* target);

protected:
    BattleGuardian() = default;

private:
    std::uint8_t m_attrId { 0 };
    std::uint8_t m_tribeId { 0 };
};
