/*
 * Checks the item data classes against the test database, from answer maps written into tables to
 * the records, lists and counts read back. Most tests store rows first, create a manager, and
 * compare its records or the exact SQL text it builds. Sorting and filtering are driven by small
 * setting files that the tests write themselves. The warehouse and other-player managers are tried
 * on tables of their own, and the worn items and warehouse slots on what they read from answers.
 * Several classes keep their state in singletons, so the order of writes, resets and reads
 * matters.
 */
#include "equip/EquipTestEnv.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/OtherEquipmentManager.h"
#include "equip/data/UserEquipmentDepositManager.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/data/UserEquipmentRepository.h"

#include "core/ServerResponse.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

using equiptest::kAvatar;

class UserEquipmentManagerTest : public equiptest::EquipTestEnv {
protected:
    // The slot singleton is dropped before the base set-up, so each test begins with slots that no
    // answer has filled.
    void SetUp() override
    {
        // The screen tests of this program fill the warehouse slots from their
        // answers: these tests start from none.
        UserEquipmentRepository::delInstance();
        EquipTestEnv::SetUp();
    }

    static void writeSetting(const char* name, const VariantMap& setting)
    {
        // A failed write ends this helper alone. The calling test goes on and then fails on the
        // text or the count it expects.
        ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(name, setting, true));
    }
};

TEST_F(UserEquipmentManagerTest, ownedItemsAddTheirAwakeningToAttackAndDefence)
{
    // item() fills in the fields that aren't named here; the checks below show a base attack of 10
    // and a base defence of 4.
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(5, { { "awaking_atk", 7 }, { "awaking_def", 2 }, { "awaking_hp", 30 }, { "favorite_flg", 4 } }) } }));
    engine::RefPtr<UserEquipmentManager> manager(UserEquipmentManager::create());
    UserEquipment* owned = manager->getData(5);
    EXPECT_EQ(owned->getUId(), 5u);
    EXPECT_EQ(owned->getBaseAtk(), 10);
    // 10 from the item and 7 from its awakening. Defence is 4 + 2 = 6, and the hp come from the
    // awakening alone.
    EXPECT_EQ(owned->getAtk(), 17);
    EXPECT_EQ(owned->getDef(), 6);
    EXPECT_EQ(owned->getHp(), 30);
    EXPECT_EQ(owned->getTotalPoint(), 17 + 6 + 30);
    // The stored flag is 4, yet the getter gives 1, so callers can compare with 1.
    EXPECT_EQ(owned->getFavoriteFlg(), 1);
    ASSERT_NE(owned->getSkill(), nullptr);
    // An unknown uid gives a record with uid 0, not a null pointer. Callers have to test the uid.
    EXPECT_EQ(manager->getData(77)->getUId(), 0u);
}

// Every copy of a record through its value map keeps the awakening split:
// read back at once (the warehouse file), written to a table and read from
// it, and a map written before the map carried "base_atk" (totals under
// "atk" and "def").
TEST_F(UserEquipmentManagerTest, aValueMapCopyKeepsTheAwakeningSplit)
{
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(5, { { "awaking_atk", 7 }, { "awaking_def", 2 }, { "awaking_hp", 30 }, { "awaking_sp", 3 } }) } }));
    engine::RefPtr<UserEquipmentManager> manager(UserEquipmentManager::create());
    const VariantMap written = manager->getData(5)->asValueMap();
    // Rebuilds the older form: 17 is the total, and no base value is there. Reading it must take
    // the awakening off, 17 - 7 = 10. Taken as the base, 17 would get the 7 added a second time
    // and give 24.
    VariantMap older = written;
    older["atk"] = std::string("17");
    older["def"] = std::string("6");
    older.erase("base_atk");
    older.erase("base_def");
    // The copy gets a uid of its own, so that it is stored as a second row beside item 5 and is
    // read back through the table.
    VariantMap another = written;
    another["u_id"] = std::string("6");
    ASSERT_TRUE(manager->setData(another));
    // The reference pointers keep the three records alive through the loop, whichever way each was
    // made.
    const struct {
        const char* how;
        engine::RefPtr<UserEquipment> copy;
    } cases[] = {
        { "read back from its map", engine::RefPtr<UserEquipment>(UserEquipment::create(written)) },
        { "through the table", engine::RefPtr<UserEquipment>(manager->getData(6)) },
        { "an older map", engine::RefPtr<UserEquipment>(UserEquipment::create(older)) },
    };
    // The base values and the awakening are checked apart from the totals, since a wrong split
    // could still add up to 17.
    for (const auto& c : cases) {
        ASSERT_NE(c.copy.get(), nullptr) << c.how;
        EXPECT_EQ(c.copy->getBaseAtk(), 10) << c.how;
        EXPECT_EQ(c.copy->getBaseDef(), 4) << c.how;
        EXPECT_EQ(c.copy->getAwakeningAtk(), 7) << c.how;
        EXPECT_EQ(c.copy->getAwakeningDef(), 2) << c.how;
        EXPECT_EQ(c.copy->getAtk(), 17) << c.how;
        EXPECT_EQ(c.copy->getDef(), 6) << c.how;
        EXPECT_EQ(c.copy->getHp(), 30) << c.how;
        EXPECT_EQ(c.copy->getSp(), 3) << c.how;
    }
}

