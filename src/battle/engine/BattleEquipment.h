#pragma once

// One worn item of an avatar in battle. Built so far: the numbers the
// damage and heal formulas read and the item's skill, given as values; the
// reading of the item's record comes with the equipment records.
//
// Threads: main thread only.

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>

class BattleSkill;

class BattleEquipment final : public engine::Ref {
public:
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

    // The skill is retained and may be null.
    static BattleEquipment* create(const Data& data, BattleSkill* skill = nullptr);
    bool init(const Data& data, BattleSkill* skill);

    std::uint8_t getEquipKind() const { return m_data.equipKind; }
    std::uint8_t getKind() const { return m_data.kind; }
    std::uint32_t getImgId() const { return m_data.imgId; }
    std::uint8_t getAttrId() const { return m_data.attrId; }
    std::uint8_t getSpecialty() const { return m_data.specialty; }
    std::uint8_t getSlotId() const { return m_data.slotId; }
    std::uint32_t getAtk() const { return m_data.atk; }
    std::uint32_t getDef() const { return m_data.def; }
    std::int32_t getAtkCooltime() const { return m_data.atkCooltime; }
    float getIntimacyCorrection() const { return m_data.intimacyCorrection; }
    BattleSkill* getSkill() const { return m_skill.get(); }

private:
    BattleEquipment();
    ~BattleEquipment() override;

    Data m_data;
    engine::RefPtr<BattleSkill> m_skill;
};
