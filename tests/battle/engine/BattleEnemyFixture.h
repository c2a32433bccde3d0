/*
 * Prepares the same small battle for each enemy test and clears it away afterwards. SetUp first
 * fills the process-wide define and setting tables, then creates the quest and the two empty
 * sides; the enemy and avatar helpers add subjects to those sides as a test asks for them. Each
 * built subject is also held in m_keep, so the raw pointers the helpers return stay good until
 * TearDown. A test that needs other settings replaces them through BattleSetting after SetUp has
 * run.
 */
#pragma once

// The constants, settings and two sides of the enemy tests: enemies built
// from records as the battle data sends them, avatars as test subjects in
// lines, and the numbers battle_enemy_vectors.py repeats by hand.

#include "BattleTestClient.h"
#include "BattleTestSubject.h"

#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSubjectManager.h"

#include "core/Debug.h"
#include "core/DebugView.h"
#include "data/Define.h"
#include "data/DefineBattle.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace enemytest {

// Numbers are distinct only within their own group: kAnimMonster, kSmall, kAiMhp, kSword and
// kQuestMain are all 1. The engine learns them through setDefines, so changing one here changes
// both sides of a comparison.
constexpr std::uint8_t kFire = 41, kWater = 42, kWood = 43;
constexpr std::uint8_t kAnimMonster = 1, kAnimAvatar = 2, kAnimGuardian = 3;
constexpr std::uint8_t kSmall = 1, kMiddle = 2, kLarge = 3;
constexpr std::uint8_t kAiMhp = 1, kAiGatMhp = 2, kAiLhp = 3, kAiGatLhp = 4, kAiImcomplete = 5, kAiRandom = 6;
constexpr std::uint8_t kSword = 1, kSpear = 2, kAxe = 3, kBow = 4, kGun = 5, kCane = 7, kMusical = 8, kMedicine = 9;
constexpr std::uint8_t kNormal = 2;
constexpr std::uint8_t kQuestMain = 1, kQuestFlgRaid = 3;
// Bit numbers of "special_attack".
constexpr int kBurstOne = 1, kBurstAll = 2, kStamp = 3, kPulseOne = 4, kPulseAll = 5;

// Has to run before enemies or quests are built from records that use these numbers. The special
// attack entries are registered as bit numbers, not masks: a record that allows kBurstOne and
// kBurstAll carries 1 << 1 | 1 << 2 = 6.
inline void setDefines()
{
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_FIRE", kFire }, { "DEF_ATTR_WATER", kWater },
        { "DEF_ATTR_WOOD", kWood }, { "DEF_ATTR_SHINE", 44 }, { "DEF_ATTR_DARK", 45 }, { "DEF_ENEMY_SIZE_SMALL", kSmall },
        { "DEF_ENEMY_SIZE_MIDDLE", kMiddle }, { "DEF_ENEMY_SIZE_LARGE", kLarge }, { "DEF_WEAPON_KIND_SWORD", kSword },
        { "DEF_WEAPON_KIND_SPEAR", kSpear }, { "DEF_WEAPON_KIND_AXE", kAxe }, { "DEF_WEAPON_KIND_BOW", kBow },
        { "DEF_WEAPON_KIND_GUN", kGun }, { "DEF_WEAPON_KIND_CANE", kCane }, { "DEF_WEAPON_KIND_MUSICAL", kMusical },
        { "DEF_WEAPON_KIND_MEDICINE", kMedicine }, { "DEF_QUEST_KIND_MAIN", kQuestMain },
        { "DEF_QUEST_FLG_RAID", kQuestFlgRaid }, { "DEF_QUEST_DIFFICULTY_NORMAL", kNormal },
        { "DEF_QUEST_DIFFICULTY_HARD", 3 }, { "DEF_QUEST_DIFFICULTY_VERY_HARD", 4 } });
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_ENEMY_ANIM_TYPE_ENEMY", kAnimMonster },
        { "DEF_BATTLE_ENEMY_ANIM_TYPE_AVATAR", kAnimAvatar }, { "DEF_BATTLE_ENEMY_ANIM_TYPE_GUARDIAN", kAnimGuardian },
        { "DEF_BATTLE_AI_MHP", kAiMhp }, { "DEF_BATTLE_AI_GAT_MHP", kAiGatMhp }, { "DEF_BATTLE_AI_LHP", kAiLhp },
        { "DEF_BATTLE_AI_GAT_LHP", kAiGatLhp }, { "DEF_BATTLE_AI_IMCOMPLETE", kAiImcomplete },
        { "DEF_BATTLE_AI_RANDOM", kAiRandom }, { "DEF_BATTLE_ENEMY_SP_ATTACK_BURST", kBurstOne },
        { "DEF_BATTLE_ENEMY_SP_ATTACK_BURST_ALL", kBurstAll }, { "DEF_BATTLE_ENEMY_SP_ATTACK_STAMP", kStamp },
        { "DEF_BATTLE_ENEMY_SP_ATTACK_PULSE", kPulseOne }, { "DEF_BATTLE_ENEMY_SP_ATTACK_PULSE_ALL", kPulseAll } });
}

