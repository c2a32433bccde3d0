// The status-point distribution against the stand-in server: the counters
// under plus, minus, all-in and the automatic distribution (remaining plus
// added always the avatar's points), the start button shaded while nothing
// is added, the close held until the lesson is done, both ways of closing,
// and a confirmed distribution sent once and read back from the answer.

#include "profile/ProfileServerTestEnv.h"

#include "profile/requests/StatusPointConnect.h"
#include "profile/screens/StatusPointDispatchingPopup.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "avatar/NpcMessageWindow.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/TouchWidget.h"

#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

using namespace profiletest;
using namespace battle_requests_test;

namespace {

using Value = StatusPointDispatchingPopup::Value;

// Each test starts as the host avatar with 5 points, limits of 10, 12 and 11, and the lesson
// already done. Tests that need another state call store or lessonDone again before they create
// the popup, which takes its counters from the stored record.
class StatusPointServerTest : public ProfileServerTestEnv {
protected:
    void SetUp() override
    {
        ProfileServerTestEnv::SetUp();
        as(kHostOwn, kHostAvatar);
        store(5, 10, 12, 11);
        lessonDone(true);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return standIn("LobbyStandIn"); });
    }
    // The lobby builder is set through a static call and would outlast this fixture, so it is
    // taken out again before the base tears down.
    void TearDown() override
    {
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        ProfileServerTestEnv::TearDown();
    }
    // Limits are written as strings, and patron is fixed at 3. A failed ASSERT in here leaves only
    // this helper, not the test that called it, though the test is still marked as failed.
    static void store(int points, int weapon, int clothes, int accessory)
    {
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", std::to_string(kHostAvatar) },
            { "own_id", std::to_string(kHostOwn) }, { "status_pt", std::to_string(points) },
            { "weapon_cost", std::to_string(weapon) }, { "clothes_cost", std::to_string(clothes) },
            { "acc_cost", std::to_string(accessory) }, { "patron", std::string("3") } }));
    }
    // Writes either exactly the status-point lesson's flag or 0, so no other lesson counts as done
    // in these tests.
    static void lessonDone(bool done)
    {
        const auto flag = static_cast<std::int64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_STATUS_POINT8);
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", done ? flag : 0 } }));
    }
    // The order weapon, clothes, accessory, patron is the one that every expected vector below
    // relies on.
    static std::vector<std::uint32_t> added(const StatusPointDispatchingPopup* popup)
    {
        return { popup->getAdded(Value::Weapon), popup->getAdded(Value::Clothes), popup->getAdded(Value::Accessory),
            popup->getAdded(Value::Patron) };
    }
    // The invariant of the popup: a button only moves points between the remaining count and the
    // four added counts, so this sum has to stay at the avatar's points.
    static std::uint32_t total(const StatusPointDispatchingPopup* popup)
    {
        std::uint32_t sum = popup->getRemaining();
        for (std::uint32_t value : added(popup))
            sum += value;
        return sum;
    }
    // The widget is the holder's child with tag 1. It has to accept touches and also look bright;
    // a missing holder or widget counts as not touchable.
    static bool touchable(engine::Node* holder)
    {
        auto* widget = holder ? dynamic_cast<engine::ui::Widget*>(holder->getChildByTag(1)) : nullptr;
        return widget && widget->isTouchEnabled() && widget->isBright();
    }
};

