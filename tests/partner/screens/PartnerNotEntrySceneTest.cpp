// The unpartnered hub: the top entry by a pending sent request, the
// received requests' entry grey and inert without any and badged with
// their count, and the search during the waiting period after a pair ended
// showing the time left instead.

#include "ui/PackageScreenTest.h"

#include "support/FixtureCodes.h"
#include "partner/PartnerScreenStore.h"

#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerErrorPopup.h"
#include "partner/screens/PartnerHomeScenes.h"

#include "partner/PartnerStartup.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the unpartnered hub from prepared singletons and checks which entries it offers and where
// they lead. SetUp pins the clock, loads the codes and defines and marks the hub's tour as taken.
// The hub's entries are checked on a newly shown hub, so a test sets its data first and then calls
// show, which makes the new hub the root and ends the one before. Screens the hub leads to are
// swapped through SceneTable, and the depth of the scene stack tells a pushed notice from a
// replaced screen.
class PartnerNotEntrySceneTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        // A fixed time keeps the results independent of the day and hour the test runs.
        m_clock.setNow(1700000000);
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureCodes());
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
        // The hub's tour is taken (its server test walks it).
        m_store = std::make_unique<partnertest::PartnerScreenStore>(2001);
        // With this flag missing the hub would open with its tour, which would get in the way of
        // the entries tested here.
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg",
            static_cast<std::int32_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_PARTNER_NOT_ENTRY6) } }));
    }
    void TearDown() override
    {
        // The start-up's builders back, for the tests after this one.
        PartnerStartup::install();
        // The store is released before the base tears down; the singletons follow once the screens
        // are done with.
        m_store.reset();
        PackageScreenTest::TearDown();
        UserPartner::delInstance();
        PartnerNotEntryInviteData::delInstance();
        PartnerNotEntryRequestData::delInstance();
        ServerTime::delInstance();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
    }

    static PartnerNotEntryScene* show()
    {
        MyScene* scene = PartnerNotEntryScene::scene();
        EXPECT_TRUE(scene);
        // EXPECT does not stop the function, so the null scene needs its own return; callers
        // assert on the result.
        if (!scene)
            return nullptr;
        director()->replaceRootScene(scene);
        step(2);
        // The hub is a named child of the running scene, not the scene itself, so it is looked up
        // after two frames have let the new root take over.
        auto* hub = dynamic_cast<PartnerNotEntryScene*>(director()->getRunningScene()->getChildByName("PartnerNotEntryScene"));
        EXPECT_TRUE(hub);
        return hub;
    }

    std::unique_ptr<partnertest::PartnerScreenStore> m_store;
    ManualDeviceClock m_clock;
    // Declared after m_clock on purpose: members are built in this order and destroyed in reverse,
    // so the scope ends before the clock it refers to.
    ScopedDeviceClock m_scope { m_clock };
};

// Compares two hubs, one without any requests and one with a sent request and three received ones.
TEST_F(PartnerNotEntrySceneTest, TheEntriesFollowThePendingRequestAndTheReceivedOnes)
{
    PartnerNotEntryScene* plain = show();
    ASSERT_TRUE(plain);
    ASSERT_TRUE(plain->getEntry(PartnerNotEntryScene::Search));
    EXPECT_TRUE(findLabel(plain->getEntry(PartnerNotEntryScene::Search), "プレイヤーを検索"));
    EXPECT_FALSE(plain->getEntry(PartnerNotEntryScene::RequestDelete));
    ASSERT_TRUE(plain->getEntry(PartnerNotEntryScene::Stance));
    engine::Node* received = plain->getEntry(PartnerNotEntryScene::Solicitation);
    ASSERT_TRUE(received);
    // With nothing received the entry is still there, only grey.
    EXPECT_TRUE(received->getColor() == NamedColor::GRAY);
    EXPECT_TRUE(findLabel(plain, "パートナーとは？"));
    // Top to bottom, 10 points apart.
    EXPECT_FLOAT_EQ(plain->getEntry(PartnerNotEntryScene::Search)->getPositionY()
            - plain->getEntry(PartnerNotEntryScene::Stance)->getPositionY(),
        60);

    // One blank entry is enough: that a sent request exists decides the top entry, not what is in
    // it.
    PartnerNotEntryRequestData::getInstance()->setData({ BasePartnerNotEntryData::Data {} });
    // Three blank entries, which the badge must show as "3".
    PartnerNotEntryInviteData::getInstance()->setData(std::vector<BasePartnerNotEntryData::Data>(3));
    // The first hub is replaced here, so its pointers are stale from now on; that is why received
    // is fetched again below.
    PartnerNotEntryScene* pending = show();
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->getEntry(PartnerNotEntryScene::Search)) << "no search while a request is pending";
    ASSERT_TRUE(pending->getEntry(PartnerNotEntryScene::RequestDelete));
    EXPECT_TRUE(findLabel(pending->getEntry(PartnerNotEntryScene::RequestDelete), "申請中のプレイヤー"));
    received = pending->getEntry(PartnerNotEntryScene::Solicitation);
    EXPECT_TRUE(findLabel(received, "3"));
    EXPECT_FALSE(received->getColor() == NamedColor::GRAY);
}

