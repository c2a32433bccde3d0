// The footer: its badges and locks, the disabled build, the row slide, the
// outfit check before leaving and the room-invitation balloon.

#include "ui/KitTest.h"

#include "ui/Footer.h"
#include "ui/LimitedTimeIconAnim.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/UnlockView.h"

#include "data/Define.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include "startup/GameStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kBeginEnd = 50;
// Each tutorial its own bit.
constexpr int kCoop = 1 << 0;
constexpr int kPowerUp = 1 << 1;
constexpr int kGuardianBattle = 1 << 2;
constexpr int kFriendTrade3 = 1 << 3;
constexpr int kLetter = 1 << 4;
constexpr int kWeekRanking = 1 << 5;
constexpr int kLoginTime = 1 << 6;
constexpr int kGuildEntry = 1 << 7;
constexpr int kGuildNotEntry = 1 << 8;
constexpr int kPartnerEntry = 1 << 9;
constexpr int kPartnerNotEntry = 1 << 10;
// Bits 0 to 10 together, 2047. A set bit counts its tutorial as done; tests clear single bits to
// make one pending again.
constexpr int kAll = (1 << 11) - 1;

// Feeds the footer from a FooterData that the test can edit, and stands in plain scenes for the
// screens it leads to, which write their number to the log when built. The starting state is a
// player with the begin tutorial over and all the later ones done, so the marks a test sees come
// from what it changed.
class FooterTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Ties the tutorial names to the bits declared above, so that clearing a bit in data
        // affects just the tutorial meant. The last two entries are bit positions and not masks:
        // the 3 is used as 1u << 3 in the badge test.
        DefineUtil::getInstance()->setDefineContents({
            { "DEF_TUTORIAL_BEGIN_END", Variant(kBeginEnd) },
            { "DEF_TUTORIAL_EACH_COOP_BATTLE", Variant(kCoop) },
            { "DEF_TUTORIAL_EACH_EQUIPMENT_POWERUP", Variant(kPowerUp) },
            { "DEF_TUTORIAL_EACH_GUARDIAN_BATTLE", Variant(kGuardianBattle) },
            { "DEF_TUTORIAL_EACH_FRIEND_TRADE3", Variant(kFriendTrade3) },
            { "DEF_TUTORIAL_EACH_LETTER9", Variant(kLetter) },
            { "DEF_TUTORIAL_EACH_WEEK_RANKING10", Variant(kWeekRanking) },
            { "DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME", Variant(kLoginTime) },
            { "DEF_TUTORIAL_EACH_GUILD_ENTRY5", Variant(kGuildEntry) },
            { "DEF_TUTORIAL_EACH_GUILD_NOT_ENTRY4", Variant(kGuildNotEntry) },
            { "DEF_TUTORIAL_EACH_PARTNER_ENTRY7", Variant(kPartnerEntry) },
            { "DEF_TUTORIAL_EACH_PARTNER_NOT_ENTRY6", Variant(kPartnerNotEntry) },
            { "DEF_EMPHAIS_NEW_AVATAR", Variant(31) },
            { "DEF_EMPHAIS_NEW_WEAPON_SLOT", Variant(3) },
        });
        data.beginTutorialStep = kBeginEnd;
        data.eachTutorialFlags = kAll;
        // Returns data as it stands at the moment of the call. A test can therefore edit it after
        // the footer is placed, and the footer sees the change the next time it asks.
        hooks.data = [this] { return data; };
        installHooks();
        for (SceneTable::Screen screen : { SceneTable::Screen::Lobby, SceneTable::Screen::GuardianTop,
                 SceneTable::Screen::TutorialGuardianTop, SceneTable::Screen::Friend }) {
            // The screen is captured by value because the loop variable is gone by the time a
            // builder runs. The logged number is the enum value, the same text that built()
            // composes for comparison.
            SceneTable::setBuilder(screen, [this, screen] {
                log.push_back("built " + std::to_string(static_cast<int>(screen)));
                return engine::Scene::create();
            });
            SceneTable::setAhead(
                screen, [this, screen] { log.push_back("ahead " + std::to_string(static_cast<int>(screen))); });
        }
    }
    void TearDown() override
    {
        // Back to the start-up's footer hooks and screen table, which later
        // tests of the process meet.
        GameStartup::install();
        // Drops the definitions made in SetUp, so that a later test in the process does not read
        // these numbers. The base is torn down last, as it was set up first.
        DefineUtil::delInstance();
        KitTest::TearDown();
    }

    // To be called again after a hook is assigned in a test, and before place(), since the footer
    // takes its first look at the hooks while it is being created and shown.
    void installHooks() { Footer::setHooks(hooks); }
    Footer* place()
    {
        Footer* footer = Footer::create();
        // Half the bar's height puts its lower edge on the bottom of the screen. The second row
        // lies one bar height lower and is therefore out of sight.
        footer->setPosition(160, footer->getContentSize().height / 2);
        scene->addChild(footer);
        step();
        return footer;
    }
    bool heard(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    static std::string built(SceneTable::Screen screen) { return "built " + std::to_string(static_cast<int>(screen)); }

    // The marks on a button: what is laid on it besides its touch node.
    static std::vector<std::string> marksOf(engine::Node* button)
    {
        std::vector<std::string> marks;
        for (engine::Node* child : button->getChildren()) {
            if (dynamic_cast<TouchNode*>(child))
                continue;
            // The order of these checks matters. Locks, limited icons and balloons are recognised
            // by type or tag first, because they may have children of their own; of what remains,
            // a node with children is a count badge whose first child is its label, and one
            // without is a caution mark.
            if (dynamic_cast<UnlockView*>(child))
                marks.push_back("lock");
            else if (dynamic_cast<LimitedTimeIconAnim*>(child))
                marks.push_back("limited");
            else if (child->getTag() == Footer::kBalloonTag)
                marks.push_back(child->isVisible() ? "balloon" : "hidden balloon");
            else if (!child->getChildren().empty())
                marks.push_back("count " + dynamic_cast<engine::Label*>(child->getChildren().front())->getString());
            else
                marks.push_back("caution");
        }
        return marks;
    }
    // Listeners run inside dispatchEvent, so the event can live on the stack and the tests can
    // look at the marks right after the call, with no frame in between.
    static void notify(const char* name)
    {
        engine::EventCustom event(name);
        director()->getEventDispatcher()->dispatchEvent(&event);
    }

    FooterData data;
    Footer::Hooks hooks;
};

