// The present box against the stand-in server: tabs, the except boxes,
// accepting one and all with their receipt popups, the list read again
// under the popup, the rows drawn and tapped after the table dropped its
// records, and what the receipt popup shows for each result.

#include "reward/RewardServerTestEnv.h"

#include "reward/data/PresentData.h"
#include "reward/data/PresentDataManager.h"
#include "reward/requests/PresentAcceptConnect.h"
#include "reward/screens/PresentEnd.h"
#include "reward/screens/PresentScene.h"
#include "ui/MyScene.h"
#include "ui/SelectTabLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

class PresentSceneServerTest : public rewardtest::RewardServerTestEnv {
protected:
    PresentScene* open()
    {
        engine::Director::getInstance()->replaceScene(PresentScene::scene(PresentScene::ReturnLobby, 1, 0, true));
        step(2);
        PresentScene* box = childOf<PresentScene>(runningScene());
        EXPECT_TRUE(box);
        EXPECT_TRUE(waitFor([box] { return box && box->getTable(); }));
        return box;
    }
    static engine::Label* text(engine::Node* root, const std::string& shown)
    {
        return findBelow<engine::Label>(root, [&](engine::Label* label) { return label->getString() == shown; });
    }
    static engine::Node* named(engine::Node* root, const std::string& name)
    {
        return findBelow<engine::Node>(root, [&](engine::Node* node) { return node->getName() == name; });
    }
    // Taps the row of the list, waits for the receipt popup and closes it.
    void acceptThenClose(engine::Node* target)
    {
        const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
        press(target);
        ASSERT_TRUE(waitFor([depth] { return engine::Director::getInstance()->getSceneStackDepth() > depth; }));
        step(2);
        ASSERT_TRUE(topPopup<PresentEnd>());
        topPopup<PresentEnd>()->callBackClose();
        step(3);
    }
};

