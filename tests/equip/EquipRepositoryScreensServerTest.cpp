// The warehouse list and its slot popup: the rows by capacity and rank, the
// tour's demonstration list and the inert back button, the purchase's
// shortage and question, and the rename's length check, question and
// request.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/UserEquipmentRepository.h"
#include "equip/requests/EquipRepositoryConnect.h"
#include "equip/screens/EquipRepositoryEditTop.h"
#include "equip/screens/EquipRepositoryTopScene.h"
#include "shop/requests/ShopConnect.h"

#include "data/Define.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class EquipRepositoryScreensServerTest : public equiptest::EquipScreensTestEnv {
protected:
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        // One slot is bought and slot 2 opens at rank 10. The three rows of the real list follow
        // from this: the bought slot, the locked one and one offer after them.
        UserEquipmentRepository::getInstance()->setData(json(
            R"({"0": {"slot_id": 1, "max": 20, "name": "武器庫"}, "release_slot": {"2": 10}})"));
        // The tour counts as done by default; otherwise every list would open with the
        // demonstration rows.
        tourDone(true);
        ASSERT_TRUE(Database::getInstance()->execQuery(support::worldTableSql("user_equip_deposit")));
    }

    static void tourDone(bool done)
    {
        // The flags are stored as one number, and 0 leaves the repository's tour undone.
        const std::int64_t tours = done ? DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIP_REPOSITORY11 : 0;
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", tours } }));
    }

    EquipRepositoryTopScene* showList()
    {
        MyScene* scene = EquipRepositoryTopScene::scene();
        EXPECT_TRUE(scene);
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return childOf<EquipRepositoryTopScene>(scene);
    }

    static std::string runningName()
    {
        auto* scene = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        return scene ? scene->getName() : std::string();
    }

    static std::string labelText(engine::Node* node, const char* name)
    {
        auto* label = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(node, name));
        // A missing label gives a text of its own, so a failure tells it apart from a label that
        // is there but empty.
        return label ? label->getString() : "<none>";
    }

    static void pop()
    {
        engine::Director::getInstance()->popScene();
        // Twelve frames let the popup close and the scene below run again before the test goes on.
        step(12);
    }
};

TEST_F(EquipRepositoryScreensServerTest, RowsShowTheOpenSlotTheRankLockAndOneOffer)
{
    EquipRepositoryTopScene* list = showList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getCellNum(), 3u);
    using Kind = UserEquipmentRepository::RowKind;
    EXPECT_EQ(UserEquipmentRepository::rowKind(list->getSlots().at(1)), Kind::Bought);
    EXPECT_EQ(UserEquipmentRepository::rowKind(list->getSlots().at(2)), Kind::RankLocked);
    EXPECT_EQ(UserEquipmentRepository::rowKind(list->getSlots().at(3)), Kind::Purchase);
    // The count follows the table at each call: the row written next shows up without the list
    // being built again.
    EXPECT_EQ(list->storedCount(1), 0);
    ASSERT_TRUE(EquipmentData::addWriteUserEquipmentDeposit(1, json(R"({"0": {"u_id": 21, "slot_id": 1, "equip_kind": 1, "kind": 2, "name": "spear"}})")));
    EXPECT_EQ(list->storedCount(1), 1);
    // Rows count from 0 and slots from 1, so row 1 is slot 2, the one locked until rank 10.
    engine::ui::TableViewCell* locked = list->tableCellAtIndex(list->getTable(), 1);
    EXPECT_EQ(labelText(locked, "rank"), "ランク10");
    // The cell itself is not needed. Asking for the last row draws the offer, which is what sets
    // the purchase button read next.
    list->tableCellAtIndex(list->getTable(), 2);
    EXPECT_TRUE(list->getPurchaseButton());
}