using Marks = std::vector<std::string>;

TEST_F(FooterTest, BadgesAndLocksFollowTheData)
{
    // More than the badge can show: 150 requests are expected to read 99.
    data.friendRequests = 150;
    data.eachTutorialFlags = kAll & ~kFriendTrade3 & ~kGuildNotEntry;
    data.gachaLimited = true;
    data.gachaCount = 3;
    data.presentCount = 1;
    // Sets bit 3, the position SetUp defines for DEF_EMPHAIS_NEW_WEAPON_SLOT. The power-up
    // tutorial stays done, so it is not what gives the Equip button its caution mark.
    data.emphaisFlg = 1u << 3;
    data.guardianLocked = true;
    data.partnerRequests = 2;
    data.guildInvitations = 4;
    data.unreadLetters = 1;
    installHooks();
    Footer* footer = place();

    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Friend)), Marks({ "count 99", "caution" }));
    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Gacha)), Marks({ "limited", "count 3" }));
    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Lobby)), Marks({ "caution" }));
    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Equip)), Marks({ "caution" }));
    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Guild)), Marks({ "caution" }));
    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Partner)), Marks({ "count 2" }));
    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Menu)), Marks({ "caution" }));
    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Shop)), Marks({}));
    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Guardian)), Marks({ "lock" }));
    // A lock takes the touch node away altogether, so a tap on the button has nothing to land on.
    EXPECT_EQ(footer->getButtonTouchNode(Footer::Guardian), nullptr);
    EXPECT_EQ(footer->getButtonNode(Footer::Guardian)->getColor(), NamedColor::GRAY);
    // A locked button stays grey when the footer is enabled again.
    footer->setFootMenuEnable(false);
    footer->setFootMenuEnable(true);
    EXPECT_EQ(footer->getButtonNode(Footer::Guardian)->getColor(), NamedColor::GRAY);
    EXPECT_EQ(footer->getButtonNode(Footer::Lobby)->getColor(), NamedColor::WHITE);
    EXPECT_NE(footer->getButtonTouchNode(Footer::Friend), nullptr);
    // A tag that belongs to no button yields null from both getters.
    EXPECT_EQ(footer->getButtonNode(99), nullptr);
    EXPECT_EQ(footer->getButtonTouchNode(99), nullptr);

    // The menu mark goes once every reason for it is gone.
    notify("UpdateTutorialEachData");
    // The letter is still unread, so the first event leaves the mark in place. Changing data does
    // nothing by itself; it takes the second event to make the footer read it again.
    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Menu)), Marks({ "caution" }));
    data.unreadLetters = 0;
    notify("UpdateTutorialEachData");
    EXPECT_EQ(marksOf(footer->getButtonNode(Footer::Menu)), Marks({}));

    // A count of zero makes no badge at all rather than one that shows 0.
    EXPECT_EQ(Footer::createCntInfo(0), nullptr);
}

