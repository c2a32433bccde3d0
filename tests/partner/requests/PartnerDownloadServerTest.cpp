// The partner download against the stand-in server: a single player's and
// a paired player's answers refill every partner record and store, a
// second download reads afresh, and hostile answers empty only the lists
// they lack and crash nothing.

#include "partner/requests/PartnerDownloadConnect.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/PartnerTradeData.h"
#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerQuestScene.h"
#include "partner/screens/PartnerScene.h"

#include "partner/PartnerServerTestEnv.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "quest/requests/QuestMatchingSearchRoom.h"
#include "support/FixtureCodes.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One PartnerDownloadConnect takes in either the server's fixture data or an answer set by
// scriptAnswer(), and the results are read from the singletons and the catalogue it refills. The
// last two tests go on from the same stores: the entry scene picks its next screen by the partner
// state, and the party button takes its search id from it. The player or the scripted answer has
// to be set before the request runs. Because the stores outlive a request, several checks first
// put something in them to tell an emptied store from an untouched one.
class PartnerDownloadServerTest : public partnertest::PartnerServerTest {
protected:
    void TearDown() override
    {
        // The rules and the trade counters are singletons, dropped so that the next test does not
        // start with this one's entries.
        PartnerBattleRuleData::delInstance();
        UserPartnerTrade::delInstance();
        PartnerServerTest::TearDown();
    }

    // Runs one download to its end; true when it finished.
    bool download() { return finishes(PartnerDownloadConnect::create()); }

    static std::size_t trades()
    {
        engine::RefPtr<PartnerTradeMasterData> catalogue(PartnerTradeMasterData::create());
        std::size_t count = 0;
        // The catalogue is grouped by trade kind, so the sizes of the groups are added up; the
        // size of the outer map would give the number of kinds.
        for (const auto& [kind, offers] : catalogue->getPartnerTradeMasterData())
            count += offers.size();
        return count;
    }
};

TEST_F(PartnerDownloadServerTest, ASinglePlayersDownloadFillsTheListsAndEveryStore)
{
    ASSERT_TRUE(download());
    EXPECT_FALSE(UserPartner::getInstance()->isEntryPartner());
    EXPECT_EQ(UserPartner::getInstance()->getData().now_pc, 500u);
    ASSERT_EQ(PartnerNotEntryInviteData::getInstance()->getDataNum(), 1u);
    // The expected text holds a real line break, so the comment must be stored unescaped, not with
    // a backslash and an n.
    EXPECT_EQ(PartnerNotEntryInviteData::getInstance()->getData()[0].comment, "よろしく\nお願いします");
    EXPECT_EQ(PartnerNotEntryInviteData::getInstance()->getInviteCnt(), 1u);
    EXPECT_FALSE(PartnerNotEntryRequestData::getInstance()->isData());
    EXPECT_EQ(PartnerBattleRuleData::getInstance()->getData().size(), 2u);
    EXPECT_EQ(trades(), 5u) << "the fixture's whole catalogue";
    engine::RefPtr<PartnerBattleData> battle(PartnerBattleData::create());
    // The setting data is a pointer that the next check goes through, hence the assertion.
    ASSERT_TRUE(battle->getSettingData());
    EXPECT_EQ(battle->getSettingData()->getNumber(), 1);
    EXPECT_EQ(battle->getCautionData()->getTopMsg(), "パートナーと協力して\nPPを集めよう");
}

TEST_F(PartnerDownloadServerTest, APairedPlayersDownloadFillsThePairAndItsCounters)
{
    // The switch comes before the download, since the server answers for the player whose turn it
    // is.
    playAs(partnertest::kPaired);
    ASSERT_TRUE(download());
    EXPECT_TRUE(UserPartner::getInstance()->isEntryPartner());
    const BasePartnerMainData::Data pair = PartnerMainData::getInstance()->getData();
    EXPECT_EQ(pair.partner_id, 7001u);
    EXPECT_EQ(pair.tag_name, "Moss");
    // Own has to come out as the player whose turn it is, 2002, and Partner as the other member,
    // 3003.
    EXPECT_EQ(PartnerMainData::getInstance()->getAvatarKindData(BasePartnerMainData::Own).avatar_id, 2002u);
    EXPECT_EQ(PartnerMainData::getInstance()->getAvatarKindData(BasePartnerMainData::Partner).avatar_id, 3003u);
    EXPECT_EQ(UserPartnerTrade::getInstance()->getCnt(DefineUtil::getDefine().DEF_TRADE_KIND_ITEM, 300).cnt, 1);
    EXPECT_EQ(UserPartnerTrade::getInstance()->getCnt(DefineUtil::getDefine().DEF_TRADE_KIND_ITEM, 44).cnt, 0);
    EXPECT_FALSE(PartnerNotEntryInviteData::getInstance()->isData());
}

