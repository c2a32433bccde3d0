// The evolution screens against the stand-in server (whose known avatar
// owns guardian 5003 at its cap and the fire soul 6): the evolve button's
// reasons in their order, the materials shown, the evolved form fetched at
// the cap before the check opens, the check's pages and its question, the
// evolution sent once and the staging, its skip, the values popup and the
// result screen; and the evolution tour, whose texts come only when the
// device lacks them.

#include "guardian/screens/GuardianCareScreensFixture.h"

#include "guardian/GuardianAnimBase.h"
#include "guardian/data/BaseGuardian.h"
#include "guardian/data/BaseGuardianManager.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianBaseDownloadController.h"
#include "guardian/requests/GuardianEvolveUpdateController.h"
#include "guardian/screens/GuardianCareTour.h"
#include "guardian/screens/GuardianEvolveAnimScene.h"
#include "guardian/screens/GuardianEvolveCheckScene.h"
#include "guardian/screens/GuardianEvolveResultScene.h"
#include "guardian/screens/GuardianEvolveScene.h"
#include "guardian/screens/GuardianSelectListTableLayer.h"
#include "support/FixtureCodes.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"

#include "avatar/NpcMessageWindow.h"
#include "avatar/data/AvatarData.h"
#include "data/Database.h"
#include "data/Define.h"
#include "guardian/data/GuardianOperation.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "ui/AnimBase.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr std::uint32_t kOwnId = guardian_test::GuardianServerFixture::kOwnId;
constexpr std::uint32_t kAvatarId = guardian_test::GuardianServerFixture::kAvatarId;
// The tour's number in every place the tests use it: the done mark, the text request, where it is
// sent as "65536", and each_id in the final report.
constexpr std::int64_t kTour = 65536;
// A two-stage evolution table as JSON text. Guardian 101 with cap 30 evolves into 102 with cap 50,
// so 102 is the id that the screen asks for and that the stored guardian has after evolving.
constexpr const char* kChain
    = R"({"0":{"guardian_id":101,"img_id":101,"evolution_rank":1,"evolution_material":"6:3","lv_max":30},)"
      R"("1":{"guardian_id":102,"img_id":102,"evolution_rank":2,"evolution_material":"7:3,101:1","lv_max":50}})";

// Builds an owned guardian at the first stage of kChain. Its cap is 30, so level 30 may evolve and
// level 12 may not. The material argument is the guardian's own cost and need not equal the one in
// the chain; away puts it on an expedition.
VariantMap row(std::uint32_t uid, std::int32_t lv, const std::string& material, bool away)
{
    return VariantMap { { "u_id", static_cast<std::int32_t>(uid) }, { "guardian_id", 101 }, { "img_id", 101 },
        { "own_id", static_cast<std::int32_t>(kOwnId) }, { "avatar_id", static_cast<std::int32_t>(kAvatarId) },
        { "lv", lv }, { "lv_max", 30 }, { "name", "ペルモ" }, { "tribe_id", 1 }, { "rare_id", 2 }, { "attr_id", 1 },
        { "atk", 170 }, { "hp", 590 }, { "sp", 40 }, { "personality_id", 1 }, { "evolution_rank", 1 },
        { "evolution_group", 10 }, { "evolution_material", material }, { "evolution_group_data_json", kChain },
        { "treasure_flg", away ? 1 : 0 }, { "motivation", 40 }, { "emotionally", 20 } };
}

class GuardianEvolveScreensServerTest : public guardian_test::GuardianCareScreensFixture {
protected:
    void SetUp() override
    {
        GuardianCareScreensFixture::SetUp();
        // The tour is marked as done, so the plain screen tests open without its overlay. The tour
        // tests below take the mark back.
        tourDone(true);
        // Souls 6, 7 and 101 are the items that kChain's materials name.
        GlobalItem::getInstance()->setAllData({ { "0", soul(6, 1) }, { "1", soul(7, 2) }, { "2", soul(101, 1) } });
        // An evolution costs 1000 in these tests, so 1200 is enough for one and leaves 200.
        gold(1200);
    }
    void TearDown() override
    {
        // The tutorial texts are dropped so that a later tour test finds them missing again and
        // has to fetch them.
        TutorialTextManager::delInstance();
        GuardianCareScreensFixture::TearDown();
    }

