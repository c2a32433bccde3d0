/*
 * Checks the store of the player's guardians: rows written through the manager go to the
 * user_guardian table and come back as UserGuardian records. Most tests write with setData() or
 * replaceAllData(), then read through the manager or count rows in the table directly. Records
 * asked for with true stay with the manager until retainStackAllPop(), so a later write does not
 * show in them. The last test covers the shared manager, which lives as long as one of its
 * handles.
 */
#include "guardian/GuardianTestEnv.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

using guardian_test::GuardianTestEnv;

class UserGuardianManagerTest : public GuardianTestEnv {
protected:
    void TearDown() override
    {
        // Lets go of the manager first, while the database, the constants and the player ids it
        // works with still exist.
        m_manager = nullptr;
        ShareMyUserGuardianManagerSingleton::delInstance();
        GuardianTestEnv::TearDown();
    }

    MyUserGuardianManager& manager()
    {
        // Created on first use and kept for the rest of the test. That is after SetUp, so the ids
        // and the database are ready by then.
        if (!m_manager)
            m_manager = MyUserGuardianManager::create();
        return *m_manager;
    }

    // Asks the table itself and so sees past the records and lists the manager keeps. The default
    // condition "1" is true for every row. A failed query gives -1, which can't be taken for an
    // empty table.
    static std::int64_t count(const std::string& where = "1")
    {
        const Database::Rows rows = Database::getInstance()->selectQuery("select count(*) as n from user_guardian where " + where);
        return rows.empty() ? -1 : ServerResponse::getIVal(rows.front(), "n", -1);
    }

private:
    engine::RefPtr<MyUserGuardianManager> m_manager;
};

// Values in more replace the defaults of the same key, so a test spells out just the columns it
// cares about.
VariantMap row(std::int32_t uid, VariantMap more = {})
{
    VariantMap map { { "u_id", uid }, { "name", "ペルモ" }, { "rare_id", 1 }, { "attr_id", 1 }, { "lv", 1 } };
    for (auto& [key, value] : more)
        map[key] = value;
    return map;
}

TEST_F(UserGuardianManagerTest, writesUnderTheManagersIdsAndReadsBackEveryColumn)
{
    const std::string skill = R"({"skill_id":31,"name":"技","skill_icon":2})";
    const std::string chain = R"({"0":{"guardian_id":12,"evolution_rank":2,"evolution_material":"101:3"}})";
    // The row claims owner 99 and avatar 98, but the manager's own ids must be stored instead. The
    // quotes in the name and the material have to come back unchanged, which shows that they are
    // not read as part of the SQL.
    ASSERT_TRUE(manager().setData(VariantMap { { "a", row(5,
        { { "name", "O'Neil" }, { "own_id", 99 }, { "avatar_id", 98 }, { "evolution_rank", 1 },
            { "evolution_material", "101:3'--" }, { "skill_id_2_json", skill }, { "evolution_group_data_json", chain },
            { "purchase_flg", 2 }, { "present_flg", 1 } }) } }));
    // Asked for with false, the record is not kept by the manager, so the test holds it in a
    // RefPtr of its own.
    engine::RefPtr<UserGuardian> guardian(manager().getData(5, false));
    ASSERT_TRUE(guardian);
    EXPECT_EQ(guardian->getGuardianName(), "O'Neil");
    EXPECT_EQ(guardian->getOwnId(), guardian_test::kOwnId);
    EXPECT_EQ(guardian->getAvatarId(), guardian_test::kAvatarId);
    EXPECT_EQ(guardian->getEvolutionRank(), 1);
    EXPECT_EQ(guardian->getEvolutionMaterialString(), "101:3'--");
    ASSERT_EQ(guardian->getSkill().count(2), 1u);
    EXPECT_EQ(guardian->getSkill().at(2)->getSkillId(), 31u);
    // The chain entry has rank 2, one above the record's own rank of 1, and so is given as the
    // next form.
    EXPECT_EQ(guardian->getEvolveNextProtoData().guardianId, 12u);
    EXPECT_EQ(guardian->getPurchaseFlg(), 2);
    EXPECT_EQ(guardian->getParentManagre(), &manager());
    EXPECT_EQ(manager().getData(0, false), nullptr);
}

