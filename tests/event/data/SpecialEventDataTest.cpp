// The special event registry: its records, the current event and its sticky
// quest kind, the base record's fields, the stored summary and the chips.

#include "quest/data/QuestDataTestEnv.h"

#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventSimpleData.h"
#include "event/data/UserSpecialEventChip.h"
#include "event/data/PickupManager.h"
#include "login/lobby/LobbyHooks.h"
#include "quest/data/SpecialEventQuestData.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

using namespace quest_test;

namespace {

// The test clock's now, 1800000000, is 2027-01-15 17:00 in Japan.
VariantMap event(int id, int kind, const std::string& start, const std::string& end, const std::string& tradeEnd = "")
{
    // Builds one list entry with its fields under "event_data", the level where the registry looks
    // for them. An empty trade end means that no trade period follows the event.
    return VariantMap { { "event_data",
        VariantMap { { "special_event_id", id }, { "quest_kind", kind }, { "name", "霧の砦" }, { "map_img_id", 2 },
            { "banner_img_id", 3 }, { "start_date", start }, { "end_date", end }, { "trade_end_date", tradeEnd } } } };
}

// The registry and the chips are singletons, and the registry's current quest kind limits what it
// chooses later. Both are dropped after each test, before the base environment goes.
class SpecialEventDataTest : public QuestDataTestEnv {
protected:
    void TearDown() override
    {
        SpecialEventData::delInstance();
        UserSpecialEventChip::delInstance();
        QuestDataTestEnv::TearDown();
    }
};

TEST_F(SpecialEventDataTest, TheOpenEventIsTheFirstKindWhosePeriodOrTradePeriodHoldsNow)
{
    const std::string past = "2026-12-01 00:00:00";
    const std::string earlier = "2027-01-10 00:00:00";
    const std::string future = "2027-02-01 00:00:00";
    // An openId of 0 stands for "no event": setList() then returns null and the registry reports
    // id 0.
    struct Case {
        const char* name;
        VariantMap list;
        std::int32_t openId;
    };
    // Now lies between "earlier" (10 January) and "future" (1 February). The third case ended on
    // the 10th but trades until February and so still counts as open. In the fourth the trade
    // ended too.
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
        // One registry runs through the whole table without being dropped. A case that expects 0
        // after one that found an event therefore also shows that setList() clears the earlier
        // choice.
        const SpecialEventBase* open = SpecialEventData::getInstance()->setList(test.list);
        EXPECT_EQ(open ? open->getSpecialEventId() : 0, test.openId);
        EXPECT_EQ(SpecialEventData::getInstance()->getSpecialEventId(), test.openId);
        const SpecialEventBase* now = SpecialEventData::getInstance()->getNowEventKindData();
        // Compares the pointers: the current event is the very record that setList() returned, or
        // null in both places.
        EXPECT_EQ(now, open);
    }
}

