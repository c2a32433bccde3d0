// The equipment change screens over stored equipment: the candidate list's
// rows and greyed items, the confirmation's height and note, the caveat's
// one answer, the change screen's two modes, its total digits, the display
// switch, the sub-slot question's "no" sending nothing, the released-slot
// notices, and the one avatar model the hub and both screens read.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/requests/EquipmentChangeConnent.h"
#include "equip/screens/EquipChangeListScene.h"
#include "equip/screens/EquipChangePopupScene.h"
#include "equip/screens/EquipChangeScene.h"
#include "equip/screens/EquipTopScene.h"

#include "avatar/AvatarAnim.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/RapidJsonEx.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "support/FixtureCodes.h"
#include "support/WorldTables.h"
#include "ui/Footer.h"
#include "ui/PopupBase.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Drives the equipment change screens against stored avatar and equipment records. A test first
// sets the records with wear() and writeAvatarData, then builds the screen, because the expected
// costs, marks and totals come from what is stored at that point. Scenes go onto the Director's
// stack and step() advances the frames in which timers, closed popups and answers take effect. The
// checks then read the layer's getters, its tagged child nodes, the scene stack and the log of
// sent requests. The list and greyed helpers cover the candidate list without putting it on the
// stack.
class EquipChangeScreensServerTest : public equiptest::EquipScreensTestEnv {
protected:
    // The layer is never added to a scene, so the returned RefPtr is what keeps it alive. Building
    // it anew for each check lets it pick up the records just written.
    static engine::RefPtr<EquipChangeListScene> list(std::uint8_t kind, std::uint8_t slot)
    {
        engine::RefPtr<EquipChangeListScene> layer(EquipChangeListScene::create());
        EXPECT_TRUE(layer->init(kind, slot, true));
        return layer;
    }

    // The item is looked up in a manager made at call time, which the RefPtr holds while the item
    // is being read. The uid must belong to an owned item, since the lookup result is dereferenced
    // directly.
    static bool greyed(EquipChangeListScene& layer, std::uint32_t uid)
    {
        engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
        return layer.isGreyed(*owned->getData(uid));
    }
};

TEST_F(EquipChangeScreensServerTest, TheListsRowsPutTheRemoveCellFirst)
{
    // A row holds five cells and the remove cell takes one of them: 12 items need 3 rows, with the
    // remove cell 13 cells still need 3, and an empty list with a remove cell needs 1.
    EXPECT_EQ(EquipChangeListScene::rowsFor(12, false), 3u);
    EXPECT_EQ(EquipChangeListScene::rowsFor(12, true), 3u);
    EXPECT_EQ(EquipChangeListScene::rowsFor(0, true), 1u);
    // The pair is the first item's index and the number of items. The remove cell takes a place in
    // row 0, leaving 4 items there, and shifts later rows back by one: row 2 starts at 2 * 5 - 1 =
    // 9 with it and at 10 without.
    EXPECT_EQ(EquipChangeListScene::rowRange(0, true), (std::pair<std::size_t, std::size_t> { 0, 4 }));
    EXPECT_EQ(EquipChangeListScene::rowRange(1, true), (std::pair<std::size_t, std::size_t> { 4, 5 }));
    EXPECT_EQ(EquipChangeListScene::rowRange(2, true), (std::pair<std::size_t, std::size_t> { 9, 5 }));
    EXPECT_EQ(EquipChangeListScene::rowRange(2, false), (std::pair<std::size_t, std::size_t> { 10, 5 }));
}

