#include "guardian_battle/engine/GuardianBattleGroup.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"

#include "core/MyListener.h"

#include <algorithm>

GuardianBattleGroup* GuardianBattleGroup::create()
{
    auto* group = new GuardianBattleGroup();
    return engine::autoreleaseIfInitialised(group, group->init());
}

GuardianBattleChar* GuardianBattleGroup::memberChar(std::int8_t entryId) const
{
    const GuardianBattleMainModel* model = m_parentManager ? m_parentManager->getParentModel() : nullptr;
    const GuardianBattleCharManager* chars = model ? model->getCharManager() : nullptr;
    return chars ? chars->getData(entryId) : nullptr;
}

void GuardianBattleGroup::setEntryId(std::int8_t entryId)
{
    if (std::find(m_members.begin(), m_members.end(), entryId) != m_members.end())
        return;
    m_members.push_back(entryId);
    GuardianBattleChar* character = memberChar(entryId);
    MyListener* listener = character ? MyListener::create(character) : nullptr;
    if (!listener)
        return;
    listener->setCallBack(GuardianBattleEvent::kSetHp, std::function<void()>([this] { emitListener(GuardianBattleEvent::kTagHpSet); }));
    listener->setCallBack(GuardianBattleEvent::kSetDead, std::function<void()>([this] { groupCharDead(); }));
    addChild(listener);
}

void GuardianBattleGroup::groupCharDead()
{
    m_tagPtDeadFLg = true;
    if (m_tagPt != 0) {
        m_tagPt = 0;
        emitListener(GuardianBattleEvent::kTagPtSet);
    }
    if (m_parentManager)
        m_parentManager->setCheckResultFlg(true);
}

void GuardianBattleGroup::loopGroupEntryId(const std::function<void(std::int8_t)>& callback) const
{
    for (const std::int8_t entryId : m_members)
        callback(entryId);
}

void GuardianBattleGroup::loopGroupChar(const std::function<void(GuardianBattleChar*)>& callback) const
{
    for (const std::int8_t entryId : m_members) {
        if (GuardianBattleChar* character = memberChar(entryId))
            callback(character);
    }
}

std::int32_t GuardianBattleGroup::getTagHp() const
{
    std::int32_t sum = 0;
    loopGroupChar([&](GuardianBattleChar* character) {
        if (!character->getDead())
            sum += character->getHp();
    });
    return sum;
}

float GuardianBattleGroup::getTagHpPar() const
{
    std::int32_t hp = 0;
    std::int32_t hpMax = 0;
    loopGroupChar([&](GuardianBattleChar* character) {
        hp += character->getHp();
        hpMax += character->getHpMax();
    });
    // A side without HP at all holds no share of it.
    return hpMax == 0 ? 0.0f : static_cast<float>(hp) / static_cast<float>(hpMax);
}

void GuardianBattleGroup::setEnableInput(bool flg)
{
    m_enableInput = flg;
    emitListener(GuardianBattleEvent::kTagPtSet);
}
