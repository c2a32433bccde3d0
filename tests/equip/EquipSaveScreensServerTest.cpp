// The saved-set screens over stored sets: which rows are registered, which
// row offers the purchase, what a tap opens, that "no" sends nothing, the
// stone shortage, the rename's length check, what a load and a register
// close, and the popups' texts and answers.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/EquipmentSave.h"
#include "equip/requests/EquipSaveConnect.h"
#include "equip/screens/EquipSaveListScene.h"
#include "equip/screens/EquipSavePopups.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

namespace {

// Opens the saved-set list, its edit screen and their popups over three stored sets and two slots
// for sale, and checks what each path opens, closes and sends. Screens are pushed here, each above
// the one that opened it, so closing is judged by the running scene's name and the stack depth.
// Confirm popups are answered through their handlers: a "no" must leave the request log of its
// path empty, and a "yes" to a register or load must add one entry. The popups are looked up in
// the running scene each time, because screens close and are rebuilt between steps.
class EquipSaveScreensServerTest : public equiptest::EquipScreensTestEnv {
protected:
    // Items 11, 12 and 13 come from the base environment's equipment; 97, 98 and 99 are not stored
    // there, which makes them the gone items. Slot 4 costs 30 stones and slot 5 costs 80, and the
    // player starts with 50 + 10 = 60.
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        // Set 1 holds the worn sword and cloth; set 2 only a sub weapon; set 3 only items that are gone.
        ASSERT_TRUE(EquipmentSave::writeData(json(R"({"add_save_slot_data": {"5": 80, "4": 30},
            "equip_save_data": {
                "0": {"slot_id": 1, "name": "いつもの", "weapon_u_id_1": 11, "clothes_u_id_1": 12},
                "1": {"slot_id": 2, "name": "sub", "weapon_u_id_1": 99, "weapon_u_id_3": 13},
                "2": {"slot_id": 3, "name": "gone", "weapon_u_id_1": 98, "acc_u_id_2": 97}}})")));
        ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "purchase_point": 50, "give_point": 10})")));
    }

    // Pushes the list onto the stack, so a test can note the depth with it open and see the depth
    // drop when it closes.
    EquipSaveListScene* showList(bool withoutFooter)
    {
        MyScene* scene = EquipSaveListScene::scene(withoutFooter);
        EXPECT_TRUE(scene);
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        return childOf<EquipSaveListScene>(scene);
    }

    static std::string runningName()
    {
        auto* scene = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        return scene ? scene->getName() : std::string();
    }

    // Closes the running popup through its no button.
    static void answerNo()
    {
        // Looked up by the class the confirm popups share, so one helper serves the register, slot
        // purchase and rename questions. A failed assertion leaves this helper but not the test
        // that called it.
        auto* confirm = childOf<EquipSaveConfirmPopup>(engine::Director::getInstance()->getRunningScene());
        ASSERT_TRUE(confirm);
        confirm->callBackPopScene(nullptr);
        // Frames for the popup to finish closing before the caller looks at the running scene.
        for (int i = 0; i < 12; ++i)
            step();
    }

    static engine::Node* row(EquipSaveListScene* list, std::uint8_t slot)
    {
        // Slots count from 1 and table cells from 0, so slot 3 is cell 2. The row node inside the
        // cell carries the slot number as its tag.
        engine::ui::TableViewCell* cell = list->tableCellAtIndex(list->getTable(), slot - 1);
        return cell ? cell->getChildByTag(slot) : nullptr;
    }
};

// Set 2 names a gone main weapon and item 13 in its third weapon slot, and that one owned item is
// enough. Set 3 names two ids, both gone, and counts as empty although it is stored.
TEST_F(EquipSaveScreensServerTest, ASetCountsAsRegisteredWhileAnyOfItsItemsIsOwned)
{
    EquipSaveListScene* list = showList(false);
    ASSERT_TRUE(list);
    // Three stored sets and two slots for sale make five rows.
    EXPECT_EQ(list->getCellNum(), 5u);
    EXPECT_EQ(list->rowState(1), EquipSaveListScene::kRowRegistered);
    EXPECT_EQ(list->rowState(2), EquipSaveListScene::kRowRegistered) << "a sub-slot item still owned";
    EXPECT_EQ(list->rowState(3), EquipSaveListScene::kRowEmpty);
    EXPECT_EQ(list->rowState(4), 0) << "not bought";
    engine::Node* second = row(list, 2);
    ASSERT_TRUE(second);
    int mounts = 0;
    // A gone item draws the same empty mount as a place that was not filled, so item 99 is counted
    // along with the clothes and the accessory.
    Layout::nodeChildrenRunFunc(second, [&mounts](engine::Node* node) { mounts += node->getName() == "empty_mount"; });
    EXPECT_EQ(mounts, 3) << "the gone main weapon, the empty clothes and accessory";
    EXPECT_NE(engine::layout::findNodeByName(row(list, 3), "unregistered"), nullptr);

    // Only the first slot for sale offers the purchase, and only with the footer.
    EXPECT_NE(engine::layout::findNodeByName(row(list, 4), "price_frame"), nullptr);
    EXPECT_EQ(engine::layout::findNodeByName(row(list, 5), "price_frame"), nullptr);
    // Pushed above the first list with the footer left out. Slot 4 is still the next one for sale,
    // so the missing footer alone takes the price frame away.
    EquipSaveListScene* bare = showList(true);
    EXPECT_EQ(engine::layout::findNodeByName(row(bare, 4), "price_frame"), nullptr);
}