    // A soul as an item record. The attribute is the only thing that differs between souls apart
    // from the id, and it decides which icon a slot shows.
    static VariantMap soul(std::int32_t id, std::int32_t attr)
    {
        return VariantMap { { "item_id", id }, { "img_id", id }, { "kind", 2 }, { "detail_kind", 1 }, { "attr_id", attr } };
    }
    // Hides the fixture's two-argument version and fixes the tour, so the tests here only say
    // whether it is done.
    static void tourDone(bool done) { GuardianCareScreensFixture::tourDone(kTour, done); }
    // Writes the avatar's money. The assertion is fatal only for this helper: on failure it
    // returns and the calling test goes on, marked as failed.
    static void gold(std::int32_t money)
    {
        ASSERT_TRUE(AvatarData::writeAvatarData({ { "avatar_id", static_cast<std::int32_t>(kAvatarId) }, { "money", money }, { "guardian_max", 100 } }));
    }
    // Stores the guardian and sets how many of soul 6 the player holds; no other item is held. The
    // manager used for storing is dropped at the end, and the screens and tests read the row
    // through managers of their own. Call it before open(), so that the screen finds the guardian.
    static void own(const VariantMap& guardian, std::int32_t souls)
    {
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        ASSERT_TRUE(manager->addSetData({ { "0", guardian } }));
        UserItem::getInstance()->setAllData({ { "0", VariantMap { { "item_id", 6 }, { "num", souls } } } });
    }
    // Makes a new evolution screen the root scene and returns it after a few frames. It uses
    // EXPECT and a null result because the fatal assertions cannot be used in a function that
    // returns a value; each caller therefore checks for null itself.
    static GuardianEvolveScene* open()
    {
        MyScene* scene = GuardianEvolveScene::scene();
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(3);
        return childOf<GuardianEvolveScene>(runningScene());
    }
    static engine::Node* button(GuardianEvolveScene* screen)
    {
        return screen->headNode({ GuardianEvolveScene::kDecideTag });
    }
    // The reason is a text on the button, and a ready button has an empty one.
    static std::string buttonText(GuardianEvolveScene* screen)
    {
        return textOf(button(screen)->getChildByTag(2));
    }
};

TEST_F(GuardianEvolveScreensServerTest, TheButtonGivesTheFirstReasonInTheOrderLevelExpeditionGoldMaterials)
{
    struct Case {
        std::int32_t lv;
        bool away;
        std::int32_t money;
        std::int32_t souls;
        GuardianEvolveScene::EvolveFlg state;
        const char* text;
    };
    using Flg = GuardianEvolveScene::EvolveFlg;
    // Each case also fails on the later points, or just misses its own, so the state proves the
    // order. The first is short on everything and reports only the level. Gold 999 is one below
    // the cost of 1000, and 2 souls are one below the 3 needed. The last case has exactly 1000 and
    // 3, which is enough.
    const Case cases[] = {
        { 12, true, 0, 0, Flg::LevelShort, "レベル不足です" },
        { 30, true, 0, 0, Flg::Away, "探検中です" },
        { 30, false, 999, 0, Flg::GoldShort, "所持ゴールド不足です" },
        { 30, false, 1200, 2, Flg::MaterialShort, "所持素材不足です" },
        { 30, false, 1000, 3, Flg::Ready, "" },
    };
    // Every case stores a guardian under a new uid, 6001 to 6005, so the one selected is never a
    // row left by an earlier case.
    std::uint32_t uid = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gold(c.money);
        own(row(++uid, c.lv, "6:3", c.away), c.souls);
        GuardianEvolveScene* screen = open();
        ASSERT_NE(screen, nullptr);
        // Before a selection there is no reason to give, and the cost reads 0.
        EXPECT_EQ(screen->getEvolveFlg(), Flg::None);
        EXPECT_EQ(textOf(screen->headNode({ 253, 255 })), "0");
        // Choosing in the list is what fills the head; the test calls nothing else to refresh it.
        screen->getList()->setSelectUid(uid);
        EXPECT_EQ(screen->getEvolveFlg(), c.state);
        EXPECT_EQ(buttonText(screen), c.text);
        EXPECT_TRUE(shows(button(screen), c.state == Flg::Ready ? GuardianEvolveScene::kButtonOn : GuardianEvolveScene::kButtonOff));
        EXPECT_EQ(textOf(screen->headNode({ 226, 228 })), std::to_string(c.lv));
        EXPECT_EQ(textOf(screen->headNode({ 253, 255 })), "1000");
        EXPECT_EQ(textOf(screen->headNode({ 256, 258 })), std::to_string(c.money));
        // The soul slot: owned against needed, a short one greyed and red.
        engine::Node* slot = screen->headNode({ GuardianEvolveScene::kMaterialAreaTag, 55 });
        auto* needed = dynamic_cast<engine::Label*>(slot->getChildByName("needed"));
        ASSERT_NE(needed, nullptr);
        EXPECT_EQ(needed->getString(), "×3");
        EXPECT_EQ(textOf(slot->getChildByName("owned")), "所持数\n" + std::to_string(c.souls));
        // Red is recognised by a green part of 0. Only the last case, with 3 souls held, must not
        // be red.
        EXPECT_EQ(needed->getTextColor().g == 0, c.souls < 3);
        EXPECT_EQ(slot->getColor().r, c.souls < 3 ? 166 : 255);
        EXPECT_TRUE(shows(slot, GlobalItem::getSoulIconName(1, 1)));
        // Only a ready button takes a tap: it asks for the evolved form at once.
        press(button(screen));
        // The answer can arrive during the press, so either sign counts: the download is still
        // attached to the screen, or the check has already opened.
        const bool asked
            = childOf<GuardianBaseDownloadController>(screen) != nullptr || runningName() == "GuardianEvolveCheckScene";
        EXPECT_EQ(asked, c.state == Flg::Ready);
        if (c.state == Flg::Ready) {
            // The ready case waits for the check, so its request is finished before the test ends.
            EXPECT_TRUE(waitFor([] { return runningName() == "GuardianEvolveCheckScene"; }));
        }
    }
}

