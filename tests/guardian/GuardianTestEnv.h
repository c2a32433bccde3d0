/*
 * Gives the guardian tests a signed-in player with an empty guardian table and a known set of rule
 * constants. The fixture first lets the database base class set up, then fills the UserData and
 * DefineUtil singletons, and last opens the avatar's database and creates the table. Teardown runs
 * the other way round, with the base class last. Fixtures that override SetUp or TearDown must
 * call these versions too.
 */
#pragma once

// A fresh avatar database holding "user_guardian" as the server's table SQL
// makes it (the 41 columns in order), the own ids in UserData and the
// guardian constants, torn down after each test.

#include "support/DatabaseTestEnv.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"

#include <cstdint>
#include <string>

namespace guardian_test {

// The manager tests also write 7 and 3001 as plain literals in their SQL, so a change to either id
// has to be made there as well.
constexpr std::uint32_t kOwnId = 7;
constexpr std::uint32_t kAvatarId = 3001;

// The spelling evoliution_ belongs to four of the column names, while evolution_group_data is
// spelt differently; queries must copy both forms. As u_id alone is the primary key, one uid can't
// be stored for two avatars at once.
inline const char* userGuardianTableSql()
{
    return "create table user_guardian (u_id integer primary key, own_id integer, avatar_id integer, img_id integer,"
           " motivation integer, emotionally integer, main_flg integer, favorite_flg integer, treasure_flg integer,"
           " scout_flg integer, exp integer, start_exp integer, next_exp integer, aiType integer, grade integer,"
           " motivation_id integer, present_flg integer, guardian_id integer, personality_id integer, name text,"
           " attr_id integer, rare_id integer, tribe_id integer, lv integer, hp integer, atk integer, sp integer,"
           " skill_learn integer, lv_max integer, evoliution_rank integer, evoliution_group integer,"
           " evoliution_material text, detail text, default_lock integer, skill_id_1 text, skill_id_2 text,"
           " skill_id_3 text, skill_id_4 text, skill_id_5 text, evolution_group_data text, purchase_flg integer)";
}

// The constants the guardian rules read; values chosen apart from each other
// so that a swapped constant shows.
inline VariantMap guardianDefines()
{
    // A sale value names its own source: the units digit equals the purchase flag and the tens
    // digit is the rarity less one. 21 is therefore EVENT (1) with SR (3).
    return VariantMap {
        { "DEF_ATTR_FIRE", 1 }, { "DEF_ATTR_WATER", 2 }, { "DEF_ATTR_WOOD", 3 }, { "DEF_ATTR_SHINE", 4 },
        { "DEF_ATTR_DARK", 5 }, { "DEF_RARE_R", 2 }, { "DEF_RARE_SR", 3 }, { "DEF_RARE_UR", 4 },
        { "DEF_PURCHASE_FLG_NORMAL", 0 }, { "DEF_PURCHASE_FLG_EVENT", 1 }, { "DEF_PURCHASE_FLG_PAID", 2 },
        { "DEF_GUARDIAN_SALE_RECYCLE_PT_NORMAL_R", 10 }, { "DEF_GUARDIAN_SALE_RECYCLE_PT_NORMAL_SR", 20 },
        { "DEF_GUARDIAN_SALE_RECYCLE_PT_NORMAL_UR", 30 }, { "DEF_GUARDIAN_SALE_RECYCLE_PT_EVENT_R", 11 },
        { "DEF_GUARDIAN_SALE_RECYCLE_PT_EVENT_SR", 21 }, { "DEF_GUARDIAN_SALE_RECYCLE_PT_EVENT_UR", 31 },
        { "DEF_GUARDIAN_SALE_RECYCLE_PT_PAID_R", 12 }, { "DEF_GUARDIAN_SALE_RECYCLE_PT_PAID_SR", 22 },
        { "DEF_GUARDIAN_SALE_RECYCLE_PT_PAID_UR", 32 }, { "DEF_GUARDIAN_SALE_ITEM_INTERVAL", 10.0 },
        { "DEF_GUARDIAN_SALE_ITEM_COEF", 2 }, { "DEF_GUARDIAN_SALE_ITEM_INTERCEPT", 1 },
        { "DEF_GUARDIAN_EVOLVE_GOLD_BASE", 1000 }, { "DEF_GUARDIAN_EVOLVE_GOLD_ADD", 500 },
        { "DEF_GUARDIAN_FOOD_PERSON_MATCH_COEF", 1.5 }, { "DEF_GUARDIAN_MAX_EMOTIONALLY", 100 },
        { "DEF_GUARDIAN_GRADE_C_ID", 1 }, { "DEF_GUARDIAN_GRADE_B_ID", 2 }, { "DEF_GUARDIAN_GRADE_A_ID", 3 },
        { "DEF_GUARDIAN_GRADE_S_ID", 4 }, { "DEF_GUARDIAN_GRADE_C_LV", 20 }, { "DEF_GUARDIAN_GRADE_B_LV", 40 },
        { "DEF_GUARDIAN_GRADE_A_LV", 60 }, { "DEF_GUARDIAN_FOOD_ADVANTAGE", "10:1.5,5:1.2,bad,1:1.05" },
        { "DEF_NAME_GUARDIAN_PARSONALITY1", "勇敢" }, { "DEF_NAME_GUARDIAN_PARSONALITY5", "慎重" },
    };
}

class GuardianTestEnv : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kAvatarId);
        DefineUtil::getInstance()->setDefineContents(guardianDefines());
        Database* database = Database::createInstance(static_cast<int>(kAvatarId));
        ASSERT_TRUE(database);
        // A failed ASSERT leaves SetUp at once; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(database->execQuery(userGuardianTableSql()));
        ASSERT_TRUE(createSimpleTable(database));
    }

    void TearDown() override
    {
        DefineUtil::delInstance();
        UserData::delInstance();
        support::DatabaseTestEnv::TearDown();
    }
};

} // namespace guardian_test
