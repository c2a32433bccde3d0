// The guild battle model read from its stores: the periods on the server
// clock (the daily break on the server's date, none without break times),
// the reward tables at their ids whatever keys the store holds, their
// condition texts and their order by reward state.

#include "guild/GuildTestEnv.h"

#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildBattleRewardStates.h"

#include "engine/RefPtr.h"

using namespace guildtest;

namespace {

class GuildBattleDataTest : public GuildTest {
protected:
    void TearDown() override
    {
        // The pool is emptied first, so models it still holds are released before the base
        // teardown deletes the singletons and ends the database fixture.
        engine::AutoreleasePool::getInstance()->clear();
        GuildTest::TearDown();
    }
    static engine::RefPtr<GuildBattleData> model()
    {
        // Each call builds a new model, so stores and clock have to be set before it. The RefPtr
        // holds its own reference, which keeps the model alive however long the test uses it.
        engine::RefPtr<GuildBattleData> data(GuildBattleData::create());
        EXPECT_TRUE(data);
        return data;
    }
    static void setting(const std::string& settingData)
    {
        // Callers pass the inner object alone; the setting_data key the store expects is wrapped
        // round it here.
        ASSERT_TRUE(GuildBattleData::writeSettingData(json(R"({"setting_data": )" + settingData + "}")));
    }
    static std::vector<int> ids(const GuildBattleData& data, std::uint8_t kind)
    {
        // Widened to int because gtest prints a std::uint8_t as a character, which would make a
        // failed comparison unreadable.
        std::vector<int> out;
        for (const std::uint8_t id : data.getIdData(kind))
            out.push_back(id);
        return out;
    }
    // Reads the record at the time of the call and returns a copy, so a copy taken before the
    // constants are loaded again keeps the old values.
    static const Define define() { return DefineUtil::getDefine(); }
};

TEST_F(GuildBattleDataTest, ThePeriodsFollowTheServerClockWithBothEndsIncluded)
{
    setting(R"({"number": 3, "interval_start_date": "03:00:00", "interval_end_date": "05:00:00",
        "start_date": "2026-12-01 10:00:00", "end_date": "2026-12-07 23:59:59",
        "result_start_date": "2026-12-08 12:00:00", "result_end_date": "2026-12-10 12:00:00"})");
    struct Case {
        const char* at;
        bool start, interval, result;
    };
    // The times sit on the edges. 05:00:00 is still inside the break and 05:00:01 is not.
    // isIntervalBattle also covers the tally between the battle's end and the results, which is
    // why it is true on 2026-12-08 at 00:00:00, outside the 03:00 to 05:00 break. At 12:00:00 that
    // day the tally's last second is the results' first, so both flags are true.
    const Case cases[] = {
        { "2026-11-30 12:00:00", false, false, false },
        { "2026-12-01 10:00:00", true, false, false },
        { "2026-12-03 04:00:00", true, true, false },
        { "2026-12-03 05:00:00", true, true, false },
        { "2026-12-03 05:00:01", true, false, false },
        { "2026-12-07 23:59:59", true, true, false }, // the tally starts at the end, included
        { "2026-12-08 00:00:00", false, true, false },
        { "2026-12-08 12:00:00", false, true, true },
        { "2026-12-10 12:00:01", false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The clock is set before the model is built, so the answers hold whether a period is
        // worked out at creation or on asking.
        serverAt(c.at);
        const engine::RefPtr<GuildBattleData> data = model();
        EXPECT_EQ(data->isStartBattle(), c.start);
        EXPECT_EQ(data->isIntervalBattle(), c.interval);
        EXPECT_EQ(data->isResultBattle(), c.result);
        // isBattle is the union of the three periods. At 2026-12-08 00:00:00 it is true through
        // the tally alone.
        EXPECT_EQ(data->isBattle(), c.start || c.interval || c.result);
    }
    ASSERT_TRUE(model()->getSettingData());
    EXPECT_EQ(model()->getSettingData()->getNumber(), 3);
}

TEST_F(GuildBattleDataTest, ADailyBreakAcrossMidnightRunsOnBothSidesOfIt)
{
    // The break's start is later in the day than its end, so a plain test for start <= now <= end
    // would match no time at all. The window has to be read as 23:30:00 to midnight plus midnight
    // to 00:30:00.
    setting(R"({"interval_start_date": "23:30:00", "interval_end_date": "00:30:00",
        "start_date": "2026-12-01 10:00:00", "end_date": "2026-12-07 23:59:59",
        "result_start_date": "2026-12-08 12:00:00", "result_end_date": "2026-12-10 12:00:00"})");
    struct Case {
        const char* at;
        bool interval;
    };
    // 2026-12-04 00:30:00 belongs to the break that began on the evening before, and its last
    // second counts. The noon row makes sure that the wrapped window does not swallow the rest of
    // the day.
    const Case cases[] = {
        { "2026-12-03 23:29:59", false },
        { "2026-12-03 23:30:00", true },
        { "2026-12-03 23:59:59", true },
        { "2026-12-04 00:00:00", true },
        { "2026-12-04 00:30:00", true },
        { "2026-12-04 00:30:01", false },
        { "2026-12-04 12:00:00", false },
    };
    for (const Case& c : cases) {
        serverAt(c.at);
        const engine::RefPtr<GuildBattleData> data = model();
        EXPECT_EQ(data->isIntervalBattle(), c.interval) << c.at;
        // The daily break does not end the battle: isStartBattle stays true inside the break and
        // outside it.
        EXPECT_TRUE(data->isStartBattle()) << c.at;
    }
}