// The offer's price is whole on its mount and reads against the mount's
// picture (at least 3:1).
TEST_F(EquipRepositoryScreensServerTest, TheOffersPriceStandsWholeAndReadableOnItsMount)
{
    // The offer is drawn without a scene, so the RefPtr is what keeps the node alive while its
    // parts are read.
    engine::RefPtr<engine::Node> offer(EquipRepositoryTopScene::offerDraw({ 260, 70 }));
    auto* price = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(offer.get(), "price"));
    ASSERT_TRUE(price && price->getParent());
    EXPECT_EQ(price->getString(),
        "× " + std::to_string(DefineUtil::getDefine().DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_NUM_EXTENSION));
    const engine::Size mount = price->getParent()->getContentSize();
    // A bounding box is given in the parent's coordinates and the parent is the mount, so 0 and
    // the mount's width are its edges without any conversion.
    const engine::Rect box = price->getBoundingBox();
    EXPECT_GE(box.getMinY(), 0) << "the price's foot on the mount";
    EXPECT_LE(box.getMaxX(), mount.width);

    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile("Parts/General/ButtonPriceMount.png")) << picture.getError();
    // The index below counts four bytes a pixel, red first; in another format it would read the
    // wrong bytes.
    ASSERT_EQ(picture.getFormat(), engine::Image::Format::RGBA8888);
    const std::size_t width = static_cast<std::size_t>(picture.getWidth());
    // This is the byte offset of the middle pixel, rows before columns. A picture of 10 by 4 would
    // give (2 * 10 + 5) * 4 = 100.
    const std::size_t at = (static_cast<std::size_t>(picture.getHeight() / 2) * width + width / 2) * 4;
    const auto luminance = [](double r, double g, double b) {
        const auto channel = [](double c) {
            c /= 255;
            // Each sRGB channel is made linear before the weights are applied, as in the WCAG
            // definition of relative luminance; the raw values would give a wrong ratio.
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    };
    const auto& data = picture.getData();
    const double plate = luminance(data[at], data[at + 1], data[at + 2]);
    const engine::Color3B colour = price->getColor();
    const double text = luminance(colour.r, colour.g, colour.b);
    // The lighter of the two goes on top, so the ratio is at least 1 whichever is the text. Black
    // on white gives 1.05 / 0.05 = 21.
    EXPECT_GE((std::max(plate, text) + 0.05) / (std::min(plate, text) + 0.05), 3.0) << "the price against its mount";
}

TEST_F(EquipRepositoryScreensServerTest, TheTourShowsFourDemonstrationSlotsAndTheBackButtonWaits)
{
    // This overrides the done tour of SetUp and has to come before showList(), as the list picks
    // its mode when it is built.
    tourDone(false);
    EquipRepositoryTopScene* list = showList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isTutorialMode());
    // These rows are made up for the tour: slot 1 has a maximum of 100 here, against the 20 that
    // SetUp stored.
    ASSERT_EQ(list->getCellNum(), 4u);
    EXPECT_EQ(list->getSlots().at(3).name, "倉庫3");
    EXPECT_EQ(list->getSlots().at(1).max, 100);
    ASSERT_TRUE(EquipmentData::addWriteUserEquipmentDeposit(1, json(R"({"0": {"u_id": 21, "slot_id": 1, "equip_kind": 1, "kind": 2, "name": "spear"}})")));
    EXPECT_EQ(list->storedCount(1), 0) << "the tour counts nothing";
    // The scene is compared by pointer, so that even a new scene of the same name would count as a
    // change.
    engine::Scene* shown = runningScene();
    list->callbackReturn();
    step(2);
    EXPECT_EQ(runningScene(), shown) << "the back button does nothing during the tour";
    list->openSlot(1);
    step(2);
    EXPECT_EQ(runningScene(), shown) << "nor does a slot";
}

TEST_F(EquipRepositoryScreensServerTest, APurchaseNeedsThePriceInStonesAndAYes)
{
    EquipRepositoryTopScene* list = showList();
    ASSERT_TRUE(list);
    // Paid and given stones are added together: 90 + 9 = 99 is one short of the price, and 90 + 10
    // = 100 meets it exactly. Counting paid stones alone would refuse both.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "purchase_point": 90, "give_point": 9})")));
    list->buyTap();
    step(2);
    EXPECT_EQ(runningName(), "PointBuyCheckPopup");
    pop();
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "purchase_point": 90, "give_point": 10})")));
    list->buyTap();
    step(2);
    EXPECT_EQ(runningName(), "ShopEquipmentRepositoryExtensionCheck") << "a balance equal to the price buys";
    pop();
    // The extra frames give a request sent by mistake the time to reach the log before it is
    // checked.
    step(10);
    EXPECT_TRUE(httpLog(ShopExtensionEquipmentRepositoryConnect::kPath).empty()) << "closed without a yes";
}

