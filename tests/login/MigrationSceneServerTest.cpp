// The account transfer's chain of screens against the stand-in server: the
// decide button's state, the own-id notice, the miss count and its time, the
// confirmation's no and yes, the completion's restart of the login, a
// password refusal of the transfer, and the way out of a failed transfer.

#include "LoginTestSupport.h"

#include "login/data/MigrationData.h"
#include "login/screens/MigrationConnectScene.h"
#include "login/screens/MigrationPopups.h"
#include "login/screens/MigrationScene.h"
#include "login/screens/LoginScreens.h"
#include "login/screens/TitleScene.h"
#include "core/ServerTime.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/ResourceRepairScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr const char* kStandInLogin = "login stand-in";

// The tests type into one input layer, call its decide handler and follow the popups that come up
// as the running scene. Each screen's layer sits under the same tag, so its type tells which
// screen is showing.
class MigrationSceneServerTest : public logintest::LoginServerFixture {
protected:
    void SetUp() override
    {
        LoginServerFixture::SetUp();
        ASSERT_NE(openDatabase(1), nullptr);
        freshDevice();
        LoginScreens::install();
        SceneTable::setBuilder(SceneTable::Screen::Login, [] {
            MyScene* scene = MyScene::create();
            scene->setName(kStandInLogin);
            return scene;
        });
        // A miss maximum of 2 lets the test reach it on the second wrong entry and go past it on
        // the third.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_TUTORIAL_BEGIN_END", logintest::kTutorialBeginEnd },
            { "DEF_MIGRATION_MISS_MAX", 2 }, { "DEF_INPUT_PASS_MAX", 16 } });
        m_replaceListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ResourceRepairScene::kMainReplaceEvent.name(), [this](engine::EventCustom*) { ++m_replaces; });
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it must be gone before the fixture is destroyed.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_replaceListener);
        LoginServerFixture::TearDown();
    }

    // Pushes the input scene and keeps its layer in m_input, which the other helpers use: call it
    // before enter() or decide().
    void openInput()
    {
        MyScene* scene = MigrationScene::scene();
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        step(20);
        m_input = dynamic_cast<MigrationScene*>(scene->getChildByTag(PopupBaseScene::kSceneTag));
        ASSERT_NE(m_input, nullptr);
    }
    // Does not empty the box first. The tests type each text once and rely on it staying there for
    // later decides.
    static void type(engine::ui::EditBox* box, const std::string& text)
    {
        box->openKeyboard();
        box->insertText(text);
        box->closeKeyboard();
    }
    void enter(const std::string& id, const std::string& pass)
    {
        type(m_input->getIdBox(), id);
        type(m_input->getPassBox(), pass);
    }
    // Gives null when no scene is running, when the scene has no such layer, or when the layer is
    // of another type.
    template <class T> static T* shown()
    {
        engine::Scene* running = runningScene();
        return running ? dynamic_cast<T*>(running->getChildByTag(PopupBaseScene::kSceneTag)) : nullptr;
    }
    // Also waits out the popup's scale-in, which takes no touch.
    template <class T> static bool comesUp()
    {
        // Callers assert the result before they use shown(), which may still be null after the
        // wait.
        const bool up = waitFor([] { return shown<T>() != nullptr; });
        step(20);
        return up;
    }
    static PopupBase* frameOf(PopupBaseScene* layer) { return dynamic_cast<PopupBase*>(layer->getPopupNode()); }
    // Presses the button of the popup now showing and lets the screens change.
    static void pressIn(PopupBaseScene* layer, bool yes)
    {
        PopupBase* frame = frameOf(layer);
        ASSERT_NE(frame, nullptr);
        // A one-button frame carries its text on the close button.
        engine::Node* button = yes ? (frame->getYesButton() ? frame->getYesButton() : frame->getCloseButton())
                                   : frame->getNoButton();
        ASSERT_NE(button, nullptr);
        press(button);
        step(5);
    }
    // Searches the whole tree below the node. A label must match completely, line breaks included;
    // part of a text is not found.
    static bool hasText(engine::Node* node, const std::string& text)
    {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
            return true;
        for (engine::Node* child : node->getChildren())
            if (hasText(child, text))
                return true;
        return false;
    }
    void decide()
    {
        // Calls the handler itself, not the button, so it also runs while the button is disabled.
        m_input->callbackDecide();
        step(3);
    }

    // Tests compare shown() with this pointer to see that the same input layer came back, not a
    // new one.
    MigrationScene* m_input { nullptr };
    int m_replaces { 0 };
    engine::EventListenerCustom* m_replaceListener { nullptr };
};

} // namespace