TEST_F(GuardianEvolveScreensServerTest, OnlyTheFirstEightMaterialsByItemIdShowAndALetGoGuardianEmptiesTheHead)
{
    std::string material;
    // The list is built from 9 down to 1, the reverse of the order shown. A screen that took the
    // first eight as written would keep item 9 and drop item 1.
    for (int id = 9; id >= 1; --id)
        material += (material.empty() ? "" : ",") + std::to_string(id) + ":1";
    own(row(5003, 30, material, false), 5);
    GuardianEvolveScene* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->getList()->setSelectUid(5003);
    // Item 9, the ninth, is neither shown nor counted: only 1..8 are, and 6
    // is the one owned.
    const std::vector<int> tags(GuardianEvolveScene::kMaterialTags.begin(), GuardianEvolveScene::kMaterialTags.end());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        engine::Node* slot = screen->headNode({ GuardianEvolveScene::kMaterialAreaTag, tags[i] });
        ASSERT_NE(slot->getChildByName("needed"), nullptr) << i;
    }
    EXPECT_EQ(screen->getEvolveFlg(), GuardianEvolveScene::EvolveFlg::MaterialShort);
    EXPECT_EQ(textOf(screen->headNode({ 250, 252 })), GuardianOperation::getParsonalityName(1));

    // Clearing the selection must undo everything the selection filled in: the state, the texts,
    // the cost and the slots.
    screen->getList()->resetSelect();
    EXPECT_EQ(screen->getEvolveFlg(), GuardianEvolveScene::EvolveFlg::None);
    for (auto tags2 : { std::pair { 226, 228 }, std::pair { 229, 231 }, std::pair { 232, 234 }, std::pair { 235, 237 },
             std::pair { 250, 252 } })
        EXPECT_EQ(textOf(screen->headNode({ tags2.first, tags2.second })), "");
    EXPECT_EQ(textOf(screen->headNode({ 253, 255 })), "0");
    for (int tag : tags) {
        engine::Node* slot = screen->headNode({ GuardianEvolveScene::kMaterialAreaTag, tag });
        // A slot must lose its labels as well as its icon, otherwise the counts of the former
        // guardian would stay on an empty frame.
        EXPECT_TRUE(slot->getChildren().empty());
        EXPECT_TRUE(shows(slot, GuardianEvolveScene::kEmptySlot));
    }
    EXPECT_EQ(screen->headNode({ 221, 222 })->getChildByTag(1), nullptr);
}

