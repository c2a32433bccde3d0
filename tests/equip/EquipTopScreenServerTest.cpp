// The equipment hub: a locked feature is grey, unmarked and shows its rank
// notice only while held; an open one with its tour undone is marked; the
// power-up badge needs a rate above 1; the guide's line follows the talk
// index; a destination still to come keeps the hub, a built one replaces it.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/EquipmentPowerupRate.h"
#include "equip/data/UserEquipmentRepository.h"
#include "equip/screens/EquipReleaseCheckPopup.h"
#include "equip/screens/EquipTopScene.h"

#include "data/Define.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "tutorial/lessons/TutorialFooter.h"
#include "ui/Footer.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/View.h"

#include <gtest/gtest.h>

namespace {

// Runs the hub inside a live director. Unlock data, warehouse slots and openers are shared by the
// whole process, so they are reset before each test, and a test then opens just what it needs.
class EquipTopScreenServerTest : public equiptest::EquipScreensTestEnv {
protected:
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        // With no unlock data and no slots the warehouse counts as locked, which the first test
        // relies on.
        UserUnlockSystem::getInstance()->setData({});
        UserEquipmentRepository::getInstance()->setData({});
        EquipTopScene::setOpeners({});
    }
    void TearDown() override
    {
        // The openers are static and would outlive the test, so a destination set by one test
        // would otherwise still be reachable from the hub of the next.
        EquipTopScene::setOpeners({});
        EquipScreensTestEnv::TearDown();
    }

    // Each call builds a new hub from the data stored at that moment, so tests write their data
    // first and call this afterwards. The new scene replaces the root, so a hub pointer from an
    // earlier call should not be used any more.
    EquipTopScene* show(bool walkIn = false)
    {
        MyScene* scene = EquipTopScene::scene(walkIn);
        engine::Director::getInstance()->replaceRootScene(scene);
        // The director needs frames to make the new scene the running one before the hub is looked
        // up and touched.
        step(2);
        return childOf<EquipTopScene>(scene);
    }

