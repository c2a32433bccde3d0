// The guardian hub against the stand-in server: who stands where, the
// badges, the present claimed once with its balloon and result popup, a
// failed claim that brings its box back, the buttons' builders, and the
// pictures loaded ahead of the hub and of the lobby it leads back to.

#include "data/DataFlowServerFixture.h"
#include "guardian/GuardianTestEnv.h"
#include "support/TestImages.h"
#include "ui/ScreenStandIn.h"

#include "guardian/GuardianAnim.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardianTreasureManager.h"
#include "guardian/requests/GuardianPresentConnect.h"
#include "guardian/screens/GuardianTopScene.h"
#include "tutorial/data/UserTutorialData.h"

#include "anim/AnimNode.h"
#include "core/ServerTime.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "reward/screens/ItemDetailListView.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/View.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Opens the guardian hub on rows written to the local database and checks what it builds from
// them: figures, boxes, badges and the scenes its buttons lead to. SetUp prepares ids, defines,
// tables and a motion file, own() then replaces the guardian rows, and open() builds a hub from
// that state. A test that changes the data opens a new hub to see the effect, whereas the present
// tests stay on one hub and follow the claim through the request log and the scene stack. The last
// two tests watch pictures being loaded before the scene that shows them.
constexpr std::uint32_t kOwnId = 1001;
constexpr std::uint32_t kAvatarId = 2001;
// Each tour has a bit of its own in tutorial_each_flg, so finished tours are combined with a
// bitwise or. The same values are given to the defines in SetUp and must stay equal to them.
constexpr std::int64_t kEvolve = 0x10;
constexpr std::int64_t kFood = 0x20;
constexpr std::int64_t kTreasure = 0x40;

// All rows are of tribe 1, the one whose motion file SetUp writes; a test wanting another tribe
// alters the map afterwards.
VariantMap row(std::int32_t uid, bool main, bool present)
{
    return VariantMap { { "u_id", uid }, { "own_id", static_cast<std::int32_t>(kOwnId) },
        { "avatar_id", static_cast<std::int32_t>(kAvatarId) }, { "img_id", 101 }, { "guardian_id", 101 },
        { "name", "ペルモ" + std::to_string(uid) }, { "tribe_id", 1 }, { "lv", 12 }, { "motivation", 70 },
        { "main_flg", main ? 1 : 0 }, { "present_flg", present ? 1 : 0 } };
}

class GuardianTopSceneServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kAvatarId);
        // Tribe numbers and tour bits reach the hub through these defines, so they have to be set
        // before any hub is opened.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_GUARDIAN_TRIBE_HUMAN", 1 },
            { "DEF_GUARDIAN_TRIBE_DOG", 2 }, { "DEF_GUARDIAN_TRIBE_BIRD", 3 }, { "DEF_GUARDIAN_TRIBE_FLOAT", 4 },
            { "DEF_TUTORIAL_EACH_GUARDIAN_EVOLVE", kEvolve }, { "DEF_TUTORIAL_EACH_GUARDIAN_FOOD", kFood },
            { "DEF_TUTORIAL_EACH_GUARDIAN_TRASURE", kTreasure } });
        // The database belongs to the avatar set above. Both tables are created before the tests
        // write their guardian rows and tutorial data.
        Database* database = Database::createInstance(static_cast<int>(kAvatarId));
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery(guardian_test::userGuardianTableSql()));
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        writeMotion();
    }
    void TearDown() override
    {
        // The builder is static and outlives the test, while the one installed by the battle test
        // holds a reference to a local counter. Clearing it here keeps a later test from calling
        // into a stack frame that is gone.
        for (auto setter : { &GuardianTopScene::setMatchSelectBuilder })
            setter(nullptr);
        DataFlowServerFixture::TearDown();
    }

    // A tribe's motion with one part and that part's image.
    static void writeFigure(int tribe, const std::string& part)
    {
        const std::string t = std::to_string(tribe);
        // The folder and the file carry the same name, built from the tribe number; the part's
        // image goes beside the motion file under the very name that the part has in it.
        const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "motion/guardian/Guardian" + t + "/";
        std::filesystem::create_directories(dir);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before anything looks for it.
        std::ofstream(dir + "Guardian" + t + ".sam") << R"({ "size": [60, 60], "fps": 30, "sections": [
            { "label": "wait", "frames": 30 } ], "parts": [ { "name": ")"
                                                   << part << R"(" } ] })";
        const std::vector<std::uint8_t> png = support::makePng(4, 4, 0, 0, 255, 255);
        std::ofstream(dir + part, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Forgets remembered file lookups, so that the files just written are found even if their
        // paths were asked for earlier.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // The human tribe's motion file on the device, with the sections the room plays.
    static void writeMotion()
    {
        // The parts list is empty, so figures built from this file need no images. A test that
        // calls writeFigure(1, ...) overwrites this same file with one that has a part.
        const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "motion/guardian/Guardian1/";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "Guardian1.sam") << R"({ "size": [60, 60], "fps": 30, "sections": [
            { "label": "wait", "frames": 30 }, { "label": "jump", "frames": 6 }, { "label": "healthy1", "frames": 6 },
            { "label": "healthy2", "frames": 6 } ], "parts": [] })";
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // Replaces the whole set instead of adding to it, so a second call within a test starts from a
    // clean table.
    static void own(const VariantMap& rows)
    {
        engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        ASSERT_TRUE(manager->replaceAllData(rows));
    }

    // Replaces the root, so a hub returned by an earlier call should no longer be touched. The
    // result is null if the running scene has no hub as a child.
    GuardianTopScene* open()
    {
        MyScene* scene = GuardianTopScene::scene();
        EXPECT_TRUE(scene);
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return childOf<GuardianTopScene>(runningScene());
    }

    static engine::Node* badgeOf(GuardianTopScene* top, int tag)
    {
        // The buttons sit one level below the hub's direct children, so the search looks into each
        // child and stops at the first node with the tag. Null means that the button has no badge
        // or that no such button was found.
        for (engine::Node* child : top->getChildren()) {
            if (engine::Node* button = child->getChildByTag(tag))
                return button->getChildByName("iconInfo");
        }
        return nullptr;
    }

    static std::string badgeText(GuardianTopScene* top, int tag)
    {
        engine::Node* badge = badgeOf(top, tag);
        // An absent badge and a badge without a text label both read as an empty string, so
        // callers can compare without a null check.
        auto* text = badge ? dynamic_cast<engine::Label*>(badge->getChildByName("text")) : nullptr;
        return text ? text->getString() : "";
    }
};

TEST_F(GuardianTopSceneServerTest, theMainGuardianStandsInTheMiddleAndFewerGuardiansLeavePlacesEmpty)
{
    // With a single guardian the middle is filled and both sides must stay empty, without a
    // figure.
    own({ { "0", row(5001, true, false) } });
    GuardianTopScene* alone = open();
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->getGuardianUid(GuardianTopScene::Main), 5001u);
    EXPECT_TRUE(alone->getFigure(GuardianTopScene::Main));
    EXPECT_FALSE(alone->getFigure(GuardianTopScene::Left));
    EXPECT_FALSE(alone->getFigure(GuardianTopScene::Right));

    own({ { "0", row(5001, true, false) }, { "1", row(5002, false, true) }, { "2", row(5003, false, false) } });
    GuardianTopScene* full = open();
    ASSERT_TRUE(full);
    const std::uint32_t left = full->getGuardianUid(GuardianTopScene::Left);
    const std::uint32_t right = full->getGuardianUid(GuardianTopScene::Right);
    // Which of the two stands on which side is not fixed, so their sum is compared: 5002 + 5003 =
    // 10005 in either order.
    EXPECT_EQ(left + right, 5002u + 5003u);
    EXPECT_NE(left, right);
    // Only the guardian that holds a present gets its box.
    const auto placeOf5002 = left == 5002u ? GuardianTopScene::Left : GuardianTopScene::Right;
    // Only row 5002 was given a present, so its box is looked for on whichever side it landed.
    EXPECT_TRUE(full->getPresentIcon(placeOf5002));
    EXPECT_FALSE(full->getPresentIcon(GuardianTopScene::Main));
}