// The settings of battle_enemy_vectors.py; the specials at any HP, their
// chances sure, their cool times 2, 3 and 4 s.
inline VariantMap enemySetting()
{
    // The times are in frames at 60 per second: a burst cool time of 120 is 2 s, time_burst_charge
    // 60 is 1 s and time_burst_wait 30 is 0.5 s. Entry "0" of each special is its HP threshold in
    // thousandths of the maximum, so 1000 lets a monster at full HP use it.
    return VariantMap { { "character", VariantMap { { "damage_rand", 3 } } },
        { "enemy",
            VariantMap { { "dam_atk_attr", 0.2 }, { "dam_atk_rand", 0.1 }, { "dam_heal_attr", 0.25 },
                { "dam_heal_rand", 0.05 }, { "diff_atk", VariantMap { { "0", 1.1 } } },
                { "diff_def", VariantMap { { "0", 0.9 } } }, { "dam_burst_mag_size", VariantMap { { "0", 1.5 } } },
                { "dam_burst_mag_diff", VariantMap { { "0", 1.2 } } },
                { "burst", VariantMap { { "0", 1000 }, { "1", 1000 }, { "2", 120 } } },
                { "stamp", VariantMap { { "0", 1000 }, { "1", 1000 }, { "2", 180 } } },
                { "pulse", VariantMap { { "0", 1000 }, { "1", 1000 }, { "2", 240 } } },
                { "time_burst_charge", 60 }, { "time_burst_wait", 30 } } } };
}

class BattleEnemyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDefines();
        BattleSetting::getInstance()->setData(enemySetting());
        m_quest = BattleQuest::create(VariantMap { { "quest_kind", kQuestMain }, { "difficulty", kNormal },
            { "quest_lv", 25 } });
        m_allies = BattleSubjectManager::create();
        m_avatars = BattleSubjectManager::create();
    }
    // References go before the singletons, so an object whose last reference is held here is
    // destroyed while the emitter and the debug objects still exist. A derived fixture releases
    // its own objects first and then calls this.
    void TearDown() override
    {
        m_allies = nullptr;
        m_avatars = nullptr;
        m_quest = nullptr;
        m_keep.clear();
        DebugView::delInstance();
        Debug::delInstance();
        BattleRootEmitter::delInstance();
        battleTestRelease();
    }

    // A record: attack 1000, fire, 100 HP, with the extra keys given.
    static VariantMap record(VariantMap extra = {})
    {
        VariantMap map { { "enemy_id", 77 }, { "anim_type", kAnimMonster }, { "attr_id", kFire },
            { "size_id", kMiddle }, { "hp_max", 100 }, { "atk", 1000 }, { "cool_time", 120 } };
        // Extra keys win over the defaults, and a value is replaced whole, not merged: { "hp_max",
        // 5000 } turns the 100 above into 5000.
        for (auto& [key, value] : extra)
            map[key] = value;
        return map;
    }
    // Passes on a null from create without storing it. With onSide false the enemy is kept alive
    // but stays out of m_allies.
    BattleEnemy* enemy(std::uint32_t id, VariantMap extra = {}, bool onSide = true)
    {
        BattleEnemy* built = BattleEnemy::create(id, record(std::move(extra)), m_quest.get(), nullptr);
        if (built != nullptr) {
            m_keep.emplace_back(built);
            if (onSide)
                m_allies->addSubject(built);
        }
        return built;
    }
    // An avatar of the target side; hp of a maximum of 100.
    BattleTestSubject* avatar(std::uint32_t id, std::uint8_t line, bool rear, std::uint32_t hp = 100,
        std::uint8_t defence = kWood)
    {
        // An hp of 0 gives an avatar that is already down; rear makes it the guard of its line.
        BattleTestSubject* subject = BattleTestSubject::create(1, id);
        subject->getStatus()->setData(VariantMap { { "hp_max", 100 }, { "hp", static_cast<int>(hp) }, { "line", line },
            { "guard", rear ? 1 : 0 } });
        subject->defenceAttr = defence;
        subject->lined = true;
        m_avatars->addSubject(subject);
        m_keep.emplace_back(subject);
        return subject;
    }

    engine::RefPtr<BattleQuest> m_quest;
    engine::RefPtr<BattleSubjectManager> m_allies;
    engine::RefPtr<BattleSubjectManager> m_avatars;
    // Holds both kinds of subject through their common base. It also keeps earlier avatars alive
    // when a test puts a new manager into m_avatars.
    std::vector<engine::RefPtr<BattleSubject>> m_keep;
};

} // namespace enemytest