TEST_F(UserEquipmentManagerTest, aStatementRunsOnceUntilAWriteOrAnEntry)
{
    // The row is written before the manager exists, so it has no part in the count of statements.
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(5) } }));
    engine::RefPtr<UserEquipmentManager> manager(UserEquipmentManager::create());
    manager->getDataVector("", "u_id", "");
    manager->getDataVector("", "u_id", "");
    // Two equal calls cost one run, the second being answered from the cache. The size is another
    // statement and costs its own run, which makes 2.
    EXPECT_EQ(manager->getQueryRunCount(), 1u);
    EXPECT_EQ(manager->getDataSize("", "", ""), 1);
    EXPECT_EQ(manager->getQueryRunCount(), 2u);
    // An empty write changes nothing, the cache included.
    EXPECT_TRUE(manager->setDataMultiple({}));
    manager->getDataVector("", "u_id", "");
    EXPECT_EQ(manager->getQueryRunCount(), 2u);
    // Adding item 6 drops the cached list. The same call must run again and find both items,
    // otherwise the new one would stay invisible.
    ASSERT_TRUE(manager->setData(item(6)));
    EXPECT_EQ(manager->getDataVector("", "u_id", "").size(), 2u);
    EXPECT_EQ(manager->getQueryRunCount(), 3u);
    // Entering drops the cache too, although nothing was written. The manager sits in no scene
    // here, so the test calls onEnter() and onExit() itself and keeps them in pairs.
    manager->onEnter();
    manager->getDataVector("", "u_id", "");
    EXPECT_EQ(manager->getQueryRunCount(), 4u);
    manager->onExit();
}

TEST_F(UserEquipmentManagerTest, handedOutRecordsLiveWithTheManager)
{
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(5) } }));
    engine::RefPtr<UserEquipmentManager> manager(UserEquipmentManager::create());
    // One record is held by a reference pointer, the other is a bare pointer as most callers have
    // it.
    engine::RefPtr<UserEquipment> kept(manager->getData(5));
    UserEquipment* later = manager->getData(5);
    // Clearing the pool takes away the references that were due to be released. The bare pointer
    // stays valid because the manager still holds the record.
    engine::AutoreleasePool::getInstance()->clear();
    // Each call makes a new record. The first one is still alive, so the two addresses can't be
    // equal by reuse.
    EXPECT_NE(kept.get(), later);
    EXPECT_EQ(later->getUId(), 5u);
    EXPECT_EQ(kept->getUId(), 5u);
}

