// The power-up screen against the stand-in: the stored base, choosing and
// clearing base and materials, the question before a worn item is used,
// the button's state, the confirmation and its caveat, and the whole way
// through the request, the staging and the result back to a new screen.

#include "equip/EquipScreensTestEnv.h"

#include "ui/TouchNode.h"

#include "engine/layout/LayoutLookup.h"

#include "equip/data/EquipmentPowerupRate.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipPowerupAnimPlayScene.h"
#include "equip/screens/EquipPowerupPaymaster.h"
#include "equip/screens/EquipPowerupResult.h"
#include "equip/screens/EquipPowerupScene.h"
#include "equip/screens/EquipReleaseCheckPopup.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipScreens.h"
#include "equip/screens/SortMenu.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "ui/NamedColor.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class EquipPowerupScreensServerTest : public equiptest::EquipScreensTestEnv {
protected:
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        writeOwned(false);
        // The last number is the uid; the middle one is 1 for a main slot and 2 for a sub slot.
        // Sword 11 and clothes 12 are therefore worn in main slots and ring 15 in a sub slot,
        // which the screen treats differently as materials.
        wear({ { 1, 1, 11 }, { 2, 1, 12 }, { 3, 2, 15 } });
        setMoney(5000);
        EquipScreens::install();
    }

    void TearDown() override
    {
        // The opener is set on the class and outlives a single test, so it is emptied for the next
        // one.
        EquipPowerupAnimPlayScene::setResultOpener({});
        EquipScreensTestEnv::TearDown();
    }

    // Levels 5 of 25 (13 of rarity R with a skill), the worn main sword 11 and clothes 12.
    static void writeOwned(bool spearLocked)
    {
        // Writes the same five items every time, with the spear's lock as the one difference, so a
        // second call with true changes item 14 and nothing else.
        ASSERT_TRUE(EquipmentData::writeUserEquipment(json(R"({
            "0": {"u_id": 11, "equip_id": 1, "equip_kind": 1, "kind": 1, "rare_id": 1, "lv": 5, "lv_max": 25, "atk": 100, "name": "sword"},
            "1": {"u_id": 13, "equip_id": 2, "equip_kind": 1, "kind": 1, "rare_id": 2, "lv": 5, "lv_max": 25, "name": "steel",
                  "skill_id": 7, "skill_lv": 4, "skill_json": "{\"skill_id\": 7, \"name\": \"slash\"}"},
            "2": {"u_id": 14, "equip_id": 3, "equip_kind": 1, "kind": 2, "rare_id": 1, "lv": 5, "lv_max": 25, "name": "spear",
                  "favorite_flg": )" + std::string(spearLocked ? "1" : "0") + R"(},
            "3": {"u_id": 12, "equip_id": 4, "equip_kind": 2, "kind": 1, "rare_id": 1, "lv": 5, "lv_max": 25, "name": "cloth"},
            "4": {"u_id": 15, "equip_id": 5, "equip_kind": 3, "kind": 1, "rare_id": 1, "lv": 5, "lv_max": 25, "name": "ring"}})")));
    }

    static void setMoney(int money)
    {
        // This writes the avatar's data and tells no open screen; the screen shows the new amount
        // after its next redraw.
        ASSERT_TRUE(AvatarData::writeAvatarData(
            json(R"({"avatar_id": 2001, "hp": 300, "sp": 50, "money": )" + std::to_string(money) + "}")));
    }

    static EquipPowerupScene* open()
    {
        MyScene* scene = EquipPowerupScene::scene();
        EXPECT_TRUE(scene);
        // The null is passed on so that the test's own ASSERT_TRUE stops it, since EXPECT_TRUE
        // above does not.
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return childOf<EquipPowerupScene>(scene);
    }

    // Taps the item's thumbnail as the list draws it now.
    static void tap(EquipPowerupScene* screen, std::uint32_t uid)
    {
        // The table is redrawn first so that the thumbnail belongs to the present state. The base
        // and the material choice use different list settings, so a thumbnail kept from an earlier
        // tap may no longer be in the table.
        screen->tableReDraw(true);
        engine::Node* thumb = screen->thumbOf(uid);
        ASSERT_TRUE(thumb) << uid;
        screen->equipSelect(thumb);
    }

    static std::string storedBase()
    {
        // An absent key gives an empty string, which differs from the "-1" the screen writes when
        // the base is cleared.
        return ServerResponse::getString(FileAsync::getInstance()->readValueMap(EquipPowerupScene::kTargetFile, false), "base_slot", "");
    }

    static std::string runningName()
    {
        auto* scene = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
        // A running scene that is not a MyScene gives an empty name, so a waitFor on a name simply
        // keeps waiting.
        return scene ? scene->getName() : std::string();
    }
};

