// Closing the detail viewer with the update flag against the stand-in
// server: the guardian changes first, then the equipment changes (the
// equipment manager's cache cleared), then the view leaves and calls back;
// nothing is sent for undone changes, a failed request does not stop the
// closing, and a second close sends nothing again.

#include "reward/RewardServerTestEnv.h"
#include "reward/screens/ItemDetailTestPages.h"

#include "reward/screens/ItemDetailListView.h"
#include "support/WorldTables.h"

#include "equip/data/UserEquipmentManager.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rewardtest::FakeDetailPage;

// Opens a viewer with one equipment page and one guardian page, puts changes on the request
// objects the view gave them, closes it, and reads the server's log for what was sent. The fixture
// remembers the log's length at the start and the scene depth before the push, and both serve as
// the baseline for the later checks. The closing runs over several frames when something is
// pending, so such tests wait with closedBack() before they compare.
class ItemDetailListViewServerTest : public rewardtest::RewardServerTestEnv {
protected:
    // The base comes first, as the tables are created in the database it provides. The log is
    // measured last, so requests made during the setup are not taken for the test's own.
    void SetUp() override
    {
        RewardServerTestEnv::SetUp();
        for (const char* table : { "user_equip", "user_equip_deposit", "user_guardian" })
            ASSERT_TRUE(database->execQuery(support::worldTableSql(table))) << table;
        m_before = httpLog("").size();
    }
    ItemDetailListView* open()
    {
        equipment = FakeDetailPage::create(11, ItemDetailPart::Equipment);
        guardian = FakeDetailPage::create(5001, ItemDetailPart::UserGuardian, 5001);
        // The fifth argument is the update flag, which makes closing send the pending changes. The
        // start id 0 matches no page, so the view opens on the first one, the equipment page.
        MyScene* scene = ItemDetailListView::scene(
            ItemDetailListView::Pages { equipment, guardian }, 0, [this] { ++closed; }, false, true, 0);
        EXPECT_TRUE(scene);
        // Measured before the push, so returning to this depth means that the viewer and any popup
        // above it are gone.
        depth = engine::Director::getInstance()->getSceneStackDepth();
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        return dynamic_cast<ItemDetailListView*>(scene->getChildByName(ItemDetailListView::kSceneLayerName));
    }
    // Waits for the callback alone and checks the depth once afterwards, so the scene has to be
    // off the stack by the time the caller hears of it.
    bool closedBack()
    {
        return waitFor([&] { return closed > 0; }) && engine::Director::getInstance()->getSceneStackDepth() == depth;
    }
    // The update requests this test sent, in order.
    std::vector<std::string> sent() const
    {
        const std::vector<VariantMap> log = httpLog("");
        std::vector<std::string> paths;
        for (std::size_t i = m_before; i < log.size(); ++i) {
            const std::string path = ServerResponse::getString(log[i], "path", "");
            if (path == ItemDetailGuardianConnect::kPath || path == ItemDetailEquipmentConnect::kOwnPath)
                paths.push_back(path);
        }
        return paths;
    }

    FakeDetailPage* equipment { nullptr };
    FakeDetailPage* guardian { nullptr };
    int closed { 0 };
    std::size_t depth { 0 };

private:
    std::size_t m_before { 0 };
};

// Setting a favorite and taking it back cancels out, and 5001 is the main guardian already, so
// choosing it again is no change.
TEST_F(ItemDetailListViewServerTest, ThePagesGetTheRequestsAndUndoneChangesSendNothing)
{
    ItemDetailListView* view = open();
    ASSERT_TRUE(view);
    ASSERT_EQ(equipment->equipment, view->getEquipmentConnect());
    ASSERT_EQ(guardian->guardian, view->getGuardianConnect());
    EXPECT_EQ(guardian->equipment, nullptr);
    EXPECT_EQ(view->getGuardianConnect()->getPrevMainUid(), 5001u);
    guardian->guardian->setUpdateStockFavorite(5001, true);
    guardian->guardian->setUpdateStockFavorite(5001, false);
    guardian->guardian->setUpdateStockMain(5001);
    view->scenePop();
    EXPECT_EQ(closed, 1) << "nothing pending: the view leaves at once";
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth);
    // A few more frames give a wrongly sent request the time to reach the log.
    step(5);
    EXPECT_TRUE(sent().empty());
}

TEST_F(ItemDetailListViewServerTest, CloseSendsGuardiansThenEquipmentOnceAndClearsTheCache)
{
    ItemDetailListView* view = open();
    ASSERT_TRUE(view);
    engine::RefPtr<UserEquipmentManager> manager(UserEquipmentManager::create());
    view->setUserEquipmentManager(manager.get());
    manager->getDataVector("", "", "");
    manager->getDataVector("", "", "");
    // Read after the manager has already answered the same query twice. One more run after the
    // close can only mean that the kept rows were dropped.
    const std::size_t runs = manager->getQueryRunCount();
    guardian->guardian->setUpdateStockMain(5002);
    equipment->equipment->setUpdateStockFavorite(11, true);
    view->scenePop();
    // This second close comes while the first is still waiting for its requests. It must neither
    // send them again nor call back twice.
    view->scenePop();
    ASSERT_TRUE(closedBack());
    step(5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sent(), (std::vector<std::string> { ItemDetailGuardianConnect::kPath, ItemDetailEquipmentConnect::kOwnPath }));
    // A newly created manager reads the flag, so rows kept by the other one cannot influence the
    // answer.
    EXPECT_EQ(UserEquipmentManager::create()->getData(11)->getFavoriteFlg(), 1);
    manager->getDataVector("", "", "");
    EXPECT_EQ(manager->getQueryRunCount(), runs + 1) << "the cache was cleared";
}

TEST_F(ItemDetailListViewServerTest, AFailedRequestDoesNotStopTheClosing)
{
    ItemDetailListView* view = open();
    ASSERT_TRUE(view);
    // Only the guardian request gets the error code. The equipment request that follows is
    // answered normally.
    addFault(R"({"host": "api", "path": ")" + std::string(ItemDetailGuardianConnect::kPath) + R"(", "fault": "answer", "answer": {"code": 902}})");
    guardian->guardian->setUpdateStockFavorite(5001, true);
    equipment->equipment->setUpdateStockFavorite(11, true);
    view->scenePop();
    ASSERT_TRUE(waitFor([&] { return topPopup<PopupError>() != nullptr; }));
    // Another close while the error popup is up must not start the closing anew.
    view->scenePop();
    // Declining the retry ends the guardian request as failed, and the closing then moves on to
    // the equipment. The guardian path appears once in the log because nothing was resent.
    topPopup<PopupError>()->callbackNo(nullptr);
    ASSERT_TRUE(closedBack());
    step(5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sent(), (std::vector<std::string> { ItemDetailGuardianConnect::kPath, ItemDetailEquipmentConnect::kOwnPath }));
}

} // namespace
