// The member home's first-visit tour against the stand-in server: the talk,
// the function button and the support button tapped through the dimming,
// the support screen's talk and its back, the home again with the menu open
// and its activities pointed at, and one report; a skip on either screen
// reports at once. The back keys wait for the report.

#include "guild/GuildServerTestEnv.h"

#include "core/ServerResponse.h"

#include "guild/data/GuildSupportData.h"
#include "guild/screens/GuildEntryFunction.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildEntryTour.h"
#include "guild/screens/GuildSupportScene.h"

#include "avatar/AvatarMotionManager.h"
#include "avatar/LobbyRigMotion.h"
#include "avatar/NpcMessageWindow.h"
#include "avatar/data/AvatarData.h"
#include "data/DefinePath.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class GuildEntryTourServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        // With the flags at 0 no tour counts as done. Without this row state the tests that need a
        // tour on the first home would have none to drive.
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", 0 } }));
        ASSERT_NO_FATAL_FAILURE(avatartest::installLobbyRigMotion(DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL));
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", 2001 }, { "avatar_name", "アオイ" },
            { "rank", 12 }, { "hp", 100 }, { "atk", 50 }, { "sp", 30 }, { "def", 20 } }));
        // The statement carries no "if not exists", so it succeeds on a database that does not
        // hold the table yet; the base set-up has to come first and leave it absent.
        ASSERT_TRUE(Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
        // A fatal failure inside a helper returns from that helper alone. The wrapper ends the
        // set-up as well, so no test runs with a half-made guild.
        ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    }
    void TearDown() override
    {
        // The singletons outlive a test unless they are dropped here; texts, support records and
        // motions of one test would otherwise be met by the next. They go before the base class
        // takes down its own state.
        TutorialTextManager::delInstance();
        GuildSupportData::delInstance();
        AvatarMotionManager::delInstance();
        DefinePathUtil::delInstance();
        GuildServerTest::TearDown();
    }

    // A node counts as lifted when its global z order reaches the float layer. A null node counts
    // as not lifted, so callers can pass a lookup's result directly.
    static bool floated(engine::Node* node) { return node && node->getGlobalZOrder() >= BubbleNodeLayer::kFloatZ; }
    // The title holds a callable that decides whether the back may act. It is tested for being set
    // before it is called, and a screen lacking the header, the title or the callable reads as
    // false.
    static bool backKeyWorks(engine::Node* screen)
    {
        auto* header = findBelow<HeaderEx>(screen, [](HeaderEx*) { return true; });
        return header && header->getHeaderTitle() && header->getHeaderTitle()->getIsCallback()
            && header->getHeaderTitle()->getIsCallback()();
    }
    // Null stands for a closed menu: the tag lookup finds nothing and the cast of null stays null.
    static engine::Node* functionItem(GuildEntryScene* home, std::uint8_t kind)
    {
        auto* menu = dynamic_cast<GuildEntryFunction*>(home->getChildByTag(GuildEntryScene::kFunctionMenuTag));
        return menu ? menu->getButton(kind) : nullptr;
    }
    // Advances the talk to its end; the kinds of the menu lifted meanwhile.
    static std::set<int> talkThrough(NpcMessageWindow* (*talk)(engine::Node*), engine::Node* screen,
        GuildEntryScene* home = nullptr)
    {
        std::set<int> lifted;
        // The talk is looked up again on each pass because advancing the last message may remove
        // the window or the whole tour. Forty passes bound the loop, so a talk that never ends
        // fails a later check instead of hanging the run.
        for (int i = 0; i < 40 && talk(screen); ++i) {
            // Sampling happens before the message advances, so a button lifted for the message now
            // showing is recorded. The set keeps one entry for a button lifted over several
            // messages.
            if (home)
                for (std::uint8_t kind = GuildEntryFunction::Quest; kind <= GuildEntryFunction::Equipment; ++kind)
                    if (floated(functionItem(home, kind)))
                        lifted.insert(kind);
            talk(screen)->nextMsg();
            step(2);
        }
        return lifted;
    }
    // Takes a plain node so that its address fits the talk loop's function pointer. The cast is
    // unchecked: pass a GuildEntryScene and nothing else.
    static NpcMessageWindow* homeTalk(engine::Node* screen)
    {
        auto* home = static_cast<GuildEntryScene*>(screen);
        return home->getTour() ? home->getTour()->getTalk() : nullptr;
    }
    // The counterpart for the support screen, with the same unchecked cast, here to
    // GuildSupportScene.
    static NpcMessageWindow* supportTalk(engine::Node* screen)
    {
        auto* support = static_cast<GuildSupportScene*>(screen);
        return support->getTour() ? support->getTour()->getTalk() : nullptr;
    }
    // Waits for the talk when the screen has a tour; a plain home returns at once. The check is an
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    GuildEntryScene* home(bool fromSupport)
    {
        GuildEntryScene* screen = show<GuildEntryScene>(GuildEntryScene::scene(fromSupport));
        if (screen && screen->getTour()) {
            EXPECT_TRUE(waitFor([&] { return homeTalk(screen) != nullptr; })) << "the talk waits for its texts";
        }
        return screen;
    }
};