TEST_F(GuardianEvolveScreensServerTest, TheEvolvedFormIsFetchedAtTheCapBeforeTheCheckOpensAndOnlyOnce)
{
    own(row(5003, 30, "6:3", false), 5);
    GuardianEvolveScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Nothing is selected yet, so this call has to end without a request. The log is read right
    // after it.
    screen->dicide();
    EXPECT_TRUE(httpLog(GuardianBaseDownloadController::kPath).empty()) << "nothing chosen, nothing asked";
    screen->getList()->setSelectUid(5003);
    screen->dicide();
    EXPECT_EQ(runningName(), "GuardianEvolveScene") << "the check waits for the download";
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianEvolveCheckScene"; }));
    const VariantMap sent = postedParams(GuardianBaseDownloadController::kPath);
    // 102 is the second stage in kChain. Its values are asked for at level 30, the cap of the
    // present form, because the guardian keeps that level when it evolves.
    EXPECT_EQ(ServerResponse::getIVal(sent, "guardian_id", 0), 102);
    EXPECT_EQ(ServerResponse::getIVal(sent, "lv", 0), 30);
    ASSERT_NE(screen->getBaseManager()->getData(102), nullptr);
    EXPECT_EQ(screen->getBaseManager()->getData(102)->getLv(), 30u);

    // Going back leads to the same screen object, whose base manager still holds guardian 102. The
    // second decide can therefore open the check without a request, and the log stays at one
    // entry.
    engine::Director::getInstance()->popScene();
    step(3);
    screen->dicide();
    step(3);
    EXPECT_EQ(runningName(), "GuardianEvolveCheckScene") << "known now: at once";
    EXPECT_EQ(httpLog(GuardianBaseDownloadController::kPath).size(), 1u);
}

// A failed fetch of the evolved form leaves nothing known: the next decide
// fetches it again and the check then shows the form the server sent.
TEST_F(GuardianEvolveScreensServerTest, AFailedFetchOfTheEvolvedFormIsAskedAgainNotShownBlank)
{
    own(row(5003, 30, "6:3", false), 5);
    GuardianEvolveScene* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->getList()->setSelectUid(5003);
    // The error answer must be in place before the decide. It serves one request only: the second
    // decide gets the server's normal answer.
    scriptAnswer(GuardianBaseDownloadController::kPath, R"({"code":900})");
    screen->dicide();
    ASSERT_TRUE(giveUpAtTheErrorPopup());
    // An entry left for 102 after the failure would make the next decide take it as known and open
    // the check with it.
    EXPECT_EQ(screen->getBaseManager()->getData(102), nullptr) << "nothing indexed for a form never fetched";

    screen->dicide();
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianEvolveCheckScene"; }));
    // One entry for the failed request and one for the repeated one.
    EXPECT_EQ(httpLog(GuardianBaseDownloadController::kPath).size(), 2u);
    ASSERT_NE(screen->getBaseManager()->getData(102), nullptr);
    EXPECT_EQ(screen->getBaseManager()->getData(102)->getLv(), 30u);
}

