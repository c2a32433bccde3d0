/*
 * Builds equipment records from keyed maps and writes them back to maps that init can read again.
 * EquipmentBaseMin covers the flat columns; EquipmentBase adds level, awakening ids and up to
 * three nested records for skill, ability and awakening. The nested records are reference counted:
 * init retains the ones worth keeping, and releaseProperties gives them up before a refill and at
 * destruction. Code that uses them must therefore expect null pointers.
 */
#include "equip/data/EquipmentBase.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "equip/data/AbilityBase.h"
#include "equip/data/AwakeningBase.h"
#include "equip/data/SkillBase.h"

#include <new>
#include <utility>

namespace {

// A missing key falls back to 0. Callers narrow the result, so a column has to fit its field: 300
// read into an 8-bit field would become 44.
std::int32_t readInt(const VariantMap& map, const char* key)
{
    return ServerResponse::getIVal(map, key, 0);
}

std::string readText(const VariantMap& map, const char* key)
{
    return ServerResponse::getString(map, key, std::string());
}

std::string text(std::int64_t value)
{
    // The 64-bit parameter takes unsigned 32-bit ids and negative stats alike without changing
    // their value.
    return std::to_string(value);
}

// Overwrites the field without releasing what it held, so the field must be empty beforehand. When
// the record is null or not wanted, the field stays as it is.
template <typename T>
void hold(T*& field, T* record, bool keep)
{
    if (record && keep) {
        record->retain();
        field = record;
    }
}

// Clearing the pointer makes a second call harmless, which matters because both a refill and the
// destructor come through here.
template <typename T>
void drop(T*& field)
{
    if (field) {
        field->release();
        field = nullptr;
    }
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
    // A non-zero "color" wins; the second name is tried only when the first gives 0. minValueMap
    // writes "color_id", so this fallback is also what restores the colour from a map made here.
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

VariantMap EquipmentBaseMin::minValueMap() const
{
    // The keys must stay in step with those init reads, since a key spelt differently would come
    // back as 0 or an empty text.
    return VariantMap {
        { "equip_id", text(m_equipId) },
        { "img_id", text(m_imgId) },
        { "equip_kind", text(m_equipKind) },
        { "kind", text(m_kind) },
        { "name", m_name },
        { "detail", m_detail },
        { "motion_id", text(m_motionId) },
        { "attr_id", text(m_attrId) },
        { "rare_id", text(m_rareId) },
        { "specialty", text(m_specialty) },
        { "color_id", text(m_colorId) },
        { "group_id", text(m_groupId) },
        { "skill_id", text(m_skillId) },
        { "cost", text(m_cost) },
        { "exp_table", text(m_expTable) },
        { "atk", text(m_atk) },
        { "def", text(m_def) },
        { "sort_id", text(m_sortId) },
        { "atk_up", text(m_atkUp) },
        { "atk_exceed_up", text(m_atkExceedUp) },
        { "atk_exceed_add", text(m_atkExceedAdd) },
        { "def_up", text(m_defUp) },
        { "def_exceed_up", text(m_defExceedUp) },
        { "def_exceed_add", text(m_defExceedAdd) },
    };
}

void EquipmentBaseMin::setSkinColor(std::uint8_t colorId)
{
    const Define define = DefineUtil::getDefine();
    // The empty map resets every flat field to 0 or empty text, so this has to run before the
    // three assignments. The qualified name keeps the reset to this class's fields even when the
    // object is an EquipmentBase.
    EquipmentBaseMin::init(VariantMap {});
    m_equipKind = define.DEF_EQUIPMENT_SKIN_COLOR;
    m_imgId = colorId;
    m_rareId = define.DEF_RARE_N;
}

std::string EquipmentBaseMin::getEquipKindName() const
{
    return getEquipKindName(m_equipKind);
}

std::string EquipmentBaseMin::getEquipKindName(std::uint8_t equipKind)
{
    const Define define = DefineUtil::getDefine();
    // The table points at strings inside the local define, so the name is returned as a copy. A
    // kind that is not listed gives an empty string.
    const std::pair<std::uint8_t, const std::string*> names[] = {
        { define.DEF_EQUIPMENT_WEAPON, &define.DEF_NAME_EQUIPMENT_WEAPON },
        { define.DEF_EQUIPMENT_CLOTHES, &define.DEF_NAME_EQUIPMENT_CLOTHES },
        { define.DEF_EQUIPMENT_ACCESSORY, &define.DEF_NAME_EQUIPMENT_ACCESSORY },
        { define.DEF_EQUIPMENT_HAIR, &define.DEF_NAME_EQUIPMENT_HAIR },
        { define.DEF_EQUIPMENT_EYE, &define.DEF_NAME_EQUIPMENT_EYE },
        { define.DEF_EQUIPMENT_EYEBROW, &define.DEF_NAME_EQUIPMENT_EYEBROW },
        { define.DEF_EQUIPMENT_MOUTH, &define.DEF_NAME_EQUIPMENT_MOUTH },
    };
    for (const auto& [kind, name] : names) {
        if (kind == equipKind)
            return *name;
    }
    return std::string();
}

EquipmentBase* EquipmentBase::create(const VariantMap& map)
{
    // A failed allocation gives null here instead of throwing, and create passes that null on.
    auto* record = new (std::nothrow) EquipmentBase();
    return record ? engine::autoreleaseIfInitialised(record, record->init(map)) : nullptr;
}

EquipmentBase* EquipmentBase::createEmpty()
{
    return create(VariantMap {});
}

EquipmentBase* EquipmentBase::createWithSkinColor(std::uint8_t colorId)
{
    auto* record = new (std::nothrow) EquipmentBase();
    return record ? engine::autoreleaseIfInitialised(record, record->initWithSkinColor(colorId)) : nullptr;
}

void EquipmentBase::initAllInitialValue()
{
    // Nulls the pointers without releasing them, so it is only for a record that holds nothing
    // yet; later on, releaseProperties is the one to use.
    m_skill = nullptr;
    m_ability = nullptr;
    m_awakening = nullptr;
}

void EquipmentBase::releaseProperties()
{
    drop(m_skill);
    drop(m_ability);
    drop(m_awakening);
}

EquipmentBase::~EquipmentBase()
{
    releaseProperties();
}

bool EquipmentBase::init(const VariantMap& map)
{
    // Must come before the hold calls below. On a second init they would otherwise overwrite
    // retained records, or leave an old skill in place when the new map has none.
    releaseProperties();
    if (!EquipmentBaseMin::init(map))
        return false;
    m_lv = static_cast<std::uint16_t>(readInt(map, "lv"));
    m_lvMax = static_cast<std::uint16_t>(readInt(map, "lv_max"));
    m_skillLv = static_cast<std::uint8_t>(readInt(map, "skill_lv"));
    m_awakeningId1 = static_cast<std::uint32_t>(readInt(map, "awakening_id1"));
    // Both spellings are accepted. asValueMap writes the one with the second underscore, so a map
    // made here is read through this fallback.
    if (m_awakeningId1 == 0)
        m_awakeningId1 = static_cast<std::uint32_t>(readInt(map, "awakening_id_1"));
    m_awakeningId2 = static_cast<std::uint32_t>(readInt(map, "awakening_id2"));
    if (m_awakeningId2 == 0)
        m_awakeningId2 = static_cast<std::uint32_t>(readInt(map, "awakening_id_2"));
    SkillBase* skill = SkillBase::create(ServerResponse::getMap(map, "skill_data"));
    // Skill id 0 counts as no skill: the created record is not retained and m_skill stays null.
    // The ability follows the same rule.
    hold(m_skill, skill, skill && skill->getSkillId() != 0);
    AbilityBase* ability = AbilityBase::create(ServerResponse::getMap(map, "ability_data"));
    hold(m_ability, ability, ability && ability->getAbilityId() != 0);
    AwakeningBaseManager* awakening = AwakeningBaseManager::create(ServerResponse::getMap(map, "awakening_data"));
    // The awakening data has no single id to test, so an empty list decides that there is none.
    hold(m_awakening, awakening, awakening && !awakening->getAwakening().empty());
    return true;
}

bool EquipmentBase::initWithSkinColor(std::uint8_t colorId)
{
    releaseProperties();
    // This reaches only the flat fields. The level, skill level and awakening ids are cleared one
    // by one below, so a reused record does not keep its old values.
    setSkinColor(colorId);
    m_skillLv = 0;
    m_awakeningId1 = 0;
    m_awakeningId2 = 0;
    m_lv = 0;
    m_lvMax = 0;
    return true;
}

VariantMap EquipmentBase::asValueMap() const
{
    VariantMap map = minValueMap();
    map["lv"] = text(m_lv);
    map["lv_max"] = text(m_lvMax);
    map["skill_lv"] = text(m_skillLv);
    map["awakening_id_1"] = text(m_awakeningId1);
    map["awakening_id_2"] = text(m_awakeningId2);
    // A nested record that is not held is written as an empty map, so the three keys are present
    // in every result.
    map["skill_data"] = m_skill ? m_skill->asValueMap() : VariantMap {};
    map["ability_data"] = m_ability ? m_ability->asValueMap() : VariantMap {};
    map["awakening_data"] = m_awakening ? m_awakening->asValueMap() : VariantMap {};
    return map;
}
