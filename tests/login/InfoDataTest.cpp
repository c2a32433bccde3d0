/*
 * Checks the lobby's pick-up notices, the list of those the player has hidden for the day, and the
 * news banners. The fixture gives a test its own database and a device clock set by hand, from
 * which the server's time is then set. The notice tests feed a login's map in with setList, hide
 * or delete ids, and read the next id to show, where 0 means that none is left. The hidden list
 * lives in a file and so outlasts a new setList. The banner test writes image sheets first, then
 * stores banner records and reads them back.
 */
#include "login/lobby/InfoBannerData.h"
#include "login/lobby/InfoData.h"

#include "support/DatabaseTestEnv.h"
#include "support/TestImages.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/FileAsync.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 2026-12-27 12:00 in Japan.
constexpr std::int32_t kServerNoon = 1798340400;

class InfoDataTest : public support::DatabaseTestEnv {
protected:
    // The old ServerTime goes first, so no server time of an earlier test is left when a test sets
    // its clocks. The ASSERTs end only SetUp itself, but gtest skips the test body after a fatal
    // failure here.
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        ServerTime::delInstance();
        database = Database::createInstance(3);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(createSimpleTable(database));
    }
    // InfoData and ServerTime are deleted before the base takes its environment down, the reverse
    // of SetUp, which starts with the base.
    void TearDown() override
    {
        InfoData::delInstance();
        ServerTime::delInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        DatabaseTestEnv::TearDown();
    }
    // The device clock deviceOffset seconds away from the server's.
    void setClocks(std::int32_t serverTime, std::int64_t deviceOffset)
    {
        // The device clock is set before the server's time. The tests later advance only the
        // device clock and expect the server's time to move with it, so a jump made after
        // setServerTime would count as time passed.
        clock.setNow(serverTime + deviceOffset);
        ServerTime::getInstance()->setServerTime(serverTime);
    }
    static VariantMap pickups(const VariantMap& entries) { return VariantMap { { "pickup_id_data", entries } }; }
    static InfoData* info() { return InfoData::getInstance(); }

    Database* database { nullptr };
    ManualDeviceClock clock;
    // Declared after the clock it refers to: members are destroyed in reverse order, so the scope
    // ends while the clock still exists.
    ScopedDeviceClock scope { clock };
};

TEST_F(InfoDataTest, PickupsComeInOrderAndEachOnlyOncePerLogin)
{
    setClocks(kServerNoon, 0);
    EXPECT_EQ(info()->getStartPickupInfoId(), 0u);
    // Keys are orders, compared as numbers; keys that are no numbers are left out.
    info()->setList(pickups(VariantMap { { "10", 300 }, { "2", "200" }, { "1", 100 }, { "x", 900 }, { "-1", 800 },
        { "", 700 } }));
    EXPECT_TRUE(info()->getFirstFlg());
    // Compared as texts the keys would run 1, 10, 2; as numbers they run 1, 2, 10. The id given as
    // the text "200" is read as the number 200.
    EXPECT_EQ(info()->getAllPickups(), (InfoData::PickupMap { { 1, 100 }, { 2, 200 }, { 10, 300 } }));
    EXPECT_EQ(info()->getStartPickupInfoId(), 100u);
    info()->deleteInfo(100);
    EXPECT_EQ(info()->getStartPickupInfoId(), 200u);
    info()->deleteInfo(999); // not pending: nothing changes
    info()->deleteInfo(200);
    info()->deleteInfo(300);
    EXPECT_EQ(info()->getStartPickupInfoId(), 0u);
    // deleteInfo takes ids from the pending ones only. The full list still has its three entries
    // after every pending id is gone.
    EXPECT_EQ(info()->getAllPickups().size(), 3u);

    // A broken "info_data" empties the lists.
    for (const Variant& broken : { Variant("text"), Variant(5), Variant(VariantVector {}) }) {
        // The lists hold the three pick-ups from above when the first broken value arrives, so
        // this also shows that a bad map does not leave the former lists standing.
        info()->setList(VariantMap { { "pickup_id_data", broken } });
        EXPECT_TRUE(info()->getAllPickups().empty());
        EXPECT_EQ(info()->getStartPickupInfoId(), 0u);
    }
}

