/*
 * Copies a skill record into an object and turns it back into a map, with numbers as decimal text.
 */
#include "equip/data/SkillBase.h"

#include "core/ServerResponse.h"

#include <new>

SkillBase* SkillBase::create(const VariantMap& data)
{
    auto* skill = new (std::nothrow) SkillBase();
    return skill ? engine::autoreleaseIfInitialised(skill, skill->init(data)) : nullptr;
}

bool SkillBase::init(const VariantMap& data)
{
    m_skillId = static_cast<std::uint32_t>(ServerResponse::getIVal(data, "skill_id", 0));
    // Cleared before the early return, so a second init() with id 0 leaves nothing of the earlier
    // skill. Id 0 still succeeds and makes an object with empty texts.
    m_attrId = 0;
    m_name.clear();
    m_detail.clear();
    if (m_skillId == 0)
        return true;
    m_name = ServerResponse::getString(data, "name", "");
    m_detail = ServerResponse::getString(data, "detail", "");
    m_attrId = static_cast<std::uint8_t>(ServerResponse::getIVal(data, "attr_id", 0));
    return true;
}

VariantMap SkillBase::asValueMap() const
{
    VariantMap map;
    map["skill_id"] = std::to_string(m_skillId);
    map["attr_id"] = std::to_string(m_attrId);
    map["name"] = m_name;
    map["detail"] = m_detail;
    return map;
}
