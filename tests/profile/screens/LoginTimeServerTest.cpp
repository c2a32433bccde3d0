// The usual login time change against the stand-in server: the choice's
// buttons and check mark, the current value opening nothing, "いいえ"
// keeping the choice open, a saved change closing the three popups in turn,
// and the lesson: held until its texts come, saving the value its button
// shows, its skip reporting the lesson without a change or the caller's flag.

#include "profile/ProfileServerTestEnv.h"

#include "profile/requests/MyStatusLoginTimeUpdateConnect.h"
#include "profile/screens/MyStatusAvatarSettingPopup.h"
#include "profile/screens/MyStatusLoginTimeChange.h"

#include "avatar/NpcMessageWindow.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/SceneTable.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/View.h"

#include <string>
#include <vector>

using namespace profiletest;
using namespace battle_requests_test;

namespace {

// Tests set the stored login time and the lesson flag first and open a popup afterwards, as the
// popups are built from an avatar read at that moment.
class LoginTimeServerTest : public ProfileServerTestEnv {
protected:
    void SetUp() override
    {
        ProfileServerTestEnv::SetUp();
        useWindow();
        as(kHostOwn, kHostAvatar);
        storeLoginTime("3");
        // The scene table outlives a test, so the builder set here is taken out again in TearDown,
        // after the scenes are popped.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return standIn("LobbyStandIn"); });
        engine::Director::getInstance()->pushScene(standIn("MyStatusStandIn"));
        frames(1);
    }
    void TearDown() override
    {
        engine::Director::getInstance()->popToRootScene();
        frames(1);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        ProfileServerTestEnv::TearDown();
    }

    // Writes the avatar's row with the given value. An open popup was built from an earlier read,
    // so a test stores first and opens afterwards.
    static void storeLoginTime(const char* value)
    {
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", std::to_string(kHostAvatar) },
            { "own_id", std::to_string(kHostOwn) }, { "name", std::string("Mira") },
            { "usual_login_time", std::string(value) } }));
    }
    // Writes the whole flag field: either the bare login time flag or 0. Other lessons are
    // therefore marked as not done in both cases.
    static void lessonDone(bool done)
    {
        const auto flag = static_cast<std::int64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME);
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", done ? flag : 0 } }));
    }
    // Presses and lifts finger 7 at the node's middle with no frame in between, so it is a tap and
    // not a hold.
    static void tap(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        engine::View* view = engine::Director::getInstance()->getView();
        const engine::Vec2 at
            = view->convertWorldToScreen(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        view->handleTouchBegan(7, at);
        view->handleTouchEnded(7, at);
        frames(2);
    }
    static bool reaches(const std::string& name)
    {
        return waitFor([&] { return runningName() == name; });
    }
    // The check mark has no name to look for; it is recognised as a direct child that is a sprite
    // with local z-order 2. Changing that order in the popup means changing it here.
    static bool hasCheck(engine::Node* button)
    {
        for (engine::Node* child : button->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && child->getLocalZOrder() == 2)
                return true;
        return false;
    }
    // Lists the values in the order sent. A request without login_time gives -1 instead of being
    // left out, so it still spoils the comparison.
    static std::vector<int> sentValues()
    {
        std::vector<int> values;
        for (const VariantMap& post : sent(MyStatusLoginTimeUpdateConnect::kPath))
            values.push_back(ServerResponse::getIVal(post, "login_time", -1));
        return values;
    }
    static MyStatusLoginTimeChangePopup* openChoice()
    {
        engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
        MyScene* scene = MyStatusLoginTimeChangePopup::scene(avatar.get());
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        // Gives the popup time to finish opening, so that a tap on a button's position afterwards
        // meets the button.
        frames(30);
        return running<MyStatusLoginTimeChangePopup>();
    }
    // The lesson pushed for a player who has not done it yet.
    static MyStatusLoginTimeChangePopupTutorial* openLesson(bool& done)
    {
        // Has to come before the scene is built. The caller's flag is passed by address and
        // written when the lesson ends, so it must live longer than the popup.
        lessonDone(false);
        engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
        MyScene* scene = MyStatusLoginTimeChangePopupTutorial::scene(avatar.get(), &done);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        // A single frame, because the caller still wants to see the lesson while its texts are on
        // their way.
        frames(1);
        return running<MyStatusLoginTimeChangePopupTutorial>();
    }
};