TEST_F(GuardianEvolveScreensServerTest, TheCheckShowsBothFormsAndTheCostThenEvolvesOnceKeepingTheLook)
{
    GlobalItem::getInstance()->setAllData({ { "0", soul(6, 1) }, { "1", soul(7, 2) } });
    own(row(5003, 30, "6:3,7:1", false), 5);
    engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    engine::RefPtr<UserGuardian> target(manager->getData(5003, false));
    engine::RefPtr<BaseGuardian> evolved(BaseGuardian::create());
    // The evolved form is made by hand, so this test needs no download. Its name contains a quote
    // mark, which must reach the label unchanged.
    evolved->setData(VariantMap { { "guardian_id", 102 }, { "name", "ペルモ'ス" }, { "lv", 30 }, { "lv_max", 50 },
        { "atk", 250 }, { "personality_id", 1 } });
    engine::Director::getInstance()->pushScene(GuardianEvolveCheckScene::scene(target.get(), evolved.get(), nullptr));
    step(3);
    auto* check = childOf<GuardianEvolveCheckScene>(runningScene());
    ASSERT_NE(check, nullptr);
    using engine::layout::getChildByTagPath;
    engine::Node* values = check->getPage(GuardianEvolveCheckScene::Param);
    // 788 leads to the present form and 413 to the evolved one. The level stays 30 while the cap
    // goes from 30 to 50.
    EXPECT_EQ(textOf(getChildByTagPath(values, { 788, 395, 397 })), "30/30");
    EXPECT_EQ(textOf(getChildByTagPath(values, { 413, 395, 397 })), "30/50");
    EXPECT_EQ(textOf(getChildByTagPath(values, { 413, 410, 412 })), "ペルモ'ス");
    EXPECT_TRUE(values->isVisible());
    // Only one page is visible at a time, so changing the detail must hide the values as well as
    // show the cost.
    check->setDetail(GuardianEvolveCheckScene::Consume);
    engine::Node* consume = check->getPage(GuardianEvolveCheckScene::Consume);
    EXPECT_TRUE(consume->isVisible());
    EXPECT_FALSE(values->isVisible());
    // Held 1200, left 1200 - 1000; a count of 1 has no count label.
    EXPECT_EQ(textOf(engine::layout::findNodeByName(consume, "goldHeld")), "1200");
    EXPECT_EQ(textOf(engine::layout::findNodeByName(consume, "goldLeft")), "200");
    engine::Node* first = getChildByTagPath(consume, { 477, 486 });
    engine::Node* second = getChildByTagPath(consume, { 477, 478 });
    ASSERT_FALSE(first->getChildren().empty());
    ASSERT_FALSE(second->getChildren().empty());
    EXPECT_EQ(textOf(engine::layout::findNodeByName(first, "count")), "×3");
    EXPECT_EQ(engine::layout::findNodeByName(second, "count"), nullptr);

    // The phrase about keeping the look belongs in the question only when the flag is true. The
    // popup opened below must contain it too, as EvolveReady gets true.
    EXPECT_EQ(GuardianEvolveCheckScene::questionText("ペルモ", true).find("見た目を変えずに") != std::string::npos, true);
    EXPECT_EQ(GuardianEvolveCheckScene::questionText("ペルモ", false).find("見た目を変えずに"), std::string::npos);
    check->EvolveReady(true);
    step(3);
    ASSERT_EQ(runningName(), "GuardianEvolveConfirm");
    PopupBase* confirm = shownPopup();
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(textOf(engine::layout::findNodeByName(confirm, "question")).find("見た目を変えずに"), std::string::npos);
    // The popup needs time to open before its buttons are pressed.
    step(20);
    press(confirm->getYesButton());
    // The second press comes before any further frame, so it tests that the first one already
    // closes the way for another request.
    press(confirm->getYesButton());
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianEvolveAnimScene"; }));
    // The check was pushed on top of another scene. Depth 1 means that the staging replaced the
    // whole stack, so there is no check to go back to after evolving.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    const auto log = httpLog(GuardianEvolveUpdateController::kPath);
    ASSERT_EQ(log.size(), 1u) << "two taps, one evolution";
    // The true passed to EvolveReady has to arrive at the server as 1.
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(log[0], "params"), "stay_img_flg", 0), 1);
    // A new manager reads the stored row, which shows that the evolved guardian was saved and not
    // only changed in the object on screen.
    EXPECT_EQ(MyUserGuardianManager::create()->getData(5003, false)->getGuardianId(), 102u);
}

TEST_F(GuardianEvolveScreensServerTest, TheSoulsAreEightOfTheConsumedOnesShuffledAndNamedByAttributeAndSize)
{
    const auto count = [](const std::vector<std::uint32_t>& souls, std::uint32_t id) {
        return std::count(souls.begin(), souls.end(), id);
    };
    // The draw is random, so the bounds are checked over several rounds and no order is expected.
    for (int round = 0; round < 5; ++round) {
        const std::vector<std::uint32_t> souls = GuardianEvolveAnimScene::drawSouls("6:3,7:7");
        ASSERT_EQ(souls.size(), 8u);
        EXPECT_EQ(count(souls, 6) + count(souls, 7), 8);
        // Ten souls are consumed, 3 + 7, and eight are drawn. At most 3 can be of item 6, so at
        // least 8 - 3 = 5 must be of item 7.
        EXPECT_LE(count(souls, 6), 3);
        EXPECT_GE(count(souls, 7), 5);
    }
    // With fewer than eight consumed, all of them are drawn and none is repeated to fill up.
    EXPECT_EQ(GuardianEvolveAnimScene::drawSouls("6:1,7:1").size(), 2u);
    EXPECT_TRUE(GuardianEvolveAnimScene::drawSouls("").empty());
    EXPECT_TRUE(GuardianEvolveAnimScene::drawSouls("6:-5").empty()) << "a broken count draws nothing";

    const Define d = DefineUtil::getDefine();
    // Expected names by attribute and size. Sizes 1 to 3 have a name; the sizes 0 and 4 next to
    // that range and the attributes 0 and 99 give an empty string, not a path to a picture that
    // does not exist.
    const std::map<std::pair<int, int>, std::string> names { { { d.DEF_ATTR_FIRE, 1 }, "Flash/Guardian/TamashiFireSmall.png" },
        { { d.DEF_ATTR_WATER, 2 }, "Flash/Guardian/TamashiWaterLarge.png" },
        { { d.DEF_ATTR_WOOD, 3 }, "Flash/Guardian/TamashiWoodExtraLarge.png" },
        { { d.DEF_ATTR_SHINE, 1 }, "Flash/Guardian/TamashiLightSmall.png" },
        { { d.DEF_ATTR_DARK, 2 }, "Flash/Guardian/TamashiDarkLarge.png" }, { { 0, 1 }, "" },
        { { d.DEF_ATTR_FIRE, 0 }, "" }, { { d.DEF_ATTR_FIRE, 4 }, "" }, { { 99, 2 }, "" } };
    for (const auto& [pair, name] : names)
        EXPECT_EQ(GuardianEvolveAnimScene::getSoulIconName(pair.first, pair.second), name) << pair.first << "," << pair.second;
}

