/*
 * Checks running expeditions, kept by slot, and the day's offer of new ones, against a server time
 * that moves only when a test advances it. Slot entries are written as end times relative to that
 * time, so remaining seconds can be stated exactly. Maps go in either directly through create() or
 * through a file that writeFile() stores and createWidthFileData() reads back. The remaining tests
 * feed maps of the wrong shape and ask only for results within bounds.
 */
#include "guardian/GuardianTestEnv.h"

#include "guardian/data/GuardianTreasureToday.h"
#include "guardian/data/UserGuardianTreasureManager.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/FileAsync.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Leaves room below the 32-bit limit of 2147483647, so the largest offset used here, 360000
// seconds, can be added without overflow.
constexpr std::int32_t kNow = 1'800'000'000;

class GuardianTreasureTest : public guardian_test::GuardianTestEnv {
protected:
    void SetUp() override
    {
        guardian_test::GuardianTestEnv::SetUp();
        // The members are built before SetUp runs, so the manual clock is already in place when
        // the server time is set against it.
        ServerTime::getInstance()->setServerTime(kNow);
    }
    void TearDown() override
    {
        ServerTime::delInstance();
        FileAsync::delInstance();
        guardian_test::GuardianTestEnv::TearDown();
    }

    // Must be declared before m_scope, which is built from it and is destroyed first. Both outlive
    // TearDown, so ServerTime is deleted while the clock still exists.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

// The guardian uid is 500 plus the slot, so slot 2 holds guardian 502. A restSeconds of zero or
// less makes an expedition that has already ended.
VariantMap slotEntry(std::int32_t slot, std::int32_t restSeconds)
{
    return VariantMap { { "slot", slot }, { "guardian_uid", 500 + slot }, { "guardian_treasure_name", "森" },
        { "end_time", kNow + restSeconds }, { "start_time", kNow - 600 } };
}

engine::RefPtr<UserGuardianTreasure> endingIn(std::int32_t restSeconds)
{
    return engine::RefPtr<UserGuardianTreasure>(UserGuardianTreasure::create(slotEntry(1, restSeconds)));
}

TEST_F(GuardianTreasureTest, RemainingTimeTextAndShortcutUnitsFollowTheServerClock)
{
    struct Case {
        std::int32_t rest;
        std::uint32_t unit;
        std::int32_t restTime;
        const char* text;
        std::uint32_t units;
    };
    // Units are rounded up: 3601 seconds over 1800 a unit is just above 2 and costs 3, while
    // exactly 60 seconds at one minute a unit costs 1. An expedition past its end has 0 seconds
    // left and costs 0.
    const Case cases[] {
        { -5, 30, 0, "00:00:00", 0 }, // ended
        { 0, 1, 0, "00:00:00", 0 },
        { 3601, 30, 3601, "01:00:01", 3 }, // 60.02 minutes in units of 30
        { 61, 1, 61, "00:01:01", 2 },
        { 60, 1, 60, "00:01:00", 1 },
        { 1, 60, 1, "00:00:01", 1 },
        { 360000, 60, 360000, "100:00:00", 100 }, // hours beyond two digits widen
        { 120, 0, 120, "00:02:00", 2 }, // a unit of 0 counts minutes, never divides by 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        const auto treasure = endingIn(c.rest);
        EXPECT_EQ(treasure->getRestTime(), c.restTime);
        EXPECT_EQ(treasure->getRestTimeBuf(), c.text);
        EXPECT_EQ(treasure->getNecessaryShortCutNum(c.unit), c.units);
    }
    const auto running = endingIn(10);
    // The end time is fixed at creation, so advancing the clock is enough to use up the 10
    // seconds; the record needs no update.
    m_clock.advance(10);
    EXPECT_EQ(running->getRestTime(), 0);
}

TEST_F(GuardianTreasureTest, SlotsAreKeptByTheSlotNumberTheyHoldAndCountFinishedOnes)
{
    // No slot file has been written yet; the call still returns a manager, one without slots.
    engine::RefPtr<UserGuardianTreasureManager> none(UserGuardianTreasureManager::createWidthFileData());
    EXPECT_EQ(none->getFinishedSlotNum(), 0u);
    EXPECT_EQ(none->getSlot(1), nullptr);

    // The entry keys mean nothing; the later entry of one slot wins.
    const VariantMap stored { { "a", slotEntry(2, 0) }, { "b", slotEntry(3, -1) }, { "c", slotEntry(1, 100) },
        { "d", slotEntry(3, -50) } };
    ASSERT_TRUE(UserGuardianTreasureManager::writeFile(stored));
    engine::RefPtr<UserGuardianTreasureManager> manager(UserGuardianTreasureManager::createWidthFileData());
    ASSERT_NE(manager->getSlot(2), nullptr);
    EXPECT_EQ(manager->getSlot(2)->getGuardianUId(), 502u);
    EXPECT_EQ(manager->getSlot(1)->getGuaridanTreasureName(), "森");
    EXPECT_EQ(manager->getSlot(3)->getEndTime(), kNow - 50);
    EXPECT_EQ(manager->getUserGuardianTreasureList().size(), 3u);
    // Entries "b" and "d" both claim slot 3. The count of 3 shows that the one which lost is no
    // longer a child of the manager.
    EXPECT_EQ(manager->getChildrenCount(), 3u);
    // Slot 2 ends exactly now and slot 3 ended 50 seconds ago, so both are finished; slot 1 joins
    // them once its 100 seconds have passed.
    EXPECT_EQ(manager->getFinishedSlotNum(), 2u);
    m_clock.advance(100);
    EXPECT_EQ(manager->getFinishedSlotNum(), 3u);

    // After a result the stored map lacks slot 2: reloading frees it and leaves the others.
    ASSERT_TRUE(UserGuardianTreasureManager::writeFile({ { "x", slotEntry(1, 900) } }));
    // The file no longer holds slot 3 either, yet that slot keeps its old entry, because a reload
    // touches just the slot it is asked for.
    manager->reloadSlot(2);
    EXPECT_EQ(manager->getSlot(2), nullptr);
    EXPECT_EQ(manager->getSlot(3)->getEndTime(), kNow - 50);
    manager->reloadSlot(1);
    EXPECT_EQ(manager->getSlot(1)->getEndTime(), kNow + 900);
    EXPECT_EQ(manager->getChildrenCount(), 2u);
}

TEST_F(GuardianTreasureTest, HostileSlotMapsReadAsFreeOrZeroedSlots)
{
    struct Case {
        const char* name;
        VariantMap map;
        std::size_t slots;
    };
    const Case cases[] {
        { "an entry that is no map", { { "1", "slot" } }, 1 }, // read as slot 0, never shown
        { "a text slot number", { { "1", VariantMap { { "slot", "2" } } } }, 1 },
        { "a negative slot", { { "1", VariantMap { { "slot", -1 } } } }, 1 },
        { "a huge end time", { { "1", VariantMap { { "slot", 1 }, { "end_time", 1e300 } } } }, 1 },
        { "empty", {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<UserGuardianTreasureManager> manager(UserGuardianTreasureManager::create(c.map));
        ASSERT_TRUE(manager);
        EXPECT_EQ(manager->getUserGuardianTreasureList().size(), c.slots);
        for (const auto& [slot, treasure] : manager->getUserGuardianTreasureList()) {
            // The exact value is left open, since these maps have no sensible end time. The two
            // calls after it are there to be run, with their results dropped.
            EXPECT_GE(treasure->getRestTime(), 0);
            (void)treasure->getRestTimeBuf();
            (void)treasure->getNecessaryShortCutNum(1);
        }
    }
}

// The icon id is above the signed 32-bit limit but fits an unsigned one, so reading it through a
// signed integer would show.
VariantMap treasure(std::int32_t id, std::int32_t area)
{
    return VariantMap { { "guardian_treasure_id", id }, { "name", "探検" + std::to_string(id) }, { "area_id", area },
        { "minutes", 90 }, { "icon_id", 4000000000.0 }, { "attr_id", 2 }, { "tribe_id", 3 }, { "motivation_id", 4 } };
}

TEST_F(GuardianTreasureTest, TheOfferSortsCautionLinesByNumberAndKeepsOneExpeditionPerArea)
{
    const VariantMap offer {
        { "caution",
            VariantMap { { "title", "注意" },
                { "msg_vec", VariantMap { { "10", "ten" }, { "2", "two" }, { "1", "one" }, { "x", "none" } } } } },
        { "today", VariantMap { { "a", treasure(5, 1) }, { "b", treasure(6, 3) }, { "c", treasure(7, 1) } } },
        { "reward_skill", VariantMap { { "0", VariantMap { { "skill_id", 41 }, { "name", "技" } } } } },
        { "reward_item", VariantMap { { "0", VariantMap { { "reward_id", 6 }, { "reward_num", 3 } } } } },
    };
    ASSERT_TRUE(GuardianTreasureToday::writeFile(offer));
    engine::RefPtr<GuardianTreasureToday> today(GuardianTreasureToday::createWidthFileData());
    ASSERT_TRUE(today);
    EXPECT_EQ(today->getCautionTitle(), "注意");
    // Sorted as text, "10" would come before "2". Sorted as numbers the order is 1, 2, 10, and
    // "x", which is no number, reads as 0 and leads.
    EXPECT_EQ(today->getCautionMsgVec(), (std::vector<std::string> { "none", "one", "two", "ten" }));
    const GuardianTreasureToday::TreasureMap areas = today->getTreasureMap();
    ASSERT_EQ(areas.size(), 2u);
    // Expeditions 5 and 7 both belong to area 1; "c" comes after "a" in the map, so 7 replaces 5.
    EXPECT_EQ(areas.at(1)->getGuardianTreasureId(), 7);
    EXPECT_EQ(areas.at(3)->getTreasureName(), "探検6");
    EXPECT_EQ(areas.at(3)->getIconId(), 4000000000u);
    ASSERT_EQ(today->getRewardSkill().size(), 1u);
    EXPECT_EQ(today->getRewardSkill()[0]->getSkillId(), 41u);
    ASSERT_EQ(today->getRewardItem().size(), 1u);
    EXPECT_EQ(today->getRewardItem()[0].reward_num, 3u);

    // A copy through the value map outlives the offer it came from.
    engine::RefPtr<GuardianTreasure> copy(GuardianTreasure::create(areas.at(3)->getValueMap()));
    // Drops the offer before the copy is read, which fails if the copy leans on anything the offer
    // owned.
    today = nullptr;
    EXPECT_EQ(copy->getValueMap(), treasure(6, 3));
    EXPECT_EQ(copy->getMinutes(), 90);
    EXPECT_EQ(copy->getMotivationId(), 4);
}

TEST_F(GuardianTreasureTest, HostileOffersReadAsEmptyParts)
{
    const VariantMap cases[] {
        {},
        { { "caution", "text" }, { "today", 5 }, { "reward_skill", "x" }, { "reward_item", VariantVector {} } },
        { { "caution", VariantMap { { "msg_vec", VariantMap { { "1", VariantMap {} } } } } } },
        { { "today", VariantMap { { "a", "no map" }, { "b", VariantMap { { "area_id", 300 } } } } } },
    };
    for (const VariantMap& map : cases) {
        engine::RefPtr<GuardianTreasureToday> today(GuardianTreasureToday::create(map));
        ASSERT_TRUE(today);
        // At most one expedition per entry is all that is asked; whether a broken entry is left
        // out or read as zeros is not fixed here.
        EXPECT_LE(today->getTreasureMap().size(), 2u);
        EXPECT_TRUE(today->getRewardItem().empty());
        for (const auto& [area, entry] : today->getTreasureMap())
            EXPECT_EQ(entry->getParent(), today.get());
    }
}

} // namespace
