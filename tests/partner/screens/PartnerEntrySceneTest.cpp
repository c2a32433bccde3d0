// The partnered home: the pair's name with the whole days since it formed
// (either way of the clock), the two members' figures face to face with the
// own name in the own colours, the breakup warning only while one is
// requested, the partner battle's button off and inert outside its period
// while the other activities answer taps, the whole row lifted with the
// stretched chat pane, the partner box and the header's
// partner log; a long press on an avatar opens its status, on a guardian
// its detail, the own ones as the player's, one screen a press.

#include "ui/PackageScreenTest.h"

#include "support/FixtureCodes.h"
#include "avatar/LobbyRigMotion.h"
#include "partner/PartnerScreenStore.h"

#include "partner/data/PartnerMainData.h"
#include "partner/screens/PartnerHomeScenes.h"

#include "avatar/AvatarAnim.h"
#include "avatar/AvatarMotionManager.h"
#include "guardian/GuardianAnim.h"
#include "guardian/data/UserGuardian.h"
#include "reward/screens/PresentScene.h"
#include "room/screens/ChatView.h"
#include "tutorial/data/UserTutorialData.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/Database.h"
#include "data/DefineCode.h"
#include "data/DefinePath.h"
#include "data/UserData.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kNow = 1700000000;

class PartnerEntrySceneTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        m_clock.setNow(kNow);
        ServerTime::getInstance()->setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureCodes());
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
        // The home's tour is taken (its server test walks it).
        m_store = std::make_unique<partnertest::PartnerScreenStore>(5);
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg",
            static_cast<std::int32_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_PARTNER_ENTRY7) } }));
    }
    void TearDown() override
    {
        if (m_rig) {
            AvatarMotionManager::delInstance();
            DefinePathUtil::delInstance();
        }
        m_store.reset();
        PartnerEntryScene::setScreens({});
        PackageScreenTest::TearDown();
        PartnerMainData::delInstance();
        UserData::delInstance();
        ServerTime::delInstance();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
    }

    static PartnerEntryScene* show(std::uint8_t leaveFlg, std::int32_t registDate)
    {
        BasePartnerMainData::Data pair;
        return show(pair, leaveFlg, registDate);
    }
    static PartnerEntryScene* show(BasePartnerMainData::Data pair, std::uint8_t leaveFlg, std::int32_t registDate)
    {
        pair.partner_id = 7001;
        pair.tag_name = "Moss";
        pair.leave_flg = leaveFlg;
        pair.regist_date = registDate;
        PartnerMainData::getInstance()->setData(pair);
        MyScene* scene = PartnerEntryScene::scene(false);
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        director()->replaceRootScene(scene);
        step(2);
        return dynamic_cast<PartnerEntryScene*>(director()->getRunningScene()->getChildByName("PartnerEntryScene"));
    }
    // The avatars walk on the package's lobby rig, whose motion table lives
    // in a fresh writable directory's database; the guardians of tribe 0
    // find a motion file there (any figure file serves).
    void useLobbyRig()
    {
        m_rig = true;
        const std::string guardian = m_store->path() + "motion/guardian/Guardian0/Guardian0.sam";
        std::filesystem::create_directories(std::filesystem::path(guardian).parent_path());
        std::filesystem::copy_file(support::packageDir() + "Animations/Avatar/100/100.sam", guardian);
        engine::FileUtils::getInstance()->setSearchPaths({ "Images", "Layouts", "Animations" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
        ASSERT_NO_FATAL_FAILURE(avatartest::installLobbyRigMotion(DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL));
    }
    static bool tappable(engine::Node* node) { return node && node->getChildByName(TouchNode::kName); }

    // A long press on a figure's middle: held past the long-press time, then let go.
    static void holdOn(engine::Node* figure)
    {
        const engine::Vec2 world
            = figure->convertToWorldSpace(engine::Vec2(figure->getContentSize().width / 2, figure->getContentSize().height / 2));
        engine::View* view = director()->getView();
        const engine::Vec2 at = view->convertWorldToScreen(world);
        view->handleTouchBegan(4, at);
        step(45);
        view->handleTouchEnded(4, at);
        step(3);
    }

    std::unique_ptr<partnertest::PartnerScreenStore> m_store;
    bool m_rig { false };
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

TEST_F(PartnerEntrySceneTest, DaysSinceFormingAreWholeDaysEitherWay)
{
    const struct {
        std::int32_t registDate;
        std::int32_t days;
    } cases[] { { kNow, 0 }, { kNow - 86399, 0 }, { kNow - 86400, 1 }, { kNow - 3 * 86400 - 5, 3 },
        { kNow + 86399, 0 }, { kNow + 2 * 86400, 2 }, { -2147483647 - 1, 44531 } };
    for (const auto& c : cases)
        EXPECT_EQ(PartnerEntryScene::daysSinceForming(c.registDate), c.days) << c.registDate;
}

TEST_F(PartnerEntrySceneTest, TheWarningShowsOnlyWhileABreakupIsRequestedAndTheBattleWaitsForItsPeriod)
{
    PartnerEntryScene* calm = show(0, kNow - 3 * 86400);
    ASSERT_TRUE(calm);
    EXPECT_TRUE(findLabel(calm, "Moss(登録経過日数3日)"));
    EXPECT_FALSE(calm->getWarning());

    PartnerEntryScene* home = show(DefineUtil::getDefine().DEF_PARTNER_LEAVE_FLG_REQUEST_LEAVE, kNow + 10);
    ASSERT_TRUE(home);
    EXPECT_TRUE(findLabel(home, "Moss(登録経過日数0日)"));
    EXPECT_TRUE(home->getWarning());
    EXPECT_TRUE(tappable(home->getWarning()));

    // No battle period has been downloaded: the battle button is off.
    auto* battle = dynamic_cast<engine::Sprite*>(home->getActivity(PartnerEntryScene::Battle));
    ASSERT_TRUE(battle);
    EXPECT_FALSE(tappable(battle));
    for (const auto activity : { PartnerEntryScene::Quest, PartnerEntryScene::Trade, PartnerEntryScene::Scout,
             PartnerEntryScene::Warehouse })
        EXPECT_TRUE(tappable(home->getActivity(activity))) << activity;
    EXPECT_FALSE(home->getActivity(static_cast<PartnerEntryScene::Activity>(5)));

    // Stretching the chat pane lifts the whole row, the battle button off or not.
    ChatView* chat = nullptr;
    for (engine::Node* child : home->getChildren())
        chat = chat ? chat : dynamic_cast<ChatView*>(child);
    ASSERT_TRUE(chat);
    std::vector<float> before;
    for (int activity = PartnerEntryScene::Quest; activity <= PartnerEntryScene::Warehouse; ++activity)
        before.push_back(home->getActivity(static_cast<PartnerEntryScene::Activity>(activity))->getPositionY());
    chat->onMoveStretch(40);
    for (int activity = PartnerEntryScene::Quest; activity <= PartnerEntryScene::Warehouse; ++activity)
        EXPECT_FLOAT_EQ(home->getActivity(static_cast<PartnerEntryScene::Activity>(activity))->getPositionY(),
            before[static_cast<std::size_t>(activity)] + 40)
            << activity;
}

TEST_F(PartnerEntrySceneTest, TheRequestingMemberStandsLeftAndTheOwnNameTakesTheOwnColours)
{
    ASSERT_NO_FATAL_FAILURE(useLobbyRig());
    UserData::getInstance()->setOwnId(3003);
    UserData::getInstance()->setAvatarId(1);
    BasePartnerMainData::Data pair;
    pair.request_user.own_id = 2002;
    pair.request_user.avatar_id = 1;
    pair.request_user.name = "コケ";
    pair.request_user.guardian = engine::RefPtr<UserGuardian>(UserGuardian::create());
    // The player is the invited member; his guardian could not be made.
    pair.invite_user.own_id = 3003;
    pair.invite_user.avatar_id = 1;
    pair.invite_user.name = "シダ";
    PartnerEntryScene* home = show(pair, 0, kNow);
    ASSERT_TRUE(home);
    const engine::Vec2 mid = director()->getVisibleOrigin()
        + engine::Vec2(director()->getVisibleSize().width / 2, director()->getVisibleSize().height / 2);

    ASSERT_EQ(home->getAvatars().size(), 2u);
    const struct {
        float dx;
        bool mirrored;
        const char* name;
        bool own;
    } avatars[] { { -72, false, "コケ", false }, { 72, true, "シダ", true } };
    for (std::size_t at = 0; at < 2; ++at) {
        SCOPED_TRACE(avatars[at].name);
        AvatarAnim* figure = home->getAvatars()[at];
        EXPECT_EQ(figure->getPosition(), mid + engine::Vec2(avatars[at].dx, 60));
        EXPECT_EQ(figure->isFlipX(), avatars[at].mirrored);
        EXPECT_EQ(figure->getLocalZOrder(), 2);
        engine::Label* name = findLabel(home, avatars[at].name);
        ASSERT_TRUE(name);
        const Layout::FontColor colour = avatars[at].own ? Layout::getOwnColor() : Layout::getOtherColor();
        EXPECT_EQ(name->getTextColor(), colour.text);
        EXPECT_FLOAT_EQ(name->getPositionX(), figure->getPositionX());
        EXPECT_FLOAT_EQ(name->getPositionY(), figure->getPositionY() - figure->getContentSize().height / 2 * 0.9f);
    }
    // Only the requesting member's guardian could be made: it stands on the
    // left, mirrored, behind the avatars.
    ASSERT_EQ(home->getGuardians().size(), 1u);
    GuardianAnim* guardian = home->getGuardians()[0];
    EXPECT_EQ(guardian->getPosition(), mid + engine::Vec2(-120, 15));
    EXPECT_TRUE(guardian->isFlipX());
    EXPECT_EQ(guardian->getLocalZOrder(), 1);
}

TEST_F(PartnerEntrySceneTest, ALongPressOpensTheMembersStatusAndTheGuardiansDetailTheOwnOnesAsThePlayers)
{
    ASSERT_NO_FATAL_FAILURE(useLobbyRig());
    UserData::getInstance()->setOwnId(3003);
    UserData::getInstance()->setAvatarId(1);
    std::vector<std::string> opened;
    std::vector<UserGuardian*> guardians;
    const auto screen = [&opened](std::string what) {
        opened.push_back(std::move(what));
        MyScene* scene = MyScene::create();
        scene->setName("Opened");
        return scene;
    };
    PartnerEntryScene::setScreens({
        [&](bool flag, bool menu) { return screen("own " + std::to_string(flag) + std::to_string(menu)); },
        [&](std::uint32_t ownId, std::uint32_t avatarId, bool flag) {
            return screen("other " + std::to_string(ownId) + ":" + std::to_string(avatarId) + " "
                + std::to_string(flag));
        },
        [&](UserGuardian* guardian, bool own) {
            guardians.push_back(guardian);
            return screen(std::string("guardian ") + (own ? "own" : "other"));
        },
    });
    // The partner's avatar id is the player's too: only both ids make a member the player.
    BasePartnerMainData::Data pair;
    pair.request_user.own_id = 2002;
    pair.request_user.avatar_id = 1;
    pair.request_user.guardian = engine::RefPtr<UserGuardian>(UserGuardian::create());
    pair.invite_user.own_id = 3003;
    pair.invite_user.avatar_id = 1;
    pair.invite_user.guardian = engine::RefPtr<UserGuardian>(UserGuardian::create());
    PartnerEntryScene* home = show(pair, 0, kNow);
    ASSERT_TRUE(home);
    ASSERT_EQ(home->getAvatars().size(), 2u);
    ASSERT_EQ(home->getGuardians().size(), 2u);

    engine::Node* const figures[] { home->getAvatars()[0], home->getAvatars()[1], home->getGuardians()[0],
        home->getGuardians()[1] };
    for (engine::Node* figure : figures) {
        // The avatars stand in front of the guardians: they step aside for the guardians' presses.
        if (figure == home->getGuardians()[0])
            for (AvatarAnim* avatar : home->getAvatars())
                avatar->setPosition(-1000, -1000);
        holdOn(figure);
        ASSERT_EQ(director()->getRunningScene()->getName(), "Opened");
        director()->popScene();
        step(2);
    }
    EXPECT_EQ(opened,
        (std::vector<std::string> { "other 2002:1 1", "own 01", "guardian other", "guardian own" }));
    EXPECT_EQ(guardians, (std::vector<UserGuardian*> { pair.request_user.guardian.get(), pair.invite_user.guardian.get() }));

    // Nothing installed: the press opens nothing and the figures are free the next frame.
    PartnerEntryScene::setScreens({});
    holdOn(home->getGuardians()[0]);
    EXPECT_EQ(director()->getRunningScene()->getChildByName("PartnerEntryScene"), home);
    EXPECT_FALSE(home->isBusy());
}

TEST_F(PartnerEntrySceneTest, ThePartnerBoxReplacesTheHomeAndTheHeaderCarriesThePartnerLog)
{
    PartnerEntryScene* home = show(0, kNow);
    ASSERT_TRUE(home);
    EXPECT_TRUE(findLabel(director()->getRunningScene(), "パートナーログ"));
    home->callbackLog(); // leads nowhere until the log screen is built
    home->callbackWarehouse();
    step(2);
    EXPECT_EQ(director()->getRunningScene()->getName(), "PresentScene");
}

TEST_F(PartnerEntrySceneTest, TheHighFiveMeetsInTheMiddleAndComesBackAndASecondTapWaitsForIt)
{
    ASSERT_NO_FATAL_FAILURE(useLobbyRig());
    BasePartnerMainData::Data pair;
    pair.request_user.own_id = 2002;
    pair.invite_user.own_id = 3003;
    PartnerEntryScene* home = show(pair, 0, kNow);
    ASSERT_TRUE(home);
    ASSERT_EQ(home->getAvatars().size(), 2u);
    const engine::Vec2 left = home->getAvatars()[0]->getPosition();
    const engine::Vec2 right = home->getAvatars()[1]->getPosition();

    home->playMotion(PartnerEntryScene::HighFive);
    EXPECT_TRUE(home->isBusy());
    step(20); // past the 0.2 s step inward
    EXPECT_EQ(home->getAvatars()[0]->getPosition(), left + engine::Vec2(PartnerEntryScene::kHighFiveStep, 0));
    EXPECT_EQ(home->getAvatars()[1]->getPosition(), right - engine::Vec2(PartnerEntryScene::kHighFiveStep, 0));
    // A second tap while they stand together starts nothing.
    home->callbackMotion();
    home->playMotion(PartnerEntryScene::HighFive);
    step(80); // the second of the high five and the way back
    EXPECT_EQ(home->getAvatars()[0]->getPosition(), left);
    EXPECT_EQ(home->getAvatars()[1]->getPosition(), right);
    EXPECT_FALSE(home->isBusy());
    step(30);
    EXPECT_EQ(home->getAvatars()[0]->getPosition(), left) << "no second high five was queued";
}

TEST_F(PartnerEntrySceneTest, WithoutFiguresNoMotionHoldsTheScreen)
{
    PartnerEntryScene* home = show(0, kNow);
    ASSERT_TRUE(home);
    ASSERT_TRUE(home->getAvatars().empty()) << "no rig in this test";
    for (const auto motion : { PartnerEntryScene::HighFive, PartnerEntryScene::Bow, PartnerEntryScene::Pose }) {
        home->playMotion(motion);
        EXPECT_FALSE(home->isBusy()) << motion;
    }
}

} // namespace
