// The raid's records: the event record with its standing and side lists, the
// quest-by-level table, the own battle, the help requests with their join
// limit and merge, and the trade lines with their levels and stock.

#include "quest/data/QuestDataTestEnv.h"

#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventKindData.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/data/SpecialEventRaidTradeData.h"
#include "event/data/UserSpecialEventRaidBattleHelpRequestData.h"
#include "event/data/UserSpecialEventRaidHelpRequestData.h"

#include "data/FileAsync.h"
#include "quest/screens/QuestSelectScene.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace quest_test;

namespace {

constexpr int kRaid = 40;
// Join states of a help request. Just kNone counts as not involved; waiting and fighting both use
// up one of the kJoinMax places.
constexpr int kNone = 10;
constexpr int kBattle = 11;
constexpr int kWait = 12;
constexpr int kJoinMax = 3;
constexpr int kEquip = 71;
constexpr int kItem = 72;

// Carries only the event itself. Tests add the sections they need, and what stays absent shows how
// the record handles a missing section.
VariantMap raidEntry()
{
    return VariantMap { { "event_data",
        VariantMap { { "special_event_id", 7 }, { "quest_kind", kRaid }, { "name", "巨竜討伐" } } } };
}

// The kind is a set of bits, so 1 | 8 means two kinds at once and 0 none.
VariantMap request(const std::string& room, int avatarId, int state, int kind = 0)
{
    return VariantMap { { "room_name", room }, { "avatar_id", avatarId }, { "state", state },
        { "help_request_kind", kind }, { "name", "p" + std::to_string(avatarId) } };
}

VariantMap stored(const char* name) { return FileAsync::getInstance()->readValueMap(name, true); }

class SpecialEventRaidDataTest : public QuestDataTestEnv {
protected:
    void SetUp() override
    {
        QuestDataTestEnv::SetUp();
        // The records read their limits and state numbers from these defines, so they must be in
        // place before a test builds one. The help request kinds are 1, 2, 4 and 8, one bit each,
        // so that they can be combined in one number.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kRaid },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE", kNone },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_BATTLE", kBattle },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_WAIT", kWait },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_MAX", kJoinMax },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_NUM_MAX", 4 },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_BATTLE_TIME_LIMIT", 300 },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_CHALLENG_TIME_LIMIT", 3600 },
            { "DEF_QUEST_HELP_REQUEST_KIND_FRIEND", 1 }, { "DEF_QUEST_HELP_REQUEST_KIND_PARTNER", 2 },
            { "DEF_QUEST_HELP_REQUEST_KIND_GUILD", 4 }, { "DEF_QUEST_HELP_REQUEST_KIND_OTHER", 8 },
            { "DEF_TRADE_KIND_EQUIP", kEquip }, { "DEF_TRADE_KIND_ITEM", kItem } });
        // Both events are noted in one list with their names, so a test can check the order
        // between them as well as the values.
        for (const char* name : { UserSpecialEventPointBase::kUpdateEvent.name(), UserSpecialEventRaidBase::kNorapUpdateEvent.name() }) {
            engine::RefPtr<engine::EventListenerCustom> listener = engine::EventListenerCustom::create(
                name, [this, name](engine::EventCustom* event) {
                    const auto* carried = static_cast<const std::int32_t*>(event->getUserData());
                    m_posted.emplace_back(name, carried ? *carried : -1);
                });
            engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener.get(), 1);
            m_listeners.push_back(listener);
        }
    }
    void TearDown() override
    {
        for (const auto& listener : m_listeners)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        SpecialEventData::delInstance();
        QuestDataTestEnv::TearDown();
    }

    std::vector<std::pair<std::string, int>> m_posted;
    std::vector<engine::RefPtr<engine::EventListenerCustom>> m_listeners;
};