TEST_F(FooterTest, InsideTheBeginTutorialEveryButtonIsPlain)
{
    // One step short of the end, 49 against 50, is enough to count as inside the begin tutorial.
    data.beginTutorialStep = kBeginEnd - 1;
    // From here on, what would otherwise draw a mark, a lock or a balloon is switched on, to show
    // that the begin tutorial overrides it.
    data.eachTutorialFlags = 0;
    data.friendRequests = 5;
    data.guardianLocked = data.guildLocked = data.partnerLocked = true;
    data.unreadLetters = 3;
    hooks.roomInvitePending = [] { return true; };
    hooks.inviteBalloon = [] { return engine::Node::create(); };
    installHooks();
    Footer* footer = place();
    // Relies on the button tags being consecutive from Quest to Close; a gap would stop the test
    // at the null check.
    for (int tag = Footer::Quest; tag <= Footer::Close; ++tag) {
        SCOPED_TRACE(tag);
        ASSERT_NE(footer->getButtonNode(static_cast<std::int8_t>(tag)), nullptr);
        EXPECT_EQ(marksOf(footer->getButtonNode(static_cast<std::int8_t>(tag))), Marks({}));
        EXPECT_NE(footer->getButtonTouchNode(static_cast<std::int8_t>(tag)), nullptr);
    }
    // The rows lie side by side, one bar height apart.
    engine::Node* lobby = footer->getButtonNode(Footer::Lobby);
    engine::Node* guardian = footer->getButtonNode(Footer::Guardian);
    EXPECT_EQ(lobby->getPositionX(), guardian->getPositionX());
    // Lobby is in the first row and Guardian in the second, 54.5 lower at the same x, so sliding
    // by one bar height puts one exactly where the other was.
    EXPECT_FLOAT_EQ(lobby->getPositionY() - guardian->getPositionY(), footer->getContentSize().height);
    EXPECT_FLOAT_EQ(footer->getContentSize().height, 54.5f);
    EXPECT_EQ(footer->getLocalZOrder(), Footer::kLocalZ);
}

TEST_F(FooterTest, ADisabledFooterRebuildsGreyAndStaysWithoutTouchUntilTheNextReload)
{
    Footer* footer = place();
    footer->setFootMenuEnable(false);
    // Drawn as it answers, before any reload: every button grey.
    for (int tag = Footer::Quest; tag <= Footer::Close; ++tag)
        EXPECT_EQ(footer->getButtonNode(static_cast<std::int8_t>(tag))->getColor(), NamedColor::GRAY) << tag;
    tap(centreOf(footer->getButtonNode(Footer::Lobby)));
    // The same wait is long enough for a live tap to build the lobby at the end of this test, so
    // silence here means that the tap was ignored.
    step(50);
    EXPECT_FALSE(heard(built(SceneTable::Screen::Lobby)));
    footer->setFootMenuEnable(true);
    EXPECT_EQ(footer->getButtonNode(Footer::Lobby)->getColor(), NamedColor::WHITE);
    footer->setFootMenuEnable(false);

    // Reloading while disabled builds the buttons without touch nodes. Before this, enabling alone
    // was enough to bring back the white; afterwards it takes enabling and then another reload.
    footer->reload();
    for (int tag = Footer::Quest; tag <= Footer::Close; ++tag) {
        EXPECT_EQ(footer->getButtonTouchNode(static_cast<std::int8_t>(tag)), nullptr) << tag;
        EXPECT_EQ(footer->getButtonNode(static_cast<std::int8_t>(tag))->getColor(), NamedColor::GRAY) << tag;
    }
    footer->setFootMenuEnable(true);
    EXPECT_EQ(footer->getButtonTouchNode(Footer::Lobby), nullptr);
    // Still without touch, so still grey.
    EXPECT_EQ(footer->getButtonNode(Footer::Lobby)->getColor(), NamedColor::GRAY);
    footer->reload();
    EXPECT_EQ(footer->getButtonNode(Footer::Lobby)->getColor(), NamedColor::WHITE);
    ASSERT_NE(footer->getButtonTouchNode(Footer::Lobby), nullptr);
    tap(centreOf(footer->getButtonNode(Footer::Lobby)));
    step(50);
    EXPECT_TRUE(heard(built(SceneTable::Screen::Lobby)));
}

