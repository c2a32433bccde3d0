// The partner battle's rankings as the manager keeps them (the excerpt
// around the own pair) and the pair's reward states (the first record of a
// kind and id decides), both read from what the answers stored.

#include "partner/PartnerTestEnv.h"

#include "partner/data/PartnerBattleRewardStates.h"
#include "partner/requests/PartnerBattleConnects.h"

#include "core/AnswerFieldRegistry.h"

#include "engine/RefPtr.h"

#include <vector>

using namespace partnertest;

namespace {

class PartnerBattleRewardStatesTest : public PartnerTest { };

// Ids start at 100 and follow the position, so an id in an expected excerpt also gives its index:
// 105 is the pair at index 5. A count of 0 gives an empty list.
std::vector<BasePartnerBattleData::Data> pairs(std::size_t count)
{
    std::vector<BasePartnerBattleData::Data> list(count);
    for (std::size_t at = 0; at < count; ++at)
        list[at].partner_id = static_cast<std::uint32_t>(100 + at);
    return list;
}

TEST_F(PartnerBattleRewardStatesTest, TheExcerptRunsFromTwoBeforeTheOwnPairForUpToFive)
{
    struct Case {
        std::size_t count;
        std::uint32_t own; // 0: not listed
        std::vector<std::uint32_t> shown;
    };
    // The window starts two before the own pair and holds at most five. With 10 pairs and own 105,
    // index 5, it runs from index 3 to 7. Own 101 would start at -1, so the start is held at 0 and
    // five still follow. Own 107 of 8 has nothing behind it and shows three. An own pair that is
    // not listed gives the last two, as if it stood just past the end: 6 - 2 = 4, so 104 and 105.
    const Case cases[] {
        { 3, 100, { 100, 101, 102 } },
        { 8, 107, { 105, 106, 107 } },
        { 10, 101, { 100, 101, 102, 103, 104 } },
        { 10, 105, { 103, 104, 105, 106, 107 } },
        { 6, 0, { 104, 105 } },
        { 1, 0, { 100 } },
        { 0, 0, {} },
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> shown;
        for (const BasePartnerBattleData::Data& pair : PartnerBattleRankingManager::excerpt(pairs(c.count), c.own))
            shown.push_back(pair.partner_id);
        EXPECT_EQ(shown, c.shown) << c.count << " pairs, own " << c.own;
    }
}

TEST_F(PartnerBattleRewardStatesTest, TheManagerReadsTheRankingsAnAnswerCarriesAndKeepsTheOthers)
{
    const std::uint8_t own = DefineUtil::getDefine().DEF_PARTNER_BATTLE_RANKING_PRIVATE;
    const std::uint8_t top = DefineUtil::getDefine().DEF_PARTNER_BATTLE_RANKING_TOP;
    // The own pair must be known as 7, because the ranking index asked for below is found by this
    // id.
    PartnerMainData::getInstance()->setAllData(json(R"({"partner_id": 7})"));
    // The keys are out of order on purpose: sorted they give 8, 7, 9, which puts the own pair at
    // the zero-based index 1. The entry under "x" and the plain number under "4" are both left
    // out, hence a size of 3.
    AnswerFieldRegistry::write(PartnerBattleDownloadConnect::kAnswerFields,
        json(R"({"private_ranking_data": {"3": {"partner_id": 9},
        "1": {"partner_id": 8}, "2": {"partner_id": 7}, "x": {"partner_id": 6}, "4": 5},
        "top_ranking_data": {"1": {"partner_id": 1}}})"),
        {});
    PartnerBattleRankingManager* manager = PartnerBattleRankingManager::getInstance();
    EXPECT_EQ(manager->getSize(own), 3u);
    EXPECT_EQ(manager->getMyRankingIndex(own), 1u);
    EXPECT_EQ(manager->getList(own).back().partner_id, 9u) << "in key order";
    EXPECT_EQ(manager->getSize(0), 0u) << "an unknown kind holds nothing";

    // A ranking that is present but empty replaces the stored one, while a ranking whose key is
    // absent is left as it was.
    AnswerFieldRegistry::write(PartnerBattleDownloadConnect::kAnswerFields, json(R"({"top_ranking_data": {}})"), {});
    EXPECT_EQ(manager->getSize(top), 0u);
    EXPECT_EQ(manager->getSize(own), 3u) << "an answer without the private ranking keeps it";
    // Dropping the instance forces the next one to start from the stores, which shows that the
    // private ranking does not live in the manager alone.
    PartnerBattleRankingManager::delInstance();
    EXPECT_EQ(PartnerBattleRankingManager::getInstance()->getSize(own), 3u) << "a new manager reads the stores";
}

TEST_F(PartnerBattleRewardStatesTest, TheFirstRecordOfAKindAndIdDecidesItsState)
{
    const std::uint8_t pp = DefineUtil::getDefine().DEF_PARTNER_BATTLE_REWARD_PP;
    const std::uint8_t ranking = DefineUtil::getDefine().DEF_PARTNER_BATTLE_REWARD_RANKING;
    // Keys 0 and 1 share kind and id but differ in flg, so the result for id 3 tells which of them
    // was used. The text under "4" is no record and does not make the write fail.
    ASSERT_TRUE(UserPartnerBattleRewardData::writeData(json(R"({
        "0": {"reward_kind": 1, "id": 3, "flg": 1}, "1": {"reward_kind": 1, "id": 3, "flg": 0},
        "2": {"reward_kind": 1, "id": 4, "flg": 0}, "3": {"reward_kind": 2, "id": 5, "flg": 2}, "4": "x"})")));
    // The states are read from what writeData stored, so the write has to come first.
    engine::RefPtr<UserPartnerBattleRewardData> states(UserPartnerBattleRewardData::create());
    ASSERT_TRUE(states);
    EXPECT_EQ(states->getRewardState(pp, 3), UserPartnerBattleRewardData::Received);
    EXPECT_EQ(states->getRewardState(pp, 4), UserPartnerBattleRewardData::Receivable);
    EXPECT_EQ(states->getRewardState(pp, 5), UserPartnerBattleRewardData::NotAchieved) << "of the other kind";
    // The numbers are the states themselves: 2 is Received, 0 is Receivable and 1 is NotAchieved,
    // which id 9 gets for having no record. The 4 asked for twice gives one entry in the map.
    const std::map<std::uint32_t, std::uint8_t> expected { { 3, 2 }, { 4, 0 }, { 9, 1 } };
    EXPECT_EQ(states->getRewardState(pp, std::vector<std::uint8_t> { 3, 4, 9, 4 }), expected);
    EXPECT_TRUE(states->isReceivable(pp));
    // The one record of kind 2 has flg 2, which does not count as receivable.
    EXPECT_FALSE(states->isReceivable(ranking));

    // An empty answer is still stored, and create() then gives an object without rewards instead
    // of null.
    ASSERT_TRUE(UserPartnerBattleRewardResultData::writeData(json(R"({})")));
    engine::RefPtr<UserPartnerBattleRewardResultData> none(UserPartnerBattleRewardResultData::create());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->getRewardData().empty());
}

TEST_F(PartnerBattleRewardStatesTest, TheIdsToReceiveAreSentCommaSeparated)
{
    EXPECT_EQ(PartnerBattleConnect::idText({ 3, 7, 12 }), "3,7,12");
    EXPECT_EQ(PartnerBattleConnect::idText({ 3 }), "3");
    EXPECT_EQ(PartnerBattleConnect::idText({}), "");
}

} // namespace
