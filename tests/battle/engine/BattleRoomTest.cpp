/*
 * Checks the bookkeeping of BattleRoom with no server: reading the room answer, seating entrants
 * by order, pairing them, handing them to the computer and turning to single play. Each test
 * builds its own room from a VariantMap and drives it through its setters. The rooms depend on two
 * singletons, UserData for the player's own avatar id and DefineUtil for the raid constants, which
 * the fixture fills before each test and drops after it.
 */
#include "battle/engine/BattleRoom.h"

#include "core/Variant.h"
#include "data/Define.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Test values for the two raid defines. SetUp puts them into DefineUtil, and the single play cases
// compare against them.
constexpr std::uint8_t kRaidKind = 12;
constexpr std::uint8_t kRaidFlg = 2;
// The player's own avatar id. A room whose host_id equals it reports the host flag.
constexpr std::uint32_t kOwn = 700;

using Orders = std::map<std::uint8_t, std::uint32_t>;
using Ids = BattleRoom::IdList;

class BattleRoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The avatar id lives both under a stored key and in the UserData instance, so both are
        // cleared before the test's own id is set.
        engine::UserDefault::getInstance()->deleteValueForKey(UserData::kAvatarIdKey);
        UserData::delInstance();
        UserData::getInstance()->setAvatarId(kOwn);
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kRaidKind }, { "DEF_QUEST_FLG_RAID", kRaidFlg } });
    }
    void TearDown() override
    {
        // Pooled objects go first, while the singletons they may use still exist.
        engine::AutoreleasePool::getInstance()->clear();
        engine::UserDefault::getInstance()->deleteValueForKey(UserData::kAvatarIdKey);
        UserData::delInstance();
        DefineUtil::delInstance();
    }

    static engine::RefPtr<BattleRoom> room(const VariantMap& data = {}) { return BattleRoom::create(data); }
};

TEST_F(BattleRoomTest, ReadsTheRoomAnswer)
{
    // host_id is the player's own id, which is what makes getHostFlg true below.
    const auto r = room(VariantMap { { "room_name", "r-9" }, { "room_key", "k" }, { "quest_kind", 5 },
        { "quest_name", "Ashen Gate" }, { "quest_id", 4001 }, { "quest_flg", 1 }, { "quest_lv", 300 },
        { "bg_id", 88 }, { "host_id", kOwn }, { "entry_num", 4 }, { "difficulty", 3 }, { "max_entry_num", 6 } });
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getRoomName(), "r-9");
    EXPECT_EQ(r->getRoomKey(), "k");
    EXPECT_EQ(r->getQuestKind(), 5);
    EXPECT_EQ(r->getQuestName(), "Ashen Gate");
    EXPECT_EQ(r->getQuestId(), 4001u);
    EXPECT_EQ(r->getQuestFlg(), 1);
    EXPECT_EQ(r->getQuestLv(), 300);
    EXPECT_EQ(r->getBgId(), 88u);
    EXPECT_EQ(r->getHostId(), kOwn);
    EXPECT_TRUE(r->getHostFlg());
    EXPECT_EQ(r->getEntryNum(), 4);
    EXPECT_EQ(r->getDifficulty(), 3);
    EXPECT_EQ(r->getMaxEntryNum(), 6);
    // Neither quest_rule nor random_boost is in the answer, so both read 0. The entrant list is
    // empty as well although entry_num is 4: seats are filled by setEntrant and joinEntrant, not
    // by the answer.
    EXPECT_EQ(r->getQuestRule(), 0);
    EXPECT_EQ(r->getRandomBoost(), 0);
    EXPECT_FALSE(r->getToSinglePlay());
    EXPECT_TRUE(r->getEntrant().empty());
}

TEST_F(BattleRoomTest, HostileAnswersReadAsEmptyOrCut)
{
    // Covers an empty answer, values of the wrong type, negative numbers, numbers too large for
    // their field, and a fraction. None may stop create or make the player host.
    const VariantMap cases[] = {
        {},
        { { "room_name", 5 }, { "quest_id", "x" }, { "host_id", VariantMap {} }, { "entry_num", -1 } },
        { { "quest_kind", 300 }, { "quest_lv", 70000 }, { "host_id", -1 }, { "quest_name", Variant() } },
        { { "entry_num", VariantVector { 1, 2 } }, { "difficulty", 1.9 }, { "max_entry_num", "4" } },
    };
    for (const VariantMap& data : cases) {
        const auto r = room(data);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->getHostFlg());
        // Whatever the fields read, the entrant bookkeeping starts empty and works.
        EXPECT_TRUE(r->getEntrant().empty());
        r->setEntrant({ 1, 2 });
        EXPECT_EQ(r->getPairId(2), 1);
    }
    // Integers are cut to their field, every client alike.
    const auto cut = room(VariantMap { { "quest_kind", 300 }, { "quest_lv", 70000 } });
    // 300 keeps its low 8 bits and reads 44; 70000 keeps its low 16 bits and reads 4464.
    EXPECT_EQ(cut->getQuestKind(), 300 % 256);
    EXPECT_EQ(cut->getQuestLv(), 70000 % 65536);
}

