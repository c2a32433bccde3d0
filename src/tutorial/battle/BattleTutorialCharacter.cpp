/*
 * Creates the battle world and field used by the scripted battles and drives the summon-chance
 * staging by hand. The field is built on a finished world and keeps a reference to it. Both
 * staging methods go through the own avatar's view and do nothing when that view is missing.
 */
#include "tutorial/battle/BattleTutorialCharacter.h"

#include "battle/view/BattleStagingSummonChance.h"
#include "battle/view/BattleSubjectLayer.h"

BattleTutorialCharacter* BattleTutorialCharacter::create(
    BattleQuest* quest, BattleRoom* room, const VariantMap& avatarRecords, const VariantMap& enemyWaves)
{
    auto* world = new BattleTutorialCharacter();
    return engine::autoreleaseIfInitialised(world, world->init(quest, room, avatarRecords, enemyWaves));
}

BattleTutorialCharacterLayer* BattleTutorialCharacterLayer::create(BattleRoom* room, BattleQuest* quest,
    BattleTutorialCharacter* world, BattleAvatarLayerManager* avatarLayers, BattleEnemyLayerManager* enemyLayers)
{
    auto* layer = new BattleTutorialCharacterLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(room, quest, world, avatarLayers, enemyLayers));
}

bool BattleTutorialCharacterLayer::init(BattleRoom* room, BattleQuest* quest, BattleTutorialCharacter* world,
    BattleAvatarLayerManager* avatarLayers, BattleEnemyLayerManager* enemyLayers)
{
    if (!BattleCharacterLayer::init(room, quest, world, avatarLayers, enemyLayers))
        return false;
    // Stored under its own type so that getTutorialChara needs no cast. The reference also keeps
    // the world alive for as long as the field exists.
    m_tutorialWorld = world;
    return true;
}

void BattleTutorialCharacterLayer::playSummonChance()
{
    BattleSubjectLayer* own = getMyAvatarLayer();
    if (own == nullptr)
        return;
    if (BattleStagingSummonChance* chance = own->getSummonChance()) {
        chance->playStart();
        chance->isDisableStop();
    }
}

void BattleTutorialCharacterLayer::stopSummonChance()
{
    BattleSubjectLayer* own = getMyAvatarLayer();
    if (own == nullptr)
        return;
    if (BattleStagingSummonChance* chance = own->getSummonChance())
        chance->stop();
    // Stopped as well, although playSummonChance does not start it. The two stagings are checked
    // separately, so a missing one does not keep the other running.
    if (BattleStagingSummonCount* count = own->getSummonCount())
        count->stop();
}
