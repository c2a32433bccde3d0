#pragma once

// The equipment screens' tests against the stand-in server: the known
// player's avatar 2001 with stored owned equipment (a worn main sword, a
// second sword, a spear, two clothes and a ring), its worn map with every
// slot open, cost limits, and the fixture world's constants.

#include "data/DataFlowServerFixture.h"

#include "equip/data/EquipmentData.h"

#include "avatar/data/AvatarData.h"
#include "core/RapidJsonEx.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "support/FixtureCodes.h"
#include "support/WorldTables.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace equiptest {

class EquipScreensTestEnv : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        support::loadFixtureGeneral();
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        Database* database = Database::createInstance(2001);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        ASSERT_TRUE(database->execQuery(support::worldTableSql("user_equip")));
        ASSERT_TRUE(AvatarData::writeAvatarData(
            json(R"({"avatar_id": 2001, "hp": 300, "sp": 50, "weapon_cost": 12, "clothes_cost": 10, "accessory_cost": 8})")));
        // A sword worn as the main weapon, a second sword, a spear, two clothes and a ring.
        ASSERT_TRUE(EquipmentData::writeUserEquipment(json(R"({
            "0": {"u_id": 11, "equip_kind": 1, "kind": 1, "cost": 3, "atk": 100, "def": 20, "name": "sword"},
            "1": {"u_id": 13, "equip_kind": 1, "kind": 1, "cost": 4, "atk": 160, "def": 10, "name": "steel"},
            "2": {"u_id": 14, "equip_kind": 1, "kind": 2, "cost": 3, "atk": 150, "def": 15, "name": "spear"},
            "3": {"u_id": 12, "equip_kind": 2, "kind": 1, "cost": 3, "atk": 5, "def": 60, "name": "cloth"},
            "4": {"u_id": 16, "equip_kind": 2, "kind": 1, "cost": 4, "atk": 8, "def": 80, "name": "leather"},
            "5": {"u_id": 15, "equip_kind": 3, "kind": 1, "cost": 2, "atk": 10, "def": 10, "name": "ring"}})")));
        wear({ { 1, 1, 11 }, { 2, 1, 12 } });
    }

    struct Worn {
        int kind, slot, uid;
    };
    // Every slot of the three kinds open, these filled.
    static void wear(std::initializer_list<Worn> filled)
    {
        VariantMap map;
        int index = 0;
        for (int kind = 1; kind <= 3; ++kind) {
            for (int slot = 1; slot <= 5; ++slot) {
                int uid = 0;
                for (const Worn& w : filled)
                    uid = (w.kind == kind && w.slot == slot) ? w.uid : uid;
                map[std::to_string(index++)] = VariantMap { { "equip_kind", kind }, { "slot_id", slot }, { "equip_u_id", uid } };
            }
        }
        ASSERT_TRUE(EquipmentData::writeAvatarEquip(2001, map));
    }

    static VariantMap json(const std::string& text)
    {
        Variant value;
        EXPECT_TRUE(RapidJsonEx::parseJson(text, value)) << text;
        return value.isMap() ? value.getMap() : VariantMap {};
    }
};

} // namespace equiptest