TEST_F(MigrationSceneServerTest, DecideWaitsForBothTextsAndTheOwnIdSendsNothing)
{
    // Must equal the id typed below, as that match is what brings up the notice.
    UserData::getInstance()->setOwnId(4321);
    openInput();
    EXPECT_FALSE(m_input->isDecideEnabled());
    type(m_input->getIdBox(), "4321");
    EXPECT_FALSE(m_input->isDecideEnabled());
    type(m_input->getPassBox(), "x");
    EXPECT_TRUE(m_input->isDecideEnabled());
    decide();
    ASSERT_TRUE(comesUp<MigrationIdOverlapScene>());
    // The notice comes from the device's own comparison: no check request has gone out.
    EXPECT_TRUE(httpLog(MigrationCheckConnect::kPath).empty());
    pressIn(shown<MigrationIdOverlapScene>(), true);
    EXPECT_EQ(shown<MigrationScene>(), m_input);

    m_input->getPassBox()->openKeyboard();
    // The box held only "x", so one deletion empties it and the button must go back to disabled.
    m_input->getPassBox()->deleteBackward();
    m_input->getPassBox()->closeKeyboard();
    EXPECT_FALSE(m_input->isDecideEnabled());
    // The handler must refuse by itself here. The id is still the device's own, so going on would
    // bring up the notice again.
    decide();
    EXPECT_EQ(shown<MigrationScene>(), m_input);
}

TEST_F(MigrationSceneServerTest, WrongEntriesAreCountedUpToTheMaximumAndTimedOnlyThere)
{
    openInput();
    enter("1001", "wrong");
    // The time of a miss: 0 before the maximum, the server's when it is
    // reached, and kept once reached (marked by hand to tell).
    constexpr long kMarked = 12345;
    // Count and time after each miss, where -1 stands for "about now". The second miss stores the
    // server's time, which is then overwritten with 12345. The third must leave the count at 2 and
    // the time at 12345; a new stamp would show the current time instead.
    const std::pair<std::uint8_t, long> expected[] = { { 1, 0 }, { 2, -1 }, { 2, kMarked } };
    for (const auto& [count, time] : expected) {
        SCOPED_TRACE(static_cast<int>(count));
        decide();
        ASSERT_TRUE(comesUp<MigrationErrorScene>());
        EXPECT_TRUE(hasText(shown<MigrationErrorScene>(), "引継ぎIDかパスワードが\n間違っています"));
        EXPECT_TRUE(hasText(shown<MigrationErrorScene>(), "※2回連続で間違うと一時的に\nデータ引継ぎ出来なくなります"));
        const auto [storedCount, storedTime] = MigrationData::getMigrationMissData();
        EXPECT_EQ(storedCount, count);
        if (time == -1) {
            // The clock may move on between the answer and this check, hence the tolerance of 2.
            EXPECT_NEAR(storedTime, ServerTime::getInstance()->getNow(), 2);
            ASSERT_TRUE(MigrationData::setMigrationMissData(count, kMarked));
        } else {
            EXPECT_EQ(storedTime, time);
        }
        pressIn(shown<MigrationErrorScene>(), true);
        ASSERT_EQ(shown<MigrationScene>(), m_input);
    }
    // The server's own lock answers with the lock text.
    scriptAnswer(MigrationCheckConnect::kPath, R"({"code": 104})");
    // The lock text depends on this answer, not on the stored count: the third miss was already at
    // the maximum and still showed the wrong-entry text.
    decide();
    ASSERT_TRUE(comesUp<MigrationErrorScene>());
    EXPECT_TRUE(hasText(shown<MigrationErrorScene>(),
        "間違い回数が2回を超えたため\n一時的にデータ引継ぎができません\nしばらく時間をおいてご利用ください"));
    EXPECT_TRUE(httpLog(MigrationConnect::kPath).empty());
}