TEST_F(GuardianEvolveScreensServerTest, ATapSkipsToTheLoopAndTheNextShowsTheValuesWhoseRowsFollowWhatChanged)
{
    // The old image and personality, and what the popup must show when they are compared with the
    // evolved guardian.
    struct Case {
        std::int32_t oldImg;
        std::int8_t oldPersonality;
        bool nameLine;
        std::size_t rows;
    };
    // The evolved guardian: image 101 (the look kept) and personality 1.
    const Case cases[] = { { 101, 1, false, 4 }, { 100, 1, true, 4 }, { 101, 5, false, 5 }, { 100, 5, true, 5 } };
    own(row(5003, 30, "6:3", false), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldImg) + "/" + std::to_string(c.oldPersonality));
        // This is the state before the evolution. The evolved side comes from the guardian stored
        // under 5003.
        GuardianEvolveAnimSceneData data;
        data.imgId = c.oldImg;
        data.tribeId = 1;
        data.lvMax = 30;
        data.atk = 100;
        data.evolutionMaterial = "6:3";
        data.personalityId = c.oldPersonality;
        // Counts the calls of the end callback, so that a second call would be noticed as well as
        // a missing one.
        int ended = 0;
        engine::RefPtr<GuardianEvolveAnimScene> anim(GuardianEvolveAnimScene::create(5003, data, [&ended] { ++ended; }));
        ASSERT_TRUE(anim);
        MyScene* scene = MyScene::create();
        scene->addChild(anim.get());
        engine::Director::getInstance()->replaceRootScene(scene);
        step(3);
        EXPECT_FALSE(anim->isRevealed());
        EXPECT_TRUE(anim->getOldFigure()->isVisible());
        // The first tap only skips. The figures change places at once, while the looping sections
        // are checked after two more frames. No popup may be needed to get there.
        press(anim->getChildByName("evolveTouch"));
        EXPECT_TRUE(anim->isRevealed());
        EXPECT_FALSE(anim->getOldFigure()->isVisible());
        EXPECT_TRUE(anim->getEvolvedFigure()->isVisible());
        step(2);
        EXPECT_EQ(anim->getFront()->getCurrentSection(), "powerup1_repeat");
        EXPECT_EQ(anim->getBack()->getCurrentSection(), "powerup1_repeat");

        step(2);
        // The same touch area now opens the values, because the evolved form has been revealed.
        press(anim->getChildByName("evolveTouch"));
        step(2);
        ASSERT_EQ(runningName(), "GuardianEvolveResultPopup");
        PopupBase* popup = shownPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(engine::layout::findNodeByName(popup, "evolvedName") != nullptr, c.nameLine);
        std::size_t rows = 0;
        float top = 0;
        // Walks through the popup and keeps the number of rows and the highest position among
        // them, which tell whether the layout made room for the fifth row.
        Layout::nodeChildrenRunFunc(popup, [&](engine::Node* node) {
            if (node->getName() == "resultRow") {
                top = std::max(top, node->getPositionY());
                ++rows;
            }
        });
        EXPECT_EQ(rows, c.rows);
        // The fifth row raises the top one by 30, from 187.5 to 217.5.
        EXPECT_FLOAT_EQ(top, c.rows == 5 ? 217.5f : 187.5f);
        const float scale = engine::Director::getInstance()->getContentScaleFactor();
        // The height starts at 530, grows by 50 for the name line and by 60 for the fifth row, and
        // is divided by the content scale. With both it is 580 + 60 = 640 before the division.
        const float height = ((c.nameLine ? 580.0f : 530.0f) + (c.rows == 5 ? 60.0f : 0.0f)) / scale;
        // The popup is never expected below 216, and half a unit is left for rounding.
        EXPECT_GE(popup->getContentSize().height, std::max(216.0f, height) - 0.5f);
        step(20);
        press(popup->getCloseButton());
        step(2);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(GuardianEvolveScreensServerTest, TheResultShowsTheEvolvedGuardianAndLeadsBackToTheEvolution)
{
    EXPECT_EQ(GuardianEvolveResultScene::create(4242), nullptr) << "no stored guardian, no page";
    // An answer that stored nothing: no staging, no empty result, the evolution screen.
    MyScene* fallback = GuardianEvolveAnimScene::scene(4242, GuardianEvolveAnimSceneData {});
    // The fallback is a scene and not null, so a caller can show the result of scene() without a
    // special case.
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getName(), "GuardianEvolveScene");
    own(row(5003, 30, "6:3", false), 5);
    engine::Director::getInstance()->replaceRootScene(GuardianEvolveResultScene::scene(5003));
    step(3);
    auto* result = childOf<GuardianEvolveResultScene>(runningScene());
    ASSERT_NE(result, nullptr);
    // The way back is checked by the scene it leads to, which opens some frames after the press.
    press(engine::layout::findNodeByName(result, "evolveResultBack"));
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianEvolveScene"; }));
}