TEST_F(StatusPointServerTest, everyButtonKeepsRemainingPlusAddedAtTheAvatarsPoints)
{
    engine::RefPtr<StatusPointDispatchingPopup> popup(StatusPointDispatchingPopup::create(false, nullptr));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRemaining(), 5u);
    // Starting from 10, 12 and 11, weapon takes two points to reach 12, accessory takes one to
    // reach 12, and the three-way tie then gives one to weapon and the last to clothes.
    popup->allDistpatchingAuto();
    EXPECT_EQ(added(popup.get()), (std::vector<std::uint32_t> { 3, 1, 1, 0 })) << "ties go to weapon, then clothes";
    EXPECT_EQ(popup->getRemaining(), 0u);

    struct Step {
        std::function<void(StatusPointDispatchingPopup*)> press;
        std::vector<std::uint32_t> added;
    };
    // Each step builds on the one before. Plus with nothing left and minus on a value with nothing
    // added must change nothing. Taking one from weapon frees the point that patron then gets;
    // taking one from clothes frees the point that all-in moves to patron. The last automatic run
    // finds nothing left and must not reshuffle what was placed by hand.
    const Step steps[] = {
        { [](auto* p) { p->plus(Value::Patron); }, { 3, 1, 1, 0 } },
        { [](auto* p) { p->minus(Value::Weapon); }, { 2, 1, 1, 0 } },
        { [](auto* p) { p->minus(Value::Patron); }, { 2, 1, 1, 0 } },
        { [](auto* p) { p->plus(Value::Patron); }, { 2, 1, 1, 1 } },
        { [](auto* p) { p->minus(Value::Clothes); }, { 2, 0, 1, 1 } },
        { [](auto* p) { p->allTo(Value::Patron); }, { 2, 0, 1, 2 } },
        { [](auto* p) { p->allDistpatchingAuto(); }, { 2, 0, 1, 2 } },
    };
    for (const Step& step : steps) {
        step.press(popup.get());
        EXPECT_EQ(added(popup.get()), step.added);
        EXPECT_EQ(total(popup.get()), 5u);
    }
    engine::Node* base = popup->getBase();
    // The steps end with weapon at 2, clothes at 0 and no point left, which gives one minus that
    // works, one that does not, and a plus that does not.
    EXPECT_TRUE(touchable(base->getChildByTag(6))) << "weapon minus";
    EXPECT_FALSE(touchable(base->getChildByTag(8))) << "clothes minus with nothing added";
    EXPECT_FALSE(touchable(base->getChildByTag(7))) << "plus with nothing left";
    // Points are added, so the start button must be uncovered: either there is no shade or it is
    // fully transparent.
    EXPECT_EQ(popup->getShade() ? popup->getShade()->getOpacity() : 0, 0);
}

TEST_F(StatusPointServerTest, theAutomaticDistributionGivesEachPointToTheLowestTotal)
{
    // Worked point by point: ties go to weapon, then clothes; patron never.
    struct Case {
        int points, weapon, clothes, accessory;
        std::vector<std::uint32_t> added;
    };
    // In the second case three equal limits are served in turn, so the seventh point goes to
    // weapon again. In the third, weapon goes from 0 to 1, ties with accessory and wins the tie.
    // In the fourth, weapon at 3 is never the lowest, so clothes and accessory take turns.
    const Case cases[] = {
        { 5, 10, 12, 11, { 3, 1, 1, 0 } },
        { 7, 5, 5, 5, { 3, 2, 2, 0 } },
        { 2, 0, 3, 1, { 2, 0, 0, 0 } },
        { 4, 3, 0, 0, { 0, 2, 2, 0 } },
        { 1, 9, 9, 2, { 0, 0, 1, 0 } },
    };
    for (const Case& item : cases) {
        // The record has to be stored before the popup is created, because the popup starts from
        // the points and limits it finds there.
        store(item.points, item.weapon, item.clothes, item.accessory);
        engine::RefPtr<StatusPointDispatchingPopup> popup(StatusPointDispatchingPopup::create(false, nullptr));
        ASSERT_NE(popup, nullptr);
        popup->allDistpatchingAuto();
        EXPECT_EQ(added(popup.get()), item.added) << item.points << " " << item.weapon;
        EXPECT_EQ(popup->getRemaining(), 0u);
    }
}

TEST_F(StatusPointServerTest, withoutPointsNothingMovesAndTheStartStaysShaded)
{
    store(0, 10, 12, 11);
    engine::RefPtr<StatusPointDispatchingPopup> popup(StatusPointDispatchingPopup::create(false, nullptr));
    ASSERT_NE(popup, nullptr);
    // Runs through the numeric values 0 to 3 of the enum, so this loop depends on the four values
    // being numbered without gaps.
    for (std::size_t i = 0; i < 4; ++i) {
        popup->plus(static_cast<Value>(i));
        popup->allTo(static_cast<Value>(i));
    }
    popup->allDistpatchingAuto();
    EXPECT_EQ(added(popup.get()), (std::vector<std::uint32_t> { 0, 0, 0, 0 }));
    // With nothing added there is nothing to take back, and with nothing left there is nothing to
    // give, so none of these holders may take a touch.
    for (int tag : { 6, 7, 8, 9, 10, 11, 12, 13 })
        EXPECT_FALSE(touchable(popup->getBase()->getChildByTag(tag))) << tag;
    auto* start = dynamic_cast<engine::ui::Widget*>(popup->getBase()->getChildByName("yButton"));
    ASSERT_NE(start, nullptr);
    // The start has to be disabled as well as covered; the opaque shade checked below is only what
    // the player sees.
    EXPECT_FALSE(start->isEnabled());
    ASSERT_NE(popup->getShade(), nullptr);
    EXPECT_EQ(popup->getShade()->getOpacity(), 255);
}