// rowTap goes by the row's state: an empty row opens the register question, a registered one the
// edit screen, and a slot not bought does nothing, since the purchase has its own handler, buyTap.
TEST_F(EquipSaveScreensServerTest, AnEmptyRowOpensTheRegisterPopupAndNoSendsNothing)
{
    std::vector<std::string> sounds;
    // The hook outlives the test and writes into a local vector, so it has to be taken off at the
    // end. The checks in this body go on after a failure, which lets the last line be reached.
    TouchSePlayer::setOnPlaySe([&sounds](const std::string& path) { sounds.push_back(path); });
    EquipSaveListScene* list = showList(false);
    list->rowTap(3);
    step(2);
    EXPECT_EQ(runningName(), "EquipSaveRegistPopup");
    EXPECT_EQ(sounds, (std::vector<std::string> { "Se/General/ButtonSelect.ogg" }));
    answerNo();
    // Drops the sounds heard so far, so that the next check sees what the tap on slot 4 played and
    // nothing older.
    sounds.clear();
    list->rowTap(4);
    step(2);
    EXPECT_EQ(runningName(), "EquipSaveListScene") << "a slot not bought opens nothing";
    EXPECT_TRUE(sounds.empty()) << "and plays nothing";
    list->rowTap(1);
    step(2);
    EXPECT_EQ(runningName(), "EquipSaveEditTop");
    EXPECT_EQ(sounds, (std::vector<std::string> { "Se/General/ButtonSelect.ogg" }));
    EXPECT_TRUE(httpLog(EquipSaveRegistConnect::kPath).empty());
    TouchSePlayer::setOnPlaySe(nullptr);
}

// Against slot 4's price of 30, 20 + 5 = 25 stones are too few and open the shortage, while 400 +
// 100 = 500 are enough and open the question.
TEST_F(EquipSaveScreensServerTest, TooFewStonesOpenTheShortageAndEnoughAskFirst)
{
    EquipSaveListScene* list = showList(false);
    ASSERT_TRUE(row(list, 4));
    // Written while the list is open. It was opened with 60 stones, enough for the slot, so the
    // shortage shows that buyTap goes by the balance stored at the time of the tap.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "purchase_point": 20, "give_point": 5})")));
    list->buyTap();
    step(2);
    // The shortage popup is recognised by what it is not: neither the purchase question nor the
    // list.
    EXPECT_NE(runningName(), "EquipSaveSlotAddCheckPopup");
    EXPECT_NE(runningName(), "EquipSaveListScene") << "the shortage popup";
    engine::Director::getInstance()->popScene();
    step(2);
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "purchase_point": 400, "give_point": 100})")));
    list->buyTap();
    step(2);
    ASSERT_EQ(runningName(), "EquipSaveSlotAddCheckPopup");
    auto* check = childOf<EquipSaveSlotAddCheckPopup>(engine::Director::getInstance()->getRunningScene());
    // Both kinds of points are shown as one sum.
    auto* stones = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(check, "stones"));
    ASSERT_TRUE(stones);
    EXPECT_EQ(stones->getString(), "500個→");
    // 500 - 30 = 470; slot 5's price of 80 would have left 420.
    auto* left = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(check, "stonesLeft"));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->getString(), "470個") << "the lowest slot's price";
    EXPECT_EQ(left->getColor(), engine::Color3B(255, 255, 0)) << "what is left shows in yellow";
    // The second label starts 2 units after the right edge of the first, so its place follows the
    // width of the number before it. Half a unit is allowed for rounding.
    EXPECT_NEAR(left->getBoundingBox().getMinX(), stones->getBoundingBox().getMaxX() + 2, 0.5f);
    answerNo();
    EXPECT_TRUE(httpLog(EquipSaveAddConnect::kPath).empty());
}

// The length is judged when editing ends: editBoxTextChanged passes on the typed text, and
// editBoxReturn leads to either the error or the rename question.
TEST_F(EquipSaveScreensServerTest, ANameTooLongShowsTheErrorAndTheStoredNameComesBack)
{
    MyScene* scene = EquipSaveEditTop::scene(1);
    ASSERT_TRUE(scene);
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    auto* edit = childOf<EquipSaveEditTop>(scene);
    ASSERT_TRUE(edit && edit->getEditBox());
    EXPECT_EQ(edit->getEditedName(), "いつもの");
    // Eleven characters, one more than the limit.
    edit->editBoxTextChanged(edit->getEditBox(), "12345678901");
    edit->editBoxReturn(edit->getEditBox());
    step(2);
    EXPECT_EQ(runningName(), "EquipSaveNameChangeErrorPopup");
    // The name held by the screen and the text in the box both have to go back, or the player
    // would see one name while the screen worked with another.
    EXPECT_EQ(edit->getEditedName(), "いつもの");
    EXPECT_EQ(edit->getEditBox()->getText(), "いつもの");
    EXPECT_EQ(EquipSaveNoticePopup::nameChangeErrorText(), "マイセット名は1〜10文字で\n入力してください");
    engine::Director::getInstance()->popScene();
    step(2);
    // Three characters are within the limit, so this time the question opens; answering no must
    // keep the name from being sent.
    edit->editBoxTextChanged(edit->getEditBox(), "新しい");
    edit->editBoxReturn(edit->getEditBox());
    step(2);
    EXPECT_EQ(runningName(), "EquipSaveNameChangeCheckPopup");
    answerNo();
    EXPECT_TRUE(httpLog(EquipSaveNameChangeConnect::kPath).empty());
}