// Runs the same screens with the tour still open. The mark set by the base SetUp has to be taken
// back after it, and a guardian at its cap is stored so that the grid and the materials have
// something to show.
class GuardianEvolveTourServerTest : public GuardianEvolveScreensServerTest {
protected:
    void SetUp() override
    {
        GuardianEvolveScreensServerTest::SetUp();
        tourDone(false);
        own(row(5003, 30, "6:3", false), 5);
    }
};

TEST_F(GuardianEvolveTourServerTest, MissingTextsAreFetchedBeforeTheFirstTalkAndPresentOnesAreNot)
{
    GuardianEvolveScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getTour(), nullptr);
    // The talk can open only once the texts have arrived, so waiting for it also waits for the
    // download.
    ASSERT_TRUE(waitFor([screen] { return screen->getTour()->getTalk() != nullptr; }));
    ASSERT_EQ(httpLog(TutorialEachTextDownload::kPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getString(postedParams(TutorialEachTextDownload::kPath), "tutorial_flg", ""), "65536");
    EXPECT_EQ(screen->getTour()->getStep(), 1u);
    // The lock lies on the screen for as long as the tour runs; the later tests expect it gone
    // once the tour is reported.
    EXPECT_NE(screen->getChildByName(GuardianCareTour::kLockName), nullptr);

    // Texts on the device: the talk opens at once, nothing is fetched.
    GuardianEvolveScene* again = open();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->getTour(), nullptr);
    step(2);
    EXPECT_NE(again->getTour()->getTalk(), nullptr);
    EXPECT_EQ(httpLog(TutorialEachTextDownload::kPath).size(), 1u);
}

