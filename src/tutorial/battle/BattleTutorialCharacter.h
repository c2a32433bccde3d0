#pragma once

// The battle world and field of the tutorial's scripted battles: the quest
// battle's own, under names of their own so that the preload and the
// scripted screens hold them apart from a quest's. The field adds the
// summon-chance staging on the own avatar that the co-op lesson starts and
// stops by hand.
//
// Threads: main thread only.

#include "battle/engine/BattleCharacter.h"
#include "battle/view/BattleCharacterLayer.h"

#include "engine/RefPtr.h"

class BattleTutorialCharacter final : public BattleCharacter {
public:
    static BattleTutorialCharacter* create(
        BattleQuest* quest, BattleRoom* room, const VariantMap& avatarRecords = {}, const VariantMap& enemyWaves = {});

private:
    BattleTutorialCharacter() = default;
    const char* getDumpKind() const override { return "BattleTutorialCharacter"; }
};

class BattleTutorialCharacterLayer final : public BattleCharacterLayer {
public:
    static BattleTutorialCharacterLayer* create(BattleRoom* room, BattleQuest* quest, BattleTutorialCharacter* world,
        BattleAvatarLayerManager* avatarLayers, BattleEnemyLayerManager* enemyLayers);

    // On the own avatar's view; nothing without it or its staging.
    void playSummonChance();
    void stopSummonChance();

    BattleTutorialCharacter* getTutorialChara() const { return m_tutorialWorld.get(); }

private:
    BattleTutorialCharacterLayer() = default;
    ~BattleTutorialCharacterLayer() override = default;
    using BattleCharacterLayer::init;
    bool init(BattleRoom* room, BattleQuest* quest, BattleTutorialCharacter* world,
        BattleAvatarLayerManager* avatarLayers, BattleEnemyLayerManager* enemyLayers);
    const char* getDumpKind() const override { return "BattleTutorialCharacterLayer"; }

    engine::RefPtr<BattleTutorialCharacter> m_tutorialWorld;
};
