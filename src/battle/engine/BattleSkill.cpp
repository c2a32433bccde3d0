#include "battle/engine/BattleSkill.h"

BattleSkill* BattleSkill::create(std::uint32_t skillId)
{
    auto* skill = new BattleSkill();
    return engine::autoreleaseIfInitialised(skill, skill->init(skillId));
}

bool BattleSkill::init(std::uint32_t skillId)
{
    m_skillId = skillId;
    return true;
}

BattleAffectManager* BattleSkill::getAffect(BattleSubject*, SubjectAction action, BattleSubjectManager*,
    BattleSubjectManager*)
{
    BattleAffectManager* manager = BattleAffectManager::create();
    if (manager != nullptr)
        manager->setAffectAction(action);
    return manager;
}