// The raid section is split on arrival: the standing stays in the record, while help requests,
// battle and trades are written to files that other records read when created.
TEST_F(SpecialEventRaidDataTest, TheRecordReadsItsStandingAndStoresTheSideLists)
{
    VariantMap entry = raidEntry();
    entry["user_special_event_data"]
        = VariantMap { { "point", 120 }, { "total_point", 900 }, { "norap", 5 }, { "subjugation_lv", 3 } };
    // Three entries allow the keys 0 to 2. Key 7 is dropped, and key 0 comes first though it is
    // given second, so the list holds reward ids 1 and 2.
    entry["crushing_reward_data"] = VariantMap { { "1", VariantMap { { "reward_data", VariantMap { { "reward_id", 2 } } } } },
        { "0", VariantMap { { "reward_data", VariantMap { { "reward_id", 1 } } } } }, { "7", VariantMap {} } };
    entry["help_request_data"] = VariantMap { { "0", request("r1", 30, kNone) } };
    entry["select_quest_id_data"] = VariantMap { { "1", VariantMap { { "quest_id", 5 } } } };
    // Old battle content, so that the empty file expected after setList proves an overwrite and
    // not just a file that was never there.
    FileAsync::getInstance()->writeValueMap(SpecialEventRaidData::kBattleFile, VariantMap { { "x", 1 } }, true);

    SpecialEventData::getInstance()->setList(VariantMap { { "raid_data", entry } });
    ASSERT_EQ(SpecialEventData::getInstance()->getEvents().size(), 1u);
    const auto* raid = dynamic_cast<SpecialEventRaidData*>(SpecialEventData::getInstance()->getEvents()[0].get());
    ASSERT_TRUE(raid);
    EXPECT_EQ(raid->getUserRaidData()->getPoint(), 120);
    EXPECT_EQ(raid->getUserRaidData()->getSubjugationLv(), 3);
    EXPECT_EQ(getSpecialEventTotalPoint(raid), 900);
    // Positions by key; the key past the list's size places nothing.
    ASSERT_EQ(raid->getCrushingRewardData().size(), 2u);
    EXPECT_EQ(raid->getCrushingRewardData()[0]->getRewardModel().reward_id, 1);
    EXPECT_TRUE(raid->getNormalRewardData().empty());
    // The order counts in this comparison: the point total is posted before the norap value.
    const std::vector<std::pair<std::string, int>> posted { { UserSpecialEventPointBase::kUpdateEvent.name(), 900 },
        { UserSpecialEventRaidBase::kNorapUpdateEvent.name(), 5 } };
    EXPECT_EQ(m_posted, posted);
    EXPECT_EQ(stored(SpecialEventRaidData::kHelpRequestFile).size(), 1u);
    // Missing sections store empty maps, over what was there.
    EXPECT_TRUE(stored(SpecialEventRaidData::kBattleFile).empty());
    EXPECT_TRUE(stored(SpecialEventRaidData::kUserTradeFile).empty());

    m_posted.clear();
    SpecialEventData::getInstance()->setList(VariantMap { { "raid_data", raidEntry() } });
    const std::vector<std::pair<std::string, int>> zeros { { UserSpecialEventPointBase::kUpdateEvent.name(), 0 },
        { UserSpecialEventRaidBase::kNorapUpdateEvent.name(), 0 } };
    EXPECT_EQ(m_posted, zeros);
}

TEST_F(SpecialEventRaidDataTest, TheQuestListReadsTheRaidThroughTheStartUpHooks)
{
    const QuestSelectScene::SpecialEventSource& source = QuestSelectScene::getSpecialEventSource();
    ASSERT_TRUE(source.raidNorap && source.raidJoinable && source.raidHelpRoomName);
    EXPECT_EQ(source.raidNorap(), 0u) << "no raid";
    VariantMap entry = raidEntry();
    entry["user_special_event_data"] = VariantMap { { "norap", 5 } };
    // Avatar 21 is the player's own, so the room name found is "mine" although the other request
    // has the lower key. With one request waiting and a limit of 3, joining is still open.
    entry["help_request_data"]
        = VariantMap { { "0", request("theirs", 30, kWait) }, { "1", request("mine", 21, kNone) } };
    SpecialEventData::getInstance()->setList(VariantMap { { "raid_data", entry } });
    ASSERT_TRUE(SpecialEventData::getInstance()->getOpenEventKindData());
    EXPECT_EQ(source.raidNorap(), 5u);
    EXPECT_EQ(source.raidHelpRoomName(), "mine");
    EXPECT_TRUE(source.raidJoinable());
}