TEST_F(MigrationSceneServerTest, NoOnTheConfirmationSendsNothingAndYesEndsInTheLogin)
{
    // Starts from one miss, so that the reset to 0 checked below can be seen.
    ASSERT_TRUE(MigrationData::setMigrationMissData(1, 0));
    openInput();
    enter("1001", "velmora1");
    decide();
    ASSERT_TRUE(comesUp<MigrationConfirmScene>());
    // A device without an account sees the shorter confirmation.
    EXPECT_FLOAT_EQ(frameOf(shown<MigrationConfirmScene>())->getContentSize().height, 240);
    EXPECT_FALSE(hasText(shown<MigrationConfirmScene>(), "※この端末にある\nデータは引き継げません"));
    // The accepted check clears the misses before the player has answered the confirmation.
    EXPECT_EQ(MigrationData::getMigrationMissData(), (std::pair<std::uint8_t, long> { 0, 0 }));
    pressIn(shown<MigrationConfirmScene>(), false);
    step(5);
    EXPECT_EQ(shown<MigrationScene>(), m_input);
    EXPECT_TRUE(httpLog(MigrationConnect::kPath).empty());

    decide();
    ASSERT_TRUE(comesUp<MigrationConfirmScene>());
    pressIn(shown<MigrationConfirmScene>(), true);
    ASSERT_TRUE(comesUp<MigrationCompletionScene>());
    // Exactly one request, from the yes: the earlier no added none.
    EXPECT_EQ(httpLog(MigrationConnect::kPath).size(), 1u);
    // The device takes over the id that was typed, 1001.
    EXPECT_EQ(UserData::getInstance()->getOwnId(), 1001u);
    pressIn(shown<MigrationCompletionScene>(), true);
    ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getName() == kStandInLogin; }));
    EXPECT_EQ(m_replaces, 1);
    // The pushed input scene and its popups are gone from under the login, so nothing can return
    // to them.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(MigrationSceneServerTest, ADeviceWithAnAccountSeesTheTallerConfirmation)
{
    // Any account other than the typed 1001 would do; the same id would bring up the own-id notice
    // instead of the confirmation.
    UserData::getInstance()->setOwnId(77);
    openInput();
    enter("1001", "velmora1");
    decide();
    ASSERT_TRUE(comesUp<MigrationConfirmScene>());
    EXPECT_FLOAT_EQ(frameOf(shown<MigrationConfirmScene>())->getContentSize().height, 280);
    EXPECT_TRUE(hasText(shown<MigrationConfirmScene>(), "※この端末にある\nデータは引き継げません"));
}

TEST_F(MigrationSceneServerTest, APasswordRefusalShowsTheErrorAndAFailedTransferReturnsToTheTitle)
{
    openInput();
    enter("1001", "velmora1");
    decide();
    ASSERT_TRUE(comesUp<MigrationConfirmScene>());
    // Scripted only once the confirmation is up and only for the transfer's path, so the check
    // before it gets its normal answer.
    scriptAnswer(MigrationConnect::kPath, R"({"code": 101})");
    pressIn(shown<MigrationConfirmScene>(), true);
    ASSERT_TRUE(comesUp<MigrationErrorScene>());
    // A refused transfer must leave the device without an account.
    EXPECT_EQ(UserData::getInstance()->getOwnId(), 0u);
    pressIn(shown<MigrationErrorScene>(), true);

    // The texts are still in the boxes, so the whole chain can be run again from the same input
    // layer.
    decide();
    ASSERT_TRUE(comesUp<MigrationConfirmScene>());
    // Unlike 101, this code is not shown as a wrong entry but goes to the general error popup.
    scriptAnswer(MigrationConnect::kPath, R"({"code": 555})");
    pressIn(shown<MigrationConfirmScene>(), true);
    ASSERT_TRUE(comesUp<PopupError>());
    // Giving up goes to the title: no account is logged in for a lobby.
    press(frameOf(shown<PopupError>())->getNoButton());
    // The title is found by its layer's name, and the running scene may be null while scenes
    // change.
    ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getChildByName(TitleScene::kLayerName); }));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}
