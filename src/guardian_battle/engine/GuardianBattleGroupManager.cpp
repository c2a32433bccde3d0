/*
 * Sorts the battle's entries into groups and judges from the groups' HP who has won. addData
 * builds the groups on demand, and each group reaches the main model through this object, so the
 * parent model has to be set first. A member's death sets the check flag, which lets checkResult
 * look for a wiped-out side, while checkResultRestHp compares HP shares without that flag.
 */
#include "guardian_battle/engine/GuardianBattleGroupManager.h"

#include "guardian_battle/engine/GuardianBattleGroup.h"

GuardianBattleGroupManager* GuardianBattleGroupManager::create()
{
    auto* manager = new GuardianBattleGroupManager();
    return engine::autoreleaseIfInitialised(manager, manager->init());
}

void GuardianBattleGroupManager::addData(std::int32_t groupId, std::int8_t entryId)
{
    GuardianBattleGroup*& group = m_groups[groupId];
    if (!group) {
        group = GuardianBattleGroup::create();
        // Set before setEntryId, which looks up the character through this manager; without it the
        // member would get no listener.
        group->setParentManager(this);
        addChild(group);
    }
    group->setEntryId(entryId);
    group->setGroupId(groupId);
    m_entryGroup[entryId] = groupId;
}

GuardianBattleGroup* GuardianBattleGroupManager::getData(std::int32_t groupId) const
{
    const auto group = m_groups.find(groupId);
    // Group 0 stands for no group, so it is refused here even if addData once created it;
    // loopChild would still visit it.
    return groupId == 0 || group == m_groups.end() ? nullptr : group->second;
}

void GuardianBattleGroupManager::loopChild(const std::function<void(GuardianBattleGroup*)>& callback) const
{
    for (const auto& [groupId, group] : m_groups)
        callback(group);
}

std::int32_t GuardianBattleGroupManager::getEntryGroupId(std::int8_t entryId) const
{
    const auto entry = m_entryGroup.find(entryId);
    return entry == m_entryGroup.end() ? 0 : entry->second;
}

GuardianBattleGroupManager::ResultFlg GuardianBattleGroupManager::checkResult() const
{
    // Before the first death nobody can be wiped out, so the HP sums are skipped.
    if (!m_checkResultFlg)
        return kResultNone;
    const GuardianBattleGroup* one = getData(1);
    const GuardianBattleGroup* two = getData(2);
    // A group that doesn't exist isn't counted as out.
    const bool oneOut = one && one->getTagHp() <= 0;
    const bool twoOut = two && two->getTagHp() <= 0;
    // Tested before the single cases, as a double wipe-out would otherwise go to group 1.
    if (oneOut && twoOut)
        return kResultDraw;
    if (twoOut)
        return kResultGroup1;
    if (oneOut)
        return kResultGroup2;
    return kResultNone;
}

GuardianBattleGroupManager::ResultFlg GuardianBattleGroupManager::checkResultRestHp() const
{
    const GuardianBattleGroup* one = getData(1);
    const GuardianBattleGroup* two = getData(2);
    // Shares are compared, not points: 500 of 1000 beats 800 of 2000, 0.5 against 0.4. A missing
    // group counts as 0.
    const float first = one ? one->getTagHpPar() : 0.0f;
    const float second = two ? two->getTagHpPar() : 0.0f;
    if (first == second)
        return kResultDraw;
    return first > second ? kResultGroup1 : kResultGroup2;
}

void GuardianBattleGroupManager::initShare(ShareFuncParts* parent, const std::string& tag)
{
    ShareFuncParts::initShare(parent, tag);
    // Reaches only the groups that exist now, so addData has to be finished first. Group 1 gets
    // the tag "g_1".
    for (auto& [groupId, group] : m_groups)
        group->initShare(this, "g_" + std::to_string(groupId));
}
