// The kinds of special event: their threshold rewards in point order with
// the received ones marked, the next reward to earn, the player's points and
// chips with their notifications, the area rewards and the event gacha.

#include "quest/data/QuestDataTestEnv.h"

#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventKindData.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/data/UserSpecialEventChip.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace quest_test;

namespace {

// Kind numbers for quest_kind. Each goes with its own section key in the lists handed to setList:
// 38 with extra_data, 41 with difficulty_multi_data.
constexpr int kExtra = 38;
constexpr int kMulti = 41;

VariantMap eventData(int id, int kind)
{
    return VariantMap { { "special_event_id", id }, { "quest_kind", kind }, { "name", "星祭り" },
        { "start_date", "2026-12-01 00:00:00" }, { "end_date", "2027-02-01 00:00:00" },
        { "trade_end_date", "2027-02-08 00:00:00" } };
}

// The unique id is 100 + id, so a reward model handed back by the event tells which entry it came
// from: id 1 reads as 101.
VariantMap reward(int id, int point, int itemNum = 1)
{
    return VariantMap { { "reward_id", id }, { "point", point },
        { "reward_data", VariantMap { { "reward_id", 3 }, { "reward_u_id", 100 + id }, { "reward_num", itemNum } } } };
}

// Rewards at the points given, in the order given, and the ids received.
VariantMap kindEntry(int kind, const std::vector<int>& points, const std::vector<int>& receivedIds, std::optional<int> total)
{
    // Keys are the positions as text, "0" up to n - 1, because the reader takes a key as a place
    // in the list. The id is position + 1, so the third point given belongs to reward id 3.
    VariantMap rewards;
    for (std::size_t i = 0; i < points.size(); ++i)
        rewards[std::to_string(i)] = reward(static_cast<int>(i) + 1, points[i]);
    VariantMap received;
    for (std::size_t i = 0; i < receivedIds.size(); ++i)
        received[std::to_string(i)] = VariantMap { { "reward_id", receivedIds[i] } };
    VariantMap entry { { "event_data", eventData(9, kind) }, { "reward_data", rewards },
        { "user_special_event_reward_data", received } };
    // Without a total the whole user section is left out, which differs from a total of 0: the
    // records must then fall back on zeros by themselves. The chip count of 4 goes in with any
    // total.
    if (total)
        entry["user_special_event_data"] = VariantMap { { "total_point", *total }, { "chip", 4 } };
    return entry;
}

std::vector<int> points(const SpecialEventRewardList& rewards)
{
    std::vector<int> out;
    for (const auto& r : rewards)
        out.push_back(r->getPoint());
    return out;
}

class SpecialEventKindDataTest : public QuestDataTestEnv {
protected:
    void SetUp() override
    {
        QuestDataTestEnv::SetUp();
        m_listener = engine::EventListenerCustom::create(UserSpecialEventPointBase::kUpdateEvent.name(),
            [this](engine::EventCustom* event) {
                // The event carries a pointer to its number. A missing pointer is noted as -1,
                // which keeps it apart from a posted total of 0.
                const auto* carried = static_cast<const std::int32_t*>(event->getUserData());
                m_posted.push_back(carried ? *carried : -1);
            });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_listener.get(), 1);
    }
    void TearDown() override
    {
        // The listener goes first, since its callback holds this and nothing posted during the
        // rest of the teardown should reach m_posted. The singletons are dropped next, as a list
        // or chip count left in them would carry over into the next test.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener.get());
        SpecialEventData::delInstance();
        UserSpecialEventChip::delInstance();
        QuestDataTestEnv::TearDown();
    }

    engine::RefPtr<engine::EventListenerCustom> m_listener;
    std::vector<int> m_posted;
};

