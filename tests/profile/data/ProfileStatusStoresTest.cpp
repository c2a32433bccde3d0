// The own status and the other-status cache: "OSDa.plist" under sysFiles/
// keyed by the requested id, objects built once per run and keyed by their
// record's avatar id, the owned equipment re-applied on a later view, and a
// status kept in memory when the cache cannot be written.

#include "profile/data/MyStatusAll.h"
#include "profile/data/MyStatusManager.h"
#include "profile/data/OtherStatusAll.h"
#include "profile/data/OtherStatusManager.h"

#include "avatar/data/UserAvatar.h"
#include "avatar/data/UserAvatarBase.h"
#include "equip/data/UserEquipmentManager.h"

#include "data/Database.h"
#include "support/DatabaseTestEnv.h"
#include "support/WorldTables.h"

#include "engine/AutoreleasePool.h"
#include "engine/RecordFileWriter.h"
#include "engine/RefPtr.h"

#include <filesystem>

namespace {

VariantMap equipItem(int uid, int avatarId)
{
    return VariantMap { { "u_id", uid }, { "equip_id", uid }, { "avatar_id", avatarId }, { "table_kind", 2 },
        { "name", "剣" } };
}

VariantMap answer(int avatarId, int equipUid)
{
    return VariantMap {
        { "status_data", VariantMap { { "avatar_id", avatarId }, { "own_id", 1 }, { "name", "ミナ" } } },
        { "equip_data", VariantMap { { "a", equipItem(equipUid, avatarId) } } },
        { "avatar_equip_data", VariantMap {} },
        { "appear_data", VariantMap {} },
        { "guardian_data", VariantMap {} },
        { "partner_data", VariantMap {} },
    };
}

class ProfileStatusStoresTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        Database* database = Database::createInstance(2001);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery(support::worldTableSql("other_equip")));
    }
    void TearDown() override
    {
        OtherStatusManager::delInstance();
        MyStatusManager::delInstence();
        DatabaseTestEnv::TearDown();
    }
    std::string cacheFile() const { return writable() + "sysFiles/" + OtherStatusManager::kFile; }
};

TEST_F(ProfileStatusStoresTest, theOwnStatusStaysUntilTheManagerGoes)
{
    MyStatusManager* manager = MyStatusManager::getInstance();
    EXPECT_FALSE(manager->isExistsStatus());
    manager->setStatus(MyStatusAll::create(VariantMap {}));
    ASSERT_TRUE(manager->isExistsStatus());
    // No partner map: a partner record with avatar id 0.
    EXPECT_EQ(manager->getStatus()->getPartnerAvatarData()->getAvatarId(), 0u);
    manager->setStatus(nullptr);
    EXPECT_FALSE(manager->isExistsStatus());
    manager->setStatus(MyStatusAll::create(VariantMap { { "partner_data", VariantMap { { "avatar_id", 7 } } } }));
    MyStatusManager::delInstence();
    EXPECT_FALSE(MyStatusManager::getInstance()->isExistsStatus());
}

TEST_F(ProfileStatusStoresTest, theCacheKeepsEntriesByTheRequestedIdAndObjectsOncePerRun)
{
    OtherStatusManager* cache = OtherStatusManager::getInstance();
    EXPECT_EQ(cache->getStatus(3001), nullptr);
    ASSERT_TRUE(cache->setStatus(3001, answer(3001, 11)));
    ASSERT_TRUE(cache->setStatus(3002, answer(3002, 12)));
    // The record takes its name on the writer's thread.
    EXPECT_TRUE(engine::RecordFileWriter::getInstance()->wait(cacheFile()));
    EXPECT_TRUE(std::filesystem::exists(cacheFile()));
    EXPECT_TRUE(cache->isExistsFileData(3001));
    // An entry in the file alone (as after a restart) is no status yet.
    EXPECT_FALSE(cache->isExistsStatus(3001));
    OtherStatusAll* first = cache->getStatus(3001);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(cache->isExistsStatus(3001));
    EXPECT_EQ(first->getStatus()->getAvatarName(), "ミナ");

    // A new answer replaces the whole entry; the second view keeps the
    // object and re-applies only the owned equipment.
    VariantMap renamed = answer(3001, 13);
    renamed["status_data"] = VariantMap { { "avatar_id", 3001 }, { "name", "ユナ" } };
    ASSERT_TRUE(cache->setStatus(3001, renamed));
    OtherStatusAll* second = cache->getStatus(3001);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->getStatus()->getAvatarName(), "ミナ");
    ASSERT_NE(second->getUserEquipmant(), nullptr);
    EXPECT_NE(second->getUserEquipmant()->getData(13), nullptr);
    EXPECT_TRUE(cache->isExistsFileData(3002));

    EXPECT_FALSE(cache->delStatus(3002));
    EXPECT_TRUE(cache->delStatus(3001));
    EXPECT_FALSE(cache->isExistsFileData(3001));
    EXPECT_TRUE(cache->isExistsFileData(3002));
    OtherStatusManager::delInstance();
    EXPECT_FALSE(std::filesystem::exists(cacheFile()));
    // Without a singleton the drop still takes the file.
    ASSERT_TRUE(OtherStatusManager::getInstance()->writeFile(3002, answer(3002, 12)));
    OtherStatusManager::delInstance();
    OtherStatusManager::delInstance();
    EXPECT_FALSE(std::filesystem::exists(cacheFile()));
}

TEST_F(ProfileStatusStoresTest, anEntryWhoseRecordNamesAnotherAvatarIsBuiltAgainWithoutLeaking)
{
    OtherStatusManager* cache = OtherStatusManager::getInstance();
    ASSERT_TRUE(cache->setStatus(3001, answer(3009, 11)));
    OtherStatusAll* first = cache->getStatus(3001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getStatus()->getAvatarId(), 3009u);
    EXPECT_FALSE(cache->isExistsStatus(3001));
    EXPECT_NE(cache->getStatus(3001), nullptr);
}

TEST_F(ProfileStatusStoresTest, aStatusThatCannotBeCachedIsStillThereForTheScreen)
{
    // A folder under the cache's name: the write cannot replace it.
    std::filesystem::create_directories(cacheFile());
    OtherStatusManager* cache = OtherStatusManager::getInstance();
    EXPECT_FALSE(cache->setStatus(3001, answer(3001, 11)));
    OtherStatusAll* status = cache->getStatus(3001);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getStatus()->getAvatarId(), 3001u);
    // Asked again, it keeps the equipment it was made with.
    status = cache->getStatus(3001);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(status->getUserEquipmant(), nullptr);
    EXPECT_NE(status->getUserEquipmant()->getData(11), nullptr);
    // Nothing cached: the next view downloads again.
    EXPECT_FALSE(cache->isExistsStatus(3001));
}

} // namespace