TEST_F(BattleRoomTest, LeaveRenumbersAndPairsFollow)
{
    const auto r = room();
    r->setEntrant({ 11, 22, 33, 44, 55 });
    // Orders start at 1 and two neighbours share a pair: orders 1 and 2 are pair 1, 3 and 4 pair
    // 2, and 5 starts pair 3.
    EXPECT_EQ(r->getPairId(), (std::map<std::uint32_t, std::uint8_t> { { 11, 1 }, { 22, 1 }, { 33, 2 }, { 44, 2 }, { 55, 3 } }));
    EXPECT_TRUE(r->leaveEntrant(22));
    // Everyone behind the leaver moves up one order. 55 goes from order 5 to 4 and so from pair 3
    // to pair 2.
    EXPECT_EQ(r->getEntrant(), (Orders { { 1, 11 }, { 2, 33 }, { 3, 44 }, { 4, 55 } }));
    EXPECT_EQ(r->getPairId(33), 1);
    EXPECT_EQ(r->getPairId(55), 2);
    // 0 stands for no order and no pair, which is why real ones start at 1.
    EXPECT_EQ(r->getOrderId(22), 0);
    EXPECT_EQ(r->getPairId(22), 0);
    EXPECT_FALSE(r->leaveEntrant(22));
    EXPECT_FALSE(r->isEntrant(22));

    // Three entrants, the middle one leaves.
    r->setEntrant({ 1, 2, 3 });
    r->leaveEntrant(2);
    EXPECT_EQ(r->getEntrant(), (Orders { { 1, 1 }, { 2, 3 } }));
    EXPECT_EQ(r->getEntrantOrder(), (std::map<std::uint32_t, std::uint8_t> { { 1, 1 }, { 3, 2 } }));
    EXPECT_EQ(r->getPairId(3), 1);
}

TEST_F(BattleRoomTest, JoinRules)
{
    // entry_num is the limit for isJoinLimit: false with two entrants here, true once 9 takes the
    // third seat below.
    const auto r = room(VariantMap { { "entry_num", 3 } });
    r->setEntrant({ 1, 2 });
    EXPECT_FALSE(r->isJoinLimit());
    EXPECT_FALSE(r->joinEntrant(5, 2)); // already an entrant
    r->setToNpc(2);
    EXPECT_TRUE(r->isToNpc(2));
    EXPECT_EQ(r->getToNpc(), Ids { 2 });
    EXPECT_FALSE(r->joinEntrant(2, 2)); // handed to the computer
    r->setToNpc(2); // no second hand-over
    EXPECT_EQ(r->getToNpc(), Ids { 2 });
    r->setToNpc(99); // never an entrant
    EXPECT_FALSE(r->isToNpc(99));

    // A provisional order-0 seat is left for the real one.
    EXPECT_TRUE(r->joinEntrant(0, 8));
    // The call with order 0 returns true yet records nothing, so the join with order 2 that
    // follows is not refused as a repeat.
    EXPECT_FALSE(r->isEntrant(8));
    EXPECT_TRUE(r->joinEntrant(2, 8));
    EXPECT_TRUE(r->isEntrant(8));
    EXPECT_EQ(r->getEntrant(), (Orders { { 1, 1 }, { 2, 8 } }));
    EXPECT_TRUE(r->joinEntrant(3, 9));
    EXPECT_TRUE(r->isJoinLimit());

    // A refused id still uses up its number.
    r->setEntrant({ 4, 2, 6 });
    // 2 was handed to the computer above, and that list outlives setEntrant. Its place in the list
    // still counts, so 6 gets order 3 and order 2 stays empty.
    EXPECT_EQ(r->getEntrant(), (Orders { { 1, 4 }, { 3, 6 } }));

    // A seat taken over: its former holder loses its order too.
    r->joinEntrant(1, 7);
    EXPECT_EQ(r->getOrderId(4), 0);
    EXPECT_FALSE(r->isEntrant(4));
    // The maps from order to id and from id to order must change together. Were 4 left in the
    // second, it would still pass as an entrant.
    EXPECT_EQ(r->getEntrantOrder(), (std::map<std::uint32_t, std::uint8_t> { { 6, 3 }, { 7, 1 } }));
}