TEST_F(UserGuardianManagerTest, retainedRecordKeepsItsValuesUntilTheStackIsPopped)
{
    ASSERT_TRUE(manager().setData(VariantMap { { "0", row(5, { { "lv", 3 } }) } }));
    UserGuardian* before = manager().getData(5, true);
    ASSERT_TRUE(before);
    ASSERT_TRUE(manager().setData(VariantMap { { "0", row(5, { { "lv", 9 } }) } }));
    // The second setData changed the row, yet the same object comes back with level 3, so a screen
    // that holds it sees no change under its hands. The read with false below builds a new record
    // and sees level 9.
    EXPECT_EQ(manager().getData(5, true), before);
    EXPECT_EQ(before->getLv(), 3u);
    EXPECT_EQ(engine::RefPtr<UserGuardian>(manager().getData(5, false))->getLv(), 9u);
    manager().retainStackAllPop();
    // The pointer in before is not used after the pop, as the manager's hold on that record is
    // gone.
    EXPECT_EQ(manager().getData(5, true)->getLv(), 9u);
}

// A list read again from the query cache after its records went builds them
// whole from the table, beside a record kept meanwhile, in the list's order.
TEST_F(UserGuardianManagerTest, aCachedListWhoseRecordsWentBuildsThemWholeAgain)
{
    ASSERT_TRUE(manager().setData(VariantMap { { "0", row(5, { { "lv", 3 }, { "name", "A" } }) },
        { "1", row(6, { { "lv", 7 }, { "name", "B" } }) }, { "2", row(7, { { "lv", 5 }, { "name", "C" } }) } }));
    ASSERT_EQ(manager().getVector("", "lv desc", "", true).size(), 3u);
    manager().retainStackAllPop();
    UserGuardian* kept = manager().getData(7, true);
    ASSERT_TRUE(kept);
    // Repeats the arguments of the first getVector call exactly, so that the list comes from the
    // query cache. By level the order is 6, 7, 5, which puts the kept record in the middle; it
    // must be that very object and not a second copy.
    const std::vector<UserGuardian*> again = manager().getVector("", "lv desc", "", true);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[1], kept);
    const struct {
        std::uint32_t uid;
        std::uint32_t lv;
        const char* name;
    } expected[] = { { 6, 7, "B" }, { 7, 5, "C" }, { 5, 3, "A" } };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(again[i]->getUId(), expected[i].uid) << i;
        EXPECT_EQ(again[i]->getLv(), expected[i].lv) << i;
        EXPECT_EQ(again[i]->getGuardianName(), expected[i].name) << i;
    }
}

