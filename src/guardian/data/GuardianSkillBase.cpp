#include "guardian/data/GuardianSkillBase.h"

#include "core/ServerResponse.h"

GuardianSkillBase* GuardianSkillBase::create(const VariantMap& data)
{
    auto* skill = new GuardianSkillBase();
    return engine::autoreleaseIfInitialised(skill, skill->init(data));
}

bool GuardianSkillBase::init(const VariantMap& data)
{
    if (!SkillBase::init(data))
        return false;
    m_iconType = static_cast<std::uint8_t>(ServerResponse::getIVal(data, "skill_icon", 0));
    m_motionType = static_cast<std::uint8_t>(ServerResponse::getIVal(data, "motion_type", 0));
    return true;
}

VariantMap GuardianSkillBase::asValueMap() const
{
    VariantMap map = SkillBase::asValueMap();
    map["skill_icon"] = static_cast<std::int32_t>(m_iconType);
    map["motion_type"] = static_cast<std::int32_t>(m_motionType);
    return map;
}