TEST_F(GuildBattleDataTest, TheDailyBreakIsTheServersDayAndNoBreakTimesMeanNoBreak)
{
    setting(R"({"interval_start_date": "03:00:00", "interval_end_date": "05:00:00",
        "start_date": "2026-12-01 10:00:00", "end_date": "2026-12-07 23:59:59",
        "result_start_date": "2026-12-08 00:00:00", "result_end_date": "2026-12-10 00:00:00"})");
    serverAt("2026-12-03 04:00:00");
    // A device a week behind still finds the server's break.
    m_clock.advance(-7 * 86400);
    // Set again after the device clock went back 7 * 86400 = 604800 seconds. The two clocks now
    // disagree on the date, so the break is found only if the day is taken from the server's.
    ServerTime::getInstance()->setServerTime(DateTime::toUnixTime("2026-12-03 04:00:00", DateTime::TimeDiff::Japan));
    EXPECT_TRUE(model()->isIntervalBattle());

    // One time missing or texts that are no times must switch the daily break off altogether, not
    // leave a window open at one end.
    for (const char* times : { R"("interval_start_date": "", "interval_end_date": "")",
             R"("interval_end_date": "05:00:00")", R"("interval_start_date": "3 o'clock", "interval_end_date": "later")" }) {
        SCOPED_TRACE(times);
        setting(std::string(R"({"start_date": "2026-12-01 10:00:00", "end_date": "2026-12-07 23:59:59",
            "result_start_date": "2026-12-08 00:00:00", "result_end_date": "2026-12-10 00:00:00", )")
            + times + "}");
        // Before, during and after the battle, each at 04:00:00, an hour that the 03:00 to 05:00
        // break above would have covered. None falls into the tally, which is the single second
        // from 23:59:59 to midnight with these dates.
        for (const char* at : { "2026-11-20 04:00:00", "2026-12-03 04:00:00", "2026-12-20 04:00:00" }) {
            serverAt(at);
            EXPECT_FALSE(model()->isIntervalBattle()) << at;
        }
        serverAt("2026-11-20 04:00:00");
        EXPECT_FALSE(model()->isBattle()) << "no battle runs before its start";
    }
}

TEST_F(GuildBattleDataTest, WithoutASettingNoPeriodRunsAndWithoutDatesTheBattleHasNoLimit)
{
    serverAt("2026-12-03 04:00:00");
    // No setting_data, an empty map and a value that is no map must all give a null setting, so
    // callers have one case to test for.
    for (const char* stored : { R"({})", R"({"setting_data": {}})", R"({"setting_data": "x"})" }) {
        ASSERT_TRUE(GuildBattleData::writeSettingData(json(stored)));
        const engine::RefPtr<GuildBattleData> data = model();
        EXPECT_FALSE(data->getSettingData()) << stored;
        EXPECT_FALSE(data->isBattle()) << stored;
        EXPECT_FALSE(data->getCautionData());
    }
    // The server clock still stands at 2026-12-03 04:00:00. With neither start nor end date the
    // battle counts as running, while the results, dated 2027, have not begun.
    setting(R"({"number": 1, "result_start_date": "2027-01-01 00:00:00", "result_end_date": "2027-01-02 00:00:00"})");
    EXPECT_TRUE(model()->isStartBattle());
    EXPECT_FALSE(model()->isResultBattle());
}