TEST_F(UserEquipmentManagerTest, settingFilesMakeOrderAndFilterTexts)
{
    engine::RefPtr<UserEquipmentManager> manager(UserEquipmentManager::create());
    // No such file has been written in this test: the order falls back to the uid.
    EXPECT_EQ(manager->sortDataEquipOrder("none.plist"), "u_id");
    writeSetting("rare.plist", { { "select_item", 2 }, { "select_order", 8 } });
    // The uid closes the list, so that items equal in rarity and sort id still have a fixed order.
    // When the uid is itself the chosen column, as in the next case, it isn't repeated.
    EXPECT_EQ(manager->sortDataEquipOrder("rare.plist"), "rare_id desc, sort_id desc, u_id");
    writeSetting("uid.plist", { { "select_item", 1 }, { "select_order", 8 } });
    EXPECT_EQ(manager->sortDataEquipOrder("uid.plist"), "u_id desc");
    // Item 99 is no known sort column and gives the same fallback as a missing file.
    writeSetting("odd.plist", { { "select_item", 99 }, { "select_order", 7 } });
    EXPECT_EQ(manager->sortDataEquipOrder("odd.plist"), "u_id");

    writeSetting("filter.plist",
        { { "filter_type", 1 }, { "equip_kind_weapon_1", 1 }, { "equip_kind_clothes", 1 }, { "equip_rarity_4", 1 } });
    // The kinds are alternatives and stand together in one pair of brackets. Without it, the
    // rarity after "and" would bind to the last kind alone. Clothes carry no sub-kind, the weapon
    // does.
    EXPECT_EQ(UserEquipmentManager::filterDataEquipWhere("filter.plist"),
        "((equip_kind=1 and kind=1) or (equip_kind=2)) and rare_id in (4)");
    writeSetting("special.plist", { { "equip_kind_special_material_2", 1 }, { "equip_attr_3", 1 } });
    EXPECT_EQ(UserEquipmentManager::filterDataEquipWhere("special.plist"),
        "((equip_kind=8 and kind=2)) and attr_id in (3)");
    writeSetting("eyes.plist", { { "filter_type", 2 }, { "equip_eye_color_2", 1 } });
    // A colour is tied to its kind, here eyes as kind 6, because the column is shared with the
    // hair colours.
    EXPECT_EQ(UserEquipmentManager::filterDataFopperyWhere("eyes.plist"), "( (equip_kind=6 and color_id in (2)))");
    writeSetting("outfit.plist",
        { { "equip_kind_hair", 1 }, { "equip_kind_mouth", 1 }, { "equip_rarity_1", 1 }, { "equip_hair_color_3", 1 } });
    EXPECT_EQ(UserEquipmentManager::filterDataFopperyWhere("outfit.plist"),
        "equip_kind in (4,7) and rare_id in (1) and ( (equip_kind=4 and color_id in (3)))");
    // 0 and 1 split the items by the same list of kinds, so an item with a kind falls into exactly
    // one of them. 2 sets no condition.
    EXPECT_EQ(UserEquipmentManager::makeWhereStringWrap(0), "equip_kind in (1,2,3,8)");
    EXPECT_EQ(UserEquipmentManager::makeWhereStringWrap(1), "equip_kind not in (1,2,3,8)");
    EXPECT_EQ(UserEquipmentManager::makeWhereStringWrap(2), "");
}

TEST_F(UserEquipmentManagerTest, listsBySettingFileSelectAndCount)
{
    // Each condition removes one item: 6 fails the rarity, 7 has kind 4 and fails the base
    // condition. Item 5 is left.
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(5, { { "rare_id", 4 } }) }, { "b", item(6, { { "rare_id", 2 } }) },
            { "c", item(7, { { "rare_id", 4 }, { "equip_kind", 4 } }) } }));
    writeSetting("list.plist", { { "filter_type", 1 }, { "equip_rarity_4", 1 }, { "select_item", 2 } });
    engine::RefPtr<UserEquipmentManager> manager(UserEquipmentManager::create());
    const std::string where = UserEquipmentManager::makeWhereStringWrap(0);
    const auto items = manager->getDataVectorWidthSettingFile("list.plist", where, "0,10");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->getUId(), 5u);
    EXPECT_EQ(manager->getDataSizeSettingFile("list.plist", where, ""), 1);
    writeSetting("none.plist", { { "filter_type", 1 } });
    // A file without a chosen kind or rarity adds no condition, so the base condition alone counts
    // items 5 and 6.
    EXPECT_EQ(manager->getDataSizeSettingFile("none.plist", where, ""), 2);
}

