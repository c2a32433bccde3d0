/*
 * Sets up the constants and empty tables that the present and mission tests work on. A test class
 * derives from the fixture, whose SetUp stores the constants, opens the database and then creates
 * the tables, so a test body can write at once. The row counter reads the tables directly, which
 * lets a test compare what is stored with what the client's own readers return.
 */
#pragma once

// Shared by the tests of the present and mission tables: a fresh writable
// directory and an avatar database holding the stand-in world's tables, and
// the box and mission constants (not 0, 1, 2: the client must read them).

#include "support/DatabaseTestEnv.h"
#include "support/WorldTables.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace rewardtest {

// Kinds, states and boxes together run from 1 to 8 without repeats, so code that mixes up two of
// these groups gets a value that matches nothing. The accept and except flags below start again at
// 1.
constexpr std::uint8_t kDaily = 1, kFree = 2, kPeriod = 3;
constexpr std::uint8_t kStateNone = 4, kStateClear = 5, kStateCleared = 6;
constexpr std::uint8_t kOwnBox = 7, kPartnerBox = 8;
constexpr std::uint8_t kAcceptOne = 1, kAcceptAll = 2;
constexpr std::uint8_t kExceptEquipment = 1, kExceptGuardian = 2;

inline VariantMap rewardDefines()
{
    return VariantMap { { "DEF_MISSION_KIND_DAILY", kDaily }, { "DEF_MISSION_KIND_FREE", kFree },
        { "DEF_MISSION_KIND_PERIOD", kPeriod }, { "DEF_MISSION_STATE_NONE", kStateNone },
        { "DEF_MISSION_STATE_CLEAR", kStateClear }, { "DEF_MISSION_STATE_CLEARED", kStateCleared },
        { "DEF_PRESENT_KIND_PRESENT_BOX", kOwnBox }, { "DEF_PRESENT_KIND_PARTNER_BOX", kPartnerBox },
        { "DEF_PRESENT_BOX_ACCEPT_ONE_FLG", kAcceptOne }, { "DEF_PRESENT_BOX_ACCEPT_ALL_FLG", kAcceptAll },
        { "DEF_PRESENT_BOX_EXCEPT_EQUIPMENT_FLG", kExceptEquipment },
        { "DEF_PRESENT_BOX_EXCEPT_GUARDIAN_FLG", kExceptGuardian }, { "DEF_PRESENT_BOX_MAX", 100 } };
}

// A failed ASSERT leaves only this helper, not the SetUp that called it. It is still recorded as a
// fatal failure, and the test body is then not run.
inline void createRewardTables(Database* database)
{
    for (const char* table : { "simple_table", "user_present", "user_present_logs", "user_partner_present",
             "user_partner_present_logs", "user_mission", "mission_complete_reward" }) {
        const std::string sql = support::worldTableSql(table);
        ASSERT_FALSE(sql.empty()) << table;
        ASSERT_TRUE(database->execQuery(sql)) << table;
    }
}

class RewardTablesTestEnv : public support::DatabaseTestEnv {
protected:
    // The base SetUp has to come first because it prepares the place for the database file, and
    // the tables need the open database.
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(rewardDefines());
        database = Database::createInstance(2001);
        ASSERT_TRUE(database);
        createRewardTables(database);
    }

    void TearDown() override
    {
        DefineUtil::delInstance();
        support::DatabaseTestEnv::TearDown();
    }

    // Selects straight from the database, past the query cache of the present tables, so it sees a
    // write at once. The name becomes part of the SQL text, and the tests pass literal table
    // names.
    std::size_t rows(const std::string& table) const
    {
        return database->selectQuery("select * from " + table).size();
    }

    // A bare pointer that the fixture does not delete itself; it is valid from SetUp until the
    // base TearDown.
    Database* database { nullptr };
};

} // namespace rewardtest