TEST_F(GuardianTopSceneServerTest, aNameSitsJustAboveItsLevelLineOnThePlate)
{
    own({ { "0", row(5001, true, false) } });
    GuardianTopScene* top = open();
    ASSERT_TRUE(top);
    GuardianAnim* figure = top->getFigure(GuardianTopScene::Main);
    ASSERT_TRUE(figure);
    engine::Node* plate = figure->getChildByName("namePlate");
    ASSERT_TRUE(plate);
    engine::Label* name = dynamic_cast<engine::Label*>(plate->getChildByName("name"));
    engine::Label* level = nullptr;
    // The level line is recognised by its "Lv:" prefix, as opposed to the name, which is found by
    // its node name.
    for (engine::Node* child : plate->getChildren()) {
        auto* text = dynamic_cast<engine::Label*>(child);
        if (text && text->getString().rfind("Lv:", 0) == 0)
            level = text;
    }
    ASSERT_TRUE(name && level);
    // The two lines overlap by 11 points of the face's line, not of the drawn
    // text: the name clears its level and stays within one line of it.
    const float gap = name->getPositionY() - level->getPositionY();
    EXPECT_GE(gap, level->getContentSize().height);
    EXPECT_LT(gap, 2 * level->getContentSize().height);
    // The plate ends exactly where the name does: the name's position is its lower edge, and
    // adding its height gives the top.
    EXPECT_FLOAT_EQ(plate->getContentSize().height, name->getPositionY() + name->getContentSize().height);
}

TEST_F(GuardianTopSceneServerTest, aLongPressOnAGuardianPushesItsDetailWithTheOwnerControls)
{
    own({ { "0", row(5001, true, false) }, { "1", row(5003, false, false) } });
    GuardianTopScene* top = open();
    ASSERT_TRUE(top);
    GuardianAnim* figure = top->getFigure(GuardianTopScene::Main);
    ASSERT_TRUE(figure);
    engine::View* view = engine::Director::getInstance()->getView();
    // The figure's centre goes from its own space to the world and then to the screen, because the
    // view takes touches in screen coordinates.
    const engine::Vec2 at = view->convertWorldToScreen(figure->convertToWorldSpace(
        engine::Vec2(figure->getContentSize().width / 2, figure->getContentSize().height / 2)));
    view->handleTouchBegan(4, at);
    // The finger rests for 45 frames without moving, which is what turns the touch into a long
    // press.
    step(45);
    view->handleTouchEnded(4, at);
    step(3);
    auto* detail = findBelow<ItemDetailListView>(runningScene(), [](ItemDetailListView*) { return true; });
    ASSERT_TRUE(detail) << "the detail view is pushed over the hub";
    ASSERT_TRUE(detail->getNowPart());
    // The pushed view must show the pressed guardian, 5001, and not the second one that also
    // stands in the room.
    EXPECT_EQ(detail->getNowPart()->getDetailId(), 5001u);
    const auto named = [&](const char* name) {
        return findBelow<engine::Node>(runningScene(), [name](engine::Node* n) { return n->getName() == name; });
    };
    EXPECT_TRUE(named("mainButton"));
    EXPECT_TRUE(named("favoriteLock"));
}