TEST_F(PartnerNotEntrySceneTest, DuringTheWaitingPeriodTheSearchShowsTheTimeLeft)
{
    UserPartner::Data data;
    // Leaving at the present moment starts the waiting period right now, so time is left for
    // certain.
    data.leave_date = static_cast<std::int32_t>(ServerTime::getInstance()->getNow());
    UserPartner::getInstance()->setData(data);
    PartnerNotEntryScene* hub = show();
    ASSERT_TRUE(hub);
    // Calls the handler directly with no sender, so the test does not depend on where the button
    // stands.
    hub->callbackSearch(nullptr);
    step(2);
    // The notice is pushed on top of the hub, so the hub stays alive beneath it and can be used
    // again after the pop.
    ASSERT_EQ(director()->getSceneStackDepth(), 2u);
    const std::string left = UserPartner::getInstance()->getRemainPenaltyTimeString();
    // An empty string would let the search for the notice pass without any time in it, so it is
    // ruled out first.
    EXPECT_NE(left, "");
    EXPECT_TRUE(findLabel(director()->getRunningScene(), "パートナーを申請できるまで、\n残り" + left + "です"));

    // Once it is over, the search pushes no notice.
    director()->popScene();
    step(2);
    // Default data carries no running waiting period, which stands in for one that is over.
    UserPartner::getInstance()->setData(UserPartner::Data {});
    hub->callbackSearch(nullptr);
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(PartnerNotEntrySceneTest, TheStanceEntryLeadsToTheRegisteredStanceScreen)
{
    // A null builder leaves the stance entry with nowhere to go; the handler must cope with that
    // and keep the hub.
    SceneTable::setBuilder(SceneTable::Screen::PartnerStance, nullptr);
    PartnerNotEntryScene* hub = show();
    ASSERT_TRUE(hub);
    hub->callbackStance(nullptr);
    step(2);
    EXPECT_TRUE(director()->getRunningScene()->getChildByName("PartnerNotEntryScene")) << "none registered: the hub stays";

    SceneTable::setBuilder(SceneTable::Screen::PartnerStance, [] {
        MyScene* scene = MyScene::create();
        scene->setName("stances");
        // The cast sets the lambda's return type to the scene base class instead of MyScene.
        return static_cast<engine::Scene*>(scene);
    });
    hub->callbackStance(nullptr);
    step(2);
    EXPECT_EQ(director()->getRunningScene()->getName(), "stances");
    // Still one scene deep: the stance screen replaces the hub and is not pushed over it.
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);

    // Start-up registers the desired stances.
    PartnerStartup::install();
    hub = show();
    ASSERT_TRUE(hub);
    hub->callbackStance(nullptr);
    step(2);
    EXPECT_TRUE(director()->getRunningScene()->getChildByName("PartnerUserStanceScene"));
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

} // namespace

// Checks the change at both ends: after one frame the hub still runs beneath the cover, and later
// the lobby stands alone on the stack.
TEST_F(PartnerNotEntrySceneTest, TheHeadersBackFadesToTheLobbyBehindACoverThatTakesTheTaps)
{
    // A bare named scene stands in for the lobby, so its name is all the test needs to recognise
    // it.
    SceneTable::setBuilder(SceneTable::Screen::Lobby, [] {
        MyScene* scene = MyScene::create();
        scene->setName("lobby");
        return static_cast<engine::Scene*>(scene);
    });
    PartnerNotEntryScene* hub = show();
    ASSERT_TRUE(hub);
    HeaderEx* header = nullptr;
    // Looks only at the hub's direct children and keeps the first header, as later turns leave a
    // found one untouched.
    for (engine::Node* child : hub->getChildren())
        header = header ? header : dynamic_cast<HeaderEx*>(child);
    ASSERT_TRUE(header && header->getHeaderTitle());
    header->getHeaderTitle()->callbackReturn(nullptr);
    // A single frame, so that the fade has begun but cannot have finished.
    step(1);
    ASSERT_EQ(director()->getRunningScene()->getName(), "PartnerNotEntryScene") << "the hub stays while the fade covers it";
    EXPECT_TRUE(director()->getRunningScene()->getChildByName(MyTransition::kCoverName));
    // Runs frame by frame until the lobby shows, without relying on the fade's length; 120 frames
    // is the limit, after which the check below fails.
    for (int i = 0; i < 120 && director()->getRunningScene()->getName() != "lobby"; ++i)
        step(1);
    EXPECT_EQ(director()->getRunningScene()->getName(), "lobby");
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}
