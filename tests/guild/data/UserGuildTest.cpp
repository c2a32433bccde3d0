// The player's guild state and tallies: what each answer key fills, the
// update events (the header's counters listen), the waiting period after
// leaving a guild on the server clock, and hostile maps.

#include "guild/GuildTestEnv.h"
#include "guild/data/GuildAnswerFields.h"

#include "core/AnswerFieldRegistry.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace guildtest;

namespace {

// Records the values the named event carried, read by `read`, while alive.
class EventLog final {
public:
    // The event hands over an untyped pointer, so the caller's read has to cast it to the record
    // that event posts. The value is copied out during the dispatch and the pointer is not kept.
    EventLog(const char* name, std::function<std::uint32_t(void*)> read)
    {
        m_listener = dispatcher()->addCustomEventListener(
            name, [this, read](engine::EventCustom* event) { carried.push_back(read(event->getUserData())); });
    }
    // The listener's callback holds this, so it has to leave the dispatcher before carried is
    // destroyed; a later event would otherwise write into a dead vector.
    ~EventLog() { dispatcher()->removeEventListener(m_listener); }
    std::vector<std::uint32_t> carried;

private:
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    engine::EventListenerCustom* m_listener { nullptr };
};

class UserGuildTest : public GuildTest { };

TEST_F(UserGuildTest, AMapReplacesTheWholeRecordAndTellsTheHeaderADataRecordTellsNoOne)
{
    EventLog coins(UserGuild::kUpdateEvent.name(), [](void* data) { return static_cast<UserGuild::Data*>(data)->now_gc; });
    UserGuild* guild = UserGuild::getInstance();
    // 3000000000 is above the signed 32-bit maximum of 2147483647, so it shows that now_gc is read
    // as unsigned. 258 is 256 + 2 and leaves 2 in 8 bits, and the chat stance comes as text but
    // reads as a number.
    guild->setData(json(R"({"guild_id": 71, "now_gc": 3000000000, "invite_flg": 1, "battle_stance_id": 258,
        "chat_stance_id": "2", "equipment_stance_id": 3, "leave_date": "2026-12-01 09:00:00",
        "teaser_recovery_date": "20261201100000"})"));
    UserGuild::Data data = guild->getData();
    EXPECT_TRUE(guild->isEntryGuild());
    EXPECT_EQ(data.now_gc, 3000000000u);
    EXPECT_EQ(data.battle_stance_id, 2) << "kept in 8 bits";
    EXPECT_EQ(data.chat_stance_id, 2);
    EXPECT_EQ(data.leave_date, DateTime::toUnixTime("2026-12-01 09:00:00", DateTime::TimeDiff::Japan));
    // The second date has no separators: 20261201100000 is 10:00:00 on the same day, one hour or
    // 3600 seconds after the leave date.
    EXPECT_EQ(data.teaser_recovery_date, data.leave_date + 3600);

    // The teaser answers send Unix seconds; an unreadable text is -1.
    guild->setData(json(R"({"teaser_recovery_date": 1700000000, "leave_date": "soon"})"));
    // data is a copy of the record, so it has to be fetched again after each fill.
    data = guild->getData();
    EXPECT_EQ(data.teaser_recovery_date, 1700000000);
    EXPECT_EQ(data.leave_date, -1);
    EXPECT_FALSE(guild->isEntryGuild());
    EXPECT_EQ(data.now_gc, 0u) << "nothing of the last map stays";

    guild->setData(VariantMap {});
    // One value for each of the three maps: the first carried now_gc, while the second and the
    // empty third lacked it and so posted 0.
    EXPECT_EQ(coins.carried, (std::vector<std::uint32_t> { 3000000000u, 0, 0 }));
    data.now_gc = 5;
    guild->setData(data);
    EXPECT_EQ(guild->getData().now_gc, 5u);
    EXPECT_EQ(coins.carried.size(), 3u) << "a record set directly posts nothing";

    // An answer without the section, or with something else under it, keeps the state.
    GuildAnswerFields::install();
    // The result 0 says that no field was written: a list under the key is not taken for a record,
    // and the 5 set above survives.
    EXPECT_EQ(AnswerFieldRegistry::write({ UserGuild::kAnswerKey }, json(R"({"user_guild": [1, 2]})"), {}), 0u);
    EXPECT_EQ(AnswerFieldRegistry::write({ UserGuild::kAnswerKey }, json(R"({"code": 1})"), {}), 0u);
    EXPECT_EQ(guild->getData().now_gc, 5u);
}

TEST_F(UserGuildTest, TheWaitingPeriodEndsWhenTheServerClockReachesTheLeaveDatePlusThePenalty)
{
    const std::int32_t penalty = DefineUtil::getDefine().DEF_GUILD_PENALTY_LEAVE_DATE;
    // The largest remainder below is 3601 seconds, so a penalty above 3600 keeps the first clock
    // setting from falling before the leave date.
    ASSERT_GT(penalty, 3600);
    const std::int32_t left = DateTime::toUnixTime("2026-12-01 09:00:00", DateTime::TimeDiff::Japan);
    UserGuild* guild = UserGuild::getInstance();
    guild->setData(json(R"({"leave_date": "2026-12-01 09:00:00"})"));
    struct Case {
        std::int32_t remain;
        const char* text;
    };
    // The text drops what is below its smallest shown unit: 3601 seconds lose the odd second, and
    // 3599 show as 59 minutes without their 59 seconds. Zero and overdue times both read as 0
    // seconds.
    for (const Case c : { Case { 3601, "1時間0分" }, { 3600, "1時間0分" }, { 3599, "59分" }, { 60, "1分" },
             { 59, "59秒" }, { 1, "1秒" }, { 0, "0秒" }, { -5, "0秒" } }) {
        SCOPED_TRACE(c.remain);
        // Setting the clock back from the end of the penalty by remain leaves exactly that many
        // seconds; -5 puts it five seconds past the end.
        serverAt(left + penalty - c.remain);
        EXPECT_EQ(guild->getRemainPenaltyTime(), std::max(c.remain, 0));
        EXPECT_EQ(guild->getRemainPenaltyTimeString(), c.text);
        EXPECT_EQ(guild->isRunFormOrSearch(), c.remain <= 0);
    }

    // Never left, or a date that did not read: no waiting.
    for (const char* map : { R"({})", R"({"leave_date": "?"})" }) {
        guild->setData(json(map));
        EXPECT_TRUE(guild->isRunFormOrSearch()) << map;
    }
}

TEST_F(UserGuildTest, TheTalliesReadTheirKeysAndLeaveOutEntriesThatAreNoMaps)
{
    EventLog points(UserGuildBattle::kUpdateEvent.name(),
        [](void* data) { return static_cast<UserGuildBattle::Data*>(data)->total_gp; });
    UserGuildBattle::getInstance()->setData(json(R"({"total_gp": 1200, "kill_cnt": "7"})"));
    EXPECT_EQ(UserGuildBattle::getInstance()->getData().kill_cnt, 7u);
    GuildAnswerFields::install();
    // An empty map still counts as a section, so one field is written and the zeroed record posts
    // the second event.
    EXPECT_EQ(
        AnswerFieldRegistry::write({ UserGuildBattle::kAnswerKey }, json(R"({"user_guild_battle_data": {}})"), {}), 1u);
    // This overload takes a finished record and posts nothing, which is why 9 is missing from the
    // carried values.
    UserGuildBattle::getInstance()->setData(UserGuildBattle::Data { 9, 9 });
    EXPECT_EQ(points.carried, (std::vector<std::uint32_t> { 1200, 0 }));

    // The text under 1 is skipped, while the empty map under 2 is an entry whose missing id reads
    // as 0. Sorting below keeps the check independent of the stored order.
    UserGuildThank::getInstance()->setAllData(json(R"({"0": {"thank_id": 4}, "1": "x", "2": {}})"));
    std::vector<std::uint32_t> thanks = UserGuildThank::getInstance()->getData();
    std::sort(thanks.begin(), thanks.end());
    EXPECT_EQ(thanks, (std::vector<std::uint32_t> { 0, 4 }));

    UserGuildTrade* trade = UserGuildTrade::getInstance();
    trade->setAllData(json(R"({"0": {"trade_kind": 1, "id": 10, "cnt": 2}, "1": {"trade_kind": 2, "id": 11, "cnt": 5},
        "2": 3, "3": {"trade_kind": 1, "id": 12}})"));
    // Counters are found by kind and id together. The number under 2 is skipped, and the entry for
    // id 12 has no cnt, so it reads as 0 just like an unknown pair.
    EXPECT_EQ(trade->getCnt(1, 10), 2u);
    EXPECT_EQ(trade->getCnt(2, 11), 5u);
    EXPECT_EQ(trade->getCnt(1, 12), 0u);
    EXPECT_EQ(trade->getCnt(1, 11), 0u) << "a kind with counters but not for the id";
    EXPECT_EQ(trade->getCnt(9, 10), 0u);
    trade->setAllData(json(R"({"0": {"trade_kind": 2, "id": 11, "cnt": 1}})"));
    EXPECT_EQ(trade->getCnt(1, 10), 0u) << "every fill starts empty";
    EXPECT_EQ(trade->getCnt(2, 11), 1u);
}

} // namespace
