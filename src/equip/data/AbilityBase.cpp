#include "equip/data/AbilityBase.h"

#include "core/ServerResponse.h"

AbilityBase* AbilityBase::create(const VariantMap& data)
{
    auto* ability = new AbilityBase();
    return engine::autoreleaseIfInitialised(ability, ability->init(data));
}

bool AbilityBase::init(const VariantMap& data)
{
    if (!engine::Node::init())
        return false;
    m_abilityId = static_cast<std::uint32_t>(ServerResponse::getIVal(data, "ability_id", 0));
    m_name = ServerResponse::getString(data, "name", "");
    m_detail = ServerResponse::getString(data, "detail", "");
    return true;
}