TEST_F(SpecialEventDataTest, TheOpenEventCarriesItsFieldsAndHostileNumbersReadAsZero)
{
    // The start is written without separators and the end with them. Both forms are read, and both
    // as Japanese time.
    const SpecialEventBase* open = SpecialEventData::getInstance()->setList(
        VariantMap { { "area_aggression_data", event(5, kAggression, "20261201000000", "2027-02-01 00:00:00") } });
    ASSERT_TRUE(open);
    EXPECT_EQ(open->getQuestKind(), kAggression);
    EXPECT_EQ(open->getName(), "霧の砦");
    EXPECT_EQ(open->getMapImgId(), 2);
    EXPECT_EQ(open->getBannerImgId(), 3);
    // Midnight of 1 December is 45 days and 17 hours before the test clock's now: 1800000000 -
    // 3949200 = 1796050800. The end is 16 days and 7 hours after it, 1800000000 + 1407600.
    EXPECT_EQ(open->getStartDate(), 1796050800);
    EXPECT_EQ(open->getEndDate(), 1801407600);

    // A quest kind of 300 doesn't fit into a byte. It must read as 0 and not wrap to 300 - 256 =
    // 44, which could be taken for another kind. The negative id is kept as it is.
    VariantMap hostile = event(-5, 300, "0", "0");
    (*hostile["event_data"].getMapIf())["map_img_id"] = "two";
    const SpecialEventBase* read = SpecialEventData::getInstance()->setList(VariantMap { { "extra_data", hostile } });
    ASSERT_EQ(SpecialEventData::getInstance()->getEvents().size(), 1u);
    // The record is taken from the stored list, because an event without a quest kind doesn't
    // become current and so can't be reached that way.
    read = SpecialEventData::getInstance()->getEvents()[0].get();
    EXPECT_EQ(read->getSpecialEventId(), -5);
    EXPECT_EQ(read->getQuestKind(), 0);
    EXPECT_EQ(read->getMapImgId(), 0);
    // Open and current are two questions: the record has no time limit, but the registry passes it
    // over for its quest kind 0.
    EXPECT_TRUE(read->isOpen()) << "no dates at all: always open";
    EXPECT_FALSE(SpecialEventData::getInstance()->getNowEventKindData()) << "no quest kind: never current";
}

TEST_F(SpecialEventDataTest, AnEventsQuestsGoIntoItsKindsTablesAndAnEventWithoutThemKeepsThem)
{
    VariantMap entry = event(5, kAggression, "2026-12-01 00:00:00", "2027-02-01 00:00:00");
    // The quests come beside "event_data" in the entry, not inside it.
    entry["user_special_event_quest_data"]
        = VariantMap { { "901", VariantMap { { "quest_id", 901 }, { "name", "砦の門" }, { "stage_id", 91 } } } };
    SpecialEventData::getInstance()->setList(VariantMap { { "area_aggression_data", entry } });
    // Reads through the kind's quest store and not through the registry, which shows that the
    // quests were really stored.
    engine::RefPtr<BaseQuestData> quests(SpecialEventQuestData::getQuestKindToQuestData(kAggression));
    ASSERT_TRUE(quests);
    EXPECT_EQ(quests->getQuestData(901).name, "砦の門");

    // The same event again, this time without a quest section. A missing section means "no news"
    // and must not empty the tables.
    SpecialEventData::getInstance()->setList(
        VariantMap { { "area_aggression_data", event(5, kAggression, "2026-12-01 00:00:00", "2027-02-01 00:00:00") } });
    engine::RefPtr<BaseQuestData> kept(SpecialEventQuestData::getQuestKindToQuestData(kAggression));
    EXPECT_EQ(kept->getQuestData(901).name, "砦の門");

    // The quests of a kind without tables of its own go nowhere.
    entry = event(6, 99, "2026-12-01 00:00:00", "2027-02-01 00:00:00");
    entry["user_special_event_quest_data"] = VariantMap { { "902", VariantMap { { "quest_id", 902 } } } };
    // Kind 99 has no quest store. Its quest 902 is dropped and must not end up in the tables of
    // the kind used before.
    SpecialEventData::getInstance()->setList(VariantMap { { "extra_data", entry } });
    EXPECT_EQ(kept->getQuestData(901).name, "砦の門");
}