TEST_F(UserGuardianManagerTest, hostileRowsAreSkippedAndARefusedWriteLosesNothing)
{
    ASSERT_TRUE(manager().setData(VariantMap { { "0", row(1) }, { "1", row(2) } }));
    // The cases build on each other, so rows is the running total: 2 from the start, 3 and 4 after
    // one new row each, and 6 after the last case adds two. A case without one usable row returns
    // false and changes nothing.
    const struct {
        const char* label;
        VariantMap map;
        bool written;
        std::int64_t rows;
    } cases[] = {
        { "empty map", {}, false, 2 },
        { "rows without u_id", VariantMap { { "0", VariantMap { { "name", "x" } } }, { "1", row(0) } }, false, 2 },
        { "row that is a text", VariantMap { { "0", "row" } }, false, 2 },
        { "u_id as text digits and quote name", VariantMap { { "0", row(3, { { "name", "a');drop table user_guardian;--" } }) } }, true, 3 },
        { "huge and negative numbers", VariantMap { { "0", row(4, { { "lv", -5 }, { "exp", 4294967296.0 } }) } }, true, 4 },
        // The database refuses json() of a broken text, and with it every
        // row of the statement.
        { "a broken JSON text beside a sound row",
            VariantMap { { "0", row(5, { { "skill_id_1_json", R"({"skill_id":31,)" } }) },
                { "1", row(6, { { "evolution_group_data_json", "x" }, { "skill_id_2_json", R"({"skill_id":32})" } }) } },
            true, 6 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager().setData(c.map), c.written) << c.label;
        EXPECT_EQ(count(), c.rows) << c.label;
    }
    // The broken texts read as empty columns; the sound ones stay.
    engine::RefPtr<UserGuardian> broken(manager().getData(6, false));
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->getEvolutionGroupProtoData().empty());
    ASSERT_EQ(broken->getSkill().count(2), 1u);
    EXPECT_EQ(broken->getSkill().at(2)->getSkillId(), 32u);
    const engine::RefPtr<UserGuardian> cut(manager().getData(5, false));
    ASSERT_TRUE(cut);
    // The slot of the cut text may be missing or hold null, and both are accepted. The count()
    // test keeps at() from throwing on a missing key.
    EXPECT_EQ(cut->getSkill().count(1) ? cut->getSkill().at(1).get() : nullptr, nullptr);
    // Replacing the whole list with nothing valid but a refused statement
    // (a column the table lacks) keeps the stored rows.
    ASSERT_TRUE(Database::getInstance()->execQuery("drop table user_guardian"));
    ASSERT_TRUE(Database::getInstance()->execQuery("create table user_guardian (u_id integer primary key, own_id integer, avatar_id integer)"));
    // The row carries this player's own ids, so a replacement would delete it. It can survive only
    // if the delete is undone along with the refused insert.
    ASSERT_TRUE(Database::getInstance()->execQuery("insert into user_guardian values (1, 7, 3001)"));
    EXPECT_FALSE(manager().replaceAllData(VariantMap { { "0", row(8) } }));
    EXPECT_EQ(count(), 1);
}

TEST_F(UserGuardianManagerTest, replaceAllKeepsOtherAvatarsAndRemoveDeletesByUid)
{
    ASSERT_TRUE(manager().setData(VariantMap { { "0", row(1) }, { "1", row(2) }, { "2", row(3) } }));
    // Moves row 3 to another avatar behind the manager's back, to show that replacing the list
    // stays within the manager's own avatar. Row 1 is then dropped, 2 is written again and 4 is
    // new, which leaves two.
    ASSERT_TRUE(Database::getInstance()->execQuery("update user_guardian set avatar_id=1 where u_id=3"));
    ASSERT_TRUE(manager().replaceAllData(VariantMap { { "0", row(2) }, { "1", row(4) } }));
    EXPECT_EQ(count("avatar_id=3001"), 2);
    EXPECT_EQ(count("avatar_id=1"), 1);
    EXPECT_EQ(manager().getSize(), 2u);
    // A list without one row keeps the stored ones.
    EXPECT_FALSE(manager().replaceAllData(VariantMap { { "0", "row" }, { "1", VariantMap { { "name", "x" } } } }));
    EXPECT_EQ(manager().getSize(), 2u);

    // The login list with one broken JSON text still replaces the list.
    ASSERT_TRUE(manager().replaceAllData(VariantMap { { "0", row(7, { { "skill_id_5_json", "{" } }) }, { "1", row(8) } }));
    EXPECT_EQ(manager().getSize(), 2u);
    ASSERT_TRUE(manager().replaceAllData(VariantMap { { "0", row(2) }, { "1", row(4) } }));

    EXPECT_FALSE(manager().removeData({}));
    EXPECT_EQ(manager().getSize(), 2u);
    // Uids are accepted as a number or as text digits, and the keys beside them have no meaning.
    // An empty map, by contrast, returns false and removes nothing.
    EXPECT_TRUE(manager().removeData(VariantMap { { "0", 4 }, { "1", "2" } }));
    EXPECT_EQ(manager().getSize(), 0u);
    EXPECT_EQ(count("avatar_id=1"), 1);
}