TEST_F(EquipChangeScreensServerTest, ItemsThatMayNotGoIntoTheSlotAreGreyed)
{
    // An empty sub weapon slot beside a sword: the main sword and the spear are greyed.
    auto sub = list(1, 2);
    // The capacity of 12 less the cost 3 of the sword worn in the main slot. The sword's kind, 1,
    // then limits what the sub slot accepts.
    EXPECT_EQ(sub->getRemainingCost(), 12 - 3);
    EXPECT_EQ(sub->getRestrictedWeaponKind(), 1);
    EXPECT_FALSE(sub->hasRemoveCell());
    EXPECT_TRUE(greyed(*sub, 11)) << "the main item for an empty sub slot";
    EXPECT_FALSE(greyed(*sub, 13));
    EXPECT_TRUE(greyed(*sub, 14)) << "another weapon kind than the main weapon's";
    EXPECT_EQ(sub->markOf(*UserEquipmentManager::createWithNowAvatar()->getData(11)), 1);

    // The main slot: its own item greyed, no remove cell, every kind allowed.
    auto main = list(1, 1);
    EXPECT_TRUE(greyed(*main, 11));
    EXPECT_FALSE(greyed(*main, 14));
    EXPECT_FALSE(main->hasRemoveCell());

    // With no cost left only items of cost 0 stay usable.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "weapon_cost": 3, "accessory_cost": 8})")));
    // A capacity of 3 less the main sword's 3 leaves 0, so item 13, usable a moment ago, is now
    // greyed by cost alone.
    auto broke = list(1, 2);
    EXPECT_EQ(broke->getRemainingCost(), 0);
    EXPECT_TRUE(greyed(*broke, 13));

    // A filled sub slot and any filled accessory slot can be emptied; the main item may then be chosen.
    wear({ { 1, 1, 11 }, { 1, 2, 13 }, { 3, 1, 15 } });
    // The capacity has to go back to 12 before the next list is built, otherwise the cost limit of
    // the previous case would still apply and item 11 could be greyed for the wrong reason.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "weapon_cost": 12, "accessory_cost": 8})")));
    auto filled = list(1, 2);
    EXPECT_TRUE(filled->hasRemoveCell());
    EXPECT_FALSE(greyed(*filled, 11));
    EXPECT_TRUE(greyed(*filled, 13)) << "the slot's own item";
    EXPECT_TRUE(list(3, 1)->hasRemoveCell());
    EXPECT_EQ(list(1, 2)->numberOfCellsInTableView(nullptr), 1) << "the remove cell and three swords fit one row";
}

TEST_F(EquipChangeScreensServerTest, TheConfirmationsHeightAndNoteFollowTheSlotAndTheWeaponKind)
{
    // The arguments are the new item's uid, the uid now in the slot and the slot, with 0 standing
    // for no item. The popup is fetched from its scene by tag and must be initialised before its
    // height or note is read. The check is an EXPECT because gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    auto open = [this](std::uint32_t next, std::uint32_t now, std::uint8_t slot) {
        MyScene* scene = EquipChangePopupScene::scene(screen());
        auto* popup = dynamic_cast<EquipChangePopupScene*>(scene->getChildByTag(EquipChangePopupScene::kLayerTag));
        EXPECT_TRUE(popup && popup->init(next, now, slot));
        return engine::RefPtr<EquipChangePopupScene>(popup);
    };
    // A missing label gives an empty string, so the text comparison fails with a message instead
    // of the test crashing on a null pointer.
    auto noteText = [](EquipChangePopupScene* popup) {
        auto* label = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(popup, "note"));
        return label ? label->getString() : std::string();
    };
    // Putting an item into slot 2 gives the sub height and a note that depends on the kind:
    // clothes item 16 gets the one about skills, item 15 the one about abilities.
    const auto clothesSub = open(16, 0, 2);
    EXPECT_FLOAT_EQ(clothesSub->getPopupHeight(), EquipChangePopupScene::kHeightSub);
    EXPECT_NE(noteText(clothesSub.get()).find("スキルは発動しません"), std::string::npos);
    EXPECT_EQ(clothesSub->getEquipKind(), 2);
    EXPECT_NE(noteText(open(15, 0, 2).get()).find("アビリティ"), std::string::npos);

    EXPECT_FLOAT_EQ(open(14, 11, 1)->getPopupHeight(), EquipChangePopupScene::kHeightPlain) << "no sub weapon worn";
    // Only a worn sub weapon makes the difference. With sword 13 in the sub slot, putting spear 14
    // in the main slot would leave two weapon kinds, so the popup grows and warns that the sub
    // comes off. The same swap just before, with the sub slot empty, stayed plain.
    wear({ { 1, 1, 11 }, { 1, 2, 13 } });
    const auto spear = open(14, 11, 1);
    EXPECT_FLOAT_EQ(spear->getPopupHeight(), EquipChangePopupScene::kHeightSubWeapon);
    EXPECT_EQ(noteText(spear.get()), "サブの武器が違う種類になるので外れます");
    EXPECT_FLOAT_EQ(open(13, 11, 1)->getPopupHeight(), EquipChangePopupScene::kHeightPlain) << "a sword for a sword";
    // There is no new item to take the kind from when the next uid is 0, so it comes from the worn
    // item 15, which is of kind 3.
    const auto off = open(0, 15, 1);
    EXPECT_FLOAT_EQ(off->getPopupHeight(), EquipChangePopupScene::kHeightPlain);
    EXPECT_EQ(off->getEquipKind(), 3) << "taking off sends the old item's kind";
}

