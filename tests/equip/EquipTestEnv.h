/*
 * Gives each equipment test its own process-wide state and takes it away again afterwards. SetUp
 * first fills the define table and the avatar id, then opens that avatar's database and creates
 * the tables in it. The define table, the user data and the warehouse repository are singletons,
 * so TearDown deletes them to keep one test's values out of the next. The helpers build an item
 * map in the server's shape and count the rows a write left behind.
 */
#pragma once

// The equipment tests' ground: a fresh writable directory, an avatar's
// database with simple_table and the owned and warehouse tables as the
// stand-in world's table SQL creates them, and the constants the rules read.

#include "support/DatabaseTestEnv.h"
#include "support/WorldTables.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "equip/data/UserEquipmentRepository.h"

#include "engine/AutoreleasePool.h"

namespace equiptest {

inline constexpr std::uint32_t kAvatar = 31;

class EquipTestEnv : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(defines());
        UserData::getInstance()->setAvatarId(kAvatar);
        database = Database::createInstance(static_cast<int>(kAvatar));
        // A fatal assertion in SetUp makes googletest skip the test body but still run TearDown,
        // so tests may use the pointer without checking it.
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(createSimpleTable(database));
        for (const char* table : { "user_equip", "user_equip_deposit" })
            ASSERT_TRUE(database->execQuery(support::worldTableSql(table))) << table;
    }

    void TearDown() override
    {
        // The pool is emptied first, so objects the test autoreleased are let go while the
        // singletons deleted below still exist.
        engine::AutoreleasePool::getInstance()->clear();
        // The warehouse slots a screen or request filled are not the next test's.
        UserEquipmentRepository::delInstance();
        DefineUtil::delInstance();
        UserData::delInstance();
        support::DatabaseTestEnv::TearDown();
    }

    // Tests calculate with these numbers: a UR item's limit of 80 less 4 limit breaks of 5 levels
    // gives a normal maximum of 60, and the sub-slot correction of 30 turns 100 into 30.
    static VariantMap defines()
    {
        return VariantMap {
            { "DEF_EQUIPMENT_WEAPON", 1 },
            { "DEF_EQUIPMENT_CLOTHES", 2 },
            { "DEF_EQUIPMENT_ACCESSORY", 3 },
            { "DEF_EQUIPMENT_HAIR", 4 },
            { "DEF_EQUIPMENT_EYEBROW", 5 },
            { "DEF_EQUIPMENT_EYE", 6 },
            { "DEF_EQUIPMENT_MOUTH", 7 },
            { "DEF_EQUIPMENT_SPECIAL", 8 },
            { "DEF_EQUIPMENT_SKIN_COLOR", 9 },
            { "DEF_EQUIPMENT_MAIN_SLOT", 0 },
            { "DEF_NAME_EQUIPMENT_WEAPON", "武器" },
            { "DEF_RARE_N", 1 },
            { "DEF_RARE_R", 2 },
            { "DEF_RARE_SR", 3 },
            { "DEF_RARE_UR", 4 },
            { "DEF_RARE_N_LIMIT_MAX", 40 },
            { "DEF_RARE_R_LIMIT_MAX", 50 },
            { "DEF_RARE_SR_LIMIT_MAX", 60 },
            { "DEF_RARE_UR_LIMIT_MAX", 80 },
            { "DEF_EXCEED_MAX", 4 },
            { "DEF_EXCEED_NUM", 5 },
            { "DEF_AWAKENING_FIRST", 10 },
            { "DEF_AWAKENING_N_MAX", 20 },
            { "DEF_AWAKENING_R_MAX", 30 },
            { "DEF_AWAKENING_SR_MAX", 40 },
            { "DEF_AWAKENING_UR_MAX", 60 },
            { "DEF_EQUIPMENT_SUB_CORRECTION", 30 },
            { "DEF_WEAPON_KIND_SWORD", 1 },
            { "DEF_WEAPON_KIND_MEDICINE", 9 },
            { "DEF_EQUIP_SPECIAL_KIND_POWERUP_MATERIAL", 1 },
            { "DEF_EQUIP_SPECIAL_KIND_LIMIT_OVER_MATERIAL", 3 },
            { "DEF_ATTR_FIRE", 1 },
            { "DEF_ATTR_DARK", 4 },
            { "DEF_HAIR_COLOR_MAX", 5 },
            { "DEF_EYE_COLOR_MAX", 5 },
            { "DEF_SKIN_COLOR_USUAL", 1 },
            { "DEF_SKIN_COLOR_WHITE", 2 },
            { "DEF_SKIN_COLOR_BROWN", 3 },
            { "DEF_SKIN_COLOR_MAX", 3 },
            { "DEF_EQUIPMENT_REPOSITORY_MAX", 5 },
        };
    }

    // An owned item as the server sends it.
    static VariantMap item(std::int32_t uid, VariantMap more = {})
    {
        // The id and the name follow the uid: item(5) has equip_id 105 and the name 剣5.
        VariantMap map { { "u_id", uid }, { "equip_id", 100 + uid }, { "equip_kind", 1 }, { "kind", 1 },
            { "name", "剣" + std::to_string(uid) }, { "rare_id", 2 }, { "atk", 10 }, { "def", 4 }, { "lv", 3 },
            { "skill_json", R"({"skill_id": 7, "name": "斬"})" } };
        // Entries in more overwrite the defaults or add keys such as slot_id, so a test names just
        // the fields it cares about.
        for (auto& [key, value] : more)
            map[key] = value;
        return map;
    }

    std::int32_t rowCount(const char* table = "user_equip")
    {
        const auto rows = database->selectQuery(std::string("select count(*) as n from ") + table);
        // An empty result gives -1, which cannot be mistaken for the 0 of an empty table.
        return rows.empty() ? -1 : ServerResponse::getIVal(rows.front(), "n", -1);
    }

    Database* database = nullptr;
};

} // namespace equiptest
