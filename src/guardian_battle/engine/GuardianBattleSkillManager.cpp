/*
 * Keeps a guardian's skills both as child nodes and in a map by set id, and the two must change
 * together because the map holds plain pointers.
 */
#include "guardian_battle/engine/GuardianBattleSkillManager.h"

#include "guardian_battle/engine/GuardianBattleSkill.h"

GuardianBattleSkillManager* GuardianBattleSkillManager::create()
{
    auto* manager = new GuardianBattleSkillManager();
    return engine::autoreleaseIfInitialised(manager, manager->init());
}

void GuardianBattleSkillManager::releaseGuardianBattleSkillAll()
{
    // The nodes go first, while the map can still reach them.
    for (auto& [setId, skill] : m_skills)
        skill->removeFromParentAndCleanup(true);
    m_skills.clear();
}

void GuardianBattleSkillManager::setData(const VariantMap& data)
{
    releaseGuardianBattleSkillAll();
    for (const auto& [key, value] : data) {
        const VariantMap* map = value.getMapIf();
        GuardianBattleSkill* skill = map ? GuardianBattleSkill::create(*map) : nullptr;
        if (!skill)
            continue;
        const auto setId = static_cast<std::uint32_t>(skill->getSetId());
        // Without this the replaced skill would stay a child that the map no longer reaches.
        const auto earlier = m_skills.find(setId);
        if (earlier != m_skills.end())
            earlier->second->removeFromParentAndCleanup(true);
        m_skills[setId] = skill;
        skill->setParentManager(this);
        addChild(skill);
    }
}

GuardianBattleSkill* GuardianBattleSkillManager::getData(std::int8_t setId) const
{
    if (setId == 0)
        return nullptr;
    // Widened with its sign, as the stored keys were: -1 becomes 4294967295 in both places.
    const auto skill = m_skills.find(static_cast<std::uint32_t>(static_cast<std::int32_t>(setId)));
    return skill == m_skills.end() ? nullptr : skill->second;
}