TEST_F(UserGuardianManagerTest, sortAndFilterText)
{
    // The low byte picks the column and 0x100 turns the order to ascending; u_id breaks ties,
    // ascending in both cases. An unknown column such as 7 falls back to "u_id desc", whatever the
    // direction bit says.
    EXPECT_EQ(UserGuardianManager::makeSortOrder(0x102), "rare_id,u_id");
    EXPECT_EQ(UserGuardianManager::makeSortOrder(0x002), "rare_id desc,u_id");
    EXPECT_EQ(UserGuardianManager::makeSortOrder(0x001), "u_id desc");
    EXPECT_EQ(UserGuardianManager::makeSortOrder(0x101), "u_id");
    EXPECT_EQ(UserGuardianManager::makeSortOrder(0), "u_id desc");
    EXPECT_EQ(UserGuardianManager::makeSortOrder(0x107), "u_id desc");
    EXPECT_EQ(UserGuardianManager::makeSortOrder(0x1FF), "u_id desc");
    // Attributes take the five lowest bits, tribes start at bit 5 and rarities at bit 9. With a
    // mask of 3, attribute 2 gives 1 << 1 = 2 and passes, while attribute 5 gives 16 and does not.
    // A group with no bit set, or with all of them, adds no condition.
    EXPECT_EQ(UserGuardianManager::makeFilterWhere(0x003), "(1 << (attr_id-1)) & 3");
    EXPECT_EQ(UserGuardianManager::makeFilterWhere(0x003 | (0x3 << 9)), "(1 << (attr_id-1)) & 3 and (1<<(rare_id-1)) & 3");
    EXPECT_EQ(UserGuardianManager::makeFilterWhere(0x01F), "");
    EXPECT_EQ(UserGuardianManager::makeFilterWhere(0), "");
    EXPECT_EQ(UserGuardianManager::makeFilterWhere(0xFFFF), "");
    EXPECT_EQ(UserGuardianManager::makeFilterWhere(0x1 << 5), "(1<<(tribe_id-1)) & 1");
}

TEST_F(UserGuardianManagerTest, sortedListFollowsTheStoredSetting)
{
    ASSERT_TRUE(manager().setData(VariantMap { { "0", row(1, { { "rare_id", 3 } }) }, { "1", row(2, { { "rare_id", 1 } }) },
        { "2", row(3, { { "rare_id", 1 }, { "attr_id", 2 } }) }, { "3", row(4, { { "rare_id", 2 }, { "attr_id", 5 } }) } }));
    const auto uids = [](const std::vector<UserGuardian*>& list) {
        std::vector<std::uint32_t> ids;
        for (const UserGuardian* guardian : list)
            ids.push_back(guardian->getUId());
        return ids;
    };
    // No setting has been stored yet, so the default order applies: newest uid first and no
    // filter.
    EXPECT_EQ(uids(manager().getDataVectorWithSettingFile("GuSorLiDa.plist", "", "", true)), (std::vector<std::uint32_t> { 4, 3, 2, 1 }));
    EXPECT_EQ(UserGuardianManager::getNowSortTypeName("GuSorLiDa.plist"), "入手順");
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap("GuSorLiDa.plist", VariantMap { { "sort", 0x102 }, { "filter", 0x003 } }, false));
    // Filter 3 lets attributes 1 and 2 through, which drops guardian 4. Guardians 2 and 3 share
    // rarity 1 and go by uid, and guardian 1 with rarity 3 comes last.
    EXPECT_EQ(uids(manager().getDataVectorWithSettingFile("GuSorLiDa.plist", "", "", false)), (std::vector<std::uint32_t> { 2, 3, 1 }));
    // The caller's condition is added to the stored filter and does not replace it: guardian 4 has
    // level 1 as well but stays out.
    EXPECT_EQ(uids(manager().getDataVectorWithSettingFile("GuSorLiDa.plist", "lv = 1 and u_id <> 2", "", false)), (std::vector<std::uint32_t> { 3, 1 }));
    EXPECT_EQ(UserGuardianManager::getNowSortTypeName("GuSorLiDa.plist"), "レア度");
}