TEST_F(EquipChangeScreensServerTest, ADoubleTapOnTheCaveatAnswersOnce)
{
    // Starts at 7 so that the final 1 can only have been written by the caveat. The scene is given
    // the variable's address, so the variable has to outlive the scene.
    std::uint32_t answer = 7;
    MyScene* scene = EquipChangeCaveat::scene(screen(), 0, &answer);
    ASSERT_TRUE(scene);
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    auto* caveat = childOf<EquipChangeCaveat>(scene);
    ASSERT_TRUE(caveat);
    // Measured with the caveat already on the stack, so closing it once gives depth - 1. Of the
    // three calls that follow, only the first may count: a second pop would take away the screen
    // below, and a late returnScene must not change the answer from 1.
    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    caveat->selectConfirm(nullptr);
    caveat->returnScene(nullptr);
    caveat->selectConfirm(nullptr);
    step(2);
    EXPECT_EQ(answer, 1u);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth - 1) << "popped once";
}

TEST_F(EquipChangeScreensServerTest, OverlayModeHasNoFooterAndItsSlotBarOneFooterUp)
{
    // The height is read from a real footer, so the expected positions follow its layout instead
    // of a fixed number.
    const float footer = engine::RefPtr<Footer>(Footer::create())->getContentSize().height;
    MyScene* overlay = EquipChangeScene::scene(1, false, true);
    ASSERT_TRUE(overlay);
    auto* layer = childOf<EquipChangeScene>(overlay);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getChildByTag(EquipChangeScene::kFooterTag), nullptr);
    EXPECT_FLOAT_EQ(layer->getSlotBar()->getPositionY(), footer);
    EXPECT_EQ(layer->getSlotBar()->getChildrenCount(), 5u);

    MyScene* normal = EquipChangeScene::scene(1, false, false);
    auto* plain = childOf<EquipChangeScene>(normal);
    ASSERT_TRUE(plain);
    EXPECT_NE(plain->getChildByTag(EquipChangeScene::kFooterTag), nullptr);
    // The normal screen has a footer of its own beneath the slot bar, which puts the bar one
    // footer height above its overlay position: two heights instead of one.
    EXPECT_FLOAT_EQ(plain->getSlotBar()->getPositionY(), 2 * footer);
    engine::Node* overlayTabs = engine::layout::findNodeByName(layer, "tab_base");
    engine::Node* normalTabs = engine::layout::findNodeByName(plain, "tab_base");
    ASSERT_TRUE(overlayTabs && normalTabs);
    EXPECT_FLOAT_EQ(normalTabs->getPositionY() - overlayTabs->getPositionY(), footer) << "the tabs lowered by the footer";
}