TEST_F(StatusPointServerTest, closingWaitsForTheLessonAndThenRunsTheWayItWasOpened)
{
    // From the lobby: removed after the close function.
    for (bool done : { false, true }) {
        // Set before the popup is opened, so each round begins in the wanted lesson state.
        lessonDone(done);
        int closed = 0;
        StatusPointDispatchingPopup* popup = StatusPointDispatchingPopup::addNowScene(scene(), [&] { ++closed; });
        ASSERT_NE(popup, nullptr);
        popup->callBackPopScene();
        EXPECT_EQ(closed, done ? 1 : 0);
        EXPECT_EQ(popup->getParent() == nullptr, done);
        // The refused close leaves the popup in the scene, so it is taken out by hand before the
        // next round adds another.
        if (!done)
            popup->removeFromParent();
    }
    // From a screen: popped.
    engine::Director::getInstance()->pushScene(standIn("EquipStandIn"));
    frames(1);
    engine::Director::getInstance()->pushScene(StatusPointDispatchingPopup::scene());
    frames(2);
    // The loop above ended with the lesson done, so this close is allowed. No close function was
    // given here; the popup was pushed as a scene and has to pop itself to reveal the screen
    // beneath.
    running<StatusPointDispatchingPopup>()->callBackPopScene();
    frames(2);
    EXPECT_EQ(runningName(), "EquipStandIn");
    engine::Director::getInstance()->popToRootScene();
    frames(1);
}

TEST_F(StatusPointServerTest, aConfirmedDistributionIsSentOnceAndTheCountersComeFromTheAnswer)
{
    // A named scene underneath gives the popup somewhere to return to, which the end of the test
    // checks by name.
    engine::Director::getInstance()->pushScene(standIn("LobbyHere"));
    frames(1);
    engine::Director::getInstance()->pushScene(StatusPointDispatchingPopup::scene());
    frames(2);
    auto* popup = running<StatusPointDispatchingPopup>();
    ASSERT_NE(popup, nullptr);
    popup->plus(Value::Weapon);
    popup->plus(Value::Patron);
    // いいえ first: nothing sent, nothing changed.
    for (const char* answer : { "nButton", "yButton" }) {
        popup->callBackStart();
        ASSERT_TRUE(waitFor([] { return runningName() == "StatusPointCheckPopup"; }));
        auto* check = running<PopupBaseScene>();
        auto* frame = check ? dynamic_cast<PopupBase*>(check->getPopupNode()) : nullptr;
        ASSERT_NE(frame, nullptr);
        engine::Node* node = std::string(answer) == "yButton" ? frame->getYesButton() : frame->getNoButton();
        TouchWidget* touch = node ? TouchWidget::getChildTouchWidget(node) : nullptr;
        ASSERT_NE(touch, nullptr) << answer;
        // Calls the button's touch callback directly instead of simulating a tap, so the result
        // does not depend on where the button is on screen.
        touch->getCallbackTouch()(dynamic_cast<engine::ui::Widget*>(node));
        frames(3);
        // The refusal must return to the popup with its counters intact, since the second round
        // confirms the same two points without adding them again.
        if (std::string(answer) == "nButton") {
            EXPECT_EQ(runningName(), "StatusPointDispatchingPopup");
            EXPECT_TRUE(sent(StatusPointConnect::kPath).empty());
            EXPECT_EQ(popup->getAdded(Value::Weapon), 1u);
        }
    }
    ASSERT_TRUE(waitFor([] { return runningName() == "StatusPointEndPopup"; }));
    const std::vector<VariantMap> posts = sent(StatusPointConnect::kPath);
    // Counted over both rounds: the refusal sent nothing and the confirmation sent one request.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(posts[0], "weapon_point", -1), 1);
    EXPECT_EQ(ServerResponse::getIVal(posts[0], "patron_point", -1), 1);
    // Subtracting locally would give 5 - 2 = 3, so 8 can only come from the server's answer. The
    // added counts go back to zero because those points are now spent.
    EXPECT_EQ(popup->getRemaining(), 8u) << "read back from the answer: the server's ten less the two sent";
    EXPECT_EQ(added(popup), (std::vector<std::uint32_t> { 0, 0, 0, 0 }));
    // Only the notice is popped here; the popup under it then has to close by itself until the
    // lobby scene runs.
    engine::Director::getInstance()->popScene();
    ASSERT_TRUE(waitFor([] { return runningName() == "LobbyHere"; })) << "the popup closes after the notice";
    engine::Director::getInstance()->popToRootScene();
    frames(1);
}