    // Sends half of a tap, so a test can look at the screen between press and release. Call it
    // with false first and then with true.
    static void hold(engine::Node* button, bool release)
    {
        const engine::Size size = button->getContentSize();
        engine::View* view = engine::Director::getInstance()->getView();
        // The middle of the button is taken in its own coordinates, then moved to world and on to
        // screen coordinates, since the view's touch handlers expect screen points.
        const engine::Vec2 at
            = view->convertWorldToScreen(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        if (release)
            view->handleTouchEnded(8, at);
        else
            view->handleTouchBegan(8, at);
        step();
    }
};

TEST_F(EquipTopScreenServerTest, ALockedWarehouseIsGreyUnmarkedAndShowsItsNoticeWhileHeld)
{
    EquipTopScene* hub = show();
    ASSERT_TRUE(hub);
    engine::Node* warehouse = hub->getChildByName("repository");
    ASSERT_TRUE(warehouse);
    EXPECT_EQ(warehouse->getColor(), NamedColor::GRAY);
    EXPECT_EQ(warehouse->getTag(), EquipTopScene::kRepositoryTag);
    EXPECT_FALSE(warehouse->getChildByName("caution"));
    engine::Node* notice = hub->getMiniFrame();
    EXPECT_EQ(notice->getOpacity(), 0);
    hold(warehouse, false);
    // Opacity is the sign of visibility here: the notice node exists from the start at 0 and goes
    // to 255 while the finger is down.
    EXPECT_EQ(notice->getOpacity(), 255);
    // The notice may be drawn as plain text or as a balloon, and either one counts.
    EXPECT_TRUE(notice->getChildByTag(PopViewScene::kNoticeTextTag) || notice->getChildByTag(PopViewScene::kBalloonTag));
    hold(warehouse, true);
    EXPECT_EQ(notice->getOpacity(), 0);
    // Comparing the pointer shows that the release neither left the hub nor built a second one.
    EXPECT_EQ(childOf<EquipTopScene>(engine::Director::getInstance()->getRunningScene()), hub) << "the hub stays";
}

TEST_F(EquipTopScreenServerTest, AnOpenFeatureIsMarkedUntilItsTourIsDone)
{
    const Define d = DefineUtil::getDefine();
    // This slot and the stamp state below together open the warehouse and the stamp button.
    // Nothing here opens the outfit button, which serves as the locked one at the end of the loop.
    UserEquipmentRepository::getInstance()->setData(equiptest::EquipScreensTestEnv::json(R"({"0": {"slot_id": 1, "max": 20, "name": "a"}})"));
    UserUnlockSystem::getInstance()->setData(json(R"({"equip_stamp_state": 1})"));
    for (const bool done : { false, true }) {
        // The finished tours are bits of one number, so both are joined with a bitwise or; 0 means
        // that neither tour is done.
        const std::int64_t tours = done ? d.DEF_TUTORIAL_EACH_EQUIP_REPOSITORY11 | d.DEF_TUTORIAL_EACH_EQUIP_STAMP13 : 0;
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", tours } }));
        EquipTopScene* hub = show();
        ASSERT_TRUE(hub);
        for (const char* name : { "repository", "stamp" }) {
            engine::Node* button = hub->getChildByName(name);
            ASSERT_TRUE(button) << name;
            EXPECT_NE(button->getColor(), NamedColor::GRAY) << name;
            // The mark is a child node that exists only while it is needed, so its presence is
            // compared with the undone tour.
            EXPECT_EQ(button->getChildByName("caution") != nullptr, !done) << name;
        }
        engine::Node* outfit = hub->getChildByName("outfit");
        ASSERT_TRUE(outfit);
        EXPECT_EQ(outfit->getTag(), EquipTopScene::kOutfitTag) << "locked: the notice of kind 4";
    }
}

TEST_F(EquipTopScreenServerTest, TheHubTakesTheTutorialsInertFooterUntilTheBeginningTutorialEnds)
{
    const Define d = DefineUtil::getDefine();
    // Keeps the middle value of the loop, the end less 1, from falling below 0.
    ASSERT_GT(d.DEF_TUTORIAL_BEGIN_END, 0);
    // The values sit on both sides of the border: the last step before the end still gets the
    // tutorial's footer, the end itself the ordinary one.
    for (const int stored : { 0, static_cast<int>(d.DEF_TUTORIAL_BEGIN_END) - 1, static_cast<int>(d.DEF_TUTORIAL_BEGIN_END) }) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_begin_flg", stored } }));
        EquipTopScene* hub = show();
        ASSERT_TRUE(hub);
        auto* footer = dynamic_cast<Footer*>(hub->getChildByName("footer"));
        ASSERT_TRUE(footer);
        // The first cast accepts either footer; this one tells them apart by their dynamic type.
        EXPECT_EQ(dynamic_cast<TutorialFooter*>(footer) != nullptr, stored < static_cast<int>(d.DEF_TUTORIAL_BEGIN_END));
    }
}

TEST_F(EquipTopScreenServerTest, TheRulesOfTheButtonsTheBadgeAndTheLines)
{
    using Look = EquipTopScene::ButtonLook;
    const auto same = [](Look a, Look b) { return a.locked == b.locked && a.caution == b.caution; };
    // The arguments are open and done. A locked button carries no mark even when its tour is done,
    // and an open one is marked until then.
    EXPECT_TRUE(same(EquipTopScene::lookFor(false, false), Look { true, false }));
    EXPECT_TRUE(same(EquipTopScene::lookFor(false, true), Look { true, false }));
    EXPECT_TRUE(same(EquipTopScene::lookFor(true, false), Look { false, true }));
    EXPECT_TRUE(same(EquipTopScene::lookFor(true, true), Look { false, false }));
    // The tag of a button picks the kind of its notice: 10 gives 4, 20 gives 3, 30 gives 5, and
    // the 40 tried here gives 0.
    EXPECT_EQ(EquipTopScene::noticeKind(10), 4);
    EXPECT_EQ(EquipTopScene::noticeKind(20), 3);
    EXPECT_EQ(EquipTopScene::noticeKind(30), 5);
    EXPECT_EQ(EquipTopScene::noticeKind(40), 0);
    // The rate must be strictly above 1: 1.0 shows nothing, 1.01 does. A false first argument
    // hides the badge even at a rate of 2.
    EXPECT_FALSE(EquipTopScene::showsPowerupBadge(true, 1.0f));
    EXPECT_TRUE(EquipTopScene::showsPowerupBadge(true, 1.01f));
    EXPECT_FALSE(EquipTopScene::showsPowerupBadge(false, 2.0f));
    // The text and the voice share one index, so a line added to one list needs its partner at the
    // same place in the other.
    EXPECT_EQ(std::string(EquipTopScene::talkText(0)), "装備の強化は、\nここで行えるぞ");
    EXPECT_EQ(std::string(EquipTopScene::kVoices[0]), "_8_1");
    EXPECT_EQ(std::string(EquipTopScene::talkText(1)), "ノラルモを退治するなら\n装備を整えることが重要だ");
    EXPECT_EQ(std::string(EquipTopScene::kVoices[1]), "_8_2");
}

