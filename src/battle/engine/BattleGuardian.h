#pragma once

// An avatar's guardian in battle: the guardian record's numbers that the
// summon needs (level, HP, attack, SP, attribute, rarity, tribe), its summon
// text, and the passive support it grants its avatar. Its summon attacks
// (human and dog) or heals (bird HP, float SP) by formulas on its level,
// its stats and the summoner's patron value; the summoner's generator gives
// the spreads inside the summon's seeded run.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
}
class BattleGuardianSupport;
class BattleSubject;
class UserGuardian;

class BattleGuardian : public engine::Ref {
public:
    // A guardian of that attribute and tribe and no other numbers.
    static BattleGuardian* create(std::uint8_t attrId, std::uint8_t tribeId);
    virtual bool init(std::uint8_t attrId, std::uint8_t tribeId);
    // The guardian record ("guardian_id", "attr_id", "tribe_id", "lv",
    // "lv_max", "rare_id", "hp", "atk", "sp", "summon_text", and what the
    // figure needs); nullptr when it names no guardian (id 0 or absent),
    // which is how an avatar without one arrives.
    static BattleGuardian* create(const VariantMap& record);
    virtual bool init(const VariantMap& record);

    std::uint32_t getGuardianId() const { return m_guardianId; }
    std::uint8_t getAttrId() const { return m_attrId; }
    std::uint8_t getTribeId() const { return m_tribeId; }
    std::uint32_t getLv() const { return m_lv; }
    std::uint32_t getLvMax() const { return m_lvMax; }
    std::uint8_t getRareId() const { return m_rareId; }
    std::uint16_t getHp() const { return m_hp; }
    std::uint16_t getAtk() const { return m_atk; }
    std::uint16_t getSp() const { return m_sp; }
    const std::string& getSummonText() const { return m_summonText; }
    // The support by tribe; nullptr when it could not be made.
    BattleGuardianSupport* getSupport() const { return m_support.get(); }

    // Human or dog; bird or float.
    bool isSummonAttack() const;
    bool isSummonHeal() const;
    // At least 1 each; user is the summoning avatar.
    virtual std::uint32_t calculateSummonAttack(BattleSubject* user, BattleSubject* target);
    virtual std::uint32_t calculateSummonHpHeal(BattleSubject* user, BattleSubject* target);
    virtual std::uint32_t calculateSummonSpHeal(BattleSubject* user, BattleSubject* target);

    // The figure's first wait frame rendered at twice its size; nullptr when
    // the figure cannot be made.
    engine::Sprite* createFullThum() const;
    // The guardian's record as the entrant's map gives it (its picture ids);
    // nullptr for a guardian made of an attribute and tribe alone.
    const UserGuardian* getRecord() const { return m_record.get(); }

protected:
    BattleGuardian();
    ~BattleGuardian() override;

private:
    void setStats(std::uint8_t attrId, std::uint8_t tribeId);

    std::uint32_t m_guardianId { 0 };
    std::uint8_t m_attrId { 0 };
    std::uint8_t m_tribeId { 0 };
    std::uint32_t m_lv { 0 };
    std::uint32_t m_lvMax { 0 };
    std::uint8_t m_rareId { 0 };
    std::uint16_t m_hp { 0 };
    std::uint16_t m_atk { 0 };
    std::uint16_t m_sp { 0 };
    std::string m_summonText;
    engine::RefPtr<BattleGuardianSupport> m_support;
    engine::RefPtr<UserGuardian> m_record;
};