// The register part runs first because a load closes the list that both parts start from.
TEST_F(EquipSaveScreensServerTest, ALoadClosesTheEditPopupAndTheListARegisterOnlyTheEditPopup)
{
    EquipSaveListScene* list = showList(true);
    ASSERT_TRUE(list);
    // Taken with the list on top, so the depth ends at base - 1 once the list has closed as well
    // as the edit screen.
    const std::size_t base = engine::Director::getInstance()->getSceneStackDepth();
    // Yes goes through callBackPopSceneNext, the counterpart of the callBackPopScene that answerNo
    // uses.
    auto confirmYes = [] {
        auto* confirm = childOf<EquipSaveConfirmPopup>(engine::Director::getInstance()->getRunningScene());
        ASSERT_TRUE(confirm);
        confirm->callBackPopSceneNext(nullptr);
    };
    // The notice opens after the server has answered, hence the wait. The screens beneath close
    // after the notice is popped, and the twelve frames leave them time for it.
    auto closeNotice = [this](const char* name) {
        ASSERT_TRUE(waitFor([name] { return runningName() == name; }));
        engine::Director::getInstance()->popScene();
        for (int i = 0; i < 12; ++i)
            step();
    };

    list->rowTap(1);
    step(2);
    auto* edit = childOf<EquipSaveEditTop>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(edit);
    edit->registTap();
    step(2);
    confirmYes();
    closeNotice("EquipSaveRegistEndPopup");
    EXPECT_EQ(runningName(), "EquipSaveListScene") << "only the edit popup closed";
    EXPECT_EQ(httpLog(EquipSaveRegistConnect::kPath).size(), 1u);

    list->rowTap(1);
    step(2);
    // The edit screen of the register part has closed, so the new one is fetched and the old
    // pointer is not used again.
    edit = childOf<EquipSaveEditTop>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(edit);
    edit->loadTap();
    step(2);
    EXPECT_EQ(runningName(), "EquipSaveLoadPopup");
    confirmYes();
    closeNotice("EquipSaveLoadEndPopup");
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), base - 1) << "the edit popup and the list closed";
    EXPECT_EQ(httpLog(EquipSaveLoadConnect::kPath).size(), 1u);
}

TEST_F(EquipSaveScreensServerTest, NoWritesZeroAfterAnEarlierYes)
{
    // Starts at 1, as an earlier yes would leave it. The popup writes its answer through the
    // pointer, and no has to write 0, otherwise a caller that keeps the variable would read the
    // old yes. The variable must live as long as the popup.
    std::uint8_t confirm = 1;
    MyScene* scene = EquipSaveNameChangeCheckPopup::scene(&confirm, "x");
    ASSERT_TRUE(scene);
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    answerNo();
    EXPECT_EQ(confirm, 0);
    EXPECT_EQ(EquipSaveSlotAddCheckPopup::stonesText(500), "500個→");
    // The balance comes first and the price second: 500 - 100 = 400.
    EXPECT_EQ(EquipSaveSlotAddCheckPopup::stonesLeftText(500, 100), "400個");
    EXPECT_EQ(EquipSaveSlotAddCheckPopup::priceText(100), "ルモストーン100個");
}

} // namespace

namespace {

// A quest starting from the waiting room while the edit popup is open: the
// load still lands, but no notice opens and nothing closes (the screen is
// being replaced).
TEST_F(EquipSaveScreensServerTest, AQuestStartKeepsTheLoadFromClosingScreens)
{
    EquipSaveListScene* list = showList(true);
    list->rowTap(1);
    step(2);
    auto* edit = childOf<EquipSaveEditTop>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(edit);
    // Sent before the load is tapped, while the edit screen is open to receive it, so the event
    // has to be remembered until the answer arrives.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("questStarted");
    edit->loadTap();
    step(2);
    auto* confirm = childOf<EquipSaveConfirmPopup>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(confirm);
    confirm->callBackPopSceneNext(nullptr);
    // Waits for the request and not for a notice, since none may open.
    ASSERT_TRUE(waitFor([this] { return httpLog(EquipSaveLoadConnect::kPath).size() == 1; }));
    // Twenty frames are more than the twelve in which the other tests see screens close, so a late
    // notice or a late close would show in the last check.
    for (int i = 0; i < 20; ++i)
        step();
    EXPECT_EQ(runningName(), "EquipSaveEditTop");
}

} // namespace