TEST_F(InfoDataTest, AHiddenNoticeStaysHiddenForTheServersJapanDayWhateverTheDeviceClockSays)
{
    const struct {
        const char* name;
        std::int64_t deviceOffset;
    } cases[] = { { "right clock", 0 }, { "three days behind", -3 * 86400 }, { "a day ahead", 86400 + 3600 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again at the same server noon, so a hidden list left by the case before
        // would still count as today's.
        ASSERT_TRUE(FileAsync::getInstance()->dropFile(InfoData::kHiddenFile, true));
        setClocks(kServerNoon, c.deviceOffset);
        info()->setList(pickups(VariantMap { { "1", 100 }, { "2", 200 } }));
        ASSERT_TRUE(info()->writePickupData(100));
        EXPECT_EQ(InfoData::readPickupData(), (std::vector<std::uint32_t> { 100 }));
        EXPECT_EQ(info()->getStartPickupInfoId(), 200u);

        // Eleven hours later it is 23:00 in Japan: still the same day.
        clock.advance(11 * 3600);
        // The hidden list is checked against the time at each call, without a new setList in
        // between. The answer can therefore change from 200 to 100 just because the clock moves
        // on.
        EXPECT_EQ(info()->getStartPickupInfoId(), 200u);
        // Past midnight in Japan on the server clock the list has lapsed.
        clock.advance(3600 + 1);
        // Noon plus 11 hours plus 3601 seconds is 00:00:01 in Japan, but 15:00:01 of the same day
        // in UTC. A comparison of UTC days would keep the list alive here.
        EXPECT_TRUE(InfoData::readPickupData().empty());
        EXPECT_EQ(info()->getStartPickupInfoId(), 100u);
    }
}

TEST_F(InfoDataTest, HidingKeepsOnlyTodaysNoticesThatAreStillPickups)
{
    setClocks(kServerNoon, 0);
    info()->setList(pickups(VariantMap { { "1", 100 }, { "2", 200 }, { "3", 300 } }));
    ASSERT_TRUE(info()->writePickupData(300));
    ASSERT_TRUE(info()->writePickupData(100));
    // Stored in the order of the pick-ups, then the new one, all as texts.
    EXPECT_EQ(InfoData::readPickupData(), (std::vector<std::uint32_t> { 300, 100 }));
    const VariantMap stored = FileAsync::getInstance()->readValueMap(InfoData::kHiddenFile, true);
    // The stamp is the server's time as a text, and the ids sit under running numbers from "0".
    // The next test writes maps of this form by hand, so a change of format touches both.
    EXPECT_EQ(stored.at("update_time"), Variant(std::to_string(kServerNoon)));
    EXPECT_EQ(stored.at("info_id_data"), Variant(VariantMap { { "0", "300" }, { "1", "100" } }));
    EXPECT_EQ(info()->getStartPickupInfoId(), 200u);

    // The next login no longer has 300: it leaves the list at the next hide.
    info()->setList(pickups(VariantMap { { "1", 100 }, { "2", 200 } }));
    // The list is filtered against the present pick-ups at a write: 300 is gone from them, 100
    // stays and 200 is added.
    ASSERT_TRUE(info()->writePickupData(200));
    EXPECT_EQ(InfoData::readPickupData(), (std::vector<std::uint32_t> { 100, 200 }));
    EXPECT_EQ(info()->getStartPickupInfoId(), 0u);

    // Yesterday's list is dropped, not carried over.
    clock.advance(86400);
    // The clock is now exactly one day on. 100 was in yesterday's list with 200, and only the
    // newly hidden 100 is in today's.
    ASSERT_TRUE(info()->writePickupData(100));
    EXPECT_EQ(InfoData::readPickupData(), (std::vector<std::uint32_t> { 100 }));
}

TEST_F(InfoDataTest, ABrokenHiddenListCountsAsEmpty)
{
    setClocks(kServerNoon, 0);
    info()->setList(pickups(VariantMap { { "1", 100 } }));
    const std::string today = std::to_string(kServerNoon);
    const VariantMap broken[] = {
        VariantMap {},
        VariantMap { { "info_id_data", VariantMap { { "0", "100" } } } }, // no time: 1970
        VariantMap { { "update_time", "soon" }, { "info_id_data", VariantMap { { "0", "100" } } } },
        VariantMap { { "update_time", today }, { "info_id_data", "100" } },
        VariantMap { { "update_time", today } },
    };
    for (const VariantMap& map : broken) {
        ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(InfoData::kHiddenFile, map, true));
        EXPECT_TRUE(InfoData::readPickupData().empty());
        // A list that cannot be read hides nothing, so 100 is still the next notice although three
        // of the maps name it.
        EXPECT_EQ(info()->getStartPickupInfoId(), 100u);
    }
}

