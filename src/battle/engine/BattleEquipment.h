#pragma once

// One worn item of an avatar in battle: the equipment master record with its
// slot, owner id, attack cool time, intimacy, skill and ability, built from
// the avatar's equipment in the battle download.
//
// Threads: main thread only.

#include "equip/data/EquipmentBase.h"

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>

class BattleAbility;
class BattleSkill;

class BattleEquipment final : public EquipmentBaseMin {
public:
    // The numbers a caller that reads no record gives.
    struct Data {
        std::uint8_t equipKind { 0 }; // weapon, clothes or accessory
        std::uint8_t kind { 0 }; // for a weapon its weapon kind
        std::uint32_t imgId { 0 };
        std::uint8_t attrId { 0 };
        std::uint8_t specialty { 0 };
        std::uint8_t slotId { 0 }; // 1 is the main slot
        std::uint32_t atk { 0 };
        std::uint32_t def { 0 };
        // Frames between usual actions, for the main weapon.
        std::int32_t atkCooltime { 0 };
        // Below 0 it is taken as 1.
        float intimacyCorrection { 1.0f };
    };

    // From an item record of the download; nullptr when the master record
    // does not read.
    static BattleEquipment* create(const VariantMap& record);
    // An owned item of these numbers; the skill is retained and may be null.
    static BattleEquipment* create(const Data& data, BattleSkill* skill = nullptr);
    // "slot_id", "u_id", "atk_cool_time", "intimacy_lv",
    // "intimacy_correction" (default 1, below 0 taken as 1), the skill of
    // "skill_data" (a weapon's given its weapon kind) and the ability of
    // "ability_data".
    bool init(const VariantMap& record) override;
    // Nothing of the battle copy goes back to a store.
    VariantMap asValueMap() const { return {}; }

    std::uint8_t getSlotId() const { return m_slotId; }
    // 0: not owned.
    std::uint32_t getUId() const { return m_uid; }
    std::int32_t getAtkCooltime() const { return static_cast<std::int32_t>(m_atkCooltime); }
    std::uint8_t getIntimacyLv() const { return m_intimacyLv; }
    float getIntimacyCorrection() const { return m_intimacyCorrection; }
    BattleSkill* getSkill() const { return m_skill.get(); }
    BattleAbility* getAbility() const { return m_ability.get(); }
    // The record's attack and defence as read; the formulas add on them.
    std::uint32_t getBaseAtk() const { return m_baseAtk; }
    std::uint32_t getBaseDef() const { return m_baseDef; }
    std::uint32_t getAtk() const { return m_baseAtk; }
    std::uint32_t getDef() const { return m_baseDef; }

private:
    BattleEquipment();
    ~BattleEquipment() override;

    std::uint8_t m_slotId { 0 };
    std::uint32_t m_uid { 0 };
    std::uint32_t m_atkCooltime { 0 };
    std::uint8_t m_intimacyLv { 0 };
    float m_intimacyCorrection { 1.0f };
    engine::RefPtr<BattleSkill> m_skill;
    engine::RefPtr<BattleAbility> m_ability;
    std::uint32_t m_baseAtk { 0 };
    std::uint32_t m_baseDef { 0 };
};
