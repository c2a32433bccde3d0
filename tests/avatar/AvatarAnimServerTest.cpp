// The rig against the stand-in download host: the part packs of a look are
// fetched (the loading look meanwhile), a pack that cannot be fetched leaves
// the loading look, and a late download never lays an older look over a
// newer one. A bust thumbnail shows the loading drawing while its packs come
// and the avatar once they are in; only that drawing is cached.

#include "avatar/AvatarAnim.h"
#include "avatar/AvatarMotionManager.h"
#include "avatar/AvatarThum.h"
#include "avatar/AvatarThumCache.h"
#include "avatar/data/AvatarAppearanceData.h"

#include "anim/AnimCache.h"
#include "anim/AnimNode.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/DefinePath.h"
#include "data/ResourceSimple.h"
#include "support/ConnectServerFixture.h"
#include "support/WritableDir.h"
#include "ui/KitTest.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class AvatarAnimServerTest : public coretest::ConnectServerFixture {
protected:
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        support::wipeWritable();
        for (const std::string& path : kittest::packagePaths())
            engine::FileUtils::getInstance()->addSearchPath(path);
        ResourceSimple::delInstance();
        // The kind codes of the stand-in world, under which its packs lie.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_EQUIPMENT_CLOTHES", 2 },
            { "DEF_EQUIPMENT_HAIR", 4 }, { "DEF_EQUIPMENT_EYEBROW", 5 }, { "DEF_EQUIPMENT_EYE", 6 },
            { "DEF_EQUIPMENT_MOUTH", 7 }, { "DEF_EQUIPMENT_ACCESSORY", 3 }, { "DEF_EQUIPMENT_WEAPON", 1 },
            { "DEF_WEAPON_MOTION_USUAL", 1 } });
        DefinePathUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_PATH_REFERENCE_AVATAR_MOTION", "Avatar/" } });
        Database* database = Database::createInstance(4);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(database->execQuery("create table avatar_motion_master (u_id integer primary key, "
                                        "weapon_kind integer, motion_kind integer, name integer)"));
        AvatarMotionManager::getInstance()->updateMaster(VariantMap {
            { "1", VariantMap { { "u_id", 1 }, { "weapon_kind", 0 }, { "motion_kind", 1 }, { "name", 100 } } } });
        m_rig = AvatarAnim::create(10, 2);
        ASSERT_NE(m_rig.get(), nullptr);
    }

    void TearDown() override
    {
        m_rig = nullptr;
        ResourceSimple::delInstance();
        AvatarMotionManager::delInstance();
        anim::AnimCache::delInstance();
        Database::delInstance();
        DefineUtil::delInstance();
        DefinePathUtil::delInstance();
        support::wipeWritable();
        ConnectServerFixture::TearDown();
    }

    std::string shown(const std::string& suffix) const
    {
        return m_rig->getAnimNode()->getPartImage(m_rig->getSpritePrefix() + suffix);
    }
    bool loading() const { return shown("_130x130.png") == "Flash/Avatar/Loading1/face.png"; }
    static bool idle()
    {
        return waitFor([] { return !ResourceSimple::getInstance()->isLoading(); });
    }

    engine::RefPtr<AvatarAnim> m_rig;
};

TEST_F(AvatarAnimServerTest, ThePacksOfALookAreFetchedWhileTheLoadingLookShows)
{
    AvatarAppearanceData look;
    look.skin = 1;
    look.eye = 301;
    look.mouth = 401;
    look.hair_front = 101;
    look.clothes = 501;
    look.shoes = 501;
    m_rig->changeAppearance(look);
    EXPECT_TRUE(loading());
    ASSERT_TRUE(idle());
    EXPECT_EQ(shown("_74x34.png"), "avatar_301_1.png");
    EXPECT_EQ(shown("_74x27.png"), "avatar_401_1.png");
    EXPECT_EQ(shown("_152x193.png"), "avatar_101_1.png");
    EXPECT_EQ(shown("_130x130.png"), "avatar_0_1_15.png");
    EXPECT_EQ(shown("_198x127.png"), "avatar_501_13.png");
    EXPECT_EQ(shown("_68x69.png"), "avatar_501_3.png");
    EXPECT_EQ(httpLog("img/avatar/6/301.zip").size(), 1u);
}