TEST_F(EquipPowerupScreensServerTest, AStoredBaseReturnsOnlyWhileOwned)
{
    // The base is stored as the item's uid in text and must be written before the screen is
    // opened, because the screen picks it up while it is built.
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(EquipPowerupScene::kTargetFile, { { "base_slot", "13" } }, false));
    EquipPowerupScene* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getSelection().getBaseUid(), 13);
    // A base in place switches the list to the material settings; without one the base settings
    // apply, as the cases further down show.
    EXPECT_STREQ(screen->getNowSettingFile(), EquipPowerupScene::kMaterialSettingFile);
    EXPECT_EQ(screen->getCountLabel()->getString(), "通常数 [5/5]");
    screen->tableReDraw(true);
    ASSERT_TRUE(screen->thumbOf(13));
    EXPECT_TRUE(screen->thumbOf(13)->getChildByName("base_frame"));

    // A uid nobody owns, a text that is no number and a negative number must all end in the same
    // state: base -1 and the list set for choosing a base.
    for (const char* stored : { "999", "abc", "-5", "" }) {
        ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(EquipPowerupScene::kTargetFile, { { "base_slot", stored } }, false));
        screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->getSelection().getBaseUid(), -1) << "no item: " << stored;
        EXPECT_STREQ(screen->getNowSettingFile(), EquipPowerupScene::kBaseSettingFile);
    }
}

TEST_F(EquipPowerupScreensServerTest, ChoosingAskingAndClearing)
{
    EquipPowerupScene* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getPowerupButton()->getName(), "Parts/Equipment/Strengthening/ButtonStrengtheningOff.png");
    // With no base chosen this tap makes 13 the base and stores it; the next tap on another item
    // goes through the same handler and adds a material.
    tap(screen, 13);
    EXPECT_EQ(screen->getSelection().getBaseUid(), 13);
    EXPECT_EQ(storedBase(), "13");
    tap(screen, 14);
    EXPECT_EQ(screen->getSelection().getMaterials(), (std::vector<std::uint32_t> { 14 }));
    ASSERT_TRUE(screen->thumbOf(14));
    EXPECT_TRUE(screen->thumbOf(14)->getChildByName("number"));
    // One material costs 140 here, base and material both being level 5. That is well within the
    // 5000 of SetUp, so the button is on and the cost stays white.
    EXPECT_EQ(screen->getSelection().getPowerupUseGold(), 100 + 4 * 10);
    EXPECT_EQ(screen->getPowerupButton()->getName(), "Parts/Equipment/Strengthening/ButtonStrengtheningOn.png");
    EXPECT_EQ(screen->getCostLabel()->getColor(), NamedColor::WHITE);

    // Nothing is asked for an item worn in a main slot; the tap is refused and the spear remains
    // the single material.
    tap(screen, 11);
    EXPECT_EQ(screen->getSelection().getMaterials().size(), 1u) << "the worn main sword cannot be used";

    // The ring worn in a sub slot asks first; "いいえ" leaves the materials.
    tap(screen, 15);
    step(2);
    EXPECT_EQ(runningName(), "EquipReleaseCheckPopup");
    auto* question = topPopup<EquipReleaseCheckPopup>();
    ASSERT_TRUE(question);
    question->returnScene(nullptr);
    // Closing a popup takes several frames, so the selection is read after 12 steps and not right
    // after the answer.
    step(12);
    EXPECT_EQ(screen->getSelection().getMaterials().size(), 1u);
    tap(screen, 15);
    step(2);
    question = topPopup<EquipReleaseCheckPopup>();
    ASSERT_TRUE(question);
    question->selectConfirm(nullptr);
    step(12);
    // The materials keep the order in which they were chosen, with the ring after the spear.
    EXPECT_EQ(screen->getSelection().getMaterials(), (std::vector<std::uint32_t> { 14, 15 }));

    // 100 is less than even a single material costs. The screen learns of it when the base panel
    // is drawn again, so drawBaseInfo is called by hand.
    setMoney(100);
    screen->drawBaseInfo(13);
    EXPECT_EQ(screen->getPowerupButton()->getName(), "Parts/Equipment/Strengthening/ButtonStrengtheningOff.png");
    EXPECT_EQ(screen->getCostLabel()->getColor(), NamedColor::RED) << "short of money";
    // The doubled rate switches the button to its other set of pictures, while the lack of money
    // still decides between on and off.
    ASSERT_TRUE(EquipmentPowerupRate::writeData(2.0f));
    screen->drawBaseInfo(13);
    EXPECT_EQ(screen->getPowerupButton()->getName(), "Parts/Equipment/Strengthening/ButtonStrengtheningTwiceOff.png");

    // Tapping the base clears base and materials and stores none.
    tap(screen, 13);
    // -1 stands for no base. The materials go with it, so the cost falls back to 0.
    EXPECT_EQ(screen->getSelection().getBaseUid(), -1);
    EXPECT_TRUE(screen->getSelection().getMaterials().empty());
    EXPECT_EQ(screen->getSelection().getPowerupUseGold(), 0);
    EXPECT_EQ(storedBase(), "-1");
}