TEST_F(SpecialEventKindDataTest, RewardsComeInPointOrderAndTheNextIsTheFirstNotReceived)
{
    struct Case {
        const char* name;
        std::vector<int> points;
        std::vector<int> received;
        int total;
        // Points after getSortRewardData(true): unreceived first, received behind them, each group
        // in rising point order. For {300, 100, 200} with id 3 received, 200 drops behind and the
        // result is 100, 300, 200.
        std::vector<int> sortedReceivedLast;
        std::vector<bool> priorities;
        // Points still lacking, not below 0. From 50 to a reward at 100 it is 50; with 250 points
        // the unreceived reward at 100 is already passed and gives 0. A total of INT32_MIN would
        // need 2147483748, more than an int holds, so the result stops at INT32_MAX.
        int nextPoint;
        // Set when no unreceived reward is left, which includes an event without rewards. A
        // nextPoint of 0 alone does not mean the end.
        bool endFlg;
    };
    // Reward ids are positions + 1: points {300, 100, 200} give id 1 = 300, id 2 = 100, id 3 = 200.
    const Case cases[] = {
        { "the middle one received", { 300, 100, 200 }, { 3 }, 50, { 100, 300, 200 }, { true, true, false }, 50, false },
        { "a higher one received, a lower not", { 100, 200, 300 }, { 3 }, 250, { 100, 200, 300 },
            { true, true, false }, 0, false },
        { "points above the next reward", { 100, 200 }, { 1 }, 900, { 200, 100 }, { true, false }, 0, false },
        { "every reward received", { 100, 200 }, { 1, 2 }, 900, { 100, 200 }, { false, false }, 0, true },
        { "no rewards", {}, {}, 10, {}, {}, 0, true },
        { "a received id of no reward", { 100 }, { 77 }, 40, { 100 }, { true }, 60, false },
        { "a negative total", { 100 }, {}, INT32_MIN, { 100 }, { true }, INT32_MAX, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const engine::RefPtr<SpecialEventExtraData> event(
            SpecialEventExtraData::create(kindEntry(kExtra, test.points, test.received, test.total)));
        ASSERT_TRUE(event);
        const SpecialEventNextRewardBase* next = event->getNextRewardData();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->getNextRewardPoint(), test.nextPoint);
        EXPECT_EQ(next->getEndFlg(), test.endFlg);
        // At the end the next record still exists, so callers get an empty reward model and not a
        // null pointer.
        if (test.endFlg) {
            EXPECT_EQ(next->getNextRewardModel(), RewardModel());
        }
        const SpecialEventRewardList sorted = event->getSortRewardData(true);
        EXPECT_EQ(points(sorted), test.sortedReceivedLast);
        std::vector<bool> priorities;
        for (const auto& r : sorted) {
            priorities.push_back(r->getPriority());
            EXPECT_EQ(r->getGetFlg(), !r->getPriority());
        }
        EXPECT_EQ(priorities, test.priorities);
    }
}

// Id 2 is received, so both 100 and 300 are open and the lower one wins: reward id 1, unique id
// 101, with 100 - 30 = 70 points to go.
TEST_F(SpecialEventKindDataTest, TheNextRewardIsTheLowerUnreceivedOneWithItsReward)
{
    const engine::RefPtr<SpecialEventExtraData> event(
        SpecialEventExtraData::create(kindEntry(kExtra, { 100, 200, 300 }, { 2 }, 30)));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->getNextRewardData()->getNextRewardModel().reward_u_id, 101u);
    EXPECT_EQ(event->getNextRewardData()->getNextRewardPoint(), 70);
    // Read in point order, received ones kept in place.
    EXPECT_EQ(points(event->getRewardData()), (std::vector<int> { 100, 200, 300 }));
    EXPECT_EQ(event->getRewardData()[0]->getConditions(), "100PT以上を獲得");
}

TEST_F(SpecialEventKindDataTest, TheConditionTextCarriesThePoint)
{
    // A record made on its own carries neither mark. In the event's sorted list exactly one of the
    // two is set, so a false getGetFlg alone does not show that a reward is still open.
    const engine::RefPtr<SpecialEventRewardBase> r(SpecialEventRewardBase::create(reward(1, 1500)));
    EXPECT_EQ(r->getConditions(), "1500PT以上を獲得");
    EXPECT_FALSE(r->getPriority());
    EXPECT_FALSE(r->getGetFlg());
}

