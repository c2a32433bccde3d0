// The partner battle model read from its stores: the periods on the server
// clock, the reward tables in id order whatever keys the store holds, their
// order by priority, the ranked pairs and the weighted rule draw.

#include "partner/PartnerTestEnv.h"

#include "engine/Random.h"
#include "engine/RefPtr.h"

#include <vector>

using namespace partnertest;

namespace {

// Tests here write a store first and create the model after it, since the model takes its tables
// from the stores. The reward kinds are functions, not constants, because their values come from
// the definitions that SetUp loads.
class PartnerBattleDataTest : public PartnerTest {
protected:
    static engine::RefPtr<PartnerBattleData> model()
    {
        // The reference keeps the model alive for as long as the test holds it, whatever the
        // autorelease pool does.
        engine::RefPtr<PartnerBattleData> data(PartnerBattleData::create());
        EXPECT_TRUE(data);
        return data;
    }
    static std::vector<int> ids(const PartnerBattleData& data, std::uint8_t kind)
    {
        // Widened to int so that the lists compare with plain numbers and a failure prints digits
        // instead of characters.
        std::vector<int> out;
        for (const std::uint8_t id : data.getIdData(kind))
            out.push_back(id);
        return out;
    }
    static std::uint8_t pp() { return DefineUtil::getDefine().DEF_PARTNER_BATTLE_REWARD_PP; }
    static std::uint8_t ranking() { return DefineUtil::getDefine().DEF_PARTNER_BATTLE_REWARD_RANKING; }
};

TEST_F(PartnerBattleDataTest, ThePeriodsFollowTheServerClockWithBothEndsIncluded)
{
    // In a raw string the doubled backslash reaches the JSON parser as it stands, so both caution
    // texts arrive with a backslash and an n as two characters. The title is expected to keep
    // them, the message to turn them into a line break.
    ASSERT_TRUE(PartnerBattleData::writeSettingData(json(R"({"setting_data": {"number": 3,
        "start_date": "2026-12-01 00:00:00", "end_date": "2026-12-07 23:59:59",
        "result_start_date": "2026-12-08 12:00:00", "result_end_date": "2026-12-14 23:59:59"},
        "caution_data": {"top_title": "A\\nB", "top_msg": "one\\ntwo"}})")));
    // The last second of the battle. The results open only at noon the next day, so the battle and
    // the interval hold here and the result period does not.
    serverAt(japan("2026-12-07 23:59:59"));
    engine::RefPtr<PartnerBattleData> data = model();
    ASSERT_TRUE(data->getSettingData());
    EXPECT_EQ(data->getSettingData()->getNumber(), 3);
    EXPECT_TRUE(data->isStartBattle());
    EXPECT_TRUE(data->isIntervalBattle()) << "the end date belongs to both";
    EXPECT_FALSE(data->isResultBattle());
    ASSERT_TRUE(data->getCautionData());
    EXPECT_EQ(data->getCautionData()->getTopTitle(), "A\\nB") << "titles stay as they came";
    EXPECT_EQ(data->getCautionData()->getTopMsg(), "one\ntwo");
    // One second past the end of the results. The same model is asked again without being
    // recreated, so the periods must be worked out at each call.
    serverAt(japan("2026-12-15 00:00:00"));
    EXPECT_FALSE(data->isBattle());

    // All four dates 0: every period at once. No setting: none.
    ASSERT_TRUE(PartnerBattleData::writeSettingData(json(R"({"setting_data": {"number": 4}})")));
    data = model();
    EXPECT_TRUE(data->isStartBattle() && data->isIntervalBattle() && data->isResultBattle());
    EXPECT_FALSE(data->getCautionData());
    // An empty setting map and a caution that is no map are still written successfully; it is the
    // model that treats both as absent.
    ASSERT_TRUE(PartnerBattleData::writeSettingData(json(R"({"setting_data": {}, "caution_data": 3})")));
    data = model();
    EXPECT_FALSE(data->getSettingData());
    EXPECT_FALSE(data->isBattle());
}

TEST_F(PartnerBattleDataTest, TheTotalPpIsReadAndAnnouncedAtEachCreation)
{
    std::vector<std::uint32_t> carried;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The callback copies the number out of the event at once and holds a reference to the local
    // vector, so the listener has to be removed before the test ends.
    engine::EventListenerCustom* listener = dispatcher->addCustomEventListener(PartnerBattleData::kUpdateEvent.name(),
        [&](engine::EventCustom* event) { carried.push_back(*static_cast<std::uint32_t*>(event->getUserData())); });
    // Nothing is stored yet, so this creation announces 0. The next one reads the text "4500" as a
    // number, which makes two announcements in all.
    model();
    ASSERT_TRUE(PartnerBattleData::writeBaseBattleDataData(json(R"({"total_pp": "4500"})")));
    EXPECT_EQ(model()->getBaseBattleData(), 4500u);
    EXPECT_EQ(carried, (std::vector<std::uint32_t> { 0, 4500 }));
    dispatcher->removeEventListener(listener);
}

TEST_F(PartnerBattleDataTest, RewardTablesHoldTheirIdsInOrderAndStrayKeysWriteNothingOutside)
{
    // Key 2 comes before key 1 in the first table to show that the order follows the ids and not
    // the text. In the second table only 1 and 9 are usable; 256 does not fit in the one byte of
    // an id and would wrap to 0.
    ASSERT_TRUE(PartnerBattleData::writeRewardData(json(R"({
        "pp_reward_data": {"2": {"need_num": 200, "reward": {"reward_name": "b"}},
            "1": {"need_num": 100, "reward": {"reward_name": "a"}}},
        "ranking_reward_data": {"0": {"rank": 1}, "1": {"rank": 3}, "9": {"rank": 10}, "256": {"rank": 2},
            "x": {}, "2": 4}})")));
    engine::RefPtr<PartnerBattleData> data = model();
    EXPECT_EQ(ids(*data, pp()), (std::vector<int> { 1, 2 }));
    // The second argument is a position in the ordered list, not an id: position 0 holds id 1,
    // which needs 100.
    EXPECT_EQ(data->getConditions(pp(), 0), "100PP以上を獲得");
    EXPECT_EQ(data->getItemData(pp(), 1).reward_name, "b");
    EXPECT_EQ(ids(*data, ranking()), (std::vector<int> { 1, 9 }))
        << "keys 0, 256, past the entry count, no number or no map have no place";
    // Position 1 holds id 9, whose rank is 10.
    EXPECT_EQ(data->getConditions(ranking(), 1), "10位以上で獲得");

    const std::uint8_t unknown = 200;
    EXPECT_EQ(data->getRewardCnt(unknown), 0u);
    EXPECT_TRUE(data->getIdData(unknown).empty());
    EXPECT_EQ(data->getConditions(unknown, 0), "");
    // Past the end the id is 0, which cannot be mistaken for a reward because key 0 is refused
    // when the table is read.
    EXPECT_EQ(data->getIdData(pp(), 5), 0);
    EXPECT_EQ(data->getConditions(pp(), 5), "");
    EXPECT_EQ(data->getItemData(ranking(), 5).reward_name, "");
}

TEST_F(PartnerBattleDataTest, PrioritiesPutTheirRewardsFirst)
{
    ASSERT_TRUE(PartnerBattleData::writeRewardData(json(R"({"pp_reward_data": {"1": {"need_num": 100},
        "2": {"need_num": 200}, "3": {"need_num": 300}}, "ranking_reward_data": {"1": {"rank": 5}, "2": {"rank": 1}}})")));
    engine::RefPtr<PartnerBattleData> data = model();
    data->setPriority(pp(), { { 3, 0 }, { 1, 2 } });
    // Reward 3, paired with 0, comes ahead of reward 1, paired with 2, so the lower value goes
    // first. Reward 2 has no pair and leads both.
    EXPECT_EQ(ids(*data, pp()), (std::vector<int> { 2, 3, 1 }));
    // Sorts by rank instead of id: reward 2 asks for rank 1 and so passes reward 1, which asks for
    // rank 5.
    data->rankingMainSort();
    EXPECT_EQ(ids(*data, ranking()), (std::vector<int> { 2, 1 }));
    data->setPriority(77, { { 2, 9 } });
    EXPECT_EQ(ids(*data, ranking()), (std::vector<int> { 2, 1 })) << "another kind changes nothing";
}

TEST_F(PartnerBattleDataTest, RankingsAreInIdOrderAndFindTheOwnPair)
{
    BasePartnerBattleData ranking;
    ranking.setAllData(json(R"({"3": {"partner_id": 30, "total_pp": 10}, "1": {"partner_id": 10,
        "request_user": {"name": "Ren"}}, "2": {"partner_id": 7001, "rank": 2}, "x": {}, "4": 5})"));
    const std::vector<BasePartnerBattleData::Data> list = ranking.getData();
    // Five keys go in and three come out: "x" is no number and the value of "4" is no map.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, 1u);
    EXPECT_EQ(list[0].request_user.name, "Ren");
    EXPECT_EQ(list[2].id, 3u);
    // Without a pair the answer is 0, which is also the index of the first entry, so the index
    // alone does not tell the two cases apart.
    EXPECT_EQ(ranking.getMyRankingIndex(), 0u) << "no pair yet";
    // The own pair is found by its partner_id: 7001 belongs to the entry with id 2, at index 1.
    PartnerMainData::getInstance()->setAllData(json(R"({"partner_id": 7001})"));
    EXPECT_EQ(ranking.getMyRankingIndex(), 1u);
}

TEST_F(PartnerBattleDataTest, RulesAreDrawnByTheirRates)
{
    PartnerBattleRuleData* rules = PartnerBattleRuleData::getInstance();
    // Only ids 1 and 2 stay; "x" is no number and 300 is too large for one byte.
    rules->setAllData(json(R"({"2": {"rate": 700}, "1": {"rate": 300}, "x": {"rate": 5}, "300": {"rate": 1000}})"));
    EXPECT_EQ(rules->getData().size(), 2u);
    // Each draw r is taken from a generator seeded so that it yields r.
    auto ruleAt = [&](std::int32_t wanted) {
        for (std::uint32_t seed = 1;; ++seed) {
            engine::Random probe(seed);
            if (probe.uniformInt(0, 999) != wanted)
                continue;
            // The probe has already spent its first draw, so a new generator with the same seed is
            // needed to repeat it. This holds only while getQuestRule takes its number as the
            // first draw from 0 to 999.
            engine::Random random(seed);
            return rules->getQuestRule(random);
        }
    };
    // Rates add up in id order: rule 1 covers the draws 0 to 299 and rule 2 the next 700, up to
    // 999. Both edges of each span are tried.
    for (const std::int32_t r : { 0, 299 })
        EXPECT_EQ(ruleAt(r), 1) << r;
    for (const std::int32_t r : { 300, 999 })
        EXPECT_EQ(ruleAt(r), 2) << r;
    rules->setAllData(json(R"({"1": {"rate": 300}, "2": {"rate": 600}})"));
    // The rates reach 300 + 600 = 900, so a draw of 950 lies past both rules and gives 0.
    EXPECT_EQ(ruleAt(950), 0) << "rates below 1000 leave some draws without a rule";
    rules->setAllData(json(R"({"1": {"rate": 65535}, "2": {"rate": 65535}})"));
    // The two rates add up to 131070, more than 16 bits hold, yet 999 must still fall within the
    // first rule's span.
    EXPECT_EQ(ruleAt(999), 1) << "hostile rates do not wrap the sum";
}

} // namespace
