#pragma once

// The maps of the last battle download, kept for the battle to read: the
// player's battle data, the enemies, the quest, the usable items, the raid
// state and the tutorial battle's map. Each getter returns a copy.
//
// Threads: main thread only.

#include "core/Variant.h"

class BattleUtil final {
public:
    static BattleUtil* getInstance();
    static void delInstance();

    // Empties every map but the tutorial's, then takes "quest_data",
    // "user_battle_data", "enemy_data" and "useful_item_data" in that order
    // while they are present (false at the first missing one, the maps taken
    // before it staying), then "raid_data" when present.
    bool setBattleMap(const VariantMap& answer);
    // Whether an answer carries the four maps the battle is built from.
    static bool hasBattleMaps(const VariantMap& answer);

    VariantMap getUserMap() const { return m_userMap; }
    VariantMap getEnemyMap() const { return m_enemyMap; }
    VariantMap getQuestMap() const { return m_questMap; }
    VariantMap getUsefulItemMap() const { return m_usefulItemMap; }
    VariantMap getRaidMap() const { return m_raidMap; }
    VariantMap getTutorialMap() const { return m_tutorialMap; }
    void setTutorialMap(const VariantMap& map) { m_tutorialMap = map; }

    BattleUtil(const BattleUtil&) = delete;
    BattleUtil& operator=(const BattleUtil&) = delete;

private:
    BattleUtil() = default;

    VariantMap m_userMap;
    VariantMap m_enemyMap;
    VariantMap m_questMap;
    VariantMap m_usefulItemMap;
    VariantMap m_raidMap;
    VariantMap m_tutorialMap;
};