TEST_F(SpecialEventRaidDataTest, TheQuestByLevelTableReadsItsPlaces)
{
    const auto range = [](int min, int max, int quest) {
        return VariantMap { { "subjugation_lv_min", min }, { "subjugation_lv_max", max }, { "quest_id", quest } };
    };
    // Keys count from 1 (1..3 here): "0", "9" and "x" place nothing; the
    // two entries overlap on 5..10, where the earlier wins.
    FileAsync::getInstance()->writeValueMap(SpecialEventRaidData::kSelectQuestFile,
        VariantMap { { "2", range(5, 20, 202) }, { "1", range(1, 10, 101) }, { "0", range(0, 99, 9) },
            { "9", range(0, 99, 9) }, { "x", range(0, 99, 9) } },
        true);
    engine::RefPtr<SpecialEventRaidSelectQuestIdData> table(SpecialEventRaidSelectQuestIdData::create());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->getSize(), 2u);
    // Level 7 lies in both ranges and takes quest 101; 15 is only in the second. 0 and 21 lie in
    // neither and give 0, although the entries under the bad keys cover 0 to 99 with quest 9,
    // which shows that those were left out.
    for (const auto& [level, quest] : std::vector<std::pair<int, int>> { { 1, 101 }, { 7, 101 }, { 15, 202 }, { 0, 0 }, { 21, 0 } })
        EXPECT_EQ(table->getQuestId(level), quest) << level;
}

TEST_F(SpecialEventRaidDataTest, TheOwnBattleNeedsItsUserData)
{
    // An empty user_data map counts as no own battle, yet the boss's maximum is still read from
    // its own section. The limit of 4 comes from the defines, not from the file.
    FileAsync::getInstance()->writeValueMap(SpecialEventRaidData::kBattleFile,
        VariantMap { { "user_data", VariantMap {} }, { "raid_data", VariantMap { { "hp_max", 5000 } } } }, true);
    engine::RefPtr<UserSpecialEventRaidBattleData> battle(UserSpecialEventRaidBattleData::create());
    ASSERT_TRUE(battle);
    EXPECT_FALSE(battle->getUserBattleData());
    EXPECT_EQ(battle->getBossHpMax(), 5000);
    EXPECT_EQ(battle->getJoinNumMax(), 4);

    FileAsync::getInstance()->writeValueMap(SpecialEventRaidData::kBattleFile,
        VariantMap { { "user_data", VariantMap { { "join_num", 2 }, { "boss_hp", 300 } } } }, true);
    // The record reads the file when it is created, so a new one is made after the write. The
    // write replaced the whole map: raid_data is gone and the boss maximum falls to 0. A missing
    // update date reads as 0 as well.
    battle = UserSpecialEventRaidBattleData::create();
    ASSERT_TRUE(battle->getUserBattleData());
    EXPECT_EQ(battle->getUserBattleData()->getBossHp(), 300);
    EXPECT_EQ(battle->getUserBattleData()->getUpdateDate(), 0);
    EXPECT_EQ(battle->getBossHpMax(), 0);
}