// The point update goes out once per setList, even with no user section, and then carries 0.
// Listeners can therefore rely on it to replace an older total.
TEST_F(SpecialEventKindDataTest, PlayerRecordsPostTheirTotalAlsoWithoutData)
{
    struct Case {
        const char* key;
        int kind;
        std::optional<int> total;
        int posted;
        // Compared just for the multi kind, where an event without user data is still listed, with
        // 0 chips.
        std::uint32_t chip;
    };
    const Case cases[] = {
        { "extra_data", kExtra, 1200, 1200, 0 },
        { "extra_data", kExtra, std::nullopt, 0, 0 },
        { "area_aggression_data", kAggression, 80, 80, 0 },
        { "difficulty_multi_data", kMulti, 450, 450, 4 },
        { "difficulty_multi_data", kMulti, std::nullopt, 0, 0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.key);
        // The cases share one fixture, so posts and chips of the case before are cleared;
        // otherwise 4 chips could show up where the next case expects 0.
        m_posted.clear();
        UserSpecialEventChip::delInstance();
        SpecialEventData::getInstance()->setList(VariantMap { { test.key, kindEntry(test.kind, { 100 }, {}, test.total) } });
        EXPECT_EQ(m_posted, std::vector<int> { test.posted });
        const SpecialEventBase* now = SpecialEventData::getInstance()->getNowEventKindData();
        ASSERT_TRUE(now);
        EXPECT_EQ(getSpecialEventTotalPoint(now), test.posted);
        if (test.kind == kMulti) {
            const auto chips = UserSpecialEventChip::getInstance()->getUserChipList();
            ASSERT_EQ(chips.count(9u), 1u);
            EXPECT_EQ(chips.at(9u), test.chip);
        }
    }
}

TEST_F(SpecialEventKindDataTest, EachKindKeyMakesItsRecord)
{
    const VariantMap list { { "extra_data", kindEntry(kExtra, {}, {}, 1) },
        { "area_aggression_data", kindEntry(kAggression, {}, {}, 1) },
        { "difficulty_multi_data", kindEntry(kMulti, {}, {}, 1) }, { "raid_data", kindEntry(40, {}, {}, 1) } };
    SpecialEventData::getInstance()->setList(list);
    int extra = 0, area = 0, multi = 0, raid = 0;
    for (const auto& event : SpecialEventData::getInstance()->getEvents()) {
        extra += dynamic_cast<SpecialEventExtraData*>(event.get()) != nullptr;
        area += dynamic_cast<SpecialEventAreaAggressionData*>(event.get()) != nullptr;
        multi += dynamic_cast<SpecialEventDifficultyMultiData*>(event.get()) != nullptr;
        raid += dynamic_cast<SpecialEventRaidData*>(event.get()) != nullptr && getSpecialEventTotalPoint(event.get()) == 1;
    }
    EXPECT_EQ(extra + area + multi + raid, 4);
    // With four counters that can't be negative, a product of 1 means each is exactly 1. The sum
    // alone would also accept 2, 1, 1, 0.
    EXPECT_EQ(extra * area * multi * raid, 1);
}

TEST_F(SpecialEventKindDataTest, DominationRewardsComeHighestSortIdFirst)
{
    VariantMap entry = kindEntry(kAggression, { 100 }, {}, 0);
    VariantMap domination;
    // Neither the key order nor its reverse gives the expected 3, 2, 1, so only a real sort
    // passes.
    const int sorts[] = { 1, 3, 2 };
    for (int i = 0; i < 3; ++i) {
        domination[std::to_string(i)] = VariantMap { { "area_id", 50 + i }, { "name", "area" + std::to_string(i) },
            { "sort_id", sorts[i] }, { "reward_data", VariantMap { { "reward_id", 3 }, { "reward_num", i + 1 } } } };
    }
    domination["3"] = "not an area";
    entry["domination_reward_data"] = domination;
    const engine::RefPtr<SpecialEventAreaAggressionData> event(SpecialEventAreaAggressionData::create(entry));
    ASSERT_TRUE(event);
    const auto list = event->getAreaDominationRewardAllData();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].sort_id, 3);
    // The highest sort id, 3, sits under key 1, so area id 50 + 1, the name area1 and a reward
    // count of 1 + 1 come with it.
    EXPECT_EQ(list[0].area_id, 51);
    EXPECT_EQ(list[0].name, "area1");
    EXPECT_EQ(list[0].reward.reward_num, 2u);
    EXPECT_EQ(list[1].sort_id, 2);
    EXPECT_EQ(list[2].sort_id, 1);
}