TEST_F(AvatarAnimServerTest, APackThatCannotBeFetchedLeavesTheLoadingLook)
{
    AvatarAppearanceData look;
    look.eye = 301;
    look.mouth = 9404; // the world has no such pack
    m_rig->changeAppearance(look);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(loading());
    EXPECT_FALSE(m_rig->getAnimNode()->isPartReplaced(m_rig->getSpritePrefix() + "_74x34.png"));

    // Within the hour the pack is not asked again, and the look is shown
    // with what is on the device.
    m_rig->changeAppearance(look);
    EXPECT_EQ(shown("_74x34.png"), "avatar_301_1.png");
    EXPECT_EQ(httpLog("img/avatar/7/9404.zip").size(), 1u);

    // A look of nothing but such packs stays loading.
    AvatarAppearanceData missing;
    missing.mouth = 9404;
    m_rig->changeAppearance(missing);
    EXPECT_TRUE(loading());
}

TEST_F(AvatarAnimServerTest, ALateDownloadNeverCoversANewerLook)
{
    AvatarAppearanceData mouthOnly;
    mouthOnly.mouth = 401;
    m_rig->changeAppearance(mouthOnly);
    ASSERT_TRUE(idle());
    ASSERT_EQ(shown("_74x27.png"), "avatar_401_1.png");

    // The eye's pack is still on its way when the rig is given the look
    // whose packs are all here.
    AvatarAppearanceData older;
    older.eye = 301;
    m_rig->changeAppearance(older);
    m_rig->changeAppearance(mouthOnly);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(support::existsInWritable("img/avatar/6/301/301.plist"));
    EXPECT_FALSE(m_rig->getAnimNode()->isPartReplaced(m_rig->getSpritePrefix() + "_74x34.png"));
    EXPECT_EQ(shown("_74x27.png"), "avatar_401_1.png");
}

// The bust's animation as the catalogue leaves it, unpacked.
class AvatarThumServerTest : public AvatarAnimServerTest {
protected:
    void SetUp() override
    {
        AvatarAnimServerTest::SetUp();
        const std::string to = engine::FileUtils::getInstance()->getWritablePath() + "Avatar/AvatarThum/";
        std::filesystem::create_directories(to);
        for (const auto& entry :
            std::filesystem::directory_iterator(support::packageDir() + "Downloads/Avatar/AvatarThum.zip"))
            std::filesystem::copy_file(entry.path(), to + entry.path().filename().string());
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    void TearDown() override
    {
        AvatarThumCache::delInstance();
        AvatarAnimServerTest::TearDown();
    }
};

TEST_F(AvatarThumServerTest, ABustShowsTheLoadingDrawingUntilItsPacksAreInAndOnlyThenIsCached)
{
    AvatarAppearanceData look;
    look.skin = 1;
    look.eye = 301;
    engine::RefPtr<engine::Sprite> bust(AvatarThum::makeThumCircle(42, look));
    EXPECT_TRUE(bust->isVisible());
    engine::RefPtr<engine::Texture2D> loadingDrawing(bust->getTexture());
    EXPECT_EQ(AvatarThumCache::getInstance()->getThumCacheSize(), 0u);
    ASSERT_TRUE(idle());
    EXPECT_NE(bust->getTexture(), loadingDrawing.get());
    EXPECT_EQ(AvatarThumCache::getInstance()->getThumCacheSize(), 1u);
    EXPECT_EQ(AvatarThum::makeThumCircle(42, look)->getTexture(), bust->getTexture());

    AvatarAppearanceData missing = look;
    missing.mouth = 9404; // the world has no such pack
    engine::RefPtr<engine::Sprite> failed(AvatarThum::makeThumCircle(43, missing));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(failed->isVisible());
    EXPECT_EQ(AvatarThumCache::getInstance()->getThumCache(43, 0, AvatarThum::kDefaultMount), nullptr);
}

} // namespace
