/*
 * Turns an ability's map into a record and back under the same three keys.
 */
#include "equip/data/AbilityBase.h"

#include "core/ServerResponse.h"

#include <new>

AbilityBase* AbilityBase::create(const VariantMap& data)
{
    auto* ability = new (std::nothrow) AbilityBase();
    return ability ? engine::autoreleaseIfInitialised(ability, ability->init(data)) : nullptr;
}

bool AbilityBase::init(const VariantMap& data)
{
    if (!engine::Node::init())
        return false;
    m_abilityId = static_cast<std::uint32_t>(ServerResponse::getIVal(data, "ability_id", 0));
    // The texts are emptied before the id is tested, so a second init with id 0 leaves none of the
    // earlier ability's name or detail behind.
    m_name.clear();
    m_detail.clear();
    if (m_abilityId == 0)
        return true;
    m_name = ServerResponse::getString(data, "name", "");
    m_detail = ServerResponse::getString(data, "detail", "");
    return true;
}

VariantMap AbilityBase::asValueMap() const
{
    return VariantMap { { "ability_id", std::to_string(m_abilityId) }, { "name", m_name }, { "detail", m_detail } };
}