TEST_F(InfoDataTest, BannersWithoutTheirImageAreDroppedAndTheRestSortedLargestFirst)
{
    for (int id : { 5, 6, 7 })
        support::writeFrameSheet(writable(), "img/info/banner/" + std::to_string(id) + "/" + std::to_string(id),
            "info_banner_" + std::to_string(id) + ".png", 200, 80);
    // A pack whose sheet lacks the banner's frame.
    support::writeFrameSheet(writable(), "img/info/banner/8/8", "other.png", 10, 10);
    // The sheets were written straight to disk, so cached file entries are dropped before the
    // banners look for their images.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    auto banner = [](int info, Variant sort, int img, int scene) {
        return VariantMap { { "info_id", info }, { "sort_id", sort }, { "img_id", img }, { "scene_id", scene } };
    };
    ASSERT_TRUE(InfoBannerData::writeInfoBannerData(VariantMap { { "a", banner(1, 10, 5, 3) },
        { "b", banner(2, "30", 6, 4) }, { "c", banner(3, 20, 7, 5) }, { "d", banner(4, 99, 9, 0) } /* no pack */,
        { "e", banner(5, 98, 8, 0) }, { "f", Variant("not a banner") },
        // Sort ids compare unsigned: 0xFFFFFFFF is the largest.
        { "g", banner(6, 4294967295.0, 5, 1) } }));

    engine::RefPtr<InfoBannerData> list(InfoBannerData::create());
    ASSERT_TRUE(list);
    std::vector<std::uint32_t> infos;
    for (InfoBannerBase* b : list->getInfoBannerData())
        infos.push_back(b->getInfoId());
    // The sort ids left are 4294967295, 30, 20 and 10, which belong to infos 6, 2, 3 and 1. Infos
    // 4 and 5 have larger sort ids than 2 but no image, and "f" is no map.
    EXPECT_EQ(infos, (std::vector<std::uint32_t> { 6, 2, 3, 1 }));
    EXPECT_EQ(list->getChildrenCount(), 4u);
    EXPECT_EQ(list->getInfoBannerData(1)->getSceneId(), 4u);
    EXPECT_EQ(list->getInfoBannerData(1)->getImgId(), 6u);
    EXPECT_NE(list->getInfoBannerData(1)->getBannerImg(), nullptr);

    // Read again: the same banners, not twice as many.
    list->readInfoBannerData();
    // Reading replaces the banners and their child nodes together, so both counts have to stay
    // equal to the number of banners.
    EXPECT_EQ(list->getCount(), 4u);
    EXPECT_EQ(list->getChildrenCount(), 4u);

    ASSERT_TRUE(InfoBannerData::writeInfoBannerData(VariantMap {}));
    list->readInfoBannerData();
    EXPECT_EQ(list->getCount(), 0u);
    engine::AutoreleasePool::getInstance()->clear();
}

} // namespace