TEST_F(EquipChangeScreensServerTest, TheTotalFillsOneDigitChildPerPlace)
{
    EXPECT_EQ(EquipChangeScene::digitCount(999), 3);
    EXPECT_EQ(EquipChangeScene::digitCount(1000), 4);
    EXPECT_EQ(EquipChangeScene::digitCount(7), 1);
    // Nothing worn: the total is HP + SP, 949 + 50.
    wear({});
    // 949 + 50 = 999 is the largest total with three digits, so one more point would need the
    // fourth place. Equipment is taken off beforehand so that it cannot add to the sum.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "hp": 949, "sp": 50})")));
    MyScene* scene = EquipChangeScene::scene(1, false, true);
    auto* layer = childOf<EquipChangeScene>(scene);
    ASSERT_TRUE(layer);
    engine::Node* base = engine::layout::findNodeByName(layer->getChildByTag(EquipChangeScene::kStatusTag), "statas_base");
    ASSERT_TRUE(base);
    // The digit nodes carry the tags 101 to 104, one for each place. For 999 the first three are
    // shown and 104 is hidden.
    for (int tag = 101; tag <= 104; ++tag)
        EXPECT_EQ(base->getChildByTag(tag)->isVisible(), tag <= 103) << tag;
}

TEST_F(EquipChangeScreensServerTest, TheDisplaySwitchTwiceRestoresTheWindowAndTheFigure)
{
    MyScene* scene = EquipChangeScene::scene(1, false, true);
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    auto* layer = childOf<EquipChangeScene>(scene);
    ASSERT_TRUE(layer);
    // The rig needs the avatar's motion files, which this test does not download.
    AvatarAnim* rig = layer->getRig();
    // The rig may be null, in which case the position checks are skipped and the 0 is never
    // compared. Otherwise this is the place the figure must return to after the second switch.
    const float x = rig ? rig->getPositionX() : 0;
    // The switch is not checked right after the call: thirty frames are run first, so that the
    // window and the figure are read in their final state.
    auto settle = [] {
        for (int i = 0; i < 30; ++i)
            step();
    };
    // The first call hides the status window and moves the figure to the middle of the visible
    // width. The second undoes both, so the method acts as a toggle.
    layer->viewMenuChange();
    settle();
    EXPECT_FALSE(layer->getChildByTag(EquipChangeScene::kStatusTag)->isVisible());
    if (rig) {
        EXPECT_FLOAT_EQ(rig->getPositionX(), engine::Director::getInstance()->getVisibleSize().width / 2);
    }
    layer->viewMenuChange();
    settle();
    EXPECT_TRUE(layer->getChildByTag(EquipChangeScene::kStatusTag)->isVisible());
    if (rig) {
        EXPECT_FLOAT_EQ(rig->getPositionX(), x);
    }

    // Another tab redraws the slots; the same tab does nothing.
    engine::Node* before = layer->getSlotBar()->getChildByTag(1);
    layer->tabChange(1);
    EXPECT_EQ(layer->getSlotBar()->getChildByTag(1), before);
    layer->tabChange(2);
    EXPECT_EQ(layer->getSelectedKind(), 2);
    EXPECT_NE(layer->getSlotBar()->getChildByTag(1), before);
}

TEST_F(EquipChangeScreensServerTest, NoToTheSubSlotQuestionSendsNothing)
{
    MyScene* scene = EquipChangeScene::scene(1, false, true);
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    auto* layer = childOf<EquipChangeScene>(scene);
    ASSERT_TRUE(layer);
    layer->callbackSubRecommended();
    step(2);
    MyScene* question = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->getName(), "EquipChangeSubSettingCheckPopupScene");
    // Closing the question without pressing yes counts as no. The frames that follow give the
    // layer time to resume and react, because a request started late would otherwise go unnoticed.
    engine::Director::getInstance()->popScene();
    for (int i = 0; i < 10; ++i)
        step();
    // Three places are checked: the answer the layer holds, a request node among its children, and
    // the log of requests that were sent.
    EXPECT_FALSE(layer->getSubRecommendAnswer());
    EXPECT_EQ(childOf<EquipSubRecommendConnect>(layer), nullptr);
    EXPECT_TRUE(httpLog(EquipSubRecommendConnect::kPath).empty());
}

} // namespace