TEST_F(PresentSceneServerTest, AcceptingOneResetsTheExceptBoxesAndAcceptingAllSendsThemTicked)
{
    PresentScene* box = open();
    ASSERT_EQ(box->getCount(), 2u);

    // The log tab and back.
    SelectTabLayer* tabs = childOf<SelectTabLayer>(box);
    ASSERT_TRUE(tabs);
    press(tabs->getContainer()->getChildByTag(PresentScene::kTabLogs));
    EXPECT_EQ(box->getSelectTab(), PresentScene::kTabLogs);
    EXPECT_EQ(box->getCount(), 1u);
    EXPECT_FALSE(box->getOptionBar());
    press(tabs->getContainer()->getChildByTag(PresentScene::kTabPresent));
    ASSERT_EQ(box->getSelectTab(), PresentScene::kTabPresent);

    press(named(box, "exceptGuardian"));
    EXPECT_EQ(box->getExceptFlg(), 8);

    // A touch that drags the list accepts nothing.
    {
        engine::Node* row = box->getTable()->cellAtIndex(0)->getChildByTag(100);
        engine::View* view = engine::Director::getInstance()->getView();
        const engine::Vec2 start = row->convertToWorldSpace(engine::Vec2(150, 44));
        view->handleTouchBegan(3, view->convertWorldToScreen(start));
        for (int i = 1; i <= 6; ++i) {
            view->handleTouchMoved(3, view->convertWorldToScreen(start + engine::Vec2(0, -8.0f * static_cast<float>(i))));
            step();
        }
        view->handleTouchEnded(3, view->convertWorldToScreen(start + engine::Vec2(0, -48)));
        step(5);
        EXPECT_TRUE(httpLog(PresentAcceptConnect::kPath).empty());
    }
    engine::Node* firstRow = box->getTable()->cellAtIndex(0);
    ASSERT_TRUE(firstRow);
    ASSERT_NO_FATAL_FAILURE(acceptThenClose(firstRow->getChildByTag(100)));
    VariantMap sent = postedParams(PresentAcceptConnect::kPath, 0);
    EXPECT_EQ(ServerResponse::getString(sent, "present_uid", ""), "102") << "the newest first";
    EXPECT_EQ(ServerResponse::getString(sent, "accept_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(sent, "except_flg", ""), "0");
    EXPECT_EQ(box->getCount(), 1u) << "read again under the popup";
    EXPECT_EQ(box->getChosenPresent().u_id, 102u);
    auto* guardian = dynamic_cast<engine::Sprite*>(named(box, "exceptGuardian"));
    ASSERT_TRUE(guardian);
    ASSERT_TRUE(guardian->getTexture());
    EXPECT_NE(guardian->getTexture()->getName().find("CheckOffBlack"), std::string::npos);

    press(named(box, "exceptGuardian"));
    ASSERT_NO_FATAL_FAILURE(acceptThenClose(box->getAcceptAllButton()));
    sent = postedParams(PresentAcceptConnect::kPath, 1);
    EXPECT_EQ(ServerResponse::getString(sent, "accept_flg", ""), "2");
    EXPECT_EQ(ServerResponse::getString(sent, "except_flg", ""), "8");
    EXPECT_EQ(ServerResponse::getString(sent, "present_uid", ""), "102") << "the last single accept's";
    EXPECT_EQ(grants(), 2u);

    // An empty box: the accept-all button is covered and sends nothing.
    EXPECT_EQ(box->getCount(), 0u);
    ASSERT_TRUE(box->getAcceptAllButton());
    EXPECT_TRUE(box->getAcceptAllButton()->getChildByName("cover"));
    press(box->getAcceptAllButton());
    step(5);
    EXPECT_EQ(httpLog(PresentAcceptConnect::kPath).size(), 2u);
    EXPECT_TRUE(text(box, "現在受け取れる"));
    EXPECT_TRUE(text(box, "プレゼントはありません"));
    EXPECT_EQ(PresentDataManager::readPresentCnt(), 0u);
}

// On each tab the list starts under the notice band: the first row, scrolled
// to the top, is seen whole, and the list takes the room down to the footer.
TEST_F(PresentSceneServerTest, EachTabsFirstRowLiesWhollyUnderTheNoticeBand)
{
    PresentScene* box = open();
    SelectTabLayer* tabs = childOf<SelectTabLayer>(box);
    ASSERT_TRUE(tabs);
    for (const int tab : { PresentScene::kTabPresent, PresentScene::kTabLogs }) {
        SCOPED_TRACE(tab);
        press(tabs->getContainer()->getChildByTag(tab));
        ASSERT_EQ(box->getSelectTab(), tab);
        engine::Node* notice = named(box, "notice");
        ASSERT_TRUE(notice);
        const float bandBottom = notice->convertToWorldSpace(engine::Vec2::ZERO).y;
        engine::ui::TableView* table = box->getTable();
        const float listTop = table->convertToWorldSpace(engine::Vec2(0, table->getViewSize().height)).y;
        EXPECT_NEAR(listTop, bandBottom, 0.5f);
        engine::Node* row = table->cellAtIndex(0) ? table->cellAtIndex(0)->getChildByTag(100) : nullptr;
        ASSERT_TRUE(row);
        const float rowTop = row->convertToWorldSpace(engine::Vec2(0, row->getContentSize().height)).y;
        EXPECT_LE(rowTop, bandBottom) << "the first row's top lies under the band";
        EXPECT_GE(row->convertToWorldSpace(engine::Vec2::ZERO).y, table->convertToWorldSpace(engine::Vec2::ZERO).y);
    }
}

// An accept of all whose answer is lost: the reconnect popup's resend is
// answered with nothing granted, yet the receipt lists what the first one
// gave and the box shows it empty.
TEST_F(PresentSceneServerTest, AnAcceptAllWhoseAnswerIsLostShowsWhatWasReceived)
{
    PresentScene* box = open();
    ASSERT_EQ(box->getCount(), 2u);
    std::function<void()> retry;
    ServerResponse::setOnReconnectPopup([&](std::function<void()> onYes, std::function<void()>) { retry = std::move(onYes); });
    addFault(R"({"path":"present/accept.php","fault":"cut"})");
    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    press(box->getAcceptAllButton());
    ASSERT_TRUE(waitFor([&] { return static_cast<bool>(retry); })) << "the answer was lost";
    ServerResponse::setOnReconnectPopup(nullptr);
    retry();
    ASSERT_TRUE(waitFor([depth] { return engine::Director::getInstance()->getSceneStackDepth() > depth; }));
    step(2);
    PresentEnd* receipt = topPopup<PresentEnd>();
    ASSERT_TRUE(receipt);
    EXPECT_TRUE(text(receipt, "2件のプレゼントを受け取りました"));
    EXPECT_FALSE(text(receipt, "受け取れるプレゼントがありません"));
    EXPECT_EQ(httpLog(PresentAcceptConnect::kPath).size(), 2u) << "the request and its resend";
    EXPECT_EQ(grants(), 2u) << "each present once";
    receipt->callBackClose();
    step(3);
    EXPECT_EQ(box->getCount(), 0u);
}

TEST_F(PresentSceneServerTest, RowsDrawnAndTappedAfterTheTableDroppedItsRecordsShowAndAcceptTheirPresents)
{
    PresentScene* box = open();
    ASSERT_EQ(box->getCount(), 2u);
    const auto texts = [](engine::Node* row) {
        std::vector<std::string> shown;
        findBelow<engine::Label>(row, [&](engine::Label* label) {
            shown.push_back(label->getString());
            return false;
        });
        return shown;
    };
    const std::vector<std::string> before = texts(box->getTable()->cellAtIndex(0));
    ASSERT_FALSE(before.empty());

    // The box's table lets its records go (as a clear or the next read does);
    // the list is drawn again, cells reused, and its first row tapped.
    auto* manager = findBelow<PresentDataManagerBase>(box, [](PresentDataManagerBase*) { return true; });
    ASSERT_TRUE(manager);
    manager->cacheClear();
    step(2);
    box->getTable()->reloadData();
    EXPECT_EQ(texts(box->getTable()->cellAtIndex(0)), before);
    ASSERT_NO_FATAL_FAILURE(acceptThenClose(box->getTable()->cellAtIndex(0)->getChildByTag(100)));
    EXPECT_EQ(ServerResponse::getString(postedParams(PresentAcceptConnect::kPath, 0), "present_uid", ""), "102")
        << "the present the row showed, the newest the server holds";
    EXPECT_EQ(grants(), 1u);
}

TEST_F(PresentSceneServerTest, AfterASingleAcceptTheListKeepsItsPlace)
{
    const struct {
        float offset;
        std::size_t previous, count;
        std::optional<float> restored;
    } cases[] = {
        { -500, 20, 19, -400 }, // scrolled down: raised by the rows gone
        { -100, 20, 20, -100 }, // exactly one cell down, nothing gone
        { -100, 19, 20, -100 }, // more rows than before: left where it was
        { -40, 20, 19, -40 }, // within the first cell: set back
        { 0, 20, 19, 0 },
        { 30, 20, 19, std::nullopt }, // bounced past the top: the table's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(PresentScene::restoredOffset(c.offset, 100, c.previous, c.count), c.restored);
    }
}

TEST_F(PresentSceneServerTest, TheReceiptPopupShowsWhatTheResultSays)
{
    const VariantMap two { { "1", VariantMap { { "reward_name", "二" } } }, { "0", VariantMap { { "reward_name", "一" } } },
        { "x", VariantMap { { "reward_name", "?" } } }, { "9", VariantMap { { "reward_name", "九" } } } };
    const PresentRecord chosen { 7, [] {
                                    RewardModel r;
                                    r.reward_name = "選んだ報酬";
                                    return r;
                                }() };
    const struct {
        const char* name;
        VariantMap result;
        std::uint8_t flag;
        std::vector<std::string> shown;
    } cases[] = {
        { "one received", { { "all_get_flg", 1 }, { "get_num", 1 }, { "reward_data", two } }, 1,
            { "一", "プレゼントを受け取りました" } },
        { "one refused by the limit", { { "all_get_flg", 0 }, { "get_num", 0 } }, 1,
            { "選んだ報酬", "所持上限を超えていたため、\n受け取ることができませんでした" } },
        { "one received, nothing listed", { { "all_get_flg", 1 }, { "get_num", 1 } }, 1,
            { "選んだ報酬", "プレゼントを受け取りました" } },
        { "all, some kept", { { "all_get_flg", 0 }, { "get_num", 1 }, { "reward_data", two } }, 2,
            { "1件のプレゼントを受け取りました", "所持上限を超えていたため\n一部のプレゼントを\n受け取ることができませんでした" } },
        { "all, nothing", { { "get_num", 0 } }, 2, { "受け取れるプレゼントがありません" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PresentDataManagerBase::writeResultPresentData(c.result);
        engine::RefPtr<MyScene> popup(PresentEnd::scene(chosen, c.flag, 0, 1, 0));
        ASSERT_TRUE(popup);
        for (const std::string& shown : c.shown) {
            // The popup's own texts are Text widgets' labels or plain labels.
            EXPECT_TRUE(text(popup.get(), shown)) << shown;
        }
    }
    // Keys in any order end up in index order; keys that are no index of the list are left out.
    PresentDataManagerBase::writeResultPresentData({ { "get_num", 3 }, { "reward_data", two } });
    std::vector<std::string> names;
    for (const RewardModel& reward : PresentEnd::readResult().rewards)
        names.push_back(reward.reward_name);
    EXPECT_EQ(names, (std::vector<std::string> { "一", "二" }));
}

} // namespace