TEST_F(GuardianTopSceneServerTest, badgesFollowTheToursAndTheFinishedExpeditions)
{
    own({ { "0", row(5001, true, false) } });
    GuardianTopScene* fresh = open();
    ASSERT_TRUE(fresh);
    // No tutorial data has been written yet, so all three tours count as open and each button
    // shows "!". The battle button has no tour and so no badge.
    EXPECT_EQ(badgeText(fresh, GuardianTopScene::kEvolutionButtonTag), "!");
    EXPECT_EQ(badgeText(fresh, GuardianTopScene::kFoodButtonTag), "!");
    EXPECT_EQ(badgeText(fresh, GuardianTopScene::kTreasureButtonTag), "!");
    EXPECT_FALSE(badgeOf(fresh, GuardianTopScene::kBattleButtonTag));

    // 0x10 | 0x40 = 0x50 leaves the food bit 0x20 unset, so food keeps its "!" while the other two
    // tours are done.
    ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg", static_cast<std::int32_t>(kEvolve | kTreasure) } }));
    // Read once and used for all three end times, so that they keep their distances from each
    // other.
    const std::int32_t now = ServerTime::getInstance()->getNow();
    // Ends 1 and 100 seconds ago are finished and one an hour ahead is still running, which makes
    // the "2" on the treasure button. The number appears now that the treasure tour is done; until
    // then "!" stood there.
    ASSERT_TRUE(UserGuardianTreasureManager::writeFile(
        { { "a", VariantMap { { "slot", 1 }, { "end_time", now - 1 } } },
            { "b", VariantMap { { "slot", 2 }, { "end_time", now - 100 } } },
            { "c", VariantMap { { "slot", 3 }, { "end_time", now + 3600 } } } }));
    GuardianTopScene* learnt = open();
    ASSERT_TRUE(learnt);
    EXPECT_FALSE(badgeOf(learnt, GuardianTopScene::kEvolutionButtonTag));
    EXPECT_EQ(badgeText(learnt, GuardianTopScene::kFoodButtonTag), "!");
    EXPECT_EQ(badgeText(learnt, GuardianTopScene::kTreasureButtonTag), "2");

    // With the tour done and no expedition left, the count is zero and the badge is missing
    // altogether instead of reading "0".
    ASSERT_TRUE(UserGuardianTreasureManager::writeFile({}));
    GuardianTopScene* none = open();
    EXPECT_FALSE(badgeOf(none, GuardianTopScene::kTreasureButtonTag));
}

TEST_F(GuardianTopSceneServerTest, aDoubleTappedPresentIsClaimedOnceAndShowsTheMessageAndTheReward)
{
    own({ { "0", row(5002, true, true) } });
    GuardianTopScene* top = open();
    ASSERT_TRUE(top);
    engine::Node* box = top->getPresentIcon(GuardianTopScene::Main);
    ASSERT_TRUE(box);
    // The two taps follow each other with no frame between them, before any answer can have been
    // handled. The second must be dropped, which the single entry in the request log proves.
    top->onClickPresent(GuardianTopScene::Main);
    top->onClickPresent(GuardianTopScene::Main);
    ASSERT_TRUE(waitFor([&] { return top->getFigure(GuardianTopScene::Main)->getChildByName("presentBalloon"); }));
    EXPECT_EQ(httpLog(GuardianPresentConnect::kPath).size(), 1u);
    // A blocker lies over the hub while the balloon shows; pressing it takes the balloon away and
    // brings up the result popup.
    engine::Node* blocker = top->getChildByName("presentBlocker");
    ASSERT_TRUE(blocker);
    press(blocker);
    step(20);
    EXPECT_FALSE(top->getFigure(GuardianTopScene::Main)->getChildByName("presentBalloon"));
    auto* popupScene = childOf<PopupBaseScene>(runningScene());
    ASSERT_TRUE(popupScene);
    auto* text = findBelow<engine::Label>(popupScene, [](engine::Label* l) { return l->getName() == "presentText"; });
    ASSERT_TRUE(text);
    // Only the fixed parts of the sentence are compared, so the test does not depend on which
    // reward the server gives.
    EXPECT_NE(text->getString().find("が\n"), std::string::npos);
    EXPECT_NE(text->getString().find("をくれました"), std::string::npos);
    EXPECT_FALSE(top->isClaiming());

    // Closing rebuilds the boxes from the row the answer wrote: none is left.
    PopupBase* popup = findBelow<PopupBase>(popupScene, [](PopupBase*) { return true; });
    ASSERT_TRUE(popup);
    press(popup->getCloseButton());
    step(20);
    // The popup was pushed over the hub, so closing it must return to the same object and not to a
    // newly built one.
    EXPECT_EQ(childOf<GuardianTopScene>(runningScene()), top);
    EXPECT_FALSE(top->getPresentIcon(GuardianTopScene::Main));
    // Counted again after the popup has closed, since coming back to the hub must not send a
    // second claim.
    EXPECT_EQ(httpLog(GuardianPresentConnect::kPath).size(), 1u);
}

