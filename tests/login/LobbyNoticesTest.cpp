/*
 * Checks the notices that the lobby shows after a login: the assist reward and the two weekly
 * ranking results. The reward is followed from the server's map through its numbers to the text
 * lines and the labels of the popup. The ranking notices are opened from their stored results. In
 * both popup tests the notice is closed by its button, which has to return to the scene below and
 * remove the data that caused it, so that it does not come up again.
 */
#include "login/lobby/IncentiveData.h"
#include "login/lobby/LobbyIncentiveScene.h"
#include "login/lobby/LobbyWeekRankingScene.h"

#include "LobbyTestEnv.h"
#include "event/data/WeekRankingResultModel.h"
#include "ui/MyScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using LobbyNoticesTest = lobbytest::LobbyTestEnv;

TEST_F(LobbyNoticesTest, TheAssistRewardIsReadAsSevenNumbers)
{
    IncentiveData* data = IncentiveData::getInstance();
    EXPECT_FALSE(data->isData());
    data->setAllData(VariantMap { { "friend_pt", 5 }, { "gc", "6" }, { "pc", 7 }, { "gp", 8 }, { "pp", 9 },
        { "ep", 10 }, { "cnt", 3 } });
    EXPECT_TRUE(data->isData());
    EXPECT_EQ(data->getData().friendPt, 5);
    EXPECT_EQ(data->getData().guildCoin, 6);
    EXPECT_EQ(data->getData().eventPt, 10);
    // A second map replaces everything: missing keys and broken values read 0.
    data->setAllData(VariantMap { { "gp", VariantMap {} }, { "pc", 2 } });
    // pc is 2, yet there is no data: without "cnt", which now reads 0, a coin value alone does not
    // call for a notice.
    EXPECT_FALSE(data->isData());
    EXPECT_EQ(data->getData().friendPt, 0);
    EXPECT_EQ(data->getData().guildPt, 0);
    EXPECT_EQ(data->getData().partnerCoin, 2);
}