TEST_F(UserGuardianManagerTest, mainRandomAndAll)
{
    ASSERT_TRUE(manager().setData(VariantMap { { "0", row(1, { { "main_flg", 1 } }) }, { "1", row(2, { { "present_flg", 1 } }) }, { "2", row(3) } }));
    EXPECT_EQ(manager().getMainUid(), 1u);
    manager().setMain(3);
    // The flags are read from the records, so this checks that setMain raises the new one and
    // lowers the old one together.
    EXPECT_EQ(manager().getData(3, true)->getMainFlg(), 1);
    EXPECT_EQ(manager().getData(1, true)->getMainFlg(), 0);
    // A second choice before the rows are rewritten (two pages of one
    // detail pager) leaves one main guardian, not two.
    manager().setMain(2);
    EXPECT_EQ(manager().getData(2, true)->getMainFlg(), 1);
    EXPECT_EQ(manager().getData(3, true)->getMainFlg(), 0);
    EXPECT_EQ(manager().getData(1, true)->getMainFlg(), 0);
    EXPECT_EQ(manager().getAllData().size(), 3u);
    // With 1 excluded, both 2 and 3 could be drawn, but 2 has the present flag and must win each
    // time. Several draws make it unlikely that a plain random pick passes by luck.
    for (int draw = 0; draw < 5; ++draw)
        EXPECT_EQ(engine::RefPtr<UserGuardian>(manager().getRandomGuardianPresentFirst({ 1 }))->getUId(), 2u);
    EXPECT_EQ(engine::RefPtr<UserGuardian>(manager().getRandomGuardian({ 1, 2 }))->getUId(), 3u);
    // Null is the answer when the excluded uids cover the whole list, so callers have to expect
    // it.
    EXPECT_EQ(manager().getRandomGuardian({ 1, 2, 3 }), nullptr);
    ASSERT_TRUE(manager().releaseUserGuardianAll());
    EXPECT_EQ(manager().getSize(), 0u);
}

TEST_F(UserGuardianManagerTest, sharedManagerLivesWhileAHandleDoes)
{
    engine::RefPtr<ShareMyUserGuardianManager> first(ShareMyUserGuardianManager::create());
    engine::RefPtr<ShareMyUserGuardianManager> second(ShareMyUserGuardianManager::create());
    engine::AutoreleasePool::getInstance()->clear(); // the handles live by their holders alone
    MyUserGuardianManager* shared = first->getManager();
    EXPECT_EQ(second->getManager(), shared);
    first = nullptr;
    EXPECT_EQ(second->getManager(), shared);
    // The living manager was made for avatar 3001. Changing the id before the last handle goes
    // lets the next check tell a new manager from the old one; comparing addresses would not do,
    // since memory can be used again.
    UserData::getInstance()->setAvatarId(4004);
    second = nullptr;
    engine::RefPtr<ShareMyUserGuardianManager> third(ShareMyUserGuardianManager::create());
    EXPECT_EQ(third->getManager()->getAvatarId(), 4004u);
    ShareMyUserGuardianManagerSingleton::getInstance()->setMotivationBattleBef(60);
    EXPECT_EQ(ShareMyUserGuardianManagerSingleton::getInstance()->getMotivationBattleBef(), 60);
}

} // namespace