TEST_F(SpecialEventDataTest, TheFirstOpenEventInListOrderBecomesCurrentAndStaysWhenNoneIsOpen)
{
    // Now is 2027-01-15 17:00 in Japan; the raid closes on the 16th, the extra event runs on.
    const VariantMap list { { "extra_data", event(6, 38, "2026-12-01 00:00:00", "2027-02-01 00:00:00") },
        { "raid_data", event(7, 40, "2026-12-01 00:00:00", "2027-01-16 00:00:00") } };
    // The map yields "extra_data" first.
    SpecialEventData* registry = SpecialEventData::getInstance();
    // Both events are open at this time, so the order of the list alone decides.
    ASSERT_EQ(registry->setList(list)->getSpecialEventId(), 6);
    EXPECT_EQ(registry->getQuestKind(), 38);

    // The entry's key gives the position, the quest kind comes from the field: the event of kind
    // 40 stands under the first key here and wins.
    VariantMap raidFirst { { "area_aggression_data", event(7, 40, "2026-12-01 00:00:00", "2027-02-01 00:00:00") },
        { "extra_data", event(6, 38, "2026-12-01 00:00:00", "2027-02-01 00:00:00") } };
    ASSERT_EQ(registry->setList(raidFirst)->getSpecialEventId(), 7) << "each download chooses afresh";

    // Makes event 6 current again, so that the time jump below starts from it.
    registry->setList(list);
    clock().setNow(1800000000 + 86400 * 30); // 2027-02-14: the extra event is over, no record is open
    // Looking for an open event finds none, but that doesn't clear the current one. Only the call
    // with a new list made a fresh choice in this test.
    EXPECT_FALSE(registry->getOpenEventKindData());
    EXPECT_EQ(registry->getSpecialEventId(), 6) << "the current event stays";
}

TEST_F(SpecialEventDataTest, AnOpenRecordOfAnotherQuestKindIsNotChosenOnceAKindIsCurrent)
{
    // The first setList() makes kind 38 current, and from then on getOpenEventKindData() is bound
    // to that kind.
    SpecialEventData* registry = SpecialEventData::getInstance();
    // The extra event (38) ends on the 16th, the raid (40) runs on.
    registry->setList(VariantMap { { "extra_data", event(6, 38, "2026-12-01 00:00:00", "2027-01-16 00:00:00") },
        { "raid_data", event(7, 40, "2026-12-01 00:00:00", "2027-02-01 00:00:00") } });
    ASSERT_EQ(registry->getSpecialEventId(), 6);
    // Two days on it is 17 January: event 6 is over, while event 7 of kind 40 is open.
    clock().setNow(1800000000 + 86400 * 2);
    EXPECT_FALSE(registry->getOpenEventKindData()) << "the first open record is of another kind";
    EXPECT_EQ(registry->getSpecialEventId(), 6);
    EXPECT_EQ(registry->getQuestKind(), 38);
    ASSERT_TRUE(registry->getNowEventKindData());
    // The current record is found by its id, not by its dates, so it is still returned after its
    // period has ended.
    EXPECT_EQ(registry->getNowEventKindData()->getSpecialEventId(), 6);
}

TEST_F(SpecialEventDataTest, AnEventOfIdTwoHundredFiftySixOrMoreIsFoundAsTheCurrentOne)
{
    SpecialEventData* registry = SpecialEventData::getInstance();
    // The ids step over the limits of small integer types. In one byte 256 would become 0 and 300
    // would become 44, and in two bytes 70000 would become 4464; the search for the record would
    // then miss it.
    for (const std::int32_t id : { 255, 256, 300, 70000 }) {
        SCOPED_TRACE(id);
        // Empty dates set no limit, so these events are open whatever the clock says.
        registry->setList(VariantMap { { "raid_data", event(id, 40, "", "") } });
        EXPECT_EQ(registry->getSpecialEventId(), id);
        const SpecialEventBase* now = registry->getNowEventKindData();
        ASSERT_TRUE(now);
        EXPECT_EQ(now->getSpecialEventId(), id);
    }
}

