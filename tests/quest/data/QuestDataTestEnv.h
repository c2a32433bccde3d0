/*
 * Prepares what the quest data tests share: a fixed device clock, the player's avatar id, the
 * server definitions and an open database with empty quest tables. SetUp runs these steps in that
 * order and TearDown drops the singletons again, so one test's definitions do not reach the next.
 * A derived fixture that adds its own SetUp must call this one first, because storing anything
 * needs the database and the definitions.
 */
#pragma once

// The avatar's database with the quest tables as the server's table SQL
// makes them, and server constants far from 0.

#include "support/DatabaseTestEnv.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/UserData.h"

#include <string>

namespace quest_test {

// The codes differ from one another across kinds, difficulties and boosts, so code that compares
// against the wrong definition does not pass by chance.
inline constexpr int kMain = 31;
inline constexpr int kGuild = 32;
inline constexpr int kAggression = 37;
inline constexpr int kNpc = 39;
inline constexpr int kAdventure = 44;
inline constexpr int kEasy = 51;
inline constexpr int kNormal = 52;
inline constexpr int kHard = 53;
inline constexpr int kGold = 61;
inline constexpr int kExp = 62;
inline constexpr int kFriendCoin = 63;
inline constexpr int kDrop = 64;
inline constexpr int kGuildCoin = 65;
inline constexpr int kPartnerCoin = 66;
// Specialties are drawn as 1 .. DEF_SPECIALTY_MAX, so they keep their small values.
inline constexpr int kVanguard = 1;
inline constexpr int kRearguard = 2;
inline constexpr int kHeal = 3;

// The brackets are part of the text, so it can follow any table name. Dates, NPC ids and rewards
// are text columns: the data sets convert them on reading, such as "12:34" to two NPC ids.
inline const char* kQuestColumns = "(quest_id integer primary key, difficulty integer, name text, drop_get_1 integer, "
    "drop_get_2 integer, drop_get_3 integer, drop_get_4 integer, clear_cnt integer, entry_num integer, "
    "entry_limit integer, new_flg integer, complete_flg integer, sort_id integer, stage_id integer, area_id integer, "
    "world_id integer, quest_flg integer, adv_id integer, quest_kind integer, quest_lv integer, start_date text, "
    "end_date text, make_date text, last_update text, entry_date text, view_flg integer, battle_user_num integer, "
    "rare_enemy integer, no_cooperation_flg integer, npc_id text, field_name text, first_clear_bonus text, "
    "complete_bonus text, drop_reward_1 text, drop_reward_2 text, drop_reward_3 text, drop_reward_4 text, "
    "need_norap integer)";

class QuestDataTestEnv : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        // The clock stands still at this instant unless a test moves it through clock().
        m_clock.setNow(1800000000);
        ServerTime::delInstance();
        // The same avatar id is used for the database below and in the tests' write calls; the
        // three have to agree.
        UserData::getInstance()->setAvatarId(21);
        // Kinds without a constant of their own have plain numbers here, and a test may use them
        // directly, as 36 for the regular event.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_KIND_GUILD", kGuild }, { "DEF_QUEST_KIND_GUILD_BATTLE", 33 },
            { "DEF_QUEST_KIND_PARTNER", 34 }, { "DEF_QUEST_KIND_PARTNER_BATTLE", 35 },
            { "DEF_QUEST_KIND_REGULAR_EVENT", 36 }, { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", kAggression },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", 38 }, { "DEF_QUEST_KIND_NPC_GENERAL", kNpc },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 40 }, { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", 41 },
            { "DEF_QUEST_FLG_ADVENTURE", kAdventure }, { "DEF_QUEST_DIFFICULTY_EASY", kEasy },
            { "DEF_QUEST_DIFFICULTY_NORMAL", kNormal }, { "DEF_QUEST_DIFFICULTY_HARD", kHard },
            { "DEF_QUEST_DIFFICULTY_MIN", kEasy }, { "DEF_QUEST_DIFFICULTY_MAX", kHard },
            { "DEF_QUEST_PARTY_NUM_MAIN", 4 }, { "DEF_QUEST_PARTY_NUM_GUILD", 6 },
            { "DEF_QUEST_PARTY_NUM_PARTNER", 2 }, { "DEF_RANDOM_BOOST_EFFECT_GOLD", kGold },
            { "DEF_RANDOM_BOOST_EFFECT_EXP", kExp }, { "DEF_RANDOM_BOOST_EFFECT_FRIEND_COIN", kFriendCoin },
            { "DEF_RANDOM_BOOST_EFFECT_DROP", kDrop }, { "DEF_RANDOM_BOOST_EFFECT_GUILD_COIN", kGuildCoin },
            { "DEF_RANDOM_BOOST_EFFECT_PARTNER_COIN", kPartnerCoin }, { "DEF_SPECIALTY_VANGUARD", kVanguard },
            { "DEF_SPECIALTY_REARGUARD", kRearguard }, { "DEF_SPECIALTY_HEAL", kHeal },
            { "DEF_SPECIALTY_MAX", kHeal } });
        // Kept so that tests can run SQL past the data sets, to count rows or to change a table
        // under them.
        database = Database::createInstance(21);
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
        // The main, guild and area-aggression quests get a table each with the same columns, while
        // stages, areas and worlds get one each. The stage table has seven columns and no
        // positions; a test that needs them rebuilds it. A data set for another kind finds no
        // quest table here.
        ASSERT_TRUE(database->execQuery(std::string("create table quest_data ") + kQuestColumns + ";"
            + "create table guild_quest_data " + kQuestColumns + ";"
            + "create table special_event_area_aggression_quest_data " + kQuestColumns + ";"
            + "create table quest_stage_data (stage_id integer primary key, name text, sort_id integer, "
              "first_quest_id integer, next_stage_id integer, area_id integer, object_id integer);"
            + "create table quest_area_data (area_id integer primary key, name text, sort_id integer, "
              "first_stage_id integer, next_area_id integer, world_id integer, world_position_x real, "
              "world_position_y real, domination_bonus text);"
            + "create table quest_world_data (world_id integer primary key, name text, sort_id integer, "
              "first_area_id integer, next_world_id integer, world_max integer, map_id integer, banner_id integer);"));
    }

    void TearDown() override
    {
        // Dropped before the base class ends the database environment, in the reverse order of
        // SetUp's layers.
        DefineUtil::delInstance();
        UserData::delInstance();
        ServerTime::delInstance();
        support::DatabaseTestEnv::TearDown();
    }

    // Points to the instance that createInstance returned; the fixture does not delete it.
    Database* database = nullptr;

    ManualDeviceClock& clock() { return m_clock; }

private:
    // Has to stay above m_scope, which holds a reference to it and is destroyed first.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

} // namespace quest_test
