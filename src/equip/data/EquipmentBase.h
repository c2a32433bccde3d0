#pragma once

// An equipment master record as the server defines it: `EquipmentBaseMin`
// holds its identity, kind, look, rarity and stats, `EquipmentBase` adds the
// level data and three optional sub-records (skill, ability, awakenings).
// Both are filled from an answer map or a row of the owned equipment table;
// a missing key reads 0 or empty. Value maps carry every number as its
// decimal text.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>
#include <string>

class AbilityBase;
class AwakeningBaseManager;
class SkillBase;

class EquipmentBaseMin : public engine::Ref {
public:
    virtual bool init(const VariantMap& map);
    virtual VariantMap asValueMap() const = 0;

    std::uint32_t getEquipId() const { return m_equipId; }
    std::uint32_t getImgId() const { return m_imgId; }
    std::uint8_t getEquipKind() const { return m_equipKind; }
    // The kind within the equipment kind: weapon, accessory or material kind.
    std::uint8_t getKind() const { return m_kind; }
    const std::string& getEquipmentName() const { return m_name; }
    const std::string& getDetail() const { return m_detail; }
    std::uint8_t getMotionId() const { return m_motionId; }
    std::uint8_t getAttrId() const { return m_attrId; }
    std::uint8_t getRareId() const { return m_rareId; }
    std::uint8_t getSpecialty() const { return m_specialty; }
    std::uint8_t getColorId() const { return m_colorId; }
    std::uint32_t getGroupId() const { return m_groupId; }
    std::uint32_t getSkillId() const { return m_skillId; }
    std::uint16_t getCost() const { return m_cost; }
    std::uint8_t getExpTable() const { return m_expTable; }
    std::int32_t getAtk() const { return m_atk; }
    std::int32_t getDef() const { return m_def; }
    std::int32_t getSortId() const { return m_sortId; }
    std::int32_t getAtkUp() const { return m_atkUp; }
    std::int32_t getAtkExceedUp() const { return m_atkExceedUp; }
    std::int32_t getAtkExceedAdd() const { return m_atkExceedAdd; }
    std::int32_t getDefUp() const { return m_defUp; }
    std::int32_t getDefExceedUp() const { return m_defExceedUp; }
    std::int32_t getDefExceedAdd() const { return m_defExceedAdd; }

    // The display name of the record's equipment kind, or of a kind; empty
    // for a kind without one.
    std::string getEquipKindName() const;
    static std::string getEquipKindName(std::uint8_t equipKind);

protected:
    EquipmentBaseMin() = default;
    // The master fields as decimal texts and texts.
    VariantMap minValueMap() const;
    // For the owned item, whose attack and defence include its awakening.
    void setAtkDef(std::int32_t atk, std::int32_t def)
    {
        m_atk = atk;
        m_def = def;
    }
    void setSkinColor(std::uint8_t colorId);

private:
    std::uint32_t m_equipId = 0;
    std::uint32_t m_imgId = 0;
    std::uint8_t m_equipKind = 0;
    std::uint8_t m_kind = 0;
    std::string m_name;
    std::string m_detail;
    std::uint8_t m_motionId = 0;
    std::uint8_t m_attrId = 0;
    std::uint8_t m_rareId = 0;
    std::uint8_t m_specialty = 0;
    std::uint8_t m_colorId = 0;
    std::uint32_t m_groupId = 0;
    std::uint32_t m_skillId = 0;
    std::uint16_t m_cost = 0;
    std::uint8_t m_expTable = 0;
    std::int32_t m_atk = 0;
    std::int32_t m_def = 0;
    std::int32_t m_sortId = 0;
    std::int32_t m_atkUp = 0;
    std::int32_t m_atkExceedUp = 0;
    std::int32_t m_atkExceedAdd = 0;
    std::int32_t m_defUp = 0;
    std::int32_t m_defExceedUp = 0;
    std::int32_t m_defExceedAdd = 0;
};

class EquipmentBase : public EquipmentBaseMin {
public:
    static EquipmentBase* create(const VariantMap& map);
    // Every number 0, every text empty, no sub-record.
    static EquipmentBase* createEmpty();
    // A pseudo record of the skin-colour kind: the colour as its image, rarity N.
    static EquipmentBase* createWithSkinColor(std::uint8_t colorId);

    // The awakening ids are read from "awakening_id1"/"awakening_id2", and
    // from the "awakening_id_1"/"awakening_id_2" that value maps and the
    // owned-equipment rows carry when those read 0, so that a record read
    // back from its own value map keeps them.
    bool init(const VariantMap& map) override;
    VariantMap asValueMap() const override;
    virtual bool initWithSkinColor(std::uint8_t colorId);

    std::uint8_t getSkillLv() const { return m_skillLv; }
    std::uint32_t getAwakeningId1() const { return m_awakeningId1; }
    std::uint32_t getAwakeningId2() const { return m_awakeningId2; }
    // Null when the record has none.
    SkillBase* getSkill() const { return m_skill; }
    AbilityBase* getAbility() const { return m_ability; }
    AwakeningBaseManager* getAwakening() const { return m_awakening; }
    std::uint16_t getLv() const { return m_lv; }
    std::uint16_t getLvMax() const { return m_lvMax; }

    // Releases the sub-records and forgets them.
    void releaseProperties();
    void initAllInitialValue();

    ~EquipmentBase() override;

protected:
    EquipmentBase() = default;
    EquipmentBase(const EquipmentBase&) = delete;
    EquipmentBase& operator=(const EquipmentBase&) = delete;

private:
    std::uint8_t m_skillLv = 0;
    std::uint32_t m_awakeningId1 = 0;
    std::uint32_t m_awakeningId2 = 0;
    SkillBase* m_skill = nullptr;
    AbilityBase* m_ability = nullptr;
    AwakeningBaseManager* m_awakening = nullptr;
    std::uint16_t m_lv = 0;
    std::uint16_t m_lvMax = 0;
};