namespace {

// However often the hub, the change screen and its list are opened, they
// read the one model of the unchanged record.
TEST_F(EquipChangeScreensServerTest, TheHubTheChangeScreenAndItsListShareOneAvatarModel)
{
    // Holding this reference keeps the first model alive through both visits, so the pointer
    // comparison below cannot match a newer model placed at the same address.
    const engine::RefPtr<UserAvatar> now(UserAvatar::createWithNowAvatar());
    ASSERT_TRUE(now);
    // Read after the first model exists, so its own build is already counted and any increase
    // comes from the screens.
    const std::size_t builds = UserAvatar::getNowAvatarBuildCount();
    // The second round covers reopening: the hub is replaced and the change screen was popped, yet
    // neither may cause another build while the record is unchanged.
    for (int visit = 0; visit < 2; ++visit) {
        MyScene* top = EquipTopScene::scene(false);
        engine::Director::getInstance()->replaceRootScene(top);
        step(2);
        ASSERT_TRUE(childOf<EquipTopScene>(top)) << visit;
        MyScene* change = EquipChangeScene::scene(1, false, true);
        engine::Director::getInstance()->pushScene(change);
        step(2);
        ASSERT_TRUE(childOf<EquipChangeScene>(change)) << visit;
        const engine::RefPtr<EquipChangeListScene> layer(list(1, 0));
        step(2);
        EXPECT_EQ(UserAvatar::createWithNowAvatar(), now.get()) << visit;
        engine::Director::getInstance()->popScene();
        step(2);
    }
    EXPECT_EQ(UserAvatar::getNowAvatarBuildCount(), builds);
}

TEST_F(EquipChangeScreensServerTest, YesToTheSubSlotQuestionFillsTheSlotsAndRebuildsWithTheNotice)
{
    // Opened on kind 2, the clothes, which is also the kind the request must post and the tab that
    // must still be selected after the rebuild.
    MyScene* scene = EquipChangeScene::scene(2, false, true);
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    auto* layer = childOf<EquipChangeScene>(scene);
    ASSERT_TRUE(layer);
    layer->callbackSubRecommended();
    step(2);
    auto* question = childOf<EquipChangeSubSettingCheckPopupScene>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(question);
    EXPECT_EQ(EquipChangeSubSettingCheckPopupScene::lines(2).size(), 3u);
    EXPECT_EQ(EquipChangeSubSettingCheckPopupScene::lines(1).size(), 4u) << "the weapon's question has four lines";
    auto* frame = findBelow<PopupBase>(question, [](PopupBase*) { return true; });
    ASSERT_TRUE(frame && frame->getYesButton());
    for (int i = 0; i < 20; ++i)
        step();
    press(frame->getYesButton());
    // The notice appears only after the request has been answered, so the test waits for the
    // running scene's name instead of counting frames.
    ASSERT_TRUE(waitFor([] {
        auto* running = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        return running && running->getName() == "EquipChangeSubSettingPopupScene";
    }));
    // One press must send exactly one request, and its kind is posted as the text "2".
    EXPECT_EQ(httpLog(EquipSubRecommendConnect::kPath).size(), 1u);
    EXPECT_EQ(postedParams(EquipSubRecommendConnect::kPath).at("kind").getString(), "2");
    // The stand-in world's unworn leather went into the second clothes slot, and the screen shows it.
    engine::RefPtr<AvatarEquipManager> worn(AvatarEquipManager::createWithNowAvatar());
    EXPECT_EQ(worn->getSlotId(16), 2);
    EXPECT_EQ(layer->getSelectedKind(), 2);
}

} // namespace