TEST_F(GuildBattleDataTest, TheBaseDataAndTheCautionTextsReadTheirStores)
{
    // now_gp comes as the text "120" and must still read as the number 120, so the reader has to
    // accept both forms.
    ASSERT_TRUE(GuildBattleData::writeBaseBattleDataData(
        json(R"({"matching_id": 4, "now_gp": "120", "total_gp": 900, "total_medal": 2})")));
    // In this raw string \\n is an escaped backslash followed by n, so the parsed text holds those
    // two characters and no line break. getTopMsg turns the pair into a real line break;
    // getTopTitle returns it untouched.
    ASSERT_TRUE(GuildBattleData::writeSettingData(
        json(R"({"caution_data": {"top_title": "注意\\n", "top_msg": "一行目\\n二行目", "reward_medal_msg": "m"}})")));
    const engine::RefPtr<GuildBattleData> data = model();
    EXPECT_EQ(data->getBaseBattleData().matching_id, 4);
    EXPECT_EQ(data->getBaseBattleData().now_gp, 120);
    EXPECT_EQ(data->getBaseBattleData().total_medal, 2);
    ASSERT_TRUE(data->getCautionData());
    EXPECT_EQ(data->getCautionData()->getTopTitle(), "注意\\n") << "titles stay as they came";
    EXPECT_EQ(data->getCautionData()->getTopMsg(), "一行目\n二行目");
    EXPECT_EQ(data->getCautionData()->getRewardMedalMsg(), "m");
    EXPECT_EQ(data->getCautionData()->getRankingGuildMsg(), "");
}