TEST_F(EquipRepositoryScreensServerTest, ANameOfOneToTenCharactersIsAskedAndSentElevenIsRefused)
{
    MyScene* scene = EquipRepositoryEditTop::scene(1);
    ASSERT_TRUE(scene);
    // An unknown slot gives null instead of a scene, so a caller has to check before pushing it.
    EXPECT_FALSE(EquipRepositoryEditTop::scene(9)) << "a slot the warehouse does not hold";
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    auto* edit = childOf<EquipRepositoryEditTop>(scene);
    ASSERT_TRUE(edit && edit->getEditBox());
    EXPECT_EQ(edit->getEditedName(), "武器庫");
    // These are the two ends of the permitted length. Ten of these characters take thirty bytes in
    // UTF-8, so the limit has to count characters and not bytes.
    for (const char* name : { "倉", "倉庫倉庫倉庫倉庫倉庫" }) {
        edit->editBoxTextChanged(edit->getEditBox(), name);
        // The change handler takes in the typed text, and the return handler checks it and opens
        // the question, so the two are called in this order.
        edit->editBoxReturn(edit->getEditBox());
        step(2);
        EXPECT_EQ(runningName(), "EquipRepositoryNameChangeCheckPopup") << name;
        auto* check = childOf<EquipRepositoryNameChangeCheckPopup>(runningScene());
        ASSERT_TRUE(check);
        check->callBackPopScene(nullptr);
        step(12);
        EXPECT_EQ(edit->getEditedName(), name) << "a no keeps the typed name";
    }
    EXPECT_TRUE(httpLog(EquipRepositoryNameChangeConnect::kPath).empty());
    edit->editBoxTextChanged(edit->getEditBox(), "倉庫倉庫倉庫倉庫倉庫倉");
    edit->editBoxReturn(edit->getEditBox());
    step(2);
    EXPECT_EQ(runningName(), "EquipRepositoryNameChangeErrorPopup");
    // A refused name is thrown away in both places, the box and the edited name, unlike a no to
    // the question, which keeps the typed text.
    EXPECT_EQ(edit->getEditBox()->getText(), "武器庫");
    EXPECT_EQ(edit->getEditedName(), "武器庫");
    pop();
    edit->editBoxTextChanged(edit->getEditBox(), "新倉庫");
    edit->editBoxReturn(edit->getEditBox());
    step(2);
    auto* check = childOf<EquipRepositoryNameChangeCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    check->callBackPopSceneNext(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "EquipRepositoryNameChangeEndPopup"; }));
    EXPECT_EQ(ServerResponse::getString(postedParams(EquipRepositoryNameChangeConnect::kPath), "slot_id", ""), "1");
    // The warehouse data itself must carry the new name after the answer, not just the popup's
    // box.
    EXPECT_EQ(UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryListData().front().name, "新倉庫");
    pop();
    EXPECT_EQ(childOf<EquipRepositoryEditTop>(runningScene()), edit) << "the popup stays after a rename";
}

TEST_F(EquipRepositoryScreensServerTest, TheTourReportedShowsTheRealListAndOpensTheWayBack)
{
    tourDone(false);
    EquipRepositoryTopScene* list = showList();
    ASSERT_TRUE(list);
    // The tour fetches its texts first. Waiting for that request keeps the end of the tour from
    // being reported before it has begun.
    ASSERT_TRUE(waitFor([] { return !httpLog(TutorialEachTextDownload::kPath).empty(); }));
    step(10);
    // The child of this name marks that the way back is locked; its removal further down is the
    // sign that the report was answered.
    EXPECT_TRUE(list->getChildByName(EquipRepositoryTopScene::kLockKeyName)) << "the back key is taken";
    list->tutorialEndConnect();
    // The second call comes while the first report is still under way and must be dropped, which
    // the log's single entry proves.
    list->tutorialEndConnect();
    ASSERT_TRUE(waitFor([list] { return !list->getChildByName(EquipRepositoryTopScene::kLockKeyName); }));
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u) << "one report";
    EXPECT_FALSE(list->isTutorialMode());
    EXPECT_EQ(list->getCellNum(), 3u) << "the real list";
    // The same call that did nothing during the tour now leaves for EquipTopScene, so the lock
    // went together with the tour mode.
    list->callbackReturn();
    step(2);
    EXPECT_EQ(runningName(), "EquipTopScene");
}

} // namespace
