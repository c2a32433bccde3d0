/*
 * Builds one battle item, with both create functions going through init. The one that takes plain
 * numbers writes them into a record first and attaches the skill afterwards, because init resets
 * the skill and finds no "skill_data" in that record. On either path a weapon passes its kind on
 * to its skill.
 */
#include "battle/engine/BattleEquipment.h"

#include "battle/engine/BattleAbility.h"
#include "battle/engine/BattleSkill.h"
#include "battle/data/BattleValueRead.h"

#include "core/ServerResponse.h"

#include "data/Define.h"

BattleEquipment::BattleEquipment() = default;

BattleEquipment::~BattleEquipment() = default;

BattleEquipment* BattleEquipment::create(const VariantMap& record)
{
    auto* equipment = new BattleEquipment();
    return engine::autoreleaseIfInitialised(equipment, equipment->init(record));
}

BattleEquipment* BattleEquipment::create(const Data& data, BattleSkill* skill)
{
    VariantMap record;
    record["equip_kind"] = data.equipKind;
    record["kind"] = data.kind;
    record["img_id"] = data.imgId;
    record["attr_id"] = data.attrId;
    record["specialty"] = data.specialty;
    record["slot_id"] = data.slotId;
    // Any value but 0 marks the item as owned.
    record["u_id"] = 1;
    record["atk"] = data.atk;
    record["def"] = data.def;
    record["atk_cool_time"] = data.atkCooltime;
    record["intimacy_correction"] = data.intimacyCorrection;
    BattleEquipment* equipment = create(record);
    if (equipment == nullptr)
        return nullptr;
    equipment->m_skill = skill;
    if (skill != nullptr && data.equipKind == DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON)
        skill->setWeaponKind(data.kind);
    return equipment;
}

bool BattleEquipment::init(const VariantMap& record)
{
    if (!EquipmentBaseMin::init(record))
        return false;
    m_slotId = battleread::u8(record, "slot_id");
    m_uid = battleread::u32(record, "u_id");
    m_atkCooltime = battleread::u32(record, "atk_cool_time");
    m_intimacyLv = battleread::u8(record, "intimacy_lv");
    m_intimacyCorrection = ServerResponse::getFVal(record, "intimacy_correction", 1.0f);
    // A NaN factor would spread through every attack formula: taken as 1 too.
    if (!(m_intimacyCorrection >= 0.0f))
        m_intimacyCorrection = 1.0f;
    m_skill = nullptr;
    if (const VariantMap* skill = ServerResponse::findMap(record, "skill_data"))
        m_skill = BattleSkill::create(*skill);
    // The kind is known here only because the base init has already read the record.
    if (m_skill != nullptr && getEquipKind() == DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON)
        m_skill->setWeaponKind(getKind());
    m_ability = BattleAbility::create(ServerResponse::getMap(record, "ability_data"));
    // The base class has to be named: a plain getAtk() is this class's own, which returns
    // m_baseAtk, the very field being filled. The same goes for getDef().
    m_baseAtk = static_cast<std::uint32_t>(EquipmentBaseMin::getAtk());
    m_baseDef = static_cast<std::uint32_t>(EquipmentBaseMin::getDef());
    return true;
}