TEST_F(GuildEntryTourServerTest, theTourLeadsThroughTheFunctionMenuAndTheSupportScreenBackToTheHomeAndReportsOnce)
{
    GuildEntryScene* screen = home(false);
    ASSERT_TRUE(screen && screen->getTour());
    GuildEntryTour* tour = screen->getTour();
    EXPECT_FALSE(backKeyWorks(screen)) << "the back key waits for the tour";
    engine::Node* function = screen->getChildByTag(GuildEntryScene::kFunctionButtonTag);
    talkThrough(&homeTalk, screen);
    ASSERT_TRUE(waitFor([&] { return tour->getSection() == GuildEntryTour::SectionFunction; }));
    EXPECT_TRUE(floated(function));
    ASSERT_TRUE(tour->getFinger());
    EXPECT_TRUE(tour->getFinger()->isVisible());

    // The taps go through the dimming to the lifted buttons alone.
    engine::Scene* shown = runningScene();
    // The covered button is pressed first and the scene compared by pointer, which shows that the
    // press did not reach it. The lifted button is pressed the same way next and must respond.
    press(screen->getManagementButton());
    step(2);
    EXPECT_EQ(runningScene(), shown) << "the guild menu is under the dimming";
    press(function);
    // No wait here: the section has to change within the press itself.
    ASSERT_EQ(tour->getSection(), GuildEntryTour::SectionSupport);
    EXPECT_FALSE(floated(function));
    engine::Node* support = functionItem(screen, GuildEntryFunction::Support);
    ASSERT_TRUE(floated(support));
    press(support);
    ASSERT_TRUE(waitFor([] { return runningName() == "GuildSupportScene"; }));

    auto* supportScreen = childOf<GuildSupportScene>(runningScene());
    ASSERT_TRUE(supportScreen && supportScreen->getTour());
    ASSERT_TRUE(waitFor([&] { return supportTalk(supportScreen) != nullptr; }));
    EXPECT_FALSE(backKeyWorks(supportScreen)) << "the back waits for the guide";
    talkThrough(&supportTalk, supportScreen);
    // The end of the talk moves the support tour to its return section, and from then on the back
    // key is open although the tour has not been reported.
    ASSERT_EQ(supportScreen->getTour()->getSection(), GuildSupportTour::SectionReturn);
    EXPECT_TRUE(backKeyWorks(supportScreen));
    engine::Node* back = supportScreen->getHeader()->getHeaderTitle()->getReturn();
    EXPECT_TRUE(floated(back));
    press(back);
    ASSERT_TRUE(waitFor([] { return childOf<GuildEntryScene>(runningScene()) != nullptr; }));

    // The home is fetched from the running scene again; pointers taken from the first home are not
    // used past this point. Its tour resumes at the second detail section, not at the opening
    // talk.
    GuildEntryScene* again = childOf<GuildEntryScene>(runningScene());
    ASSERT_TRUE(again && again->getTour());
    EXPECT_EQ(again->getTour()->getSection(), GuildEntryTour::SectionDetail2);
    ASSERT_TRUE(waitFor([&] { return homeTalk(again) != nullptr; }));
    EXPECT_TRUE(functionItem(again, GuildEntryFunction::Support)) << "the menu stands open";
    // Half of the tour is over, yet nothing may have been posted. A report at this stage would
    // make the count of one below fail.
    EXPECT_TRUE(httpLog(TutorialEachUpdate::kPath).empty());
    const std::set<int> lifted = talkThrough(&homeTalk, again, again);
    // Support is absent from the expected set because the player has already been there; the other
    // four kinds of the menu are each lifted at some message.
    EXPECT_EQ(lifted, (std::set<int> { GuildEntryFunction::Quest, GuildEntryFunction::Battle, GuildEntryFunction::Trade,
                          GuildEntryFunction::Equipment }));
    ASSERT_TRUE(waitFor([&] { return backKeyWorks(again); }));
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getString(postedParams(TutorialEachUpdate::kPath), "each_id", "?"),
        std::to_string(GuildEntryTour::tourId()));
    EXPECT_TRUE(GuildEntryTour::isDone());
    EXPECT_FALSE(again->getTour());

    // The same argument as a return from the support screen, but the finished flag now wins and no
    // tour is made.
    GuildEntryScene* later = home(true);
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->getTour()) << "once reported, the return from the support shows the plain home";
    EXPECT_TRUE(backKeyWorks(later));
}

TEST_F(GuildEntryTourServerTest, aSkipOnTheHomeReportsAtOnceWithoutPointingAtTheButtons)
{
    GuildEntryScene* screen = home(false);
    ASSERT_TRUE(screen && screen->getTour());
    // Two skips in a row stand for a double tap; the second must not post another report.
    screen->getTour()->skip();
    screen->getTour()->skip();
    ASSERT_TRUE(waitFor([&] { return backKeyWorks(screen); }));
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u) << "one report";
    EXPECT_FALSE(floated(screen->getChildByTag(GuildEntryScene::kFunctionButtonTag)));
    EXPECT_FALSE(screen->getTour());
}

TEST_F(GuildEntryTourServerTest, aSkipOnTheSupportScreenReportsAndLeadsToThePlainHome)
{
    // The second argument asks for the guided form of the support screen. Opening it directly
    // spares the walk through the home.
    auto* support = show<GuildSupportScene>(GuildSupportScene::scene(DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_NORMAL, true));
    ASSERT_TRUE(support);
    ASSERT_TRUE(waitFor([&] { return supportTalk(support) != nullptr; }));
    support->getTour()->skip();
    ASSERT_TRUE(waitFor([] { return childOf<GuildEntryScene>(runningScene()) != nullptr; }));
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u);
    // The skip leads to a home without a tour, since the report sent from the support screen
    // covers the whole of it.
    GuildEntryScene* home = childOf<GuildEntryScene>(runningScene());
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->getTour());

    auto* plain = show<GuildSupportScene>(GuildSupportScene::scene(DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_NORMAL, false));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->getTour());
    EXPECT_TRUE(backKeyWorks(plain)) << "with the tour taken the back works at once";
}

} // namespace