TEST_F(StatusPointServerTest, theFirstOpeningTalksThroughTheLessonAndCanBeClosedOnlyOnceItIsReported)
{
    lessonDone(false);
    engine::Director::getInstance()->pushScene(standIn("LobbyHere"));
    frames(1);
    engine::Director::getInstance()->pushScene(StatusPointDispatchingPopup::scene());
    frames(2);
    auto* popup = running<StatusPointDispatchingPopup>();
    ASSERT_NE(popup, nullptr);
    // The talk does not have to be there right after the scene change, so the test waits for it
    // before checking the lock and the refused close.
    ASSERT_TRUE(waitFor([popup] { return popup->getTalk() != nullptr; }));
    EXPECT_NE(popup->getChildByName(StatusPointDispatchingPopup::kLockName), nullptr);
    popup->callBackPopScene();
    frames(2);
    EXPECT_EQ(runningName(), "StatusPointDispatchingPopup");

    // Three talks of 2, 3 and 1 messages; the automatic button lifted in the second.
    bool lifted = false;
    // Six messages need about six taps; the limit of 20 leaves room for rounds that fall between
    // two talks and ends the loop if the lesson is never reported. The talk window is fetched anew
    // each round because it can be replaced or absent.
    for (int taps = 0; httpLog(TutorialEachUpdate::kPath).empty() && taps < 20; ++taps) {
        if (NpcMessageWindow* talk = popup->getTalk())
            talk->nextMsg();
        frames(3);
        // Remembered once seen, because the button is raised for only part of the lesson. The
        // raise shows in its global Z order reaching the floating layer.
        lifted = lifted || popup->getBase()->getChildByTag(14)->getGlobalZOrder() >= BubbleNodeLayer::kFloatZ;
    }
    EXPECT_TRUE(lifted);
    // Closing is tried only after both the overlay and the lock are gone, since the report alone
    // does not mean that the popup has been released.
    ASSERT_TRUE(waitFor([popup] { return popup->getOverlay() == nullptr
        && popup->getChildByName(StatusPointDispatchingPopup::kLockName) == nullptr; }));
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u);
    EXPECT_EQ(popup->getShade()->getOpacity(), 255) << "nothing added: the start is shaded again";
    popup->callBackPopScene();
    ASSERT_TRUE(waitFor([] { return runningName() == "LobbyHere"; }));
    engine::Director::getInstance()->popToRootScene();
    frames(1);
}

TEST_F(StatusPointServerTest, aStoredCountFromABadAnswerOffersNoMoreThanItSays)
{
    // What a hostile answer may have left in the avatar's record.
    struct Case {
        const char* stored;
        std::uint32_t remaining;
    };
    // Negative or unreadable counts become 0, and one too large for a signed 32-bit number is held
    // at 2147483647. The record is written directly because store takes an int and could not
    // express these texts.
    const Case cases[] = { { "-5", 0 }, { "many", 0 }, { "", 0 }, { "99999999999", 2147483647 }, { "7", 7 } };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.stored);
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", std::to_string(kHostAvatar) },
            { "status_pt", std::string(item.stored) }, { "weapon_cost", std::string("10") } }));
        engine::RefPtr<StatusPointDispatchingPopup> popup(StatusPointDispatchingPopup::create(false, nullptr));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getRemaining(), item.remaining);
        // The sum must hold even at the upper bound, both after everything is handed out and after
        // one point is taken back from weapon.
        popup->allDistpatchingAuto();
        EXPECT_EQ(total(popup.get()), item.remaining);
        popup->minus(Value::Weapon);
        EXPECT_EQ(total(popup.get()), item.remaining);
    }
}

} // namespace
