// The regular-event list: reading the server's stage map (hostile entries
// too), the two sorted lists, what is open now by the server clock, and the
// per-avatar store that keeps the other avatars' lists.

#include "quest/data/EventListData.h"

#include "support/DatabaseTestEnv.h"

#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Define.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two kinds the lists know, given to the code as server definitions in SetUp; the test uses 99 as
// a kind that matches neither.
constexpr int kPeriod = 71;
constexpr int kWeek = 72;
constexpr std::int32_t kNow = 1800000000;

class EventListDataTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        // Device clock and server time are set to the same instant, so what counts as open does
        // not depend on when the test runs.
        m_clock.setNow(kNow);
        ServerTime::delInstance();
        ServerTime::getInstance()->setServerTime(kNow);
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_EVENT_KIND_PERIOD", kPeriod }, { "DEF_EVENT_KIND_WEEK", kWeek } });
        // The lists live in a singleton, so one left by an earlier test would otherwise still
        // answer here.
        EventListData::delInstance();
        // The value maps of the quest data are rows of the avatar's database.
        ASSERT_TRUE(Database::createInstance(21));
        ASSERT_TRUE(createSimpleTable(Database::getInstance()));
    }
    void TearDown() override
    {
        // The singletons go before the base class takes down the database environment they were
        // used with.
        EventListData::delInstance();
        DefineUtil::delInstance();
        ServerTime::delInstance();
        support::DatabaseTestEnv::TearDown();
    }

    // A stage entry; dates as the server writes them, in Japan time.
    static Variant stage(int stageId, int sortId, int kind, const std::string& start, const std::string& end)
    {
        // Numbers are sent as text, so the reader has to convert them: sort id 10 must sort as a
        // number below 20 and 30.
        return Variant(VariantMap { { "stage_id", std::to_string(stageId) }, { "sort_id", std::to_string(sortId) },
            { "banner_img_id", std::to_string(stageId) }, { "kind", std::to_string(kind) }, { "name", "s" },
            { "start_date", start }, { "end_date", end }, { "week", "3" } });
    }

    static std::vector<std::uint32_t> ids(const std::vector<EventListModel>& list)
    {
        std::vector<std::uint32_t> out;
        for (const EventListModel& model : list)
            out.push_back(model.stageId);
        return out;
    }

    // Declared before m_scope, which refers to it: members are destroyed in reverse order, so the
    // clock outlives the scope.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

TEST_F(EventListDataTest, ListsAreSplitByKindSortedAndFilteredToWhatIsOpenNow)
{
    // kNow is 2027-01-15 08:00:00 UTC, 17:00 in Japan.
    const VariantMap map {
        { "a", stage(1, 10, kPeriod, "2027-01-01 00:00:00", "2027-02-01 00:00:00") },
        { "b", stage(2, 30, kPeriod, "2026-01-01 00:00:00", "2026-02-01 00:00:00") },
        { "c", stage(3, 20, kPeriod, "0", "0") },
        { "d", stage(4, 5, kWeek, "", "") },
        { "e", stage(5, 50, 99, "0", "0") },
        { "f", Variant("not a stage") },
        { "g", Variant(VariantMap { { "stage_id", "x" }, { "kind", std::to_string(kWeek) }, { "start_date", "junk" },
                   { "end_date", "junk" } }) },
    };
    EventListData* data = EventListData::getInstance();
    data->setEventListData(map);
    // Sort ids 30, 20 and 10 belong to stages 2, 3 and 1. Stage 2 is over but still listed here;
    // only the limit list drops it.
    EXPECT_EQ(ids(data->getPeriodEventList()), (std::vector<std::uint32_t> { 2, 3, 1 })) << "highest sort id first";
    EXPECT_EQ(ids(data->getPeriodEventLimitList()), (std::vector<std::uint32_t> { 3, 1 }))
        << "an ended period is not open; equal dates always are";
    // Stage 4 has sort id 5. The entry with stage id "x" reads as stage 0 and has no sort id, so
    // it comes last. The plain text entry "f" adds nothing.
    EXPECT_EQ(ids(data->getWeekEventLimitList()), (std::vector<std::uint32_t> { 4, 0 }))
        << "unparsable dates (-1 both) count as no period";
    // A lookup that finds nothing gives a default model and no error, so callers tell a miss by
    // stage id 0.
    EXPECT_EQ(data->getEventData(5).stageId, 0u) << "another kind is never listed";
    EXPECT_EQ(data->getEventData(4).week, 3);
    EXPECT_EQ(data->getEventData(1).startDate, DateTime::toUnixTime("2027-01-01 00:00:00", DateTime::TimeDiff::Japan));
    EXPECT_EQ(data->getEventData(77).name, "");
}

TEST_F(EventListDataTest, WritingOneAvatarsListKeepsTheOthers)
{
    EventListData* data = EventListData::getInstance();
    // Two writes through one object: the store keeps a list for each avatar id, while the lists in
    // memory are replaced by the second write.
    data->writeEventListData(21, VariantMap { { "a", stage(1, 1, kPeriod, "0", "0") } });
    data->writeEventListData(22, VariantMap { { "b", stage(2, 1, kWeek, "0", "0") } });
    EXPECT_EQ(ids(data->getWeekEventList()), std::vector<std::uint32_t> { 2 });
    EXPECT_TRUE(data->getPeriodEventList().empty()) << "the lists are the last written avatar's";
    // Avatar 21's entry is read from the store, since memory now holds avatar 22's. The stage id
    // is still the text that was sent, because conversion happens only in the models.
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(EventListData::readEventListData(21), "a"), "stage_id", ""), "1");
    EXPECT_EQ(EventListData::readEventListData(22).size(), 1u);
    // An avatar without a stored list gives an empty map, not the last one written.
    EXPECT_TRUE(EventListData::readEventListData(23).empty());
}

} // namespace