TEST_F(GuildBattleDataTest, RewardTablesHoldTheirIdsInOrderAndStrayIdsWriteNothingOutside)
{
    // Keys come out of order and partly unusable. Ids are held in a std::uint8_t, where 256 would
    // wrap to 0, so it has to be refused before narrowing. The battle table has one level more:
    // the outer key is the day, the inner one the id.
    ASSERT_TRUE(GuildBattleData::writeRewardData(json(R"({
        "private_pg_reward_data": {"2": {"need_num": 200, "reward": {"reward_name": "b"}},
            "1": {"need_num": 100, "reward": {"reward_name": "a"}}, "3": {"need_num": 300}},
        "medal_reward_data": {"1": {"need_num": 5}, "0": {"need_num": 1}, "256": {"need_num": 9}, "9": {"need_num": 7},
            "x": {}, "2": 4},
        "guild_reward_data": {"1": {"rank": 3}},
        "private_reward_data": [],
        "battle_reward_data": {"2": {"6": {}, "5": {}}, "1": {"4": {}, "1": {}}, "z": {"3": {}}}})")));
    const engine::RefPtr<GuildBattleData> data = model();
    const Define d = define();
    EXPECT_EQ(ids(*data, d.DEF_GUILD_BATTLE_REWARD_PRIVATE_GP), (std::vector<int> { 1, 2, 3 }));
    // The second argument is a row counted from 0, not an id: row 1 of the ids 1, 2, 3 is id 2,
    // whose reward is "b".
    EXPECT_EQ(data->getItemData(d.DEF_GUILD_BATTLE_REWARD_PRIVATE_GP, 1).reward_name, "b");
    EXPECT_EQ(ids(*data, d.DEF_GUILD_BATTLE_REWARD_MEDAL), (std::vector<int> { 1, 9 }))
        << "ids 0, 256 and those that are no number or no map have no place";
    EXPECT_EQ(data->getRewardCnt(d.DEF_GUILD_BATTLE_REWARD_PRIVATE), 0u);
    // Rows run by day and then by id, so day 1 gives 1 and 4 and day 2 gives 5 and 6. Id 3 sits
    // under "z", which is no day, and is dropped with it.
    EXPECT_EQ(ids(*data, d.DEF_GUILD_BATTLE_REWARD_BATTLE), (std::vector<int> { 1, 4, 5, 6 }));
    EXPECT_EQ(data->getConditions(d.DEF_GUILD_BATTLE_REWARD_GUILD, 0), "3位以上で獲得");
    // Row 1 is id 9, because the refused keys take up no row; its need_num of 7 makes the text.
    // The guild table's text above is built from rank instead.
    EXPECT_EQ(data->getConditions(d.DEF_GUILD_BATTLE_REWARD_MEDAL, 1), "7枚以上を獲得");
    EXPECT_EQ(data->getConditions(d.DEF_GUILD_BATTLE_REWARD_PRIVATE_GP, 2), "300GP以上を獲得");

    // A kind that is none of the five, and a row beyond a list.
    const std::uint8_t unknown = 200;
    EXPECT_EQ(data->getRewardCnt(unknown), 0u);
    EXPECT_TRUE(data->getIdData(unknown).empty());
    EXPECT_EQ(data->getConditions(unknown, 0), "");
    // The guild table has one row, so row 5 lies outside it. The answer 0 cannot be mistaken for a
    // reward, as id 0 is never stored.
    EXPECT_EQ(data->getIdData(d.DEF_GUILD_BATTLE_REWARD_GUILD, 5), 0);
    EXPECT_EQ(data->getConditions(d.DEF_GUILD_BATTLE_REWARD_GUILD, 5), "");
    EXPECT_EQ(data->getItemData(d.DEF_GUILD_BATTLE_REWARD_GUILD, 5).reward_name, "");
}

TEST_F(GuildBattleDataTest, ABattleRewardNamesItsDayAndItsPlaceInTheDaysGroup)
{
    // Stored once for both cases: the group size is not part of the reward data, so only the
    // constant changes between them.
    ASSERT_TRUE(GuildBattleData::writeRewardData(
        json(R"({"battle_reward_data": {"1": {"1": {}, "4": {}}, "2": {"5": {}, "6": {}}}})")));
    struct Case {
        int groupSize;
        std::vector<std::string> texts;
    };
    // With groups of 4, ids go on counting from one group to the next. Id 5 becomes place (5 - 1)
    // % 4 + 1 = 1 and id 6 place 2, while id 4 stays 4. With size 0 a division would be undefined,
    // so the id itself is the place and id 5 reads as 5.
    const Case cases[] = {
        { 4, { "1日目の順位が1位", "1日目の順位が4位", "2日目の順位が1位", "2日目の順位が2位" } },
        // A group size of 0 divides nothing: every guild is of one group.
        { 0, { "1日目の順位が1位", "1日目の順位が4位", "2日目の順位が5位", "2日目の順位が6位" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupSize);
        ASSERT_NO_FATAL_FAILURE(
            support::loadFixtureGeneral(VariantMap { { "DEF_GUILD_BATTLE_MATCHING_GUILD_MAX", c.groupSize } }));
        // Built after the constants are loaded, so that the model works with this case's group
        // size.
        const engine::RefPtr<GuildBattleData> data = model();
        std::vector<std::string> texts;
        for (std::size_t row = 0; row < 4; ++row)
            texts.push_back(data->getConditions(define().DEF_GUILD_BATTLE_REWARD_BATTLE, row));
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(GuildBattleDataTest, RewardsOrderReceivableThenNotAchievedThenReceived)
{
    const Define d = define();
    // The kinds are constants of the loaded record, so their numbers are spliced into the JSON
    // rather than written out.
    const std::string kind = std::to_string(d.DEF_GUILD_BATTLE_REWARD_PRIVATE_GP);
    const std::string other = std::to_string(d.DEF_GUILD_BATTLE_REWARD_MEDAL);
    ASSERT_TRUE(GuildBattleData::writeRewardData(json(R"({"private_pg_reward_data": {"1": {"need_num": 100},
        "2": {"need_num": 200}, "3": {"need_num": 300}}})")));
    // Three of the five entries count: ids 3 and 1 of this kind and id 2 of the other. Key "-1" is
    // refused although its map would make id 2 of this kind receivable, and key "2" holds a
    // number. For an entry that counts, flg 0 means receivable and 1 received.
    ASSERT_TRUE(UserGuildBattleRewardData::writeData(json(R"({"0": {"reward_kind": )" + kind
        + R"(, "id": 3, "flg": 0}, "1": {"reward_kind": )" + kind + R"(, "id": 1, "flg": 1},
        "5": {"reward_kind": )" + other + R"(, "id": 2, "flg": 0}, "-1": {"reward_kind": )" + kind
        + R"(, "id": 2, "flg": 0}, "2": 7})")));
    const engine::RefPtr<UserGuildBattleRewardData> states(UserGuildBattleRewardData::create());
    ASSERT_TRUE(states);
    EXPECT_EQ(states->getUserRewardData().size(), 3u) << "entries that are no position or no map are left out";
    const auto k = static_cast<std::uint8_t>(d.DEF_GUILD_BATTLE_REWARD_PRIVATE_GP);
    EXPECT_EQ(states->getRewardState(k, 3), UserGuildBattleRewardData::Receivable);
    EXPECT_EQ(states->getRewardState(k, 1), UserGuildBattleRewardData::Received);
    EXPECT_EQ(states->getRewardState(k, 2), UserGuildBattleRewardData::NotAchieved)
        << "id 2 is earned only under another kind";
    EXPECT_TRUE(states->isReceivable(k));
    // Receivable through the entry at "5" alone. The guild kind has no entry, so it has nothing to
    // receive.
    EXPECT_TRUE(states->isReceivable(d.DEF_GUILD_BATTLE_REWARD_MEDAL));
    EXPECT_FALSE(states->isReceivable(d.DEF_GUILD_BATTLE_REWARD_GUILD));

    const engine::RefPtr<GuildBattleData> data = model();
    // This overload takes a list of ids and returns a state for each, including id 2, which has no
    // entry of this kind.
    const std::map<std::uint32_t, std::uint8_t> byId = states->getRewardState(k, data->getIdData(k));
    EXPECT_EQ(byId, (std::map<std::uint32_t, std::uint8_t> { { 1, 2 }, { 2, 1 }, { 3, 0 } }));
    // The states serve as priorities and sort ascending: receivable 0, not achieved 1, received 2.
    // Ids 1, 2, 3 with states 2, 1, 0 therefore turn round to 3, 2, 1. Renumbering the states
    // would change the order on screen.
    data->setPriority(k, byId);
    EXPECT_EQ(ids(*data, k), (std::vector<int> { 3, 2, 1 }));

    // Ids missing from the states keep their priority (0 after loading).
    const engine::RefPtr<GuildBattleData> fresh = model();
    // A new model is needed, as the first one is already reordered. Id 2 keeps 0 and ties with id
    // 3; the tie leaves them in their loaded order, so 2 comes before 3 and id 1 with priority 2
    // goes last.
    fresh->setPriority(k, { { 3, 0 }, { 1, 2 } });
    EXPECT_EQ(ids(*fresh, k), (std::vector<int> { 2, 3, 1 }));
}

TEST_F(GuildBattleDataTest, TheLastReceiptsRewardsReadInIndexOrderAndAMissingStoreIsEmpty)
{
    // Created before anything is written: a missing store must still give a usable object, not a
    // null one.
    const engine::RefPtr<UserGuildBattleRewardResultData> none(UserGuildBattleRewardResultData::create());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->getRewardData().empty());
    const engine::RefPtr<UserGuildBattleRewardData> noStates(UserGuildBattleRewardData::create());
    EXPECT_EQ(noStates->getRewardState(1, 1), UserGuildBattleRewardData::NotAchieved);

    // Keys are ordered as numbers and gaps close up, so 0, 1, 7 become three neighbouring entries.
    // "x" is no index, and its reward is left out.
    ASSERT_TRUE(UserGuildBattleRewardResultData::writeData(json(R"({"1": {"reward_name": "b"},
        "0": {"reward_name": "a"}, "7": {"reward_name": "c"}, "x": {"reward_name": "d"}})")));
    const engine::RefPtr<UserGuildBattleRewardResultData> received(UserGuildBattleRewardResultData::create());
    std::vector<std::string> names;
    for (const RewardModel& reward : received->getRewardData())
        names.push_back(reward.reward_name);
    EXPECT_EQ(names, (std::vector<std::string> { "a", "b", "c" }));
}

} // namespace