TEST_F(EquipPowerupScreensServerTest, TheRedrawnBasePanelStaysUnderTheHeaderItReachesInto)
{
    EquipPowerupScene* screen = open();
    ASSERT_TRUE(screen);
    // Choosing a base draws the panel again, which is the case to check: a panel put back at the
    // end of the child list would cover the header.
    tap(screen, 13);
    engine::Node* panel = screen->getChildByTag(EquipPowerupScene::kPanelTag);
    // The panel itself is asserted further down, so a missing one is turned into a null base here,
    // and the next line stops the test.
    engine::Node* base = panel ? engine::layout::findNodeByName(panel, "base_thumb") : nullptr;
    ASSERT_TRUE(base);
    auto* press = dynamic_cast<TouchNode*>(base->getChildByName(TouchNode::kName));
    ASSERT_TRUE(press);
    EXPECT_FALSE(press->isScaleFlg()) << "the base's thumbnail does not grow while pressed";
    engine::Node* header = screen->getChildByTag(2);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(header);
    // Siblings draw in the order of the child list.
    const auto& children = screen->getChildren();
    // An earlier place in the child list means drawn underneath. Both nodes were found as children
    // of the screen, so neither search runs off the end.
    EXPECT_LT(std::find(children.begin(), children.end(), panel), std::find(children.begin(), children.end(), header))
        << "the panel's frame crosses the header's title";
}

