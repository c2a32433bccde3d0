// The running special event read from the login's list, and the event's
// quests stored in its kind's tables.

#include "quest/data/QuestDataTestEnv.h"

#include "event/data/SpecialEventData.h"
#include "quest/data/SpecialEventQuestData.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

using namespace quest_test;

namespace {

// The test clock's now, 1800000000, is 2027-01-15 17:00 in Japan.
VariantMap event(int id, int kind, const std::string& start, const std::string& end, const std::string& tradeEnd = "")
{
    return VariantMap { { "event_data",
        VariantMap { { "special_event_id", id }, { "quest_kind", kind }, { "name", "霧の砦" }, { "map_img_id", 2 },
            { "banner_img_id", 3 }, { "start_date", start }, { "end_date", end }, { "trade_end_date", tradeEnd } } } };
}

class SpecialEventDataTest : public QuestDataTestEnv {
protected:
    void TearDown() override
    {
        SpecialEventData::delInstance();
        QuestDataTestEnv::TearDown();
    }
};

TEST_F(SpecialEventDataTest, TheOpenEventIsTheFirstKindWhosePeriodOrTradePeriodHoldsNow)
{
    const std::string past = "2026-12-01 00:00:00";
    const std::string earlier = "2027-01-10 00:00:00";
    const std::string future = "2027-02-01 00:00:00";
    struct Case {
        const char* name;
        VariantMap list;
        std::uint32_t openId;
    };
    const Case cases[] = {
        { "an empty list", {}, 0 },
        { "open now", { { "area_aggression_data", event(5, kAggression, past, future) } }, 5 },
        { "only its trade is open", { { "extra_data", event(6, 38, past, earlier, future) } }, 6 },
        { "over, trade too", { { "raid_data", event(7, 40, past, earlier, earlier) } }, 0 },
        { "not begun", { { "raid_data", event(7, 40, future, "2027-03-01 00:00:00") } }, 0 },
        { "a closed kind before an open one",
            { { "area_aggression_data", event(5, kAggression, past, earlier) },
                { "extra_data", event(6, 38, past, future) } },
            6 },
        { "an entry without its event data is no event",
            { { "area_aggression_data", VariantMap { { "name", "x" } } },
                { "raid_data", event(7, 40, past, future) } },
            7 },
        { "a key of no kind is no event", { { "boss_data", event(8, 40, past, future) } }, 0 },
        { "event data that is no map", { { "extra_data", VariantMap { { "event_data", "open" } } } }, 0 },
        { "an entry that is no map", { { "extra_data", 12 } }, 0 },
        { "an unreadable end", { { "extra_data", event(6, 38, past, "later") } }, 0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SpecialEventData::getInstance()->setList(test.list);
        const std::optional<SpecialEventData::Event> open = SpecialEventData::getInstance()->getOpenEventKindData();
        EXPECT_EQ(open ? open->eventId : 0, test.openId);
    }
}

TEST_F(SpecialEventDataTest, TheOpenEventCarriesItsFieldsAndHostileNumbersReadAsZero)
{
    SpecialEventData::getInstance()->setList(
        VariantMap { { "area_aggression_data", event(5, kAggression, "20261201000000", "2027-02-01 00:00:00") } });
    const std::optional<SpecialEventData::Event> open = SpecialEventData::getInstance()->getOpenEventKindData();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->questKind, kAggression);
    EXPECT_EQ(open->name, "霧の砦");
    EXPECT_EQ(open->mapImgId, 2u);
    EXPECT_EQ(open->bannerImgId, 3u);
    EXPECT_EQ(open->endDate, 1801407600);

    VariantMap hostile = event(-5, 300, "0", "0");
    (*hostile["event_data"].getMapIf())["map_img_id"] = "two";
    SpecialEventData::getInstance()->setList(VariantMap { { "extra_data", hostile } });
    const std::optional<SpecialEventData::Event> read = SpecialEventData::getInstance()->getOpenEventKindData();
    ASSERT_TRUE(read) << "no dates at all: always open";
    EXPECT_EQ(read->eventId, 0u);
    EXPECT_EQ(read->questKind, 0);
    EXPECT_EQ(read->mapImgId, 0u);
}

TEST_F(SpecialEventDataTest, AnEventsQuestsGoIntoItsKindsTablesAndAnEventWithoutThemKeepsThem)
{
    VariantMap entry = event(5, kAggression, "2026-12-01 00:00:00", "2027-02-01 00:00:00");
    entry["user_special_event_quest_data"]
        = VariantMap { { "901", VariantMap { { "quest_id", 901 }, { "name", "砦の門" }, { "stage_id", 91 } } } };
    SpecialEventData::getInstance()->setList(VariantMap { { "area_aggression_data", entry } });
    engine::RefPtr<BaseQuestData> quests(SpecialEventQuestData::getQuestKindToQuestData(kAggression));
    ASSERT_TRUE(quests);
    EXPECT_EQ(quests->getQuestData(901).name, "砦の門");

    SpecialEventData::getInstance()->setList(
        VariantMap { { "area_aggression_data", event(5, kAggression, "2026-12-01 00:00:00", "2027-02-01 00:00:00") } });
    engine::RefPtr<BaseQuestData> kept(SpecialEventQuestData::getQuestKindToQuestData(kAggression));
    EXPECT_EQ(kept->getQuestData(901).name, "砦の門");

    // The quests of a kind without tables of its own go nowhere.
    entry = event(6, 99, "2026-12-01 00:00:00", "2027-02-01 00:00:00");
    entry["user_special_event_quest_data"] = VariantMap { { "902", VariantMap { { "quest_id", 902 } } } };
    SpecialEventData::getInstance()->setList(VariantMap { { "extra_data", entry } });
    EXPECT_EQ(kept->getQuestData(901).name, "砦の門");
}

} // namespace