TEST_F(GuardianTopSceneServerTest, aRefusedClaimBringsTheBoxBack)
{
    own({ { "0", row(5002, true, true) } });
    scriptAnswer(GuardianPresentConnect::kPath, R"({"code":900})");
    GuardianTopScene* top = open();
    ASSERT_TRUE(top);
    top->onClickPresent(GuardianTopScene::Main);
    // The box disappears on the tap itself, before any answer, so its return further down is a
    // real change and not a box that never left.
    EXPECT_FALSE(top->getPresentIcon(GuardianTopScene::Main));
    // The error popup's "いいえ" gives the claim up.
    ASSERT_TRUE(giveUpAtTheErrorPopup());
    EXPECT_EQ(childOf<GuardianTopScene>(runningScene()), top);
    EXPECT_FALSE(top->isClaiming());
    EXPECT_TRUE(top->getPresentIcon(GuardianTopScene::Main));
    // The request node must be gone as well, so that nothing of the given-up claim remains on the
    // hub.
    EXPECT_FALSE(top->getChildByTag(GuardianTopScene::kPresentRequestTag));
}

TEST_F(GuardianTopSceneServerTest, theBattleButtonOpensTheInstalledMatchSelectAndNothingWithoutOne)
{
    // The start-up installs the match select; this press finds none.
    GuardianTopScene::setMatchSelectBuilder(nullptr);
    own({ { "0", row(5001, true, false) } });
    GuardianTopScene* top = open();
    ASSERT_TRUE(top);
    // Without a builder the press is ignored: the same hub is still running two frames later.
    top->onPushedBattleButton(nullptr);
    step(2);
    EXPECT_EQ(childOf<GuardianTopScene>(runningScene()), top);

    int built = 0;
    // The counter is captured by reference, so this builder may only run while the test does. It
    // returns a scene without a hub, which is how the last check recognises that the scene
    // changed.
    GuardianTopScene::setMatchSelectBuilder([&built]() -> engine::Scene* {
        ++built;
        return MyScene::create();
    });
    top->onPushedBattleButton(nullptr);
    step(2);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(childOf<GuardianTopScene>(runningScene()));
}