TEST_F(FooterTest, TapsDuringTheSlideAndOnTheHiddenRowAreIgnored)
{
    // With this tutorial pending, the Guardian button leads to TutorialGuardianTop instead of
    // GuardianTop, so that is the entry to look for below.
    data.eachTutorialFlags = kAll & ~kGuardianBattle;
    installHooks();
    Footer* footer = place();
    footer->setLocalZOrder(77);
    engine::Node* guardian = footer->getButtonNode(Footer::Guardian);
    // The resting height of the visible row. After the slide Guardian has to stand at this height,
    // and after closing Menu has to be back on it.
    const float firstRowY = footer->getButtonNode(Footer::Menu)->getPositionY();

    // The second row is hidden: its button does nothing.
    footer->callbackMenu(guardian);
    step(50);
    EXPECT_FALSE(heard(built(SceneTable::Screen::TutorialGuardianTop)));

    tap(centreOf(footer->getButtonNode(Footer::Menu)));
    step(2);
    // The row state names the row being slid to and flips as the slide starts: it is already -1
    // while the footer is still busy.
    EXPECT_EQ(footer->getRowState(), -1);
    EXPECT_TRUE(footer->isBusy());
    // Calling the handler directly goes round the touch nodes, so it is the footer's own check for
    // a running slide that has to refuse this.
    footer->callbackMenu(guardian);
    step(15);
    EXPECT_FALSE(footer->isBusy());
    EXPECT_FLOAT_EQ(guardian->getPositionY(), firstRowY);
    // Gives a press that was merely put off until the end of the slide the time to show up.
    step(50);
    EXPECT_FALSE(heard(built(SceneTable::Screen::TutorialGuardianTop)));

    // The first row is hidden now; close slides it back without a menu layer.
    footer->callbackMenu(footer->getButtonNode(Footer::Lobby));
    step(50);
    EXPECT_FALSE(heard(built(SceneTable::Screen::Lobby)));
    footer->callbackMenu(footer->getButtonNode(Footer::Close));
    step(20);
    EXPECT_EQ(footer->getRowState(), 1);
    EXPECT_FALSE(footer->isBusy());
    // The order set at the start of the test has to survive a slide out and back, and not fall
    // back to kLocalZ.
    EXPECT_EQ(footer->getLocalZOrder(), 77);
    EXPECT_FLOAT_EQ(footer->getButtonNode(Footer::Menu)->getPositionY(), firstRowY);

    tap(centreOf(footer->getButtonNode(Footer::Menu)));
    step(20);
    // The very call that was refused twice above goes through now that the second row is in view
    // and at rest.
    footer->callbackMenu(guardian);
    step(50);
    EXPECT_TRUE(heard(built(SceneTable::Screen::TutorialGuardianTop)));
}

// Until its feature registers the screen, a destination keeps the player
// where they are: no fade to black and back.
TEST_F(FooterTest, ADestinationWithoutItsScreenStaysOnTheScreen)
{
    // A null builder leaves the screen unregistered, whatever the start-up or another test had put
    // there.
    SceneTable::setBuilder(SceneTable::Screen::Gacha, nullptr);
    Footer* footer = place();
    tap(centreOf(footer->getButtonNode(Footer::Gacha)));
    step(2);
    EXPECT_EQ(director()->getRunningScene(), scene);
    step(50);
    EXPECT_EQ(director()->getRunningScene(), scene);
    // The bar stays live: a registered destination still fades.
    tap(centreOf(footer->getButtonNode(Footer::Lobby)));
    step(50);
    EXPECT_TRUE(heard(built(SceneTable::Screen::Lobby)));
}

// The destination's build starts what it can ahead (its pictures decoding)
// as the fade begins, frames before the screen is built behind it.
TEST_F(FooterTest, TheDestinationsAheadStartsWithTheFadeBeforeItsBuild)
{
    Footer* footer = place();
    tap(centreOf(footer->getButtonNode(Footer::Lobby)));
    step(1);
    const std::string ahead = "ahead " + std::to_string(static_cast<int>(SceneTable::Screen::Lobby));
    EXPECT_TRUE(heard(ahead));
    EXPECT_FALSE(heard(built(SceneTable::Screen::Lobby)));
    step(50);
    // An entry's index in the log, so the smaller of two indexes is the earlier event.
    const auto at = [&](const std::string& entry) { return std::find(log.begin(), log.end(), entry) - log.begin(); };
    EXPECT_EQ(std::count(log.begin(), log.end(), ahead), 1);
    EXPECT_LT(at(ahead), at(built(SceneTable::Screen::Lobby)));
}