TEST_F(LoginTimeServerTest, theChoiceListsTheValuesTopDownAndChecksOnlyTheCurrentOne)
{
    struct Case {
        const char* stored;
        int checked; // -1: none
    };
    // Buttons stand for 1 to 7, so value 3 is checked at index 2 and value 1 at index 0, while 0
    // belongs to no button and leaves all unchecked.
    for (const Case& item : { Case { "3", 2 }, Case { "0", -1 }, Case { "1", 0 } }) {
        storeLoginTime(item.stored);
        MyStatusLoginTimeChangePopup* popup = openChoice();
        ASSERT_NE(popup, nullptr);
        const auto& buttons = popup->getButtons();
        ASSERT_EQ(buttons.size(), 7u);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].second, i + 1) << "the lowest value on top";
            if (i > 0) {
                // The y axis points up, so a button further down the list has the smaller y.
                EXPECT_GT(buttons[i - 1].first->getPositionY(), buttons[i].first->getPositionY());
            }
            EXPECT_EQ(hasCheck(buttons[i].first), static_cast<int>(i) == item.checked) << item.stored << " " << i;
        }
        // Closes this choice before the next value is stored, so that the next pass builds a new
        // one from it.
        engine::Director::getInstance()->popScene();
        frames(3);
    }
}

TEST_F(LoginTimeServerTest, theCurrentValueOpensNothingNoKeepsTheChoiceAndASavedChangeClosesAllThree)
{
    MyStatusLoginTimeChangePopup* popup = openChoice();
    ASSERT_NE(popup, nullptr);
    // Index 2 is value 3, the one SetUp stored. The extra frames give a popup opened by mistake
    // time to appear.
    tap(popup->getButtons()[2].first);
    frames(10);
    EXPECT_EQ(runningName(), "MyStatusLoginTimeChangePopup") << "3 is the current value";

    tap(popup->getButtons()[4].first);
    ASSERT_TRUE(reaches("MyStatusLoginTimeCheckPopup"));
    running<MyStatusLoginTimeCheckPopup>()->callbackCancel(nullptr);
    ASSERT_TRUE(reaches("MyStatusLoginTimeChangePopup"));
    // The choice closes by itself after a saved change, so it is watched for some more frames to
    // show that a refusal does not set that off.
    frames(10);
    EXPECT_EQ(runningName(), "MyStatusLoginTimeChangePopup") << "it stays after いいえ";
    EXPECT_TRUE(sentValues().empty());

    tap(popup->getButtons()[4].first);
    ASSERT_TRUE(reaches("MyStatusLoginTimeCheckPopup"));
    auto* check = running<MyStatusLoginTimeCheckPopup>();
    EXPECT_EQ(check->getValue(), 5);
    // Confirmed twice before a frame runs; the single value in the log shows that the second call
    // is ignored.
    check->callbackUpdate(nullptr);
    check->callbackUpdate(nullptr);
    ASSERT_TRUE(reaches("MyStatusLoginTimeUpdateFinishedPopup"));
    EXPECT_EQ(sentValues(), std::vector<int> { 5 }) << "sent once";
    // A newly read avatar, so the 5 comes from the stored data and not from an object the popups
    // share.
    engine::RefPtr<UserAvatar> stored(UserAvatar::createWithNowAvatar());
    EXPECT_EQ(stored->getUsualLoginTime(), 5);
    running<MyStatusLoginTimeUpdateFinishedPopup>()->callbackSelect(nullptr);
    ASSERT_TRUE(reaches("MyStatusStandIn")) << "the confirmation and the choice close by themselves";
}

TEST_F(LoginTimeServerTest, theMenuOpensTheLessonUntilItIsDoneAndThenTheChoice)
{
    for (bool done : { true, false }) {
        lessonDone(done);
        MyScene* menu = MyStatusAvatarSettingPopup::scene(nullptr);
        ASSERT_NE(menu, nullptr);
        engine::Director::getInstance()->pushScene(menu);
        frames(2);
        running<MyStatusAvatarSettingPopup>()->callbackLoginTime();
        frames(2);
        EXPECT_EQ(runningName(), done ? "MyStatusLoginTimeChangePopup" : "MyStatusLoginTimeChangePopupTutorial");
        engine::Director::getInstance()->popToRootScene();
        frames(2);
        engine::Director::getInstance()->pushScene(standIn("MyStatusStandIn"));
        frames(1);
    }
}