TEST_F(SpecialEventKindDataTest, ASecondMultiDownloadReplacesTheEventGachaLineup)
{
    VariantMap first = kindEntry(kMulti, {}, {}, 0);
    first["event_gacha_data"] = VariantMap { { "1",
        VariantMap { { "1", VariantMap { { "reward_id", 3 }, { "reward_num", 5 } } },
            { "2", VariantMap { { "reward_id", 3 }, { "reward_num", 6 } } } } } };
    SpecialEventData::getInstance()->setList(VariantMap { { "difficulty_multi_data", first } });
    const auto* multi = dynamic_cast<SpecialEventDifficultyMultiData*>(SpecialEventData::getInstance()->getNowEventKindData());
    ASSERT_TRUE(multi);
    ASSERT_EQ(multi->getEventGachaRewardData().size(), 1u);
    EXPECT_EQ(multi->getEventGachaRewardData().at(1).at(2).reward_num, 6u);

    VariantMap second = kindEntry(kMulti, {}, {}, 0);
    // Only group 2 is readable. 256 lies one past what eight bits hold, x is no number, group 3 is
    // no map, and group 4 has only a negative key and an entry that is no map, so no empty group
    // is kept for it.
    second["event_gacha_data"] = VariantMap { { "2", VariantMap { { "7", VariantMap { { "reward_num", 9 } } } } },
        { "256", VariantMap { { "1", VariantMap {} } } }, { "x", VariantMap {} }, { "3", "no group" },
        { "4", VariantMap { { "-1", VariantMap {} }, { "1", 12 } } } };
    SpecialEventData::getInstance()->setList(VariantMap { { "difficulty_multi_data", second } });
    multi = dynamic_cast<SpecialEventDifficultyMultiData*>(SpecialEventData::getInstance()->getNowEventKindData());
    ASSERT_TRUE(multi);
    const auto& lineup = multi->getEventGachaRewardData();
    // One group means that group 1 of the first download is gone: the lineup is replaced, not
    // merged.
    ASSERT_EQ(lineup.size(), 1u);
    EXPECT_EQ(lineup.at(2).size(), 1u);
    EXPECT_EQ(lineup.at(2).at(7).reward_num, 9u);
}

TEST_F(SpecialEventKindDataTest, HostileRewardListsReadWhatTheyCan)
{
    struct Case {
        const char* name;
        // A plain Variant, since one case passes text where the map is expected. Two entries allow
        // just the keys 0 and 1, so key 5 is left out. A point that is text reads as 0, and its
        // reward stays. -5 sorts before INT32_MAX, a pair whose difference does not fit an int.
        Variant rewards;
        std::vector<int> points;
    };
    const Case cases[] = {
        { "no map", Variant("none"), {} },
        { "a key beyond the entries", Variant(VariantMap { { "0", reward(1, 10) }, { "5", reward(2, 20) } }), { 10 } },
        { "a key that is no number", Variant(VariantMap { { "a", reward(1, 10) } }), {} },
        { "an entry that is no map", Variant(VariantMap { { "0", 4 }, { "1", reward(2, 20) } }), { 20 } },
        { "text for the point", Variant(VariantMap { { "0", VariantMap { { "point", "many" } } } }), { 0 } },
        { "huge points", Variant(VariantMap { { "0", reward(1, INT32_MAX) }, { "1", reward(2, -5) } }), { -5, INT32_MAX } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        VariantMap entry = kindEntry(kExtra, {}, {}, 0);
        entry["reward_data"] = test.rewards;
        entry["user_special_event_data"] = "no map";
        const engine::RefPtr<SpecialEventExtraData> event(SpecialEventExtraData::create(entry));
        ASSERT_TRUE(event);
        EXPECT_EQ(points(event->getRewardData()), test.points);
        EXPECT_EQ(event->getUserExtraData()->getTotalPoint(), 0);
    }
}

} // namespace