TEST_F(SpecialEventRaidDataTest, JoiningCountsEveryInvolvedRequestTheOwnToo)
{
    struct Case {
        const char* name;
        std::vector<int> states; // the first request is the own one (avatar 21)
        bool joinable;
    };
    // A request counts when its state is not kNone, and joining is open while the count is under
    // 3. Wait, battle, none gives 2 and is open; wait, battle, wait gives 3 and is closed, though
    // one of the three is the player's own.
    const Case cases[] = {
        { "only the own request, not joined", { kNone }, true },
        { "two involved", { kWait, kBattle, kNone }, true },
        { "the limit, the own one among them", { kWait, kBattle, kWait }, false },
        { "no requests", {}, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        VariantMap list;
        for (std::size_t i = 0; i < test.states.size(); ++i)
            list[std::to_string(i)] = request("r" + std::to_string(i), i == 0 ? 21 : 30 + static_cast<int>(i), test.states[i]);
        UserSpecialEventRaidHelpRequestData::writeData(list);
        engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests(UserSpecialEventRaidHelpRequestData::create());
        EXPECT_EQ(requests->isJoinBattle(), test.joinable);
        EXPECT_EQ(requests->getMyData() != nullptr, !test.states.empty());
    }
}

TEST_F(SpecialEventRaidDataTest, TheJoinedBattlesMergeOnlyIntoStoredRooms)
{
    UserSpecialEventRaidHelpRequestData::writeData(
        VariantMap { { "0", request("a", 30, kNone) }, { "1", request("b", 31, kNone) } });
    // Requests are matched by room name, not by key. new1 comes under key 0, where room a is
    // stored, yet a stays as it was. Only b is known, and its state goes from kNone to kBattle.
    // Unknown rooms and the entry that is no map add nothing.
    UserSpecialEventRaidHelpRequestData::updateWriteData(VariantMap { { "0", request("new1", 40, kWait) },
        { "1", request("b", 31, kBattle) }, { "2", request("new2", 41, kWait) }, { "3", Variant(7) } });
    engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests(UserSpecialEventRaidHelpRequestData::create());
    ASSERT_EQ(requests->getHelpRequestData().size(), 2u);
    EXPECT_EQ(requests->getData("a")->getState(), kNone);
    EXPECT_EQ(requests->getData("b")->getState(), kBattle);
    EXPECT_FALSE(requests->getData("new1"));

    // An empty answer changes nothing; an empty store takes the answer whole.
    UserSpecialEventRaidHelpRequestData::updateWriteData(VariantMap {});
    EXPECT_EQ(UserSpecialEventRaidHelpRequestData::create()->getHelpRequestData().size(), 2u);
    UserSpecialEventRaidHelpRequestData::writeData(VariantMap {});
    UserSpecialEventRaidHelpRequestData::updateWriteData(VariantMap { { "0", request("c", 50, kWait) } });
    EXPECT_TRUE(UserSpecialEventRaidHelpRequestData::create()->getData("c"));
}

TEST_F(SpecialEventRaidDataTest, HostileListsPlaceOnlyTheirPositionsAndRemainingTimesGoNegative)
{
    // Keys "0".."n-1" of n entries; anything else and non-maps are no request.
    UserSpecialEventRaidHelpRequestData::writeData(VariantMap { { "1", request("b", 31, kNone) },
        { "5", request("x", 32, kNone) }, { "-1", request("y", 33, kNone) }, { "0", Variant("text") } });
    // Of the four entries, key 1 alone is both in range and a map. Empty places are not kept, so
    // it is read at index 0, not at 1.
    engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests(UserSpecialEventRaidHelpRequestData::create());
    ASSERT_EQ(requests->getHelpRequestData().size(), 1u);
    EXPECT_EQ(requests->getHelpRequestData()[0]->getRoomName(), "b");

    ServerTime::getInstance()->setServerTime(1800000000);
    VariantMap dated = request("d", 30, kNone, 1 | 8);
    // 1800000000 is 2027-01-15 08:00:00 UTC, 17:00 in Japan.
    dated["time_limit_date"] = "2027-01-15 16:00:00";
    dated["update_date"] = "2027-01-15 16:30:00";
    dated["hp_now"] = "many";
    engine::RefPtr<UserSpecialEventRaidHelpRequestDataBase> record(UserSpecialEventRaidHelpRequestDataBase::create(dated));
    // The limit date passed at 16:00, an hour before the set time, so with 300 seconds allowed the
    // result is 300 - 3600 = -3300. It is not cut off at 0, so a caller has to treat a negative
    // value as run out. The update at 16:30 is 1800 seconds back and leaves 1800 of 3600.
    EXPECT_EQ(record->getTimeLimitDateRemainTime(), 300 - 3600);
    EXPECT_EQ(record->getUpdateDateRemainTime(), 3600 - 1800);
    EXPECT_EQ(record->getHpNow(), 0);
    EXPECT_TRUE(record->isHelpRequestKindFriend());
    EXPECT_TRUE(record->isHelpRequestKindOther());
    EXPECT_FALSE(record->isHelpRequestKindPartner());
}

TEST_F(SpecialEventRaidDataTest, TheBattleRequestIsKeptForTheBattlePopup)
{
    UserSpecialEventRaidBattleHelpRequestData::writeData(request("room", 21, kBattle, 2 | 4));
    engine::RefPtr<UserSpecialEventRaidBattleHelpRequestData> battle(UserSpecialEventRaidBattleHelpRequestData::create());
    ASSERT_TRUE(battle && battle->getHelpRequestData());
    EXPECT_EQ(battle->getHelpRequestData()->getHelpRequestKind(), 6);
    // readData gives the stored map itself, with the five fields that request() wrote, so a field
    // added there changes this count.
    EXPECT_EQ(UserSpecialEventRaidBattleHelpRequestData::readData().size(), 5u);
}

// The levels text holds stock:price pairs with commas between them, one pair per level.
VariantMap tradeLine(int id, int sortId, int kind, const std::string& levels)
{
    return VariantMap { { "special_event_trade_id", id }, { "sort_id", sortId }, { "trade_kind", kind },
        { "trade_data", levels }, { "reward_data", VariantMap { { "reward_id", id } } } };
}

// lv counts from 0 and picks the pair in the line's text; cnt is what was already traded at that
// level.
VariantMap userTrade(int id, int level, int count)
{
    return VariantMap { { "id", id }, { "lv", level }, { "cnt", count } };
}

TEST_F(SpecialEventRaidDataTest, TradeLinesOfferTheirCurrentLevel)
{
    MasterSpecialEventRaidTradeData::writeData(VariantMap { { "a", tradeLine(1, 2, kEquip, "5:100,3:200") },
        { "b", tradeLine(2, 1, kEquip, "2:50") }, { "c", tradeLine(3, 1, kItem, "4:10") },
        { "d", tradeLine(4, 3, kEquip, "1:70") }, { "e", tradeLine(5, 4, kItem, "2:30") } });
    // Line 1 at its second level, line 2 at its last used up, line 4 past its
    // last level, line 5 with a count above its stock.
    UserSpecialEventRaidTradeData::writeData(VariantMap { { "0", userTrade(1, 1, 2) }, { "1", userTrade(2, 0, 2) },
        { "2", userTrade(4, 3, 0) }, { "3", userTrade(5, 0, 9) } });
    // The trade table is built against the player's record, which supplies level and count, so
    // this one must be loaded first.
    engine::RefPtr<UserSpecialEventRaidTradeData> user(UserSpecialEventRaidTradeData::create());

    engine::RefPtr<MasterSpecialEventRaidTradeData> byKind(
        MasterSpecialEventRaidTradeData::create(user.get(), MasterSpecialEventRaidTradeData::DataKind::ByTradeKind));
    EXPECT_EQ(byKind->getSize(), 2u);
    ASSERT_EQ(byKind->getSize(kEquip), 3u);
    // By sort id: 2 (sort 1), 1 (sort 2), 4 (sort 3).
    const MasterSpecialEventRaidTradeDataBase* first = byKind->getData(kEquip, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getSpecialEventTradeId(), 1);
    EXPECT_EQ(first->getStock(), 1);
    EXPECT_EQ(first->getPrice(), 200);
    EXPECT_TRUE(first->isStock());
    const std::vector<MasterSpecialEventRaidTradeDataBase::Level> levels { { 5, 100 }, { 3, 200 } };
    EXPECT_EQ(first->getTradeData(), levels);
    const MasterSpecialEventRaidTradeDataBase* usedUp = byKind->getData(kEquip, 0);
    EXPECT_EQ(usedUp->getStock(), 0);
    EXPECT_FALSE(usedUp->isStock());
    // lv 3 lies past the single pair 1:70. The line stays in its kind's list with stock and price
    // 0, so a caller can still show it as finished.
    const MasterSpecialEventRaidTradeDataBase* pastLast = byKind->getData(kEquip, 2);
    EXPECT_EQ(pastLast->getStock(), 0);
    EXPECT_EQ(pastLast->getPrice(), 0);
    EXPECT_FALSE(pastLast->isStock());
    EXPECT_EQ(byKind->getData(kItem, 1)->getStock(), 0) << "a count above the stock leaves none";
    EXPECT_FALSE(byKind->getData(kEquip, 3));
    EXPECT_TRUE(byKind->getData(99).empty());
    EXPECT_EQ(byKind->getSize(99), 0u);

    engine::RefPtr<MasterSpecialEventRaidTradeData> list(
        MasterSpecialEventRaidTradeData::create(user.get(), MasterSpecialEventRaidTradeData::DataKind::List));
    // Only lines with stock, highest price first: 1 (200), 3 (10).
    ASSERT_EQ(list->getSize(), 2u);
    // In this form the kind given to getData is not used: 0 and kItem both read the same list, and
    // only the index counts. getSize with a kind gives 0 here, so the length must be taken from
    // getSize without one.
    EXPECT_EQ(list->getData(0, 0)->getSpecialEventTradeId(), 1);
    EXPECT_EQ(list->getData(kItem, 1)->getSpecialEventTradeId(), 3);
    EXPECT_EQ(list->getSize(kEquip), 0u);
}

TEST_F(SpecialEventRaidDataTest, HostileTradeTextsKeepTheirLevelsInPlace)
{
    using Levels = std::vector<MasterSpecialEventRaidTradeDataBase::Level>;
    // The player's level is an index into this list, so an unreadable piece must keep its place
    // and not shift the ones after it: a comma alone gives two pairs of zeros. A half that is no
    // plain int in range reads as 0, as with x, a leading space, 2:3 or 99999999999, while -5 is
    // kept as it is. Only empty text gives no level.
    const std::pair<const char*, Levels> cases[] = {
        { "", {} },
        { "5:100", { { 5, 100 } } },
        { "x:1,2:y", { { 0, 1 }, { 2, 0 } } },
        { ",", { { 0, 0 }, { 0, 0 } } },
        { "7", { { 7, 0 } } },
        { "1:2:3", { { 1, 0 } } },
        { "99999999999:-5", { { 0, -5 } } },
        { " 3:4", { { 0, 4 } } },
    };
    for (const auto& [text, levels] : cases)
        EXPECT_EQ(MasterSpecialEventRaidTradeDataBase::parseTradeData(text), levels) << text;
}

TEST_F(SpecialEventRaidDataTest, ThePresentFlagReadsZeroUntilWritten)
{
    // With nothing written the flag is 0, so a caller can't tell a missing file from a stored 0.
    EXPECT_EQ(UserSpecialEventRaidTradeData::readPresentData(), 0);
    UserSpecialEventRaidTradeData::writePresentData(1);
    EXPECT_EQ(UserSpecialEventRaidTradeData::readPresentData(), 1);
    EXPECT_EQ(ServerResponse::getString(stored(UserSpecialEventRaidTradeData::kPresentFile), "present_box_flg", ""), "1");
}

} // namespace