TEST_F(LoginTimeServerTest, theLessonSavesTheValueItsButtonShowsAndSetsTheCallersFlag)
{
    // The top button's constant is not 1 here: what it shows is what is saved.
    struct Case {
        std::int64_t all;
        int sent;
    };
    // With 9 in the constant the top button shows 2. Sending 2 proves that the value comes from
    // the button, neither from the constant nor from a fixed 1.
    for (const Case& item : { Case { 1, 1 }, Case { 9, 2 } }) {
        // Empties the request log as well, as the counts below are meant for one pass.
        control("POST", "reset", "{}");
        Variant general;
        ASSERT_TRUE(RapidJsonEx::parseJson(
            support::readFile(support::sourceDir() + "/devserver/fixtures/define/general.json"), general));
        // Starts from the full fixture and changes one entry, since the whole set of constants is
        // replaced. This must happen before the lesson is opened and builds its buttons.
        VariantMap constants = general.getMap();
        constants["DEF_LOGIN_TIME_ALL"] = item.all;
        DefineUtil::getInstance()->setDefineContents(constants);
        // With 0 stored no button is the current value. Otherwise a tap on the top one could open
        // nothing, as it does in the choice.
        storeLoginTime("0");
        bool done = false;
        auto* popup = openLesson(done);
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(popup->getChildByName(MyStatusLoginTimeChangePopupTutorial::kLockName), nullptr)
            << "the back key is held until the texts come";
        // The talk window appears once the texts have arrived, and from then on the lock on the
        // back key must be gone.
        ASSERT_TRUE(waitFor([popup] { return popup->getTalk() != nullptr; }));
        EXPECT_EQ(httpLog(TutorialEachTextDownload::kPath).size(), 1u);
        EXPECT_EQ(popup->getChildByName(MyStatusLoginTimeChangePopupTutorial::kLockName), nullptr);
        EXPECT_EQ(popup->getStep(), 1);
        // Limited to ten rounds, so a lesson that gets stuck fails at the step check instead of
        // looping forever. The talk is fetched anew each round and may be null.
        for (int taps = 0; popup->getStep() == 1 && taps < 10; ++taps) {
            if (NpcMessageWindow* talk = popup->getTalk())
                talk->nextMsg();
            frames(3);
        }
        ASSERT_EQ(popup->getStep(), 2);
        engine::Node* top = popup->getButtons().front().first;
        EXPECT_GE(top->getGlobalZOrder(), BubbleNodeLayer::kFloatZ) << "the top choice is lifted";
        ASSERT_NE(popup->getFinger(), nullptr);
        EXPECT_TRUE(popup->getFinger()->isVisible());

        tap(top);
        ASSERT_TRUE(reaches("MyStatusLoginTimeCheckPopupTutorial"));
        // Looked up by the plain confirmation's type, which the lesson's own popup also answers
        // to; likewise for the finished popup below.
        running<MyStatusLoginTimeCheckPopup>()->callbackUpdate(nullptr);
        ASSERT_TRUE(reaches("MyStatusLoginTimeUpdateFinishedPopupTutorial"));
        EXPECT_EQ(sentValues(), std::vector<int> { item.sent }) << item.all;
        // The change is saved by now, yet the caller's flag waits for the last popup to be
        // confirmed.
        EXPECT_FALSE(done);
        running<MyStatusLoginTimeUpdateFinishedPopup>()->callbackSelect(nullptr);
        ASSERT_TRUE(reaches("MyStatusStandIn"));
        EXPECT_TRUE(done);
    }
}

TEST_F(LoginTimeServerTest, aSkipReportsTheLessonAndClosesWithoutAChangeOrTheFlag)
{
    int dispatched = 0;
    // The lambda refers to a local counter, so the listener is removed at the end of the test,
    // before the counter goes.
    engine::EventListenerCustom* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "UpdateTutorialEachData", [&](engine::EventCustom*) { ++dispatched; });
    bool done = false;
    auto* popup = openLesson(done);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(waitFor([popup] { return popup->getTalk() != nullptr; }));
    // Skipping does not end the lesson at once. It asks first, and the yes button found below is
    // what confirms it.
    popup->getTalk()->skipPopup();
    frames(20);
    auto* ask = running<PopupBaseScene>();
    ASSERT_NE(ask, nullptr);
    auto* frame = dynamic_cast<PopupBase*>(ask->getPopupNode());
    ASSERT_NE(frame, nullptr);
    tap(frame->getYesButton());
    ASSERT_TRUE(reaches("MyStatusStandIn"));
    // The lesson is reported to the server and announced by the event, once each, so other screens
    // can take it as done. The caller's flag stays false because no login time was chosen.
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u);
    EXPECT_EQ(dispatched, 1);
    EXPECT_FALSE(done);
    EXPECT_TRUE(sentValues().empty());
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

} // namespace