TEST_F(SpecialEventDataTest, TheBaseRecordReadsItsSectionsAndRejectsWhatIsNoListEntry)
{
    // Without "event_data" an entry is no event, and create() gives null instead of an empty
    // record.
    EXPECT_FALSE(engine::RefPtr<SpecialEventBase>(SpecialEventBase::create(VariantMap { { "name", "x" } })));

    VariantMap entry = event(9, 38, "", "");
    // The texts hold a backslash and an n as two characters. In the messages each such pair
    // becomes a line break, both of them in the last text; the titles keep theirs.
    entry["caution_data"] = VariantMap { { "top_title", "注意\\n" }, { "top_msg", "a\\nb" },
        { "reward_title", "報酬" }, { "reward_msg", "\\n\\nend" } };
    // The keys are positions counted from 0. Position 2 holds no map, 7 stands after a gap and "x"
    // is no number, which leaves the first two.
    entry["user_special_event_reward_data"] = VariantMap { { "0", VariantMap { { "reward_id", 11 } } },
        { "1", VariantMap { { "reward_id", 12 } } }, { "7", VariantMap { { "reward_id", 13 } } },
        { "x", VariantMap { { "reward_id", 14 } } }, { "2", "no map" } };
    entry["pickup_data"] = VariantMap { { "0", VariantMap { { "0", VariantMap { { "type", 1 } } } } } };
    engine::RefPtr<SpecialEventBase> record(SpecialEventBase::create(entry));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->getCautionTopTitle(), "注意\\n") << "titles are taken unchanged";
    EXPECT_EQ(record->getCautionTopMsg(), "a\nb");
    EXPECT_EQ(record->getCautionRewardTitle(), "報酬");
    EXPECT_EQ(record->getCautionRewardMsg(), "\n\nend");
    const auto rewards = record->getUserSpecialEventRewardData();
    ASSERT_EQ(rewards.size(), 2u) << "of five entries only positions 0 and 1 are whole";
    EXPECT_EQ(rewards[0]->getRewardId(), 11);
    EXPECT_EQ(rewards[1]->getRewardId(), 12);
    ASSERT_TRUE(record->getPickup());
    EXPECT_EQ(record->getPickup()->getPicupMap().size(), 1u);

    // Missing sections are no error. The pickup is then null, so callers have to check it, while
    // the rewards and texts are just empty.
    engine::RefPtr<SpecialEventBase> bare(SpecialEventBase::create(event(9, 38, "", "")));
    EXPECT_FALSE(bare->getPickup());
    EXPECT_TRUE(bare->getUserSpecialEventRewardData().empty());
    EXPECT_EQ(bare->getCautionTopMsg(), "");
}

TEST_F(SpecialEventDataTest, ThePicturesComeFromTheirPacksAndTheBannerOfIdZeroIsAnEmptySprite)
{
    VariantMap entry = event(9, 38, "", "");
    (*entry["event_data"].getMapIf())["banner_img_id"] = 0;
    (*entry["event_data"].getMapIf())["bg_img_id"] = 4;
    // The record is created after the picture ids have been changed in the entry, as it is read
    // from the map in create().
    engine::RefPtr<SpecialEventBase> record(SpecialEventBase::create(entry));
    ASSERT_TRUE(record);
    engine::Sprite* banner = record->getBannerImg();
    ASSERT_TRUE(banner);
    // Banner id 0 means "no banner" and gives a sprite without a texture, which can be placed like
    // any other. A picture whose pack isn't there gives null instead, as the next checks show, and
    // needs a test by the caller.
    EXPECT_EQ(banner->getTexture(), nullptr);
    EXPECT_FALSE(record->getBgImg()) << "the pack is not downloaded";
    EXPECT_FALSE(record->getTopBannerImg());
    EXPECT_FALSE(record->getBossBannerImg());
    EXPECT_EQ(record->getBannerImgPath(), "");
    EXPECT_FALSE(SpecialEventBase::getBannerImg(5));
}