TEST_F(EquipPowerupScreensServerTest, DecliningAndTheCaveatLeaveTheChoiceAndConfirmingRunsToTheResult)
{
    // Materials of rarity N only: "はい" answers at once, without the caveat.
    std::uint32_t answer = 9;
    // The answer starts at 9, so reading 1 afterwards proves that the popup wrote it. The popup
    // keeps the address of this local, which must stay alive until the popup has closed.
    EquipScreenParts::push(EquipPowerupPaymaster::scene(nullptr, 11, { 14 }, 140, &answer, 0, ""));
    step(2);
    ASSERT_TRUE(topPopup<EquipPowerupPaymaster>());
    topPopup<EquipPowerupPaymaster>()->selectConfirm(nullptr);
    step(12);
    EXPECT_EQ(answer, 1u);
    EXPECT_NE(runningName(), "EquipPowerupCaveatScene");

    // A worn main item may be the base although it is refused as a material. With 11 already in
    // place, both taps below add materials.
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(EquipPowerupScene::kTargetFile, { { "base_slot", "11" } }, false));
    EquipPowerupScene* screen = open();
    ASSERT_TRUE(screen);
    tap(screen, 13);
    tap(screen, 14);
    ASSERT_EQ(screen->getSelection().getMaterials().size(), 2u);

    screen->pushPowerup();
    step(2);
    // The screen stays busy from the push until the confirmation is closed again, whichever way it
    // closes.
    EXPECT_TRUE(screen->isBusy());
    auto* confirm = topPopup<EquipPowerupPaymaster>();
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->getDebugLabel());
    // A material's thumbnail opens the materials' pager at that material.
    engine::Node* second = confirm->getContent()->getChildByTag(EquipPowerupPaymaster::kMaterialTag + 1);
    ASSERT_TRUE(second);
    ASSERT_FALSE(second->getChildren().empty());
    EXPECT_TRUE(confirm->getContent()->getChildByTag(EquipPowerupPaymaster::kMaterialTag + 2)->getChildren().empty())
        << "an empty place shows nothing";
    confirm->selectMaterial(second->getChildren().front());
    step(2);
    EXPECT_EQ(runningName(), "ItemDetailListView");
    engine::Director::getInstance()->popScene();
    step(2);
    // Coming back from the pager leaves the confirmation usable. Declining it frees the screen and
    // keeps both materials for the next try.
    confirm->returnScene();
    step(12);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(screen->getSelection().getMaterials().size(), 2u);

    // 13 is of rarity R: the caveat comes once, and its "いいえ" closes both.
    screen->pushPowerup();
    step(2);
    confirm = topPopup<EquipPowerupPaymaster>();
    ASSERT_TRUE(confirm);
    // Item 13 has rare_id 2, so the confirmation does not answer yet but puts the caveat on top of
    // itself.
    confirm->selectConfirm(nullptr);
    step(2);
    EXPECT_EQ(runningName(), "EquipPowerupCaveatScene");
    topPopup<EquipPowerupCaveatScene>()->callBackCancel();
    step(12);
    // One cancel has to take down two popups: if the confirmation stayed, its name would be the
    // running one here.
    EXPECT_EQ(runningName(), "EquipPowerupScene");
    EXPECT_FALSE(screen->isBusy());

    screen->pushPowerup();
    step(2);
    topPopup<EquipPowerupPaymaster>()->selectConfirm(nullptr);
    step(2);
    // Accepting the caveat sends the request, and the staging appears once the answer has come, so
    // the test waits for the scene's name and not for a fixed number of steps.
    topPopup<EquipPowerupCaveatScene>()->callbackExec();
    ASSERT_TRUE(waitFor([] { return runningName() == "EquipPowerupAnimPlayScene"; }));
    // For a uid that is not owned getData still gives an item, with uid 0, so the uid is what
    // tells that it is gone.
    EXPECT_EQ(UserEquipmentManager::createWithNowAvatar()->getData(13)->getUId(), 0u) << "the materials are gone";
    auto* staging = findBelow<EquipPowerupAnimPlayScene>(runningScene(), [](auto*) { return true; });
    ASSERT_TRUE(staging);
    // The staging's end is called directly, without playing the motion, and brings up the result.
    staging->endCallback(nullptr);
    step(2);
    auto* result = findBelow<EquipPowerupResult>(runningScene(), [](auto*) { return true; });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->partNames().back(), "notes_box") << "always there";
    result->selectConfirm(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "EquipPowerupScene"; }));
    // Confirming the result leads to a newly built screen, so the old screen pointer must not be
    // used from here on. The new one takes 11 as its base again and starts without materials.
    EquipPowerupScene* again = childOf<EquipPowerupScene>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getSelection().getBaseUid(), 11) << "the item just powered up";
    EXPECT_TRUE(again->getSelection().getMaterials().empty());
}

TEST_F(EquipPowerupScreensServerTest, ThePagerDropsLockedMaterialsAndTheSortMenuRebuildsTheList)
{
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(EquipPowerupScene::kTargetFile, { { "base_slot", "13" } }, false));
    EquipPowerupScene* screen = open();
    ASSERT_TRUE(screen);
    tap(screen, 14);
    // The ring is worn in a sub slot, so its tap opens the question, which has to be confirmed
    // before it counts as the second material.
    tap(screen, 15);
    step(2);
    topPopup<EquipReleaseCheckPopup>()->selectConfirm(nullptr);
    step(12);
    ASSERT_EQ(screen->getSelection().getMaterials().size(), 2u);
    // The pager locked the spear.
    writeOwned(true);
    // On the return from the pager the screen checks its materials against the stored items again:
    // the locked spear 14 drops out, the ring 15 stays, and the cost is that of one material, 140.
    screen->callBackDetailInit();
    EXPECT_EQ(screen->getSelection().getMaterials(), (std::vector<std::uint32_t> { 15 }));
    EXPECT_EQ(screen->getSelection().getPowerupUseGold(), 140);

    screen->sortCallback();
    step(2);
    ASSERT_EQ(runningName(), "SortMenu");
    SortMenu* menu = topPopup<SortMenu>();
    ASSERT_TRUE(menu);
    // The items are picked by tag from the menu's own nodes. Filter item 10 is the clothes, as the
    // key saved below shows, and nothing reaches the list until callBackOk.
    menu->callBackSortItem(menu->getSortBase()->getChildByTag(9));
    menu->callBackFilterItem(menu->filterItem(10));
    menu->callBackOk(nullptr);
    step(12);
    // The first number is what the filter leaves and the second what is owned: of the five items,
    // cloth 12 alone remains.
    EXPECT_EQ(screen->getCountLabel()->getString(), "通常数 [1/5]") << "the material list's clothes";
    // A base is chosen, so the filter is saved in the material settings file and not in the one
    // for choosing a base.
    EXPECT_EQ(FileAsync::getInstance()->readValueMap(EquipPowerupScene::kMaterialSettingFile, true).count("equip_kind_clothes"), 1u);
}

