#include "battle/engine/BattleGuardianSummonManager.h"

#include "battle/engine/BattleAvatar.h"

namespace {

bool holds(const std::map<std::uint8_t, std::set<std::uint32_t>>& lines, BattleAvatar* avatar)
{
    const auto line = lines.find(avatar->getLine());
    return line != lines.end() && line->second.count(avatar->getAvatarId()) != 0;
}

} // namespace

BattleGuardianSummonManager* BattleGuardianSummonManager::create(BattleAvatarManager* avatars)
{
    auto* manager = new BattleGuardianSummonManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(avatars));
}

bool BattleGuardianSummonManager::init(BattleAvatarManager* avatars)
{
    if (!engine::Node::init())
        return false;
    // Not retained: the world owns both.
    m_avatars = avatars;
    m_starters.clear();
    m_timeouts.clear();
    m_runners.clear();
    return true;
}

bool BattleGuardianSummonManager::isSummon(BattleAvatar* avatar) const
{
    return avatar != nullptr && holds(m_starters, avatar);
}

bool BattleGuardianSummonManager::isTimeout(BattleAvatar* avatar) const
{
    return avatar != nullptr && holds(m_timeouts, avatar);
}

void BattleGuardianSummonManager::cancelSummon(BattleAvatar* avatar)
{
    if (avatar == nullptr)
        return;
    for (LineMap* lines : { &m_starters, &m_timeouts, &m_runners }) {
        const auto line = lines->find(avatar->getLine());
        if (line != lines->end())
            line->second.erase(avatar->getAvatarId());
    }
}

void BattleGuardianSummonManager::requestSummonStart(BattleAvatar* avatar)
{
    if (avatar != nullptr)
        m_starters[avatar->getLine()].insert(avatar->getAvatarId());
}

void BattleGuardianSummonManager::requestSummonTimeout(BattleAvatar* avatar)
{
    if (avatar == nullptr)
        return;
    const auto line = m_starters.find(avatar->getLine());
    if (line != m_starters.end() && !line->second.empty())
        m_timeouts[avatar->getLine()].insert(avatar->getAvatarId());
}

void BattleGuardianSummonManager::requestSummonRun(BattleAvatar* avatar)
{
    if (avatar != nullptr && holds(m_starters, avatar))
        m_runners[avatar->getLine()].insert(avatar->getAvatarId());
}
