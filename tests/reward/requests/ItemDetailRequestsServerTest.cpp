// The detail pages' lock and main-guardian requests: how changes are noted,
// what goes out, what the answers write (against the stand-in server), and
// hostile answers that write nothing.

#include "reward/RewardServerTestEnv.h"

#include "reward/requests/ItemDetailEquipmentConnect.h"
#include "reward/requests/ItemDetailGuardianConnect.h"
#include "support/WorldTables.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentDepositManager.h"
#include "equip/data/UserEquipmentManager.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Needs no server: it looks only at the notes kept before a request is sent. A note is a change
// still to be sent, and check() tells whether there is one.
TEST(ItemDetailNotesTest, ChangesThatUndoEachOtherLeaveNoNote)
{
    engine::RefPtr<ItemDetailEquipmentConnect> equip(ItemDetailEquipmentConnect::create(0));
    equip->setUpdateStockFavorite(5, true);
    equip->setUpdateStockFavorite(5, false);
    EXPECT_FALSE(equip->check());
    // On and off cancel out, the third call notes the lock again, and the fourth repeats the same
    // value. A repeat must not count as an undo, so one note, 5:1, is left.
    equip->setUpdateStockFavorite(5, true);
    equip->setUpdateStockFavorite(5, false);
    equip->setUpdateStockFavorite(5, true);
    equip->setUpdateStockFavorite(5, true);
    ASSERT_TRUE(equip->check());
    EXPECT_EQ(equip->getUpdateList(), "5:1");

    engine::RefPtr<ItemDetailEquipmentConnect> order(ItemDetailEquipmentConnect::create(0));
    order->setUpdateStockFavorite(30, false);
    order->setUpdateStockFavorite(7, true);
    // The list is sorted by number and not by the order of the calls. Sorted as text, 30 would
    // come before 7.
    EXPECT_EQ(order->getUpdateList(), "7:1,30:0");
    EXPECT_EQ(order->getUrl(), ItemDetailEquipmentConnect::kOwnPath);
    // Slot 0 means the player's own equipment; any other slot switches the same request to the
    // warehouse path.
    order->setSlotId(3);
    EXPECT_EQ(order->getUrl(), ItemDetailEquipmentConnect::kDepositPath);

    engine::RefPtr<ItemDetailGuardianConnect> guardian(ItemDetailGuardianConnect::create());
    // The main guardian is compared with this earlier one. Choosing 9 again is no change, 4 is
    // noted, and going back to 9 removes the note; a pending id of 0 means there is none.
    guardian->setPrevMainUid(9);
    guardian->setUpdateStockMain(9);
    EXPECT_EQ(guardian->getPendingMainUid(), 0u);
    guardian->setUpdateStockMain(4);
    EXPECT_EQ(guardian->getPendingMainUid(), 4u);
    EXPECT_TRUE(guardian->check());
    guardian->setUpdateStockMain(9);
    EXPECT_EQ(guardian->getPendingMainUid(), 0u);
    EXPECT_FALSE(guardian->check());
    guardian->setUpdateStockFavorite(4, true);
    guardian->setUpdateStockFavorite(4, false);
    EXPECT_FALSE(guardian->check());
}

// Adds the equipment, warehouse and guardian tables to the server fixture and reads the flags back
// from them after an answer.
class ItemDetailRequestsServerTest : public rewardtest::RewardServerTestEnv {
protected:
    void SetUp() override
    {
        RewardServerTestEnv::SetUp();
        for (const char* table : { "user_equip", "user_equip_deposit", "user_guardian" })
            ASSERT_TRUE(database->execQuery(support::worldTableSql(table))) << table;
    }
    // Makes a new manager for each read, so the flag comes from the table as it is now. A result
    // of 0 does not prove that a row exists: the hostile test expects it for an id that was never
    // written.
    static std::uint8_t ownFlag(std::uint32_t uid)
    {
        const engine::RefPtr<UserEquipmentManager> manager(UserEquipmentManager::create());
        return manager->getData(uid)->getFavoriteFlg();
    }
    static std::uint8_t depositFlag(std::uint8_t slot, std::uint32_t uid)
    {
        const engine::RefPtr<UserEquipmentDepositManager> manager(UserEquipmentDepositManager::create(slot));
        return manager->getData(uid)->getFavoriteFlg();
    }
    // Returns the lock flag first and the main flag second. A guardian without a row gives -1, -1,
    // which cannot be confused with two flags that are off.
    static std::tuple<int, int> guardianFlags(std::uint32_t uid)
    {
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        UserGuardian* guardian = manager->getData(uid, false);
        if (!guardian)
            return { -1, -1 };
        return { guardian->getFavoriteFlg(), guardian->getMainFlg() };
    }
};

