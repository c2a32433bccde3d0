// The result record read from answer sections: the rank-up block only on a
// real rank-up, the flags and lists by their rules, and hostile sections
// (keys that are no numbers, numbers out of range, rates that are no finite
// number, wrong types) ending in defaults, never in garbage entries.

#include "battle/flow/BattleResult.h"

#include "core/RapidJsonEx.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A parse error is reported with its text but does not stop the test, so the checks after it may
// fail as well.
VariantMap json(const std::string& text)
{
    Variant value;
    EXPECT_TRUE(RapidJsonEx::parseJson(text, value)) << text;
    return value.getMap();
}

// The records are autoreleased: each test drains the pool.
class BattleResultTest : public testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

// The reference held here keeps the record alive through the test; the pool's own goes in
// TearDown.
engine::RefPtr<BattleResult> makeResult()
{
    return engine::RefPtr<BattleResult>(BattleResult::create());
}

TEST_F(BattleResultTest, RankUpFieldsAreReadOnlyWhenTheRankRose)
{
    // The numbers are sent as texts on purpose and have to be read as numbers. The reward holds
    // one empty entry, which is enough to set reward_flg.
    const std::string up = R"("rank_up_data":{"hp_up":"10","avatar_slot_add":"1","guild_unlock":"1","reward":{"1":{}},
        "before_hp":"120","before_weapon_slot":"2"})";
    struct Case {
        int before;
        int after;
        bool read;
    };
    // An equal rank and a fallen one both count as no rank-up, although the block is sent each
    // time; only 3 to 4 reads it.
    for (const Case c : { Case { 3, 3, false }, Case { 4, 3, false }, Case { 3, 4, true } }) {
        const engine::RefPtr<BattleResult> result = makeResult();
        result->setRankData(json("{\"before_rank\":" + std::to_string(c.before) + ",\"after_rank\":"
            + std::to_string(c.after) + ",\"before_exp\":250,\"after_exp\":370," + up + "}"));
        const ResultRankData rank = result->getRankData();
        // The experience before and after is read in all three cases, since the gauge needs it
        // without a rank-up too.
        EXPECT_EQ(rank.before_exp, 250);
        EXPECT_EQ(rank.after_exp, 370);
        EXPECT_EQ(rank.hp_up, c.read ? 10 : 0) << c.before << "->" << c.after;
        EXPECT_EQ(rank.before_hp, c.read ? 120 : 0);
        EXPECT_EQ(rank.guild_unlock, c.read ? 1 : 0);
        EXPECT_EQ(rank.reward_flg, c.read);
        // No screen shows an avatar-slot increase, even on a rank-up that sent one.
        EXPECT_EQ(rank.avatar_slot_add, 0);
    }
}

TEST_F(BattleResultTest, FlagsAndListsFollowTheirRules)
{
    const engine::RefPtr<BattleResult> result = makeResult();
    // Only a value above zero counts as achieved: 0 and -1 give false, the text "2" gives true.
    // All four keep their entry.
    result->setEvaluationData(json(R"({"1":0,"2":-1,"3":1,"4":"2"})"));
    EXPECT_EQ(result->getEvaluationData(), (std::map<std::uint8_t, bool> { { 1, false }, { 2, false }, { 3, true }, { 4, true } }));

    // The boxes are ordered by their number and not as sent: "0" comes second in the text, yet its
    // picture 3 is found first.
    result->setTreasureData(json(R"({"1":{"reward_img_id":7},"0":{"reward_img_id":3}})"), VariantMap {});
    EXPECT_FALSE(result->getTreasureData().rare_flg);
    ASSERT_EQ(result->getTreasureData().treasure.size(), 2u);
    EXPECT_EQ(result->getTreasureData().treasure.begin()->second.reward_img_id, 3u);
    // The rare flag follows from the second section having content; no field in the answer says
    // so.
    result->setTreasureData(VariantMap {}, json(R"({"reward_img_id":9})"));
    EXPECT_TRUE(result->getTreasureData().rare_flg);
    EXPECT_EQ(result->getTreasureData().rare_treasure.reward_img_id, 9u);

    // reward_status sits among the bonus entries but is none itself: it gives the rarity and adds
    // nothing to the list.
    result->setFaceMatchingRewardData(json(R"({"reward_status":{"reward_rarity":3}})"));
    EXPECT_TRUE(result->getFaceMatchingRewardData().empty());
    EXPECT_EQ(result->getFaceMatchingRewardRarity(), 3);
    // A second call replaces the whole section. This one has no reward_status, so the rarity goes
    // back to 0 and does not stay at 3.
    result->setFaceMatchingRewardData(json(R"({"2":{"matching_cnt":2,"add_point":15},"1":{"matching_cnt":1,"add_point":5}})"));
    ASSERT_EQ(result->getFaceMatchingRewardData().size(), 2u);
    EXPECT_EQ(result->getFaceMatchingRewardData().at(2).add_point, 15);
    EXPECT_EQ(result->getFaceMatchingRewardRarity(), 0);

    // Positions outside 0..n-1 name nothing; the list keeps its length.
    result->setEventPtRewardData(json(R"({"1":{"reward_num":20},"0":{"reward_num":10},"7":{"reward_num":70}})"));
    // Three entries are sent, so the positions are 0 to 2. Key 7 fits none of them, and the third
    // place keeps its default of 0.
    ASSERT_EQ(result->getSizePtRewardData(), 3u);
    EXPECT_EQ(result->getEventPtRewardData()[0].reward.reward_num, 10u);
    EXPECT_EQ(result->getEventPtRewardData()[1].reward.reward_num, 20u);
    EXPECT_EQ(result->getEventPtRewardData()[2].reward.reward_num, 0u);
    // Takes the first entry away, so the one with 20 moves to the front.
    result->eraseEventPtRewardData();
    EXPECT_EQ(result->getEventPtRewardData()[0].reward.reward_num, 20u);
    result->eraseEventPtRewardData();
    // Two entries are left at this point less the one erased above, so the last of these calls
    // meets an empty list and has to do nothing.
    result->eraseEventPtRewardData();
    result->eraseEventPtRewardData();
    EXPECT_FALSE(result->isExistsEventPtRewardData());

    // The order follows the keys as numbers, 0, 2, 10. Sorted as texts, "10" would come before "2"
    // and give 11, 33, 22. Unlike the event rewards, gaps are allowed and a key beyond the length
    // keeps its value.
    result->setIntimacyListData(json(R"({"10":33,"2":22,"0":11})"));
    EXPECT_EQ(result->getIntimacyList(), (std::vector<std::uint32_t> { 11, 22, 33 }));

    result->setEventPtDetailData(json(R"({"subjugation_data":{"now_subjugation_lv":3,"next_subjugation_lv":4},
        "bonus_equip_data2":{"flg":"1","mag":"1.5"},"mvp_rate":"1.2","base_chip":"100"})"));
    // The boss flag is not sent but derived from the two levels, here 3 now and 4 next. The rates
    // come as texts and are read as fractions.
    const ResultEventDetailData detail = result->getEventPtDetailData();
    EXPECT_EQ(detail.boss_lv_up_flg, 1);
    EXPECT_FLOAT_EQ(detail.bonus_equip_data2.mag, 1.5f);
    EXPECT_FLOAT_EQ(detail.mvp_rate, 1.2f);
    EXPECT_EQ(detail.base_chip, 100);
}

