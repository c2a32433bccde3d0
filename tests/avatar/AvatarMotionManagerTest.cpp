#include "avatar/AvatarMotionManager.h"

#include "data/AvatarTestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kCreate = "create table avatar_motion_master (u_id integer primary key, weapon_kind integer, "
                                "motion_kind integer, name integer)";

class AvatarMotionManagerTest : public avatar_test::AvatarTestEnv {
protected:
    void SetUp() override
    {
        AvatarTestEnv::SetUp();
        database = Database::createInstance(3);
        ASSERT_NE(database, nullptr);
    }
    void TearDown() override
    {
        AvatarMotionManager::delInstance();
        AvatarTestEnv::TearDown();
    }
    static VariantMap row(Variant uid, Variant weapon, Variant motion, Variant name)
    {
        return VariantMap { { "u_id", uid }, { "weapon_kind", weapon }, { "motion_kind", motion }, { "name", name } };
    }
    static AvatarMotionManager* motions() { return AvatarMotionManager::getInstance(); }

    Database* database { nullptr };
};

TEST_F(AvatarMotionManagerTest, WithoutTheTableNothingIsWrittenAndEveryLookupIsZero)
{
    EXPECT_TRUE(motions()->isUpdateMaster());
    EXPECT_STREQ(motions()->getMasterName(), "avatar_motion_master");
    motions()->updateMaster(VariantMap { { "1", row(1, 0, 1, 100) } });
    EXPECT_FALSE(database->isExistsTable("avatar_motion_master"));
    EXPECT_EQ(motions()->getFileId(0, 1), 0);
    EXPECT_EQ(motions()->getTableCount(), 0);
}

TEST_F(AvatarMotionManagerTest, TheMasterReplacesTheRowsAndIsLookedUpByBothKinds)
{
    ASSERT_TRUE(database->execQuery(kCreate));
    ASSERT_TRUE(database->execQuery("insert into avatar_motion_master values (9, 14, 1, 900)"));
    // Server texts and numbers alike; the keys of the map are not used.
    motions()->updateMaster(VariantMap {
        { "a", row(1, 0, 1, 100) }, { "b", row("2", "11", "1", "120") }, { "c", row(3, 11, 2, 121) },
        // The same u_id again: the later row replaces the earlier one.
        { "d", row(3, 11, 2, 122) } });
    EXPECT_EQ(motions()->getTableCount(), 3);
    EXPECT_EQ(motions()->getFileId(0, 1), 100);
    EXPECT_EQ(motions()->getFileId(11, 1), 120);
    EXPECT_EQ(motions()->getFileId(11, 2), 122);
    EXPECT_EQ(motions()->getFileId(14, 1), 0); // the old rows are gone
    EXPECT_EQ(motions()->getFileId(12, 1), 0);

    // Two rows for one pair: the first the database returns.
    motions()->updateMaster(VariantMap { { "1", row(5, 11, 1, 130) }, { "2", row(6, 11, 1, 131) } });
    EXPECT_EQ(motions()->getFileId(11, 1), 130);

    // More rows than one statement binds.
    VariantMap many;
    for (int i = 1; i <= 1203; ++i)
        many[std::to_string(i)] = row(i, i % 200, 1, 1000 + i);
    motions()->updateMaster(many);
    EXPECT_EQ(motions()->getTableCount(), 1203);
    EXPECT_EQ(motions()->getFileId(3, 1), 1003);
}

// A broken master never leaves the rigs without their files: an answer with
// no usable row keeps the table, and a write that fails keeps it whole.
TEST_F(AvatarMotionManagerTest, HostileMastersKeepTheTable)
{
    ASSERT_TRUE(database->execQuery("create table avatar_motion_master (u_id integer primary key, weapon_kind "
                                    "integer, motion_kind integer, name integer check (name < 100000))"));
    motions()->updateMaster(VariantMap { { "1", row(1, 0, 1, 100) }, { "2", row(2, 11, 1, 120) } });
    ASSERT_EQ(motions()->getTableCount(), 2);

    VariantMap missing = row(3, 11, 2, 121);
    missing.erase("name");
    const VariantMap hostile[] = {
        {},
        { { "1", missing } },
        { { "1", row(3, 11, 2, "12x") } },
        { { "1", row(3, 11, 2, "") } },
        { { "1", row(3, 11, 2, 1.5) } },
        { { "1", row(3, 11, 2, "4294967296") } },
        { { "1", row(3, 11, 2, " 121") } },
        { { "1", row(3, "1; drop table avatar_motion_master", 2, 121) } },
        { { "1", row(3, 11, 2, VariantMap { { "x", 1 } }) } },
        { { "1", "text" } },
        { { "1", 7 } },
        // The second row breaks the table's check: neither the delete nor the first row stays.
        { { "1", row(3, 11, 2, 121) }, { "2", row(4, 11, 3, 100000) } },
    };
    for (std::size_t i = 0; i < std::size(hostile); ++i) {
        SCOPED_TRACE(i);
        motions()->updateMaster(hostile[i]);
        EXPECT_EQ(motions()->getTableCount(), 2);
        EXPECT_EQ(motions()->getFileId(0, 1), 100);
        EXPECT_EQ(motions()->getFileId(11, 2), 0);
    }

    // Usable rows among broken ones are written; the broken ones are skipped.
    motions()->updateMaster(VariantMap { { "1", row(3, 11, 2, 121) }, { "2", row(4, "x", 3, 5) } });
    EXPECT_EQ(motions()->getTableCount(), 1);
    EXPECT_EQ(motions()->getFileId(11, 2), 121);
}

} // namespace