// The changes are noted as 12, 11 and go out as 11:1,12:0. The flags are read from the tables
// afterwards, so they show what the answer wrote and not what was noted.
TEST_F(ItemDetailRequestsServerTest, LocksOfOwnAndWarehouseEquipmentAreSentAndWritten)
{
    engine::RefPtr<ItemDetailEquipmentConnect> own(ItemDetailEquipmentConnect::create(0));
    own->setUpdateStockFavorite(12, false);
    own->setUpdateStockFavorite(11, true);
    ASSERT_TRUE(run(own.get()));
    const VariantMap sent = postedParams(ItemDetailEquipmentConnect::kOwnPath);
    EXPECT_EQ(ServerResponse::getString(sent, "update_list", ""), "11:1,12:0");
    // The own-equipment request leaves the key out altogether; it does not send a slot of 0.
    EXPECT_EQ(sent.count("slot_id"), 0u);
    EXPECT_EQ(ownFlag(11), 1);
    EXPECT_EQ(ownFlag(12), 0);

    engine::RefPtr<ItemDetailEquipmentConnect> deposit(ItemDetailEquipmentConnect::create(1));
    deposit->setUpdateStockFavorite(21, true);
    ASSERT_TRUE(run(deposit.get()));
    const VariantMap sentDeposit = postedParams(ItemDetailEquipmentConnect::kDepositPath);
    EXPECT_EQ(ServerResponse::getString(sentDeposit, "update_list", ""), "21:1");
    EXPECT_EQ(ServerResponse::getString(sentDeposit, "slot_id", ""), "1");
    EXPECT_EQ(depositFlag(1, 21), 1);
}

// One request changes two rows: 5002 becomes the main guardian and 5001 stops being it. The second
// request is a lock alone and must leave the main flags as they are.
TEST_F(ItemDetailRequestsServerTest, AMainChangeAloneSendsAnEmptyLockMapAndBothRowsChange)
{
    engine::RefPtr<ItemDetailGuardianConnect> request(ItemDetailGuardianConnect::create());
    request->setPrevMainUid(5001);
    request->setUpdateStockMain(5002);
    ASSERT_TRUE(run(request.get()));
    const VariantMap sent = postedParams(ItemDetailGuardianConnect::kPath);
    EXPECT_EQ(ServerResponse::getIVal(sent, "main_update", -1), 5002);
    // The key has to be sent even with nothing to lock. The count check also accepts a value that
    // did not arrive as a map, which getMap then reads as empty.
    ASSERT_TRUE(ServerResponse::findMap(sent, "fav_update_map") || sent.count("fav_update_map"));
    EXPECT_TRUE(ServerResponse::getMap(sent, "fav_update_map").empty());
    EXPECT_EQ(guardianFlags(5002), std::make_tuple(0, 1));
    EXPECT_EQ(guardianFlags(5001), std::make_tuple(0, 0));

    engine::RefPtr<ItemDetailGuardianConnect> lock(ItemDetailGuardianConnect::create());
    lock->setUpdateStockFavorite(5001, true);
    ASSERT_TRUE(run(lock.get()));
    // The index 1 picks the second post to this path; the first was the main change above.
    const VariantMap sentLock = postedParams(ItemDetailGuardianConnect::kPath, 1);
    // A main_update of 0 tells the server that the main guardian stays the same.
    EXPECT_EQ(ServerResponse::getIVal(sentLock, "main_update", -1), 0);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(sentLock, "fav_update_map"), "5001", -1), 1);
    EXPECT_EQ(guardianFlags(5001), std::make_tuple(1, 0));
}

// The answers all carry code 1, so the request itself succeeds and run() returns true; only the
// sections are missing or of the wrong type. The tables stay the same for all rounds, so a row
// written by one answer would still show in the next.
TEST_F(ItemDetailRequestsServerTest, HostileAnswersWriteNothing)
{
    const std::vector<std::string> answers {
        R"({"code":1})",
        R"({"code":1,"user_equipment":"11"})",
        R"({"code":1,"user_equipment":[1,2]})",
        R"({"code":1,"add_deposit_data":7,"user_guardian":null})",
    };
    for (const std::string& answer : answers) {
        SCOPED_TRACE(answer);
        // Both paths get the same answer, since each round sends one equipment and one guardian
        // request.
        for (const char* path : { ItemDetailEquipmentConnect::kOwnPath, ItemDetailGuardianConnect::kPath })
            scriptAnswer(path, answer);
        engine::RefPtr<ItemDetailEquipmentConnect> own(ItemDetailEquipmentConnect::create(0));
        own->setUpdateStockFavorite(11, true);
        EXPECT_TRUE(run(own.get()));
        EXPECT_EQ(ownFlag(11), 0);
        engine::RefPtr<ItemDetailGuardianConnect> guardian(ItemDetailGuardianConnect::create());
        guardian->setUpdateStockFavorite(5001, true);
        EXPECT_TRUE(run(guardian.get()));
        // No row at all, which is stricter than a flag of 0: the lock that was asked for must not
        // be written on the client's own account.
        EXPECT_EQ(guardianFlags(5001), std::make_tuple(-1, -1));
    }
}

} // namespace