TEST_F(EquipPowerupScreensServerTest, TheResultNotesAndLevelLine)
{
    UserEquipmentManager* owned = UserEquipmentManager::createWithNowAvatar();
    UserEquipment* after = owned->getData(13); // level 5 of 25
    ASSERT_TRUE(after);
    // The numbers describe the item before the power-up; the two lists are the texts expected when
    // it is compared with the stored item 13, at level 5 of 25 with skill level 4.
    struct Case {
        std::uint16_t lv, lvMax, skillLv;
        std::int32_t awakeningAtk;
        std::vector<std::string> level, notes;
    };
    // A limit break raises the cap by 5, so 15 to 25 is two and 20 to 25 is one. The "(+2)" is the
    // level gained, 3 to 5, and not the limit breaks: the third case has a limit break, an
    // unchanged level and no such ending. When neither level nor cap changes, the line is a single
    // text without an arrow.
    const Case cases[] = {
        { 5, 25, 4, 0, { "5/25" }, {} },
        { 3, 15, 4, 0, { "3/15→", "5/25(+2)" }, { "・2回限界突破しました Lv上限15→25" } },
        { 5, 20, 4, 0, { "5/20→", "5/25" }, { "・1回限界突破しました Lv上限20→25" } },
        { 5, 25, 3, -4, { "5/25" }, { "・覚醒しました", "・スキルレベルがアップしました Lv3→4" } },
    };
    for (const Case& c : cases) {
        EquipPowerupBeforeBaseData before;
        // The assignment copies the stored item's values from the pointer. The fields set after it
        // are then the only differences, so no other value can add a note.
        before = after;
        before.lv = c.lv;
        before.lvMax = c.lvMax;
        before.skillLv = c.skillLv;
        before.awakeningAtk = c.awakeningAtk;
        EXPECT_EQ(EquipPowerupResult::levelLine(before, *after), c.level) << c.lv << "/" << c.lvMax;
        EXPECT_EQ(EquipPowerupResult::notesFor(before, *after), c.notes) << c.lv << "/" << c.lvMax;
    }

    // Awakening and skill rise together: both panels, awakening first, the notes box last.
    EquipPowerupBeforeBaseData before;
    before = after;
    // Skill 3 to 4 and an awakening value that was lower before must both be noticed in one
    // result, each with its own panel.
    before.skillLv = 3;
    before.awakeningAtk = -4;
    MyScene* scene = EquipPowerupResult::scene(nullptr, before);
    ASSERT_TRUE(scene);
    auto* result = childOf<EquipPowerupResult>(scene);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->partNames(),
        (std::vector<std::string> { "name_plate", "item_block", "awakening_panel", "skill_panel", "notes_box" }));

    // A staging whose item the answer left out ends on a new screen, not on itself.
    before.uid = 999;
    // 999 is not among the owned items, so there is nothing to compare with and no result scene is
    // made.
    EXPECT_EQ(EquipPowerupResult::scene(nullptr, before), nullptr);
    MyScene* staging = EquipPowerupAnimPlayScene::scene(
        EquipPowerupAnim::create(0, 999, {}, {}, nullptr, before), before);
    ASSERT_TRUE(staging);
    engine::Director::getInstance()->replaceRootScene(staging);
    step(2);
    // With no result to open, the end of the staging must still lead somewhere, and it goes to a
    // new power-up screen.
    childOf<EquipPowerupAnimPlayScene>(staging)->endCallback(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "EquipPowerupScene"; }));
}