TEST_F(FooterTest, PendingOutfitChangesAreSavedBeforeLeaving)
{
    std::function<void(bool)> finish;
    // Plays a save that takes time: returning true tells the footer to wait, and the kept callback
    // lets the test decide when the save ends and whether it succeeded.
    hooks.savePendingOutfit = [this, &finish](engine::Node* owner, std::function<void(bool)> done) {
        log.push_back(owner ? "save" : "save without owner");
        finish = std::move(done);
        return true;
    };
    installHooks();
    Footer* footer = place();
    tap(centreOf(footer->getButtonNode(Footer::Friend)));
    EXPECT_TRUE(heard("save")) << "second row is hidden, but the check comes first";
    // The callback has not been called yet, so the footer must still be waiting and no screen may
    // be built.
    step(50);
    EXPECT_FALSE(heard(built(SceneTable::Screen::Friend)));

    tap(centreOf(footer->getButtonNode(Footer::Lobby)));
    ASSERT_TRUE(finish);
    finish(true);
    step(50);
    EXPECT_TRUE(heard(built(SceneTable::Screen::Lobby)));

    // A failed save takes the player to the lobby at once, without the fade.
    log.clear();
    // The first departure replaced the scene along with its footer, so the failed save needs a
    // fresh one of each.
    scene = runScene();
    footer = place();
    // Emptied so that the check after the tap proves that this footer asked for a save, and does
    // not pass on the callback kept from before.
    finish = nullptr;
    tap(centreOf(footer->getButtonNode(Footer::Lobby)));
    ASSERT_TRUE(finish);
    finish(false);
    // Checked before any frame is stepped: on failure the lobby is built inside the callback
    // itself.
    EXPECT_TRUE(heard(built(SceneTable::Screen::Lobby)));
    step();
    EXPECT_NE(director()->getRunningScene(), scene);
    // The lobby takes the place of the old scene and is not stacked on top of it, so there is no
    // way back to the unsaved outfit.
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(FooterTest, TheInvitationBalloonFollowsTheInvitation)
{
    bool pending = true;
    hooks.roomInvitePending = [&pending] { return pending; };
    hooks.writeRoomInviteEntry = [this] { log.push_back("entry"); };
    hooks.inviteBalloon = [] {
        engine::Node* balloon = engine::Node::create();
        balloon->setContentSize({ 40, 20 });
        return balloon;
    };
    engine::Scene* quest = nullptr;
    hooks.inviteQuestScene = [&quest] { return quest = engine::Scene::create(); };
    installHooks();
    Footer* footer = place();
    engine::Node* button = footer->getButtonNode(Footer::Quest);
    EXPECT_EQ(marksOf(button), Marks({ "balloon" }));
    // The 20 and 10 are half the balloon's size. A balloon anchored at its centre thus has its
    // lower left corner a quarter of the button's width in and 0.55 of its height up.
    EXPECT_EQ(button->getChildByTag(Footer::kBalloonTag)->getPosition(),
        engine::Vec2(20 + button->getContentSize().width / 4, 10 + button->getContentSize().height * 0.55f));

    notify("footerRoomInviteActionDelete");
    // The event only hides the balloon. The node stays on the button, and the next event shows it
    // again.
    EXPECT_EQ(marksOf(button), Marks({ "hidden balloon" }));
    notify("footerRoomInviteAction");
    EXPECT_EQ(marksOf(button), Marks({ "balloon" }));
    EXPECT_TRUE(heard("entry"));

    // The quest button opens the invitation over the screen, then the
    // balloon goes.
    footer->reload();
    // Looked up anew because a reload rebuilds the buttons, and the earlier pointer may no longer
    // be the one on the bar.
    button = footer->getButtonNode(Footer::Quest);
    EXPECT_EQ(marksOf(button), Marks({ "balloon" }));
    tap(centreOf(button));
    step(2);
    // Set only by the inviteQuestScene hook, so a value here proves that the tap asked for the
    // invitation's scene.
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(director()->getRunningScene(), quest);
    EXPECT_EQ(marksOf(button), Marks({ "hidden balloon" }));
}

} // namespace