TEST_F(SpecialEventDataTest, TheStoredSummaryTellsWhetherAnEventIsHeld)
{
    // No stored summary means no event. A summary whose event has no dates is the opposite, an
    // event without limits, as the fourth case shows.
    EXPECT_FALSE(SpecialEventSimpleData::checkSpecialEventHolding()) << "no summary";
    struct Case {
        const char* name;
        VariantMap eventData;
        bool held;
    };
    // One unreadable date closes the event when the other can be read. If both fail they are both
    // -1, which counts as having no dates at all.
    const Case cases[] = {
        { "open", { { "start_date", "2027-01-01 00:00:00" }, { "end_date", "2027-02-01 00:00:00" } }, true },
        { "over, but its trade runs",
            { { "start_date", "2027-01-01 00:00:00" }, { "end_date", "2027-01-10 00:00:00" },
                { "trade_end_date", "2027-01-20 00:00:00" } },
            true },
        { "over", { { "start_date", "2027-01-01 00:00:00" }, { "end_date", "2027-01-10 00:00:00" } }, false },
        { "no dates", {}, true },
        { "an unreadable end", { { "start_date", "2027-01-01 00:00:00" }, { "end_date", "later" } }, false },
        { "both unreadable: -1 and -1 is no limit", { { "start_date", "soon" }, { "end_date", "later" } }, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each write replaces the summary of the case before, so the cases don't add up.
        ASSERT_TRUE(SpecialEventSimpleData::writeValueMap(VariantMap { { "event_data", test.eventData } }));
        EXPECT_EQ(SpecialEventSimpleData::checkSpecialEventHolding(), test.held);
    }
}

TEST_F(SpecialEventDataTest, ChipsAreKeptByEventIdAndTheHeaderHearsTheCurrentEventsCount)
{
    // An empty optional records an event sent without a count, which keeps it apart from a count
    // of 0.
    std::vector<std::optional<std::int32_t>> heard;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListenerCustom* listener
        = dispatcher->addCustomEventListener(UserSpecialEventChip::kUpdateEvent.name(), [&heard](engine::EventCustom* event) {
              const auto* count = static_cast<const std::int32_t*>(event->getUserData());
              // The count is copied at once, since the pointer is the sender's and isn't kept
              // beyond the call.
              heard.push_back(count ? std::optional<std::int32_t>(*count) : std::nullopt);
          });
    UserSpecialEventChip* chips = UserSpecialEventChip::getInstance();
    // No event is current yet, so the listener hears of the change without a count.
    chips->setChip(300, 4);
    SpecialEventData::getInstance()->setList(VariantMap { { "difficulty_multi_data", event(300, 41, "", "") } });
    // Six entries, three of them kept. "x" and the empty key are no ids and -3 is no count, so
    // they are dropped. "many" reads as 0 and is stored under 7.
    chips->setData(VariantMap { { "300", 12 }, { "5", "7" }, { "x", 1 }, { "6", -3 }, { "", 2 }, { "7", "many" } });
    // The listener writes into a local vector through a reference, so it has to be gone before the
    // test returns.
    dispatcher->removeEventListener(listener);

    // The 4 chips set at first don't survive: the reading of event 300 set them to 0, and the
    // answer then made them 12.
    const std::map<std::uint32_t, std::uint32_t> expected { { 5, 7 }, { 7, 0 }, { 300, 12 } };
    EXPECT_EQ(chips->getUserChipList(), expected);
    // Before the event was current nothing is written (the first chips, and
    // the event's own reading, which stores its 0 chips); then its count each time.
    const std::vector<std::optional<std::int32_t>> expectedHeard { std::nullopt, std::nullopt, 12, 12, 12 };
    // The three entries kept by setData() each send an event. All carry 12, the count of current
    // event 300, even when the entry stored was that of event 5 or 7.
    EXPECT_EQ(heard, expectedHeard);
}

TEST_F(SpecialEventDataTest, TheLobbyAndTheQuestStoreReadTheOpenEventThroughTheStartUpHooks)
{
    // The hook has to be installed before it can be called. A missing one ends the test here
    // instead of failing inside the call.
    ASSERT_TRUE(LobbyHooks::get().specialEventOpen);
    EXPECT_FALSE(LobbyHooks::get().specialEventOpen()) << "no event";
    SpecialEventData::getInstance()->setList(VariantMap { { "raid_data", event(300, 40, "", "") } });
    EXPECT_TRUE(LobbyHooks::get().specialEventOpen());
    // The quest store asks for the open event by itself and is told nothing by the test, so a
    // result shows that its own hook is connected to the registry too.
    const std::optional<SpecialEventQuestData::OpenEvent> open = SpecialEventQuestData::getOpenEvent();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->eventId, 300u);
}

} // namespace