TEST_F(GuardianEvolveTourServerTest, TheTourPointsAtTheGridThenTheMaterialsAndReportsOnceFromThePicture)
{
    GuardianEvolveScene* screen = open();
    ASSERT_NE(screen, nullptr);
    GuardianCareTour* tour = screen->getTour();
    ASSERT_NE(tour, nullptr);
    // Header and footer are moved to the covered level while the tour points at things. They
    // return to 2 when the picture opens, which is checked further down.
    EXPECT_EQ(screen->getHeader()->getLocalZOrder(), GuardianCareTour::kCoveredZ);
    EXPECT_EQ(screen->getFooter()->getLocalZOrder(), GuardianCareTour::kCoveredZ);
    talkOn(tour, 2);
    EXPECT_FALSE(tour->getArrow()->isVisible()) << "the grid is pointed at from the fourth message";
    // The first two advances lead to the third message and this one to the fourth, where the arrow
    // appears.
    talkOn(tour, 1);
    EXPECT_TRUE(tour->getArrow()->isVisible());
    engine::Node* grid = screen->getChildByName("tutorialListArea");
    ASSERT_NE(grid, nullptr);
    // The arrow aims at the middle of the grid horizontally, and 20 above half its height.
    expectPointsAt(tour, grid, 0, 20 + grid->getContentSize().height / 2);
    talkOn(tour, 1);
    ASSERT_TRUE(waitFor([tour] { return tour->getStep() == 2 && tour->getTalk() != nullptr; }));
    engine::Node* materials = screen->headNode({ GuardianEvolveScene::kMaterialAreaTag });
    // The material area is lifted at least to the level of the floating layer, so that it stays
    // visible while the tour points at it.
    EXPECT_GE(materials->getGlobalZOrder(), BubbleNodeLayer::kFloatZ);
    expectPointsAt(tour, materials, 0, materials->getContentSize().height / 2);
    talkOn(tour, 2);
    // The third step has no talk of its own to wait for; it is the picture popup.
    ASSERT_TRUE(waitFor([tour] { return tour->getStep() == 3; }));
    step(3);
    EXPECT_EQ(screen->getHeader()->getLocalZOrder(), 2);
    EXPECT_EQ(screen->getFooter()->getLocalZOrder(), 2);
    PopupBase* picture = shownPopup();
    ASSERT_NE(picture, nullptr);
    // Showing the picture does not report the tour yet; closing it does.
    EXPECT_TRUE(httpLog(TutorialEachUpdate::kPath).empty());
    step(20);
    // A second tap on the closing picture: the report's answer may come (and
    // the picture go) between the two, so the test holds it.
    const engine::RefPtr<PopupBase> held(picture);
    press(picture->getCloseButton());
    press(picture->getCloseButton());
    ASSERT_TRUE(waitFor([tour] { return tour->isReported(); }));
    step(3);
    // Two presses on the close button, one report.
    ASSERT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(postedParams(TutorialEachUpdate::kPath), "each_id", 0), kTour);
    EXPECT_EQ(screen->getChildByName(GuardianCareTour::kLockName), nullptr);
    EXPECT_EQ(tour->getOverlay(), nullptr);
    EXPECT_EQ(runningName(), "GuardianEvolveScene");
}

TEST_F(GuardianEvolveTourServerTest, SkippingTheFirstTalkRemovesTheOverlayAndReportsOnceWithoutTheOtherSteps)
{
    GuardianEvolveScene* screen = open();
    ASSERT_NE(screen, nullptr);
    GuardianCareTour* tour = screen->getTour();
    // The window opens from nothing: its skip button takes a tap once it is drawn.
    ASSERT_TRUE(waitFor([tour] { return tour->getTalk() != nullptr && tour->getTalk()->getScale() == 1; }));
    press(tour->getTalk()->getSkipButton());
    // Skipping asks first: the question comes as a popup scene laid over the running one, and the
    // skip counts only after its yes button.
    ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getChildByTag(PopupBaseScene::kSceneTag); }));
    step(20);
    auto* question = dynamic_cast<PopupBaseScene*>(runningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_NE(question, nullptr);
    press(dynamic_cast<PopupBase*>(question->getPopupNode())->getYesButton());
    ASSERT_TRUE(waitFor([tour] { return tour->isReported(); }));
    // A few more frames let a leftover step or a second report appear before the checks.
    step(5);
    EXPECT_EQ(tour->getOverlay(), nullptr);
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u);
    EXPECT_EQ(screen->getChildByName(GuardianCareTour::kLockName), nullptr);
    // The running scene is still the evolution screen, so the skip also left out the picture of
    // the third step.
    EXPECT_EQ(runningName(), "GuardianEvolveScene") << "no picture popup";
    EXPECT_EQ(screen->getHeader()->getLocalZOrder(), 2);
}

TEST_F(GuardianEvolveTourServerTest, AFinishedTourShowsNoOverlayNorLock)
{
    // The tour fixture has just reopened the tour, so it is marked as done again before the screen
    // is created.
    tourDone(true);
    GuardianEvolveScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTour(), nullptr);
    EXPECT_EQ(screen->getChildByName(GuardianCareTour::kLockName), nullptr);
    // Time for a request to go out, so that an empty log means that none was started.
    step(5);
    EXPECT_TRUE(httpLog(TutorialEachTextDownload::kPath).empty());
}

} // namespace