TEST_F(EquipTopScreenServerTest, ThePowerUpBadgeShowsOnlyInACampaign)
{
    const Define d = DefineUtil::getDefine();
    // The tutorial stands at its end for both passes, so the rate is the only thing that differs
    // between them.
    ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_begin_flg", d.DEF_TUTORIAL_BEGIN_END } }));
    for (const float rate : { 1.0f, 1.5f }) {
        ASSERT_TRUE(EquipmentPowerupRate::writeData(rate));
        EquipTopScene* hub = show();
        ASSERT_TRUE(hub);
        engine::Node* powerup = hub->getChildByName("powerup");
        ASSERT_TRUE(powerup);
        EXPECT_EQ(powerup->getChildByName("badge") != nullptr, rate > 1.0f) << rate;
    }
}

TEST_F(EquipTopScreenServerTest, ADestinationStillToComeKeepsTheHubAndABuiltOneReplacesIt)
{
    EquipTopScene* hub = show();
    ASSERT_TRUE(hub);
    engine::Scene* shown = engine::Director::getInstance()->getRunningScene();
    press(hub->getChildByName("powerup"));
    step(2);
    // With no opener set, the press leaves the same scene object running, so the hub pointer is
    // still good for the second press.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), shown);
    EquipTopScene::Openers openers;
    openers.powerup = [] {
        MyScene* next = MyScene::create();
        next->setName("powerup");
        return next;
    };
    // The openers are set while the hub is already on screen, so this also shows that they are
    // looked up at the press and not when the hub is built.
    EquipTopScene::setOpeners(openers);
    press(hub->getChildByName("powerup"));
    step(2);
    auto* running = dynamic_cast<MyScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(running);
    EXPECT_EQ(running->getName(), "powerup");
    // A depth of 1 tells a replaced scene from a pushed one, which would leave the hub below it
    // and give 2.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

// The release check: its lines by case, "いいえ" clears the opener's uid,
// "はい" leaves it, and the first answer holds.
TEST_F(EquipTopScreenServerTest, TheReleaseCheckAnswersOnceThroughTheOpenersUid)
{
    // The hub is the bottom scene, so a popup that closes properly brings the stack back to a
    // depth of 1.
    show();
    struct Case {
        bool yes;
        bool thenOther;
        std::uint32_t expected;
    };
    // In the last case a "no" follows a "yes": if the second answer counted, the uid would drop
    // from 42 to 0.
    for (const Case c : { Case { true, false, 42 }, Case { false, false, 0 }, Case { true, true, 42 } }) {
        std::uint32_t answer = 42;
        // The popup keeps its answer in this local through the pointer, so the frames that close
        // the popup have to run before the variable leaves scope.
        MyScene* scene = EquipReleaseCheckPopup::scene(&answer, 5, "売却", 0);
        ASSERT_TRUE(scene);
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        auto* popup = childOf<EquipReleaseCheckPopup>(scene);
        ASSERT_TRUE(popup);
        // The lines carry consecutive tags starting at kLineTag, so adding 2 finds the third one,
        // which tells what the action does to the set.
        auto* third = findBelow<engine::Label>(popup, [](engine::Label* label) { return label->getTag() == EquipReleaseCheckPopup::kLineTag + 2; });
        ASSERT_TRUE(third);
        EXPECT_EQ(third->getString(), "売却時にセットが削除されます");
        if (c.yes)
            popup->selectConfirm(nullptr);
        else
            popup->returnScene(nullptr);
        if (c.thenOther)
            popup->returnScene(nullptr);
        // Gives the popup time to close before the stack depth is read.
        step(12);
        EXPECT_EQ(answer, c.expected) << c.yes << c.thenOther;
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    }
    std::uint32_t answer = 7;
    MyScene* empty = EquipReleaseCheckPopup::scene(&answer, 8, "格納", 0);
    ASSERT_TRUE(empty);
    // Case 8 has no lines, yet the scene is still created, so the absence of a label with the
    // first line's tag is what is checked.
    EXPECT_FALSE(findBelow<engine::Label>(empty, [](engine::Label* label) { return label->getTag() == EquipReleaseCheckPopup::kLineTag; }))
        << "another case shows the frame alone";
}

} // namespace