TEST_F(BattleResultTest, HostileSectionsEndInDefaults)
{
    struct Case {
        const char* name;
        const char* table;
        std::map<std::uint16_t, std::uint32_t> expected;
    };
    // A key has to be a whole number from first to last character: a leading space, a trailing
    // letter or a sign drops the entry. 65535 is the largest rank of 16 bits; 70000 cut down to 16
    // bits would turn up as rank 4464. A value of the wrong kind keeps its entry and reads as 0.
    const Case tables[] {
        { "text keys are no ranks", R"({"a":5,"":6," 1":7,"1x":8,"-1":9})", {} },
        { "beyond 16 bits", R"({"70000":5,"65535":6})", { { 65535, 6 } } },
        { "values of other kinds", R"({"1":"300","2":{},"3":[1]})", { { 1, 300 }, { 2, 0 }, { 3, 0 } } },
    };
    for (const Case& c : tables) {
        const engine::RefPtr<BattleResult> result = makeResult();
        result->setExpTable(json(c.table));
        EXPECT_EQ(result->getExpTable(), c.expected) << c.name;
    }

    const engine::RefPtr<BattleResult> result = makeResult();
    // A rate is always a finite number: no text makes it NaN or infinite.
    for (const char* rate : { R"("nan")", R"("inf")", R"("-inf")", R"("x")", "{}" }) {
        // The same bad rate goes in at the top level and inside a bonus, since both places are
        // read. The flag beside it stays valid and must still come through.
        result->setEventPtDetailData(json(std::string(R"({"mvp_rate":)") + rate + R"(,"cooperation_bonus":{"flg":1,"mag":)"
            + rate + "}}"));
        EXPECT_TRUE(std::isfinite(result->getEventPtDetailData().mvp_rate)) << rate;
        EXPECT_TRUE(std::isfinite(result->getEventPtDetailData().cooperation_bonus.mag)) << rate;
        EXPECT_EQ(result->getEventPtDetailData().cooperation_bonus.flg, 1);
    }

    // Sections of the wrong shape read as empty ones.
    result->setRankData(json(R"({"before_rank":"x","after_rank":2,"rank_up_data":"up"})"));
    // One bad field does not spoil the others: the rank after is read although the one before is a
    // text. The rank-up block is a text as well, so it yields no fields.
    EXPECT_EQ(result->getRankData().after_rank, 2);
    EXPECT_EQ(result->getRankData().hp_up, 0);
    EXPECT_FALSE(result->getRankData().reward_flg);
    result->setTreasureData(json(R"({"0":"box","x":{"reward_img_id":1},"300":{"reward_img_id":1}})"), VariantMap {});
    // Only box 0 stays. Its content is no map, so it keeps its place with default values, while
    // "x" and the out-of-range 300 are dropped.
    ASSERT_EQ(result->getTreasureData().treasure.size(), 1u);
    EXPECT_EQ(result->getTreasureData().treasure.at(0).reward_img_id, 0u);
    result->setFaceMatchingRewardData(json(R"({"reward_status":"x","1":5,"y":{"add_point":3}})"));
    // Entry 1 stays with defaults because its key is valid, "y" goes because its key is not, and a
    // reward_status that is a text leaves the rarity at 0.
    EXPECT_EQ(result->getFaceMatchingRewardData().size(), 1u);
    EXPECT_EQ(result->getFaceMatchingRewardData().at(1).add_point, 0);
    EXPECT_EQ(result->getFaceMatchingRewardRarity(), 0);

    // init resets everything, so that a record is never half of two answers.
    result->setQuestKind(3);
    // The record still holds the treasure and face-matching entries from above, so the checks
    // below see real content being cleared.
    result->init();
    EXPECT_EQ(result->getQuestKind(), 0);
    EXPECT_TRUE(result->getTreasureData().treasure.empty());
    EXPECT_TRUE(result->getFaceMatchingRewardData().empty());
}

} // namespace