TEST_F(LobbyNoticesTest, TheRewardListShowsOnlyNonZeroValuesInTheirFixedOrder)
{
    using Data = IncentiveData::Data;
    const struct {
        const char* name;
        // The fields run in the order FC, GC, PC, GP, PP, EP, and a seventh number that gives no
        // line. The lines show the points first and the coins after them, so the two orders
        // differ.
        Data data;
        std::vector<std::string> lines;
    } cases[] = {
        { "nothing earned", Data { 0, 0, 0, 0, 0, 0, 4 }, {} },
        { "everything", Data { 1, 2, 3, 4, 5, 6, 1 },
            { "期間限定", "【獲得GP】\n4pt", "【獲得PP】\n5pt", "【獲得EP】\n6pt", "コイン", "【獲得FC】\n1枚",
                "【獲得GC】\n2枚", "【獲得PC】\n3枚" } },
        { "gaps", Data { 0, 7, 0, 0, 0, 9, 1 }, { "期間限定", "【獲得EP】\n9pt", "コイン", "【獲得GC】\n7枚" } },
        { "coins only", Data { 11, 0, 0, 0, 0, 0, 1 }, { "コイン", "【獲得FC】\n11枚" } },
        { "negative counts as a value", Data { 0, 0, 0, -2, 0, 0, 1 }, { "期間限定", "【獲得GP】\n-2pt" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LobbyIncentiveScene::rewardLines(c.data), c.lines);
        Node* list = LobbyIncentiveScene::makeRewardList(c.data, 200);
        ASSERT_NE(list, nullptr);
        if (c.lines.empty()) {
            // With no lines the list is an empty node of height 0, not null.
            EXPECT_EQ(list->getContentSize().height, 0);
        }
        // Stacked from the top: each shown value lies below the one before.
        std::vector<engine::Label*> labels;
        collect(list, labels);
        // Each value reads as written, its 【】 heading kept.
        std::vector<std::string> shown;
        for (engine::Label* label : labels)
            shown.push_back(label->getString());
        EXPECT_EQ(shown, c.lines);
        // Starts one above the list's top, so a first label placed exactly at the top still passes
        // the strict comparison.
        float lastY = list->getContentSize().height + 1;
        for (engine::Label* label : labels) {
            // A label may sit directly in the list or inside a row node. In a row its own y is
            // relative to that row, so the row's y is compared instead.
            const float y = label->getParent() == list ? label->getPositionY()
                                                        : label->getParent()->getPositionY();
            EXPECT_LT(y, lastY) << label->getString();
            lastY = y;
        }
    }
}

TEST_F(LobbyNoticesTest, TheAssistNoticeShowsTheCountAndClosingForgetsIt)
{
    runScreen();
    engine::Scene* below = director()->getRunningScene();
    IncentiveData::getInstance()->setAllData(VariantMap { { "cnt", 12 }, { "gc", 30 } });
    MyScene* scene = LobbyIncentiveScene::scene();
    openPopup(scene);
    ASSERT_NE(dynamic_cast<LobbyIncentiveScene*>(popupLayerIn(scene)), nullptr);
    PopupBase* frame = frameOf(scene);
    ASSERT_NE(frame, nullptr);
    // The notice stands in the middle of the screen.
    EXPECT_EQ(frame->getPosition(), centre());
    // The bracketed remark is coloured with its brackets removed.
    EXPECT_NE(labelOf(frame->getBase(), "クエストに12回\n助っ人として呼ばれました\n※クエストクリア時に配布済み"), nullptr);
    EXPECT_NE(labelOf(frame->getBase(), "【獲得GC】\n30枚"), nullptr);
    EXPECT_NE(labelOf(frame->getBase(), "コイン"), nullptr);
    // Only gc is set, so the heading of the points must be missing while that of the coins is
    // there.
    EXPECT_EQ(labelOf(frame->getBase(), "期間限定"), nullptr);

    pressButton(frame->getCloseButton());
    step();
    EXPECT_EQ(director()->getRunningScene(), below);
    // Closing clears the reward, which a later lobby would otherwise find and show again.
    EXPECT_FALSE(IncentiveData::getInstance()->isData());
}

TEST_F(LobbyNoticesTest, EachRankingNoticeReadsAsOneLineAndDeletesItsResultOnClose)
{
    runScreen();
    engine::Scene* below = director()->getRunningScene();
    // Rank 0 stands for no result, so no scene is built for it.
    EXPECT_EQ(LobbyWeekRankingScene::scene(0), nullptr);
    EXPECT_EQ(WeekRankingResultModel::getWeekRankingResultRank(), 0u);
    EXPECT_FALSE(WeekRankingResultModel::getWeekRankingPantheonResult());

    const struct {
        const char* yellow;
        const char* rest;
        // Runs inside the loop, after the results are written, so the rank is read then and not
        // when the table is built.
        std::function<MyScene*()> make;
        std::function<bool()> stored;
    } cases[] = {
        { "1位", "でした", [] { return LobbyWeekRankingScene::scene(WeekRankingResultModel::getWeekRankingResultRank()); },
            [] { return WeekRankingResultModel::getWeekRankingResultRank() != 0; } },
        { "殿堂入り", "しました！", [] { return LobbyWeekRankingPantheonScene::scene(); },
            [] { return WeekRankingResultModel::getWeekRankingPantheonResult(); } },
    };
    // Both results are stored before the first notice opens. The second round's check of stored()
    // therefore also proves that closing the ranking notice leaves the hall of fame result alone.
    ASSERT_TRUE(WeekRankingResultModel::writeWeekRankingResultData(VariantMap { { "rank", 1 } }));
    ASSERT_TRUE(WeekRankingResultModel::writeWeekRankingPantheonResultData(VariantMap { { "rank", 1 } }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yellow);
        ASSERT_TRUE(c.stored());
        MyScene* scene = c.make();
        openPopup(scene);
        PopupBase* frame = frameOf(scene);
        ASSERT_NE(frame, nullptr);
        engine::Label* word = labelOf(frame->getBase(), c.yellow);
        engine::Label* rest = labelOf(frame->getBase(), c.rest);
        ASSERT_NE(word, nullptr);
        ASSERT_NE(rest, nullptr);
        // The yellow word ends where the rest begins, at the frame's middle.
        EXPECT_EQ(word->getPosition(), rest->getPosition());
        EXPECT_EQ(word->getAnchorPoint(), engine::Vec2(1, 0.5f));
        EXPECT_EQ(rest->getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_FLOAT_EQ(word->getPositionX(), frame->getBase()->getContentSize().width / 2);
        EXPECT_NE(labelOf(frame->getBase(), "プレゼントBOXに報酬を配布しました"), nullptr);

        // The two frames need not have the same button: the close button is used if there is one,
        // otherwise the yes button.
        pressButton(frame->getCloseButton() ? frame->getCloseButton() : frame->getYesButton());
        step();
        EXPECT_EQ(director()->getRunningScene(), below);
        EXPECT_FALSE(c.stored());
    }
}

} // namespace
