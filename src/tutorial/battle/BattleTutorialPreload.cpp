/*
 * Replaces two steps of the quest battle's preload, so that the world and the field are created as
 * the tutorial's classes. sectionMakeData has to come first, because the field is built from its
 * world and managers.
 */
#include "tutorial/battle/BattleTutorialPreload.h"

#include "tutorial/battle/BattleTutorialCharacter.h"

#include "battle/engine/BattleQuest.h"
#include "battle/requests/BattleUtil.h"
#include "battle/view/BattleAvatarLayerManager.h"
#include "battle/view/BattleEnemyLayerManager.h"
#include "battle/view/BattleStagingGuardianSummon.h"

BattleTutorialPreload* BattleTutorialPreload::create()
{
    auto* preload = new BattleTutorialPreload();
    return engine::autoreleaseIfInitialised(preload, preload->init());
}

void BattleTutorialPreload::sectionMakeData(Done done)
{
    // The quest, avatar and enemy maps are read from BattleUtil, so the battle's answer must be
    // stored there before the preload starts.
    BattleUtil* maps = BattleUtil::getInstance();
    BattleQuest* quest = BattleQuest::create(maps->getQuestMap());
    setQuest(quest);
    m_tutorialChara
        = quest ? BattleTutorialCharacter::create(quest, getRoom(), maps->getUserMap(), maps->getEnemyMap()) : nullptr;
    // The base gets the same object that the typed member holds, so both getters agree.
    setBattleChara(m_tutorialChara.get());
    callbackLoadEnd(done);
}

void BattleTutorialPreload::sectionLoadCharaLayer(Done done)
{
    // Without a world the field is null too, and the end of the step is still reported.
    m_tutorialCharaLayer = m_tutorialChara
        ? BattleTutorialCharacterLayer::create(getRoom(), getQuest(), m_tutorialChara.get(),
            BattleAvatarLayerManager::create(m_tutorialChara->getAvatarManager()),
            BattleEnemyLayerManager::create(m_tutorialChara->getEnemyManager()))
        : nullptr;
    setBattleCharaLayer(m_tutorialCharaLayer.get());
    callbackLoadEnd(done);
}