TEST_F(UserEquipmentManagerTest, aWarehouseManagerSeesItsSlotOnly)
{
    // Slot 5 is empty and slot 6 isn't a map. Both are passed over without failing the call, which
    // leaves 2 rows.
    ASSERT_TRUE(UserEquipmentDepositManager::setDepositData({ { "3", VariantMap { { "a", item(7, { { "slot_id", 3 } }) } } },
        { "4", VariantMap { { "a", item(8, { { "slot_id", 4 } }) } } }, { "5", VariantMap {} }, { "6", "none" } }));
    engine::RefPtr<UserEquipmentDepositManager> slot3(UserEquipmentDepositManager::create(3));
    // The slot condition joins an existing where text with "and" and starts one when there is
    // none.
    EXPECT_EQ(slot3->addWhere(" where u_id=7"), " where u_id=7 and slot_id = 3");
    EXPECT_EQ(slot3->addWhere(""), " where slot_id = 3");
    EXPECT_EQ(slot3->getData(7)->getUId(), 7u);
    // Item 8 is in the same table but in slot 4, so for this manager it is as good as unknown.
    EXPECT_EQ(slot3->getData(8)->getUId(), 0u);
    EXPECT_EQ(slot3->getDataSize("", "", ""), 1);
    EXPECT_EQ(rowCount("user_equip_deposit"), 2);
}

// Another player's items live in the table while their manager does.
TEST_F(UserEquipmentManagerTest, anotherPlayersItemsGoWithTheirManager)
{
    // The test creates this table itself, before the manager writes into it.
    ASSERT_TRUE(database->execQuery(support::worldTableSql("other_equip")));
    {
        engine::RefPtr<OtherEquipmentManager> other(OtherEquipmentManager::create(77, OtherEquipmentManager::Status));
        // A record with uid 0 gives no insert text. In the write below it is left out, and the
        // call still succeeds with the one row.
        EXPECT_EQ(other->makeInsertStr(item(0)), "");
        ASSERT_TRUE(other->setDataMultiple({ { "a", item(5, { { "avatar_id", 77 }, { "table_kind", 2 } }) },
            { "b", item(0, { { "avatar_id", 77 } }) } }));
        EXPECT_EQ(other->getData(5)->getEquipmentName(), "剣5");
        EXPECT_EQ(rowCount("other_equip"), 1);
        // Takes away the pool's hold on the manager, so that the reference pointer's end at the
        // closing brace destroys it. The rows go with it, which is why they are counted after the
        // block.
        engine::AutoreleasePool::getInstance()->clear();
    }
    EXPECT_EQ(rowCount("other_equip"), 0);
}

TEST_F(UserEquipmentManagerTest, wornEntriesKeepTheLaterOfAKindAndSlot)
{
    // Entries 0 and 1 name the same kind and slot, so the later one replaces the earlier and uid 6
    // is worn. The text entry is skipped.
    ASSERT_TRUE(EquipmentData::writeAvatarEquip(kAvatar,
        { { "0", VariantMap { { "equip_kind", 1 }, { "slot_id", 0 }, { "equip_u_id", 5 } } },
            { "1", VariantMap { { "equip_kind", 1 }, { "slot_id", 0 }, { "equip_u_id", 6 } } },
            { "2", "not a map" } }));
    engine::RefPtr<AvatarEquipManager> worn(AvatarEquipManager::createWithAvatarId(kAvatar));
    ASSERT_NE(worn->getData(1, 0), nullptr);
    EXPECT_EQ(worn->getData(1, 0)->getUId(), 6u);
    EXPECT_EQ(worn->getSlotId(5), 0);
    // Here a free slot is a null pointer and a kind with nothing worn an empty list, unlike the
    // item managers with their record of uid 0.
    EXPECT_EQ(worn->getData(2, 0), nullptr);
    EXPECT_TRUE(worn->getData(2).empty());

    // The worn entry holds just a uid. The main item is looked up among the owned ones, so item 6
    // has to be stored first.
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment({ { "a", item(6) } }));
    EXPECT_EQ(UserEquipmentManager::getMainData(1)->getUId(), 6u);
    EXPECT_EQ(UserEquipmentManager::getMainData(2)->getUId(), 0u);
    // Another avatar's worn map.
    UserData::getInstance()->setAvatarId(kAvatar + 1);
    // The avatar id is read when the manager is created. Nothing was written for this avatar, so
    // it wears nothing.
    EXPECT_EQ(AvatarEquipManager::createWithNowAvatar()->getData(1, 0), nullptr);
}

