#include "equip/data/EquipmentBase.h"

#include "core/ServerResponse.h"

namespace {

std::int32_t readInt(const VariantMap& map, const char* key)
{
    return ServerResponse::getIVal(map, key, 0);
}

std::string readText(const VariantMap& map, const char* key)
{
    return ServerResponse::getString(map, key, std::string());
}

} // namespace

bool EquipmentBaseMin::init(const VariantMap& map)
{
    m_equipId = static_cast<std::uint32_t>(readInt(map, "equip_id"));
    m_imgId = static_cast<std::uint32_t>(readInt(map, "img_id"));
    m_equipKind = static_cast<std::uint8_t>(readInt(map, "equip_kind"));
    m_kind = static_cast<std::uint8_t>(readInt(map, "kind"));
    m_name = readText(map, "name");
    m_detail = readText(map, "detail");
    m_motionId = static_cast<std::uint8_t>(readInt(map, "motion_id"));
    m_attrId = static_cast<std::uint8_t>(readInt(map, "attr_id"));
    m_rareId = static_cast<std::uint8_t>(readInt(map, "rare_id"));
    m_specialty = static_cast<std::uint8_t>(readInt(map, "specialty"));
    // The owned-equipment table names its colour column "color_id".
    m_colorId = static_cast<std::uint8_t>(readInt(map, "color"));
    if (m_colorId == 0)
        m_colorId = static_cast<std::uint8_t>(readInt(map, "color_id"));
    m_groupId = static_cast<std::uint32_t>(readInt(map, "group_id"));
    m_skillId = static_cast<std::uint32_t>(readInt(map, "skill_id"));
    m_cost = static_cast<std::uint16_t>(readInt(map, "cost"));
    m_expTable = static_cast<std::uint8_t>(readInt(map, "exp_table"));
    m_atk = readInt(map, "atk");
    m_def = readInt(map, "def");
    m_sortId = readInt(map, "sort_id");
    m_atkUp = readInt(map, "atk_up");
    m_atkExceedUp = readInt(map, "atk_exceed_up");
    m_atkExceedAdd = readInt(map, "atk_exceed_add");
    m_defUp = readInt(map, "def_up");
    m_defExceedUp = readInt(map, "def_exceed_up");
    m_defExceedAdd = readInt(map, "def_exceed_add");
    return true;
}

EquipmentBase* EquipmentBase::create(const VariantMap& map)
{
    auto* record = new EquipmentBase();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool EquipmentBase::init(const VariantMap& map)
{
    if (!EquipmentBaseMin::init(map))
        return false;
    m_skillLv = static_cast<std::uint8_t>(readInt(map, "skill_lv"));
    m_awakeningId1 = static_cast<std::uint32_t>(readInt(map, "awakening_id1"));
    m_awakeningId2 = static_cast<std::uint32_t>(readInt(map, "awakening_id2"));
    m_lv = static_cast<std::uint16_t>(readInt(map, "lv"));
    m_lvMax = static_cast<std::uint16_t>(readInt(map, "lv_max"));
    return true;
}