TEST_F(BattleRoomTest, SinglePlay)
{
    struct Case {
        std::uint8_t kind;
        std::uint8_t flg;
        Ids entrants;
        bool single;
    };
    // One entrant or none is single play, except when kind and flag are both the raid's: 12 with 2
    // is not single even for one player, while 12 with 0 or 1 with 2 is.
    const Case cases[] = {
        { 1, 0, { kOwn }, true },
        { 1, 0, {}, true },
        { 1, 0, { kOwn, 5 }, false },
        { kRaidKind, kRaidFlg, { kOwn }, false },
        { kRaidKind, 0, { kOwn }, true },
        { 1, kRaidFlg, { kOwn }, true },
        { kRaidKind, kRaidFlg, { kOwn, 5 }, false },
    };
    for (const Case& c : cases) {
        const auto r = room(VariantMap { { "quest_kind", c.kind }, { "quest_flg", c.flg } });
        r->setEntrant(c.entrants);
        // The casts make the failure message print numbers; a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(r->isSinglePlay(), c.single) << int(c.kind) << "/" << int(c.flg) << " " << c.entrants.size();
    }
}

TEST_F(BattleRoomTest, TurningSinglePlay)
{
    const auto r = room(VariantMap { { "host_id", 5 } });
    EXPECT_FALSE(r->getHostFlg());
    r->setEntrant({ 5, 6, kOwn, 8 });
    // Passing false leaves the entrants alone; only true hands the others over.
    r->setToSinglePlay(false);
    EXPECT_EQ(r->getEntrant().size(), 4u);
    r->setToSinglePlay(true);
    EXPECT_TRUE(r->getToSinglePlay());
    EXPECT_EQ(r->getHostId(), kOwn);
    EXPECT_TRUE(r->getHostFlg());
    EXPECT_EQ(r->getToNpc(), (Ids { 5, 6, 8 }));
    // Unlike leaveEntrant, this does not renumber: the player keeps order 3 although nobody holds
    // 1 or 2.
    EXPECT_EQ(r->getEntrant(), (Orders { { 3, kOwn } }));
    EXPECT_EQ(r->getOrderId(kOwn), 3);
    EXPECT_TRUE(r->isSinglePlay());

    // The host flag follows the host id, so naming another host clears it even after the turn to
    // single play.
    r->setHostId(6);
    EXPECT_FALSE(r->getHostFlg());
}

TEST_F(BattleRoomTest, LeavesDuringDownloadAndBattle)
{
    const auto r = room();
    r->addDownloadSceneLeaves(3);
    r->addDownloadSceneLeaves(4);
    r->addDownloadSceneLeaves(3);
    // One add enters the id in both lists, and a repeated id is kept once.
    EXPECT_EQ(r->getDownloadSceneLeaves(), (Ids { 3, 4 }));
    EXPECT_EQ(r->getDownloadSceneLeavesEnd(), (Ids { 3, 4 }));
    r->eraseDownloadSceneLeaves(3);
    r->eraseDownloadSceneLeaves(9);
    EXPECT_EQ(r->getDownloadSceneLeaves(), (Ids { 4 }));
    // Erasing touches only the first list. 3 is gone from it but stays in the End list, which
    // keeps a record of every id added.
    EXPECT_TRUE(r->isDownloadSceneLeavesEnd(3));
    EXPECT_FALSE(r->isDownloadSceneLeavesEnd(9));

    r->addFailureLeaves(6);
    r->addFailureLeaves(6);
    EXPECT_EQ(r->getFailureLeaves(), (Ids { 6 }));
    EXPECT_TRUE(r->isFailureLeaves(6));
    // Leaves by failure are a separate list: 3 left during the download and is not in it.
    EXPECT_FALSE(r->isFailureLeaves(3));

    r->setNpcId({ 90, 91 });
    EXPECT_EQ(r->getNpcId(), (Ids { 90, 91 }));
    r->setRoomName("n");
    r->setRoomKey("k2");
    r->setQuestRule(4);
    r->setRandomBoost(2);
    EXPECT_EQ(r->getRoomName(), "n");
    EXPECT_EQ(r->getRoomKey(), "k2");
    EXPECT_EQ(r->getQuestRule(), 4);
    EXPECT_EQ(r->getRandomBoost(), 2);
}

} // namespace