TEST_F(UserEquipmentManagerTest, warehouseSlotsWithoutServerData)
{
    UserEquipmentRepository* slots = UserEquipmentRepository::getInstance();
    EXPECT_EQ(slots->getUserEquipmentRepositoryData().size(), 5u);
    // The slots are keyed by their number from 1: at(3) is slot 3, not the fourth one.
    EXPECT_EQ(slots->getUserEquipmentRepositoryData().at(3).name, "倉庫3");
    EXPECT_FALSE(slots->getRepositoryUnlockFlg());
    // The slot for sale is the first that is neither open nor promised by a rank. Without data
    // that is slot 1, and the list ends with it.
    EXPECT_EQ(slots->getReleaseSettlementRepository(), 1);
    const auto list = slots->getUserEquipmentRepositoryListData();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "倉庫1");
}

TEST_F(UserEquipmentManagerTest, warehouseSlotsFromTheAnswer)
{
    // Slot 1 is open, and slots 2 and 3 come with ranks 10 and 20. "release_slot" stands among the
    // slot entries but isn't a slot itself.
    ASSERT_TRUE(UserEquipmentRepository::writeAnswer({ { "equipment_repository",
        VariantMap { { "a", VariantMap { { "slot_id", 1 }, { "max", 20 }, { "name", "武器庫" } } },
            { "release_slot", VariantMap { { "2", 10 }, { "3", 20 } } } } } }));
    UserEquipmentRepository* slots = UserEquipmentRepository::getInstance();
    EXPECT_TRUE(slots->getRepositoryUnlockFlg());
    EXPECT_EQ(slots->getReleaseRepository(), 1);
    // Slots 1 to 3 are open or ranked, so 4 is the next for sale. The list runs up to it and
    // leaves slot 5 out.
    EXPECT_EQ(slots->getReleaseSettlementRepository(), 4);
    const auto list = slots->getUserEquipmentRepositoryListData();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].name, "武器庫");
    // The list counts from 0, so index 1 is slot 2 with its rank 10.
    EXPECT_EQ(list[1].release_rank, 10);
    EXPECT_EQ(list[3].name, "倉庫4");
    // Every slot open or ranked: nothing to buy.
    slots->setData({ { "release_slot", VariantMap { { "1", 1 }, { "2", 1 }, { "3", 1 }, { "4", 1 }, { "5", 1 } } } });
    EXPECT_EQ(slots->getReleaseSettlementRepository(), 0);
    // An answer without the section keeps the slots.
    EXPECT_FALSE(UserEquipmentRepository::writeAnswer({}));
    // Still 0: a reset to empty slots would give 1 again, as in the test without server data.
    EXPECT_EQ(slots->getReleaseSettlementRepository(), 0);
}

} // namespace

namespace {

// An answer's "delete_equip_uid" goes into the statement as integers only:
// a text value deletes the uid its leading digits name (or none) and never
// widens the statement.
TEST_F(UserEquipmentManagerTest, hostileUidsToDeleteStayIntegers)
{
    // Four items, uids 1 to 4, so that a delete reaching too far shows in the count.
    ASSERT_TRUE(EquipmentData::writeUserEquipment(
        VariantMap { { "0", item(1) }, { "1", item(2) }, { "2", item(3) }, { "3", item(4) } }));
    // Read as integers, "a" and "d" give 0, which no item has, and "b" gives 2. The map under "c"
    // isn't searched, so item 3 stays: 4 - 1 = 3 rows.
    const VariantMap hostile {
        { "a", "0) or (1=1" },
        { "b", "2; delete from user_equip" },
        { "c", VariantMap { { "x", 3 } } },
        { "d", "abc" },
    };
    EXPECT_TRUE(EquipmentData::removeWriteUserEquipment(hostile));
    EXPECT_EQ(rowCount(), 3) << "only uid 2 is gone";
    // An empty list counts as success and deletes nothing; it must not turn into a delete without
    // a condition.
    EXPECT_TRUE(EquipmentData::removeWriteUserEquipment(VariantMap {}));
    EXPECT_EQ(rowCount(), 3);
}

} // namespace