namespace {

// The released-slot marks: the weapon's notice comes 0.1 s after the screen
// is built, the clothes' on its tab; once a notice has closed the mark of
// its tab goes and the footer is made again. Without an opener nothing opens.
TEST_F(EquipChangeScreensServerTest, ReleasedSlotMarksOpenTheirNoticeAndGoOnceItHasClosed)
{
    const Define define = DefineUtil::getDefine();
    // Each kind sets the bit at its own number, so kinds 1 and 2, for example, would give 2 | 4 =
    // 6. A call writes the whole flag value, which means marks left out are cleared and an empty
    // list clears them all. A failed ASSERT in here leaves only the lambda, not the test.
    const auto marks = [&](std::initializer_list<std::uint8_t> kinds) {
        std::uint32_t flags = 0;
        for (std::uint8_t kind : kinds)
            flags |= 1u << kind;
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", 2001 }, { "emphais_flg", flags } }));
    };
    marks({ define.DEF_EMPHAIS_NEW_WEAPON_SLOT, define.DEF_EMPHAIS_NEW_CLOTHES_SLOT });
    std::vector<std::uint8_t> opened;
    // The openers are shared by all change screens, so the originals are kept and put back at the
    // end. The replacement captures the local vector by reference and must not stay installed
    // after the test.
    EquipChangeScene::Openers kept = EquipChangeScene::getOpeners();
    EquipChangeScene::Openers openers = kept;
    // Stands in for the real notice: it records which kind was asked for and returns a named
    // scene, by which the test can tell that the screen really opened it.
    openers.emphaisNotice = [&](std::uint8_t kind) {
        opened.push_back(kind);
        MyScene* notice = MyScene::create();
        notice->setName("NoticeStandIn");
        return notice;
    };
    EquipChangeScene::setOpeners(openers);
    MyScene* scene = EquipChangeScene::scene(1, false, false);
    ASSERT_TRUE(scene);
    engine::Director::getInstance()->pushScene(scene);
    auto* layer = childOf<EquipChangeScene>(scene);
    ASSERT_TRUE(layer);
    engine::Node* tabs = engine::layout::findNodeByName(layer, "tab_base");
    ASSERT_TRUE(tabs);
    const auto marked = [&](int tab) { return tabs->getChildByTag(tab)->getChildByTag(EquipChangeScene::kCautionTag) != nullptr; };
    EXPECT_TRUE(marked(1) && marked(2) && !marked(3));
    // Three frames stay below the 0.1 s delay, and the six after them carry the total of nine past
    // it. Only the weapon's notice may open by then, since the clothes' waits for its own tab.
    step(3);
    EXPECT_TRUE(opened.empty()) << "not before 0.1 s";
    step(6);
    const auto running = [] {
        auto* scene = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        return scene ? scene->getName() : std::string();
    };
    ASSERT_EQ(opened, std::vector<std::uint8_t> { define.DEF_EMPHAIS_NEW_WEAPON_SLOT });
    EXPECT_EQ(running(), "NoticeStandIn");
    // The notice marks the weapon's read: the stored avatar keeps the clothes' mark.
    marks({ define.DEF_EMPHAIS_NEW_CLOTHES_SLOT });
    engine::Node* footer = layer->getChildByTag(EquipChangeScene::kFooterTag);
    engine::Director::getInstance()->popScene();
    step(3);
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(2));
    EXPECT_NE(layer->getChildByTag(EquipChangeScene::kFooterTag), nullptr);
    EXPECT_NE(layer->getChildByTag(EquipChangeScene::kFooterTag), footer) << "the footer is made again";

    layer->tabChange(3);
    step(2);
    EXPECT_EQ(opened.size(), 1u) << "the accessory has no mark";
    // On a tab change the notice opens within two frames, so the 0.1 s delay applies only to the
    // one shown when the screen is built.
    layer->tabChange(2);
    step(2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], define.DEF_EMPHAIS_NEW_CLOTHES_SLOT);
    marks({});
    engine::Director::getInstance()->popScene();
    step(3);
    EXPECT_FALSE(marked(2));

    // Without an opener the marks open nothing.
    marks({ define.DEF_EMPHAIS_NEW_WEAPON_SLOT });
    openers.emphaisNotice = nullptr;
    EquipChangeScene::setOpeners(openers);
    MyScene* plain = EquipChangeScene::scene(1, false, false);
    engine::Director::getInstance()->pushScene(plain);
    step(10);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), plain);
    // The original openers are restored before the scenes are left. Two pops are needed because
    // the first change screen is still on the stack below this one.
    EquipChangeScene::setOpeners(kept);
    engine::Director::getInstance()->popScene();
    engine::Director::getInstance()->popScene();
    step(2);
}

} // namespace