// The fade to the hub starts the room's, the image buttons', the main
// guardian's and the other tribes' figure pictures decoding off the main
// thread; the hub built behind it shows those very textures.
TEST_F(GuardianTopSceneServerTest, theHubsPicturesLoadAheadAndItsBuildShowsThem)
{
    // The main guardian, human with its pack on the device (whose sheet's
    // frame takes its part's place), and one of the dog tribe beside it (a
    // part no pack replaces).
    writeFigure(1, "Guardian1_32x39_2.png");
    writeFigure(2, "Guardian2_12x12.png");
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // The frame sheet lies in the folder of the main guardian's tribe 1 and img_id 101, so it is
    // the picture expected on that figure, whereas the dog has none and keeps its motion part.
    support::writeFrameSheet(writable + "img/guardian/1/101/", "101", "guardian_101_4.png", 4, 4);
    // The row starts as tribe 1 and is moved to tribe 2, so that a second motion folder comes into
    // play.
    VariantMap dog = row(5002, false, false);
    dog["tribe_id"] = 2;
    own({ { "0", row(5001, true, false) }, { "1", dog } });
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Pictures left over from earlier hubs would make the later checks pass without any loading
    // ahead.
    cache->removeAllTextures();
    // Asked for after the rows and files are written, because the list has to name the pictures of
    // the guardians owned at this moment.
    const std::vector<std::string> files = GuardianTopScene::getImageFiles();
    const std::string part = writable + "motion/guardian/Guardian1/Guardian1_32x39_2.png";
    const std::string sheet = writable + "img/guardian/1/101/101.png";
    const std::string dogPart = writable + "motion/guardian/Guardian2/Guardian2_12x12.png";
    for (const std::string& file : { std::string(GuardianTopScene::kBackground), part, sheet, dogPart })
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;

    GuardianTopScene::loadImagesAhead();
    // Checked before the wait, while the requests may still be under way, so that it shows each
    // file was asked for and not merely that it turned up in the end.
    for (const std::string& file : files)
        EXPECT_TRUE(cache->isPrefetched(file)) << file << " not asked ahead";
    cache->waitForAsyncLoads();
    // One frame after the decoding has finished, the textures are expected under their file names
    // in the cache.
    step(1);
    std::map<std::string, engine::Texture2D*> loaded;
    for (const std::string& file : files) {
        // Keeps the texture object for each file. The checks after open() compare pointers, so a
        // picture decoded a second time would fail even if it looked the same.
        loaded[file] = cache->getTextureForKey(file);
        EXPECT_TRUE(loaded[file]) << file;
    }

    GuardianTopScene* top = open();
    ASSERT_TRUE(top);
    bool room = false;
    for (engine::Node* child : top->getChildren()) {
        // The background has no name to look up here, so any direct sprite child that carries its
        // texture will do.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            room = room || sprite->getTexture() == loaded[GuardianTopScene::kBackground];
    }
    EXPECT_TRUE(room);
    auto* button = dynamic_cast<engine::Sprite*>(top->getChildByName("listButton"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getTexture(), loaded[GuardianTopScene::kListButtonImage]);
    GuardianAnim* figure = top->getFigure(GuardianTopScene::Main);
    ASSERT_TRUE(figure && figure->getAnimNode());
    auto* leg = dynamic_cast<engine::Sprite*>(figure->getAnimNode()->getPartNode("Guardian1_32x39_2.png"));
    ASSERT_TRUE(leg);
    // The part is found by its motion name, yet its texture has to be the sheet's: the guardian's
    // own frame has replaced the motion folder's image.
    EXPECT_EQ(leg->getTexture(), loaded[sheet]) << "the pack's frame on the part";
    // The side for the dog is not fixed, so it is looked up by uid first.
    const auto side = top->getGuardianUid(GuardianTopScene::Left) == 5002u ? GuardianTopScene::Left : GuardianTopScene::Right;
    GuardianAnim* other = top->getFigure(side);
    ASSERT_TRUE(other && other->getAnimNode());
    auto* dogPartNode = dynamic_cast<engine::Sprite*>(other->getAnimNode()->getPartNode("Guardian2_12x12.png"));
    ASSERT_TRUE(dogPartNode);
    // No sheet exists for this guardian, so the part must show the image from the motion folder
    // itself.
    EXPECT_EQ(dogPartNode->getTexture(), loaded[dogPart]);
}

// The hub's back starts the lobby's pictures as its fade begins, frames
// before the lobby is built behind it.
TEST_F(GuardianTopSceneServerTest, theBackToTheLobbyStartsItsAheadBeforeItsBuild)
{
    // Takes the lobby's place and writes down when it is asked to load ahead and when it is built.
    // It has to live to the end of the test, since its log is read last.
    const ScreenStandIn lobby(SceneTable::Screen::Lobby);
    own({ { "0", row(5001, true, false) } });
    GuardianTopScene* top = open();
    ASSERT_TRUE(top);
    HeaderEx* header = nullptr;
    // Keeps the first header found and passes over the remaining children.
    for (engine::Node* child : top->getChildren())
        header = header ? header : dynamic_cast<HeaderEx*>(child);
    ASSERT_TRUE(header && header->getHeaderTitle());
    // Goes back through the header's own return callback, the path that a press on the back button
    // takes.
    header->getHeaderTitle()->callbackReturn(nullptr);
    step(1);
    // After a single frame the fade has only begun: the loading must have started and the lobby
    // must not be built yet.
    EXPECT_EQ(lobby.log(), std::vector<std::string> { "ahead" });
    step(50);
    // Fifty frames are enough for the fade to reach the build. The exact list also shows that
    // loading ahead was started once and not repeated by the build.
    EXPECT_EQ(lobby.log(), (std::vector<std::string> { "ahead", "built" }));
}

} // namespace