// The mark goes on what can raise the base's skill: an item of the same
// skill and a skill material of the base's attribute, never the base.
TEST_F(EquipPowerupScreensServerTest, TheSkillMarkShowsOnWhatCanRaiseTheBasesSkill)
{
    // The two kind numbers come from the game's definitions and are put into the JSON as text, so
    // the test follows them if they change.
    const Define define = DefineUtil::getDefine();
    const std::string special = std::to_string(define.DEF_EQUIPMENT_SPECIAL);
    const std::string skillMaterial = std::to_string(define.DEF_EQUIP_SPECIAL_KIND_SKILL_UP_MATERIAL);
    ASSERT_TRUE(EquipmentData::writeUserEquipment(json(R"({
        "0": {"u_id": 13, "equip_id": 2, "equip_kind": 1, "kind": 1, "attr_id": 1, "rare_id": 2, "lv": 5, "lv_max": 25,
              "skill_id": 7, "skill_lv": 4, "skill_json": "{\"skill_id\": 7, \"name\": \"slash\"}"},
        "1": {"u_id": 17, "equip_id": 6, "equip_kind": 1, "kind": 1, "attr_id": 2, "rare_id": 1, "lv": 1, "lv_max": 25,
              "skill_id": 7, "skill_lv": 1, "skill_json": "{\"skill_id\": 7, \"name\": \"slash\"}"},
        "2": {"u_id": 18, "equip_id": 7, "equip_kind": )" + special + R"(, "kind": )" + skillMaterial + R"(, "attr_id": 1,
              "rare_id": 1, "lv": 1, "lv_max": 1},
        "3": {"u_id": 19, "equip_id": 8, "equip_kind": )" + special + R"(, "kind": )" + skillMaterial + R"(, "attr_id": 2,
              "rare_id": 1, "lv": 1, "lv_max": 1},
        "4": {"u_id": 14, "equip_id": 3, "equip_kind": 1, "kind": 2, "attr_id": 1, "rare_id": 1, "lv": 5, "lv_max": 25}})")));
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(EquipPowerupScene::kTargetFile, { { "base_slot", "13" } }, false));
    EquipPowerupScene* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->getSelection().getBaseUid(), 13);
    // 17 has the base's skill 7, and its different attribute does not matter. 18 and 19 are both
    // skill materials, but only 18 shares the base's attribute 1. 14 has no skill, and 13 is the
    // base itself.
    const std::pair<std::uint32_t, bool> marks[] { { 17, true }, { 18, true }, { 19, false }, { 14, false }, { 13, false } };
    for (const auto& [uid, marked] : marks) {
        engine::Node* thumb = screen->thumbOf(uid);
        ASSERT_TRUE(thumb) << uid;
        EXPECT_EQ(thumb->getChildByName("skill_up") != nullptr, marked) << uid;
    }
}

// A power-up whose retry is declined leaves for the lobby, the popups and
// the staging dropped.
TEST_F(EquipPowerupScreensServerTest, AFailedPowerupGoesToTheLobby)
{
    // Scripted before the screen is opened, so the answer is ready when the request goes out.
    scriptAnswer(EquipPowerupConnect::kPath, R"({"code": 900})");
    ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(EquipPowerupScene::kTargetFile, { { "base_slot", "11" } }, false));
    EquipPowerupScene* screen = open();
    ASSERT_TRUE(screen);
    tap(screen, 14);
    screen->pushPowerup();
    step(2);
    ASSERT_TRUE(topPopup<EquipPowerupPaymaster>());
    // The one material, 14, has rare_id 1, so no caveat comes in between and this confirmation
    // sends the request at once.
    topPopup<EquipPowerupPaymaster>()->selectConfirm(nullptr);
    ASSERT_TRUE(waitFor([this] { return topPopup<PopupError>() != nullptr; }));
    topPopup<PopupError>()->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "LobbyScene"; }));
    // A depth of 1 means the lobby replaced the whole stack; a popup or staging left underneath
    // would make it larger.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    // A uid other than 0 means the item is still owned, so the failed request took nothing from
    // the stored equipment.
    EXPECT_NE(UserEquipmentManager::createWithNowAvatar()->getData(14)->getUId(), 0u) << "the material is kept";
}

} // namespace