TEST_F(PartnerDownloadServerTest, EachDownloadReadsAfreshAndAMissingSectionEmptiesOnlyItsStore)
{
    // Fills the stores from the fixture, so that a 0 in the table below means emptied and not
    // never filled.
    ASSERT_TRUE(download());
    struct Case {
        const char* answer;
        bool partnered;
        std::size_t invitations;
        std::uint32_t coins;
        std::size_t rules;
        std::size_t offers;
    };
    // In the third row the invitation 1 is no map and is skipped, while the entry with an
    // unreadable avatar_id still counts, giving one. Neither of its rules counts, yet the offer of
    // kind 999 does. In the last row 99999999999 cut to 32 bits is 1215752191, not 0, so the
    // player reads as partnered, and -4 becomes 4294967292.
    const Case cases[] = {
        // An unpartnered state with a pair beside it: the pair is not read.
        { R"({"code":1,"user_partner":{"partner_id":0,"now_pc":7},"partner_data":{"partner_id":99,"tag_name":"X"},
            "partner_battle_quest_rule_data":{"1":{"rate":1000}},"partner_trade_master_data":{"0":{"trade_kind":1}}})",
            false, 0, 7, 1, 1 },
        { R"({"code":1})", false, 0, 0, 0, 0 },
        { R"({"code":1,"user_partner":"x","partner_invite_data":[1,{"avatar_id":"abc"}],
            "partner_battle_quest_rule_data":{"1":"x","999":{"rate":5}},"user_partner_trade_data":7,
            "partner_trade_master_data":{"0":"x","1":{"partner_trade_id":-5,"trade_kind":999}},"partner_battle_data":[]})",
            false, 1, 0, 0, 1 },
        // Numbers are kept in the record's width, as every record reads them.
        { R"({"code":1,"user_partner":{"partner_id":99999999999,"now_pc":-4},"partner_data":"none"})", true, 0,
            4294967292u, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        scriptAnswer(PartnerDownloadConnect::kPath, c.answer);
        ASSERT_TRUE(download());
        EXPECT_EQ(UserPartner::getInstance()->isEntryPartner(), c.partnered);
        EXPECT_EQ(PartnerNotEntryInviteData::getInstance()->getDataNum(), c.invitations);
        // The invitation count is read separately from the list and has to follow it, down to 0
        // when the section is missing.
        EXPECT_EQ(PartnerNotEntryInviteData::getInstance()->getInviteCnt(), c.invitations);
        EXPECT_EQ(UserPartner::getInstance()->getData().now_pc, c.coins);
        EXPECT_EQ(PartnerBattleRuleData::getInstance()->getData().size(), c.rules);
        EXPECT_EQ(trades(), c.offers);
        // The name X occurs just in the first row, beside a partner_id of 0, so finding it would
        // mean that the pair was read for an unpartnered player.
        EXPECT_FALSE(PartnerMainData::getInstance()->getData().tag_name == "X");
    }
    // A code the client does not know ends in the error popup and stores nothing.
    UserPartner::getInstance()->setData(UserPartner::Data { 5, 9, 0, 0, 0, 0, 0 });
    scriptAnswer(PartnerDownloadConnect::kPath, R"({"code":4321,"user_partner":{}})");
    // The empty user_partner beside the unknown code would read as 0 coins if it were stored; the
    // 9 put in above shows that it was not.
    EXPECT_FALSE(download());
    EXPECT_EQ(UserPartner::getInstance()->getData().now_pc, 9u);
}

TEST_F(PartnerDownloadServerTest, TheEntryLeadsByThePartnerStateAloneAndDropsItsOwnParts)
{
    struct Case {
        const char* answer;
        const char* next;
    };
    // Both answers carry pair 7001 in partner_data, so the choice of screen can come only from the
    // partner_id in user_partner.
    const Case cases[] = {
        { R"({"code":1,"user_partner":{"partner_id":0},"partner_data":{"partner_id":7001,"tag_name":"X"}})",
            "PartnerNotEntryScene" },
        { R"({"code":1,"user_partner":{"partner_id":7001},"partner_data":{"partner_id":7001,"tag_name":"Moss"}})",
            "PartnerEntryScene" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        // Without this a pair left by an earlier row or test could pass for the one this answer
        // brings.
        PartnerMainData::delInstance();
        scriptAnswer(PartnerDownloadConnect::kPath, c.answer);
        MyScene* entry = PartnerScene::scene();
        ASSERT_TRUE(entry);
        engine::Director* director = engine::Director::getInstance();
        // The entry becomes the root scene, so a depth of 1 below proves that the next screen took
        // its place and was not stacked on top.
        director->replaceRootScene(entry);
        step(2);
        ASSERT_TRUE(waitFor([&] { return director->getRunningScene()->getChildByName(c.next) != nullptr; }));
        EXPECT_EQ(director->getSceneStackDepth(), 1u);
        EXPECT_FALSE(director->getRunningScene()->getChildByName("PartnerScene"));
    }
    // Checked after the loop, so it speaks for the last row: the partnered answer also stored its
    // pair.
    EXPECT_EQ(PartnerMainData::getInstance()->getData().tag_name, "Moss");
}

TEST_F(PartnerDownloadServerTest, JoiningThePairsPartySearchesThePairsGroup)
{
    // With 7001 the search id is the pair's, and with 0 it is sent as "0", not left out.
    for (const std::uint32_t pair : { 7001u, 0u }) {
        SCOPED_TRACE(pair);
        // The reset gives the second round an empty request log. Otherwise the wait below would
        // end at once on the first round's post and the check would read 7001 again.
        control("POST", "reset", "{}");
        UserPartner::Data data;
        data.partner_id = pair;
        UserPartner::getInstance()->setData(data);
        PartnerQuestScene* quests = PartnerQuestScene::create();
        ASSERT_TRUE(quests);
        screen()->addChild(quests);
        ASSERT_TRUE(quests->getButton(PartnerQuestScene::kPartyTag));
        quests->callbackPartyEntry();
        ASSERT_TRUE(waitFor([] { return !httpLog(QuestMatchingSearchRoom::kPath).empty(); }));
        const VariantMap sent = postedParams(QuestMatchingSearchRoom::kPath);
        EXPECT_EQ(ServerResponse::getString(sent, "search_id", ""), std::to_string(pair));
        EXPECT_EQ(ServerResponse::getString(sent, "quest_kind", ""),
            std::to_string(DefineUtil::getDefine().DEF_QUEST_KIND_PARTNER));
        // Scenes put on the stack since the button call are taken off before the quest layer is
        // removed, so the next round starts from the same screen.
        engine::Director::getInstance()->popToRootScene();
        step(2);
        quests->removeFromParent();
    }
}

} // namespace
